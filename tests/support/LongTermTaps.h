#pragma once

#include "app/view/study/template/BracketRange.h"
#include "app/view/study/template/Link.h"
#include "app/view/study/template/LinkModule.h"
#include "app/view/study/template/ScrambleRow.h"
#include "app/view/study/template/SentenceScramble.h"
#include "app/view/study/template/WordUnit.h"
#include "korvane7/data/StringTool.h"
#include "support/PersonJourney.h"
#include "support/UiDriver.h"

#include <QStringList>

namespace zeltest {

// What a learner taps to answer the long-term exercises on the screen, found through the UI driver.
struct LongTermTaps {
    // From the library's categories into lesson 1001's long-term study (its menu's long-term
    // button, which a lesson with no short-term card left also offers); ends when the study screen
    // is there.
    [[nodiscard]] static bool startFromLesson(UiDriver& ui) {
        for (const char* path : {"library.row1Btn", "library.book101", "library.lesson1001"})
            if (!ui.waitForTappable(QString::fromLatin1(path), 10000) || !ui.tap(QString::fromLatin1(path))) return false;
        if (!ui.waitForTappable(QStringLiteral("library.lStudyBtn"), 2000) || !ui.tap(QStringLiteral("library.lStudyBtn")))
            return false;
        return ui.waitUntil([&ui] { return ui.isShown(QStringLiteral("study.top")); }, 20000, QStringLiteral("the study screen"));
    }
    // Through what comes between two cards (a notice's OK, today's aim, the wave's start) until a
    // card of one of the templates `names` is on show and has come to rest.
    [[nodiscard]] static bool toNextCard(UiDriver& ui, const QStringList& names, qint64 boundMs = 60000) {
        const auto shown = [&ui, &names] {
            for (const QString& name : names)
                if (ui.isShown(name)) return true;
            return false;
        };
        for (qint64 waited = 0; waited < boundMs; waited += 100) {
            if (shown()) {
                ui.advance(1500); // the card drives in
                return true;
            }
            if (ui.canTap(QStringLiteral("CommonPopup.okBtn")) && !ui.tap(QStringLiteral("CommonPopup.okBtn"))) return false;
            if (ui.isShown(QStringLiteral("study.SetAim")) && !journey::setAim(ui)) return false;
            if (ui.canTap(QStringLiteral("study.WaveReady.startWaveBtn")) && !ui.tap(QStringLiteral("study.WaveReady.startWaveBtn")))
                return false;
            ui.advance(100);
        }
        return ui.waitUntil(shown, 0, QStringLiteral("a card of ") + names.join(QStringLiteral(" or ")));
    }

    // The sentence exercise's tiles in sentence order (by their words), as paths; empty when the
    // tiles cannot be ordered.
    static QStringList tilesInOrder(const zel::SentenceScramble& s) {
        QStringList words;
        for (const auto& unit : s.wordUnits()) words << korvane7::StringTool::getOnlySpelling(unit->getText());
        QStringList order;
        QList<bool> used(s.tiles().size(), false);
        qsizetype at = 0;
        while (at < words.size()) {
            bool found = false;
            for (qsizetype t = 0; t < s.tiles().size() && !found; ++t) {
                if (used[t]) continue;
                QStringList tileWords;
                for (const QString& w : s.tiles()[t]->getText().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    tileWords << korvane7::StringTool::getOnlySpelling(w);
                if (tileWords.isEmpty() || words.mid(at, tileWords.size()) != tileWords) continue;
                used[t] = true;
                order << QStringLiteral("SentenceScramble.tiles.") + s.tiles()[t]->name();
                at += tileWords.size();
                found = true;
            }
            if (!found) return {};
        }
        return order;
    }
    // Taps the sentence's tiles in order.
    [[nodiscard]] static bool solve(UiDriver& ui, const zel::SentenceScramble& s) {
        const QStringList order = tilesInOrder(s);
        if (order.isEmpty()) return false;
        for (const QString& path : order)
            if (!ui.tap(path)) return false;
        return true;
    }
    static QString row(const zel::Link& link, bool meaning, int pair) {
        for (const auto& r : link.module()->rows())
            if (r->data().isRight == meaning && r->data().me == pair) return QStringLiteral("Link.linkModule.") + r->name();
        return QStringLiteral("no row");
    }
    // Links every word to its own meaning.
    [[nodiscard]] static bool solve(UiDriver& ui, const zel::Link& link) {
        for (int pair = 0; pair < link.cardCount(); ++pair)
            if (!ui.tap(row(link, false, pair)) || !ui.tap(row(link, true, pair))) return false;
        return true;
    }
};

} // namespace zeltest
