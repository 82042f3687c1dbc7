#include "gallery/ScrambleGalleryStates.h"

#include "app/model/ZelCtrl.h"
#include "app/view/study/template/BracketRange.h"
#include "app/view/study/template/Link.h"
#include "app/view/study/template/Scramble.h"
#include "app/view/study/template/LinkModule.h"
#include "app/view/study/template/ScrambleRow.h"
#include "app/view/study/template/SentenceScramble.h"
#include "app/view/study/template/WordUnit.h"
#include "gallery/GalleryApp.h"
#include "standin/StandinService.h"
#include "support/LongTermTaps.h"
#include "support/PersonJourney.h"

#include <functional>
#include <memory>

namespace zeltest {

namespace {

// Lesson 1001's eight short-term cards moved to L2 and due, in the stand-in before the app starts:
// a long-term study of its twelve L1 and eight L2 cards.
void withLinkCards(GalleryApp& app) {
    app.standin().service().store().exec(QStringLiteral(
        "UPDATE member_cards SET deck = 'L2', last_dt = '20250101090000' WHERE member_idx = 1002 AND deck = 'D8'"));
}

// The learner's long-term study of lesson 1001 from the library's lesson menu, by taps, until a
// card of template `name` is on show: the notice, today's aim and the wave's start as they come.
bool longTermCard(GalleryApp& app, const QString& name) {
    UiDriver& ui = app.ui();
    if (!app.startSignedIn(QStringLiteral("learner"), QStringLiteral("learner1234")) || !journey::openLibrary(ui) ||
        !LongTermTaps::startFromLesson(ui))
        return false;
    // Sentence cards before it are answered right, by taps.
    for (int card = 0; card < 30; ++card) {
        if (!LongTermTaps::toNextCard(ui, {name, QStringLiteral("SentenceScramble")})) return false;
        if (ui.isShown(name)) return true;
        const auto s = ui.findAs<zel::SentenceScramble>(QStringLiteral("SentenceScramble"));
        if (!s || !LongTermTaps::solve(ui, *s)) return app.fail(QStringLiteral("a sentence card could not be answered"));
        if (!ui.waitUntil([&ui, weak = std::weak_ptr<zel::SentenceScramble>(s)] { return weak.expired() || !weak.lock()->stage(); },
                          20000, QStringLiteral("the sentence card gone")))
            return false;
    }
    return app.fail(QStringLiteral("no card of ") + name);
}

// The demo learner's words 1-6 of lesson 1001 due in deck D6, asked as letter scrambles: the
// short-term study of that lesson by taps, to the first scramble card.
bool scrambleCard(GalleryApp& app) {
    for (int n = 1; n <= 6; ++n)
        if (!app.standin().service().store().exec(
                QStringLiteral("INSERT OR REPLACE INTO member_cards (member_idx, word_idx, lesson_idx, deck, deck_pre, last_dt,"
                               " correct_amt, wrong_amt, combo_info, sub_info, log) VALUES (1001, ?, 1001, 'D6', 'D5',"
                               " '20250101090000', 5, 1, '1i0i0', '100000', '')"),
                {100100 + n}))
            return app.fail(QStringLiteral("the demo learner's cards could not be stored"));
    UiDriver& ui = app.ui();
    if (!app.startSignedIn(QStringLiteral("demo"), QStringLiteral("demo1234")) || !journey::openLibrary(ui) ||
        !journey::openLesson(ui) || !journey::startShortTermStudy(ui))
        return false;
    return LongTermTaps::toNextCard(ui, {QStringLiteral("Scramble")});
}

// Presses the first available piece of each character of `letters` ("<" the delete piece).
bool press(GalleryApp& app, const QString& letters) {
    const auto s = app.ui().findAs<zel::Scramble>(QStringLiteral("Scramble"));
    if (!s) return app.fail(QStringLiteral("no scramble card"));
    for (const QChar c : letters) {
        QString path;
        for (const auto& piece : s->pieces()) {
            const bool del = piece->type() == zel::ScramblePiece::SCRAMBLE_TYPE_DELETE;
            if ((c == QLatin1Char('<') && del) || (!del && piece->isOn() && piece->character() == QString(c))) {
                path = QStringLiteral("Scramble.bank.") + piece->name();
                break;
            }
        }
        if (path.isEmpty()) return app.fail(QStringLiteral("no piece ") + c);
        if (!app.ui().tap(path)) return false;
    }
    return true;
}

// The letters of an answer that have pieces (no spaces, hyphens or commas).
QString lettersOf(const QString& answer) {
    QString letters;
    for (const QChar c : answer)
        if (c != QLatin1Char(' ') && c != QLatin1Char('-') && c != QLatin1Char(',')) letters += c;
    return letters;
}

// The answer's letters with all but the first swapped in pairs: a spelling with wrong places.
QString misspelled(const QString& answer) {
    QString letters = lettersOf(answer);
    for (qsizetype i = 1; i + 1 < letters.size(); i += 2) std::swap(letters[i], letters[i + 1]);
    return letters;
}

std::shared_ptr<zel::SentenceScramble> sentence(GalleryApp& app) {
    return app.ui().findAs<zel::SentenceScramble>(QStringLiteral("SentenceScramble"));
}
std::shared_ptr<zel::Link> link(GalleryApp& app) { return app.ui().findAs<zel::Link>(QStringLiteral("Link")); }

QString linkRow(GalleryApp& app, bool meaning, int pair) { return LongTermTaps::row(*link(app), meaning, pair); }

} // namespace

QList<GalleryState> scrambleGalleryStates() {
    return {
        // A letter scramble with three letters placed, the third one wrong and in red.
        {QStringLiteral("scramble-mid-way"),
         [](GalleryApp& app) {
             if (!scrambleCard(app)) return false;
             // The first two letters, then the last one in the third blank.
             const QString letters = lettersOf(zel::ZelCtrl::gi().cardData->eng);
             return press(app, letters.left(2) + letters.right(1));
         }},
        // Enter after a spelling with wrong places: the answer with those places in red.
        {QStringLiteral("scramble-answered-wrong"),
         [](GalleryApp& app) {
             if (!scrambleCard(app) || !press(app, misspelled(zel::ZelCtrl::gi().cardData->eng))) return false;
             if (!app.ui().tap(QStringLiteral("Scramble.enterBtn"))) return false;
             app.ui().advance(300);
             return true;
         }},
        // A long-term card's sentence: the last chunk tapped first shows the whole sentence.
        {QStringLiteral("sentence-scramble-start"), [](GalleryApp& app) { return longTermCard(app, QStringLiteral("SentenceScramble")); }},
        {QStringLiteral("sentence-scramble-miss"),
         [](GalleryApp& app) {
             if (!longTermCard(app, QStringLiteral("SentenceScramble"))) return false;
             const auto s = sentence(app);
             const auto& words = s->wordUnits();
             // A tile that does not begin with the sentence's first word.
             for (const auto& tile : s->tiles())
                 if (tile->getText().trimmed().section(QLatin1Char(' '), 0, 0) != words.first()->getText())
                     return app.ui().tap(QStringLiteral("SentenceScramble.tiles.") + tile->name()) && (app.ui().advance(300), true);
             return app.fail(QStringLiteral("every tile begins with the first word"));
         }},
        {QStringLiteral("link-before-judging"),
         [](GalleryApp& app) {
             withLinkCards(app);
             return longTermCard(app, QStringLiteral("Link"));
         }},
        // Two pairs linked right, one word selected... and a wrong link judged.
        {QStringLiteral("link-judged"),
         [](GalleryApp& app) {
             withLinkCards(app);
             if (!longTermCard(app, QStringLiteral("Link"))) return false;
             UiDriver& ui = app.ui();
             const int n = link(app)->cardCount();
             if (n < 3) return app.fail(QStringLiteral("fewer than three cards linked"));
             for (int pair : {0, 1})
                 if (!ui.tap(linkRow(app, false, pair)) || !ui.tap(linkRow(app, true, pair))) return false;
             if (!ui.tap(linkRow(app, false, 2)) || !ui.tap(linkRow(app, true, n - 1))) return false;
             ui.advance(600); // the right pairs in their matched look
             return true;
         }},
    };
}

} // namespace zeltest
