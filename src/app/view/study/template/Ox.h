#pragma once

#include "app/view/study/CardComponent.h"

#include <QList>
#include <QStringList>
#include <memory>

namespace rt {
class MovieClip;
class TextField;
} // namespace rt

namespace zel {

// Where a form of the O/X card draws: its symbol, the bands the word and the candidate are centred
// in, and the candidate's smaller sizes (the first from two lines on, the next ones while it still
// takes more than two).
struct OxLayout {
    QString symbol;
    double wordTop;
    double wordBand;
    double candidateTop;
    double candidateBand;
    QList<int> candidateSizes;
    bool hasKeyHints; // the phone symbol carries a key-hint clip, shown once a key is pressed
};

// The O/X card (phone form): the English word with its pronunciation, and candidate meanings one at
// a time below it. O on the meaning is right, O on another candidate wrong; X shows the next
// candidate, and X on the meaning, or with none left, is wrong.
class Ox : public CardComponent {
public:
    static inline const QString SYMBOL = QStringLiteral("Ox");
    // The bands the word and the candidate are centred in.
    static constexpr double WORD_TOP = 175;
    static constexpr double WORD_BAND = 596;
    static constexpr double CANDIDATE_TOP = 782;
    static constexpr double CANDIDATE_BAND = 342;
    static const OxLayout& phoneLayout();

    Ox();
    ~Ox() override;

    bool init() override;
    // Keeps the candidates and shows the first (taken off the list).
    void setMakeAnswerData(const QStringList& list);
    void checkAnswer() override;
    void pressNumber(int keyCode) override;
    void pressEtc(int keyCode) override;
    void clear() { m_candidates.clear(); }
    void reset() {
        clear();
        init();
    }
    void dispose() override;

    const QStringList& candidatesLeft() const { return m_candidates; }
    const QString& shownCandidate() const { return m_shown; }

    const OxLayout& layout() const { return m_layout; }

protected:
    explicit Ox(const OxLayout& layout);
    void forget() override;
    void showAnswer() override;
    // Runs first on every press of O or X, by click or key.
    virtual void pressed() {}
    void restoreButtons();

private:
    void onO();
    void onX();
    void show(const QString& candidate);
    bool isMeaning(const QString& candidate) const;
    void lockOut();

    const OxLayout& m_layout;
    std::shared_ptr<rt::TextField> m_engTf;
    std::shared_ptr<rt::TextField> m_dictionTf;
    std::shared_ptr<rt::TextField> m_korTf;
    std::shared_ptr<rt::MovieClip> m_oxTextBg;
    std::shared_ptr<rt::MovieClip> m_oBtn;
    std::shared_ptr<rt::MovieClip> m_xBtn;
    std::shared_ptr<rt::DisplayObject> m_oxNumberPad;
    korvane7::BtnMotionBundle m_oxMotion;
    QStringList m_candidates;
    QString m_shown;
    bool m_decided = false;
};

} // namespace zel
