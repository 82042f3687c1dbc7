#pragma once

#include "app/view/kit/SymbolView.h"
#include "app/view/study/template/component/RowChoice.h"

#include <QList>
#include <QStringList>
#include <array>
#include <memory>

namespace zel {

// Where a form of the choice block draws: its symbol and how its rows draw.
struct ChoiceModuleLayout {
    QString symbol;
    const RowChoiceLayout& rows;
};

// The answer area of the choice templates: four rows filled with the candidates (the list's first
// candidate in the last filled row), one common font size, exactly one pick per filling, and the
// marking of the pick and the right answer against the card on screen. It knows nothing of points
// or sounds: after a pick it sends a bubbling korvane7::CustomEvent of rt::Event::SELECT whose data
// is the picked row (std::shared_ptr<RowChoice>), and its template decides what the pick means.
class ChoiceModule : public SymbolView {
public:
    static inline const QString LINK = QStringLiteral("%^&*^*^*");
    static constexpr double START_SIZE = 100;

    static const ChoiceModuleLayout& phoneLayout();
    static const ChoiceModuleLayout& desktopLayout();

    explicit ChoiceModule(const ChoiceModuleLayout& layout = phoneLayout());

    // Candidates are English words (a Korean prompt) when true, else Korean meanings.
    void settingModule(bool isKorAnswer);
    // Fills the rows; the list is consumed.
    void setRows(QStringList& list);
    void selectProcess(const std::shared_ptr<RowChoice>& row);
    // The pick "wrong", then every row showing the answer "correct".
    void showAnswer();
    // The same candidates in the same rows again.
    void reset();

    bool isKorAnswer() const { return m_isKorAnswer; }
    const QString& keptList() const { return m_kept; }
    // row0 .. row3 (row0 carries the number 1).
    std::shared_ptr<RowChoice> row(int index) const;
    // The rows filled, in the order they were filled.
    const QList<std::shared_ptr<RowChoice>>& filledRows() const { return m_filled; }

    void dispose() override;

private:
    void onRowSelect(rt::Event& event);
    void stopListening();

    std::array<std::shared_ptr<RowChoice>, 4> m_rows;
    QList<std::shared_ptr<RowChoice>> m_filled;
    QString m_kept;
    bool m_isKorAnswer = false;
};

} // namespace zel
