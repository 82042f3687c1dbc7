/*
 * Turns an answer into deck moves through the Flow held in ZelCtrl. The execute method picks one
 * of three paths: a single card in the default study, a linked bundle, or a single card in another
 * study. Each path stamps lastTest, has the flow move the card and sends EVENT_FADE_OUT_CARD;
 * without a StudyProxy the moves still happen but nothing is saved. Wrong cards put back at the
 * front of deckWave are the next ones dealt.
 */
#include "app/control/StudyCheckAnswerCommand.h"

#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/model/NextStep.h"
#include "app/model/StudyProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/flow/Flow.h"
#include "app/model/flow/FlowError.h"
#include "app/model/module/AppLogSender.h"
#include "korvane7/data/DateCode.h"
#include "korvane7/system/Log.h"
#include "mvc/Facade.h"

namespace zel {

namespace {

void appendLog(WordCardData& card, const QString& entry) { card.log += entry + WordCardData::SPLIT_CHAR; }

// The correct-answer move; a card the flow cannot move that way (an impossible state) is reported
// and takes the wrong-answer move instead.
void correctLogic(Flow& flow, WordCardData& card) {
    try {
        flow.setCorrectLogic(card);
    } catch (const FlowError& error) {
        const QString why = QString::fromUtf8(error.what());
        korvane7::Log::send(QStringLiteral("answer : ") + why + QStringLiteral(", taken as wrong"));
        AppLogSender::gi().sendError(why, QString::number(card.wIdx));
        flow.setWrongLogic(card);
    }
}

double now() { return static_cast<double>(korvane7::DateCode::makeTime()); }

void defaultPath(mvc::SimpleCommand& command, Flow& flow, StudyProxy* proxy, WordCardData& card) {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    // Copied before the move, because the flow may change card.deck and findAndUpdate is given the
    // deck the card came from.
    const QString oldDeck = card.deck;
    command.sendNotification(StudyView::EVENT_TIME_CLEAR);
    if (oldDeck == DeckType::DECKN) appendLog(card, card.isCorrect ? QStringLiteral("know") : QStringLiteral("unknown"));
    else appendLog(card, card.isCorrect ? QStringLiteral("t") : QStringLiteral("f"));

    // Review is tested first, so a review card takes the review move whatever the answer. After
    // that, a card with isPin() true counts as wrong even when isCorrect is set.
    if (card.isReview || ctrl.isReviewWave()) flow.setReviewLogic(card);
    else if (!card.isCorrect || card.isPin()) flow.setWrongLogic(card);
    else correctLogic(flow, card);

    card.lastTest = now();
    appendLog(card, card.deck);
    flow.findAndUpdate(card, oldDeck);
    if (proxy) proxy->save(card);
    command.sendNotification(StudyView::EVENT_FADE_OUT_CARD);
}

void bundlePath(mvc::SimpleCommand& command, Flow& flow, StudyProxy* proxy) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    WordCardList& bundle = *ctrl.bundle;
    const qsizetype count = bundle.size();
    bool anyWrong = false;
    // Each pass takes one card off the front, so the shared bundle ends up empty. Wrong cards are
    // prepended one by one and so come out reversed: with A and B both wrong, deckWave starts B,
    // A.
    for (qsizetype i = 0; i < count && !bundle.isEmpty(); ++i) {
        const WordCardPtr card = bundle.takeFirst();
        if (!card) continue;
        appendLog(*card, card->deck);
        card->lastTest = now();
        if (!card->isCorrect) {
            flow.setWrongLogic(*card);
            if (proxy) proxy->save(*card);
            ctrl.deckWave->prepend(card);
            anyWrong = true;
        } else {
            correctLogic(flow, *card);
            if (proxy) proxy->save(*card);
        }
        flow.findAndUpdate(*card, card->deck);
    }
    if (anyWrong) ctrl.waveType = ZelCtrl::WAVE_REVIEW;
    if (proxy) proxy->sendUp(NextStep::NONE);
    command.sendNotification(StudyView::EVENT_FADE_OUT_CARD);
}

void longSinglePath(mvc::SimpleCommand& command, Flow& flow, StudyProxy* proxy, const WordCardPtr& cardPtr) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    WordCardData& card = *cardPtr;
    const QString oldDeck = card.deck;
    card.lastTest = now();
    if (!card.isReview && !card.isCorrect) {
        // A wrong card from DECKL3 is not put back into the wave and leaves waveType alone; from
        // another deck it returns to the front and makes the wave a review.
        const bool fromL3 = oldDeck == DeckType::DECKL3;
        flow.setWrongLogic(card);
        if (!fromL3) ctrl.deckWave->prepend(cardPtr);
        command.sendNotification(StudyView::EVENT_FADE_OUT_CARD);
        if (!fromL3) ctrl.waveType = ZelCtrl::WAVE_REVIEW;
        flow.findAndUpdate(card, oldDeck);
        if (proxy) proxy->save(card, true);
        return;
    }
    // Left here are right answers and review cards not marked right. Unlike in defaultPath, a
    // right review card takes the correct-answer move.
    if (card.isCorrect) {
        correctLogic(flow, card);
        appendLog(card, card.deck);
        flow.findAndUpdate(card, oldDeck);
        if (proxy) proxy->save(card, true);
    } else {
        // A passed review: the mark goes, the deck stays, and nothing is uploaded.
        flow.setReviewLogic(card);
        appendLog(card, card.deck);
        flow.findAndUpdate(card, oldDeck);
    }
    command.sendNotification(StudyView::EVENT_FADE_OUT_CARD);
    // The answered card has already left the wave, so the first one is the next to deal; an empty
    // wave counts as study.
    const WordCardList& wave = *ctrl.deckWave;
    const bool nextIsReview = !wave.isEmpty() && wave.first() && wave.first()->isReview;
    ctrl.waveType = nextIsReview ? ZelCtrl::WAVE_REVIEW : ZelCtrl::WAVE_STUDY;
}

} // namespace

void StudyCheckAnswerCommand::execute(const mvc::Notification&) {
    korvane7::Log::mvc(QStringLiteral("StudyCheckAnswerCommand"));
    ZelCtrl& ctrl = ZelCtrl::gi();
    // This copy of the shared_ptr keeps the flow alive for the whole answer, even if a
    // notification leads to ctrl.flow being replaced.
    const std::shared_ptr<Flow> flow = ctrl.flow;
    const auto proxy = facade().retrieveProxyAs<StudyProxy>(StudyProxy::NAME);
    if (!flow) {
        korvane7::Log::send(QStringLiteral("StudyCheckAnswerCommand: no flow"));
        return;
    }
    const WordCardPtr card = ctrl.cardData;
    if (ctrl.studyType == ZelCtrl::STUDY_TYPE_DEFAULT) {
        if (card) defaultPath(*this, *flow, proxy.get(), *card);
    } else if (ctrl.bundle && !ctrl.bundle->isEmpty()) {
        bundlePath(*this, *flow, proxy.get());
    } else if (card) {
        longSinglePath(*this, *flow, proxy.get(), card);
    }
}

} // namespace zel
