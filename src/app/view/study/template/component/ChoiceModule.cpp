/*
 * Shows the candidates in a fixed set of rows, lets one be picked and marks the result. setRows
 * fills the rows and starts listening; a pick stops the listening and is sent on as a SELECT event
 * carrying the row. showAnswer then marks the outcome, and reset puts the same candidates back.
 * m_filled holds only the rows in use, so the later steps leave the empty ones alone.
 */
#include "app/view/study/template/component/ChoiceModule.h"

#include "app/model/ZelCtrl.h"
#include "app/model/module/TfAsister.h"
#include "app/view/study/template/component/PlaceInstead.h"
#include "korvane7/event/CustomEvent.h"

#include <algorithm>

namespace zel {

const ChoiceModuleLayout& ChoiceModule::phoneLayout() {
    static const ChoiceModuleLayout phone{QStringLiteral("ChoiceModule"), RowChoice::phoneLayout()};
    return phone;
}

const ChoiceModuleLayout& ChoiceModule::desktopLayout() {
    static const ChoiceModuleLayout desktop{QStringLiteral("ChoiceModuleDesktop"), RowChoice::desktopLayout()};
    return desktop;
}

ChoiceModule::ChoiceModule(const ChoiceModuleLayout& layout) : SymbolView(layout.symbol) {
    // The drawn rows give their places to the row class.
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const QString name = QStringLiteral("row%1").arg(i);
        m_rows[size_t(i)] = placeInstead(*this, symbolName(), name, std::make_shared<RowChoice>(layout.rows));
        m_rows[size_t(i)]->setVisible(false); // until it has a candidate
    }
}

std::shared_ptr<RowChoice> ChoiceModule::row(int index) const {
    if (index < 0 || index >= int(m_rows.size())) return nullptr;
    return m_rows[size_t(index)];
}

// True means the candidates are judged against the card's English word, false against its Korean.
void ChoiceModule::settingModule(bool isKorAnswer) {
    m_isKorAnswer = isKorAnswer;
    for (const auto& row : m_rows) row->setLanguage(!isKorAnswer);
}

void ChoiceModule::setRows(QStringList& list) {
    if (isDisposed()) return;
    stopListening();
    m_filled.clear();
    // Kept before the loop below, which takes its candidates out of the caller's list.
    m_kept = list.join(LINK);
    const int n = std::min(int(m_rows.size()), int(list.size()));
    double smallest = START_SIZE;
    // Rows are filled from the last upwards: with n = 3, candidates A, B, C go to rows 2, 1, 0.
    for (int i = n - 1; i >= 0; --i) {
        const auto& row = m_rows[size_t(i)];
        row->setData(list.takeFirst(), true, uint(i));
        row->eventSetting(true);
        row->addEventListener(RowChoice::SELECT_EVENT, this, &ChoiceModule::onRowSelect);
        m_filled.append(row);
        smallest = std::min(smallest, row->textSize());
    }
    // A row without a candidate is not shown.
    for (int i = 0; i < int(m_rows.size()); ++i) m_rows[size_t(i)]->setVisible(i < n);
    // All candidates of one card share the size of the one that needed the smallest.
    for (const auto& row : std::as_const(m_filled)) row->setSize(smallest);
}

void ChoiceModule::onRowSelect(rt::Event& event) {
    auto* target = event.targetAs<RowChoice>();
    for (const auto& row : std::as_const(m_filled))
        if (row.get() == target) {
            selectProcess(row);
            return;
        }
}

void ChoiceModule::selectProcess(const std::shared_ptr<RowChoice>& picked) {
    if (!picked || isDisposed()) return;
    for (const auto& row : std::as_const(m_filled)) row->setMode(RowChoice::DEFAULT);
    picked->setMode(RowChoice::SELECT);
    // One pick per filling.
    stopListening();
    // Sent last, so a handler that refills the rows keeps its new listeners.
    korvane7::CustomEvent select(rt::Event::SELECT, picked);
    dispatchEvent(select);
}

void ChoiceModule::stopListening() {
    for (const auto& row : std::as_const(m_filled)) {
        row->eventSetting(false);
        row->removeEventListener(RowChoice::SELECT_EVENT, this, &ChoiceModule::onRowSelect);
    }
}

void ChoiceModule::showAnswer() {
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    if (!card) return;
    const QString answer = m_isKorAnswer ? card->eng : card->kor;
    for (const auto& row : std::as_const(m_filled)) {
        // The pick is first marked wrong and then corrected if it matches, so a right pick ends as
        // CORRECT and a wrong one stays WRONG beside the right row.
        if (row->mode() == RowChoice::SELECT) row->setMode(RowChoice::WRONG);
        if (TfAsister::checkAnswer(answer, row->shownText())) row->setMode(RowChoice::CORRECT);
    }
}

void ChoiceModule::reset() {
    // Splitting an empty string would give one empty candidate, so nothing kept means an empty
    // list, which hides every row.
    QStringList list = m_kept.isEmpty() ? QStringList() : m_kept.split(LINK);
    setRows(list);
}

void ChoiceModule::dispose() {
    if (isDisposed()) return;
    stopListening();
    for (const auto& row : m_rows) row->dispose();
    m_filled.clear();
    SymbolView::dispose();
}

} // namespace zel
