// The study engine's own cost, without the network: one answer (check, deck move, buffer) and one
// wave upload of 12 cards (snapshot, form groups, request built and handed to the transport, which
// here never answers). Prints the median and the best of the runs in microseconds.
// Run a release build: ./bench_study [answers per run]

#include "app/ZelFacade.h"
#include "app/consts/DeckType.h"
#include "app/consts/ZelCMD.h"
#include "app/control/StudyCheckAnswerCommand.h"
#include "app/model/NextStep.h"
#include "app/model/StudyProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/model/flow/FlowDuck.h"
#include "korvane7/system/Log.h"
#include "runtime/services/InProcessHttpTransport.h"
#include "support/ManualClockScope.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zel;

namespace {

WordCardPtr makeCard(uint wIdx, const QString& deck) {
    auto card = WordCardData::create();
    card->wIdx = wIdx;
    card->lessonIdx = 1001;
    card->deck = deck;
    card->prevDeck = deck;
    card->eng = QStringLiteral("word");
    card->kor = QStringLiteral("낱말");
    card->log = QStringLiteral("NiknowiD4i");
    card->lastTest = 20260105080000.0;
    card->cntCorrect = 2;
    return card;
}

struct Timing {
    double median = 0;
    double best = 0;
};

Timing summarise(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples.front()};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int answers = argc > 1 ? std::max(12, atoi(argv[1])) : 6000;
    korvane7::Log::setTraceSink([](const QString&) {});
    zeltest::ManualClockScope clock;
    auto transport = std::make_shared<rt::InProcessHttpTransport>();
    transport->setDelay(1 << 30); // requests wait, unanswered: the network is not measured
    rt::HttpClient::setInstance(transport);

    ZelFacade& facade = ZelFacade::gi();
    facade.registerCommand<StudyCheckAnswerCommand>(ZelCMD::STUDY_CHECK_ANSWER);
    ZelCtrl& ctrl = ZelCtrl::gi();
    ctrl.studyType = ZelCtrl::STUDY_TYPE_DEFAULT;
    ctrl.memIdx = 1001;
    ctrl.appCode = 424242;
    ctrl.flow = std::make_shared<FlowDuck>();

    // One answer: a D3 card with its deck copy among a lesson's cards spread over the decks.
    std::vector<double> perAnswer;
    auto proxy = std::make_shared<StudyProxy>();
    facade.registerProxy(proxy);
    const QStringList decks{"D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8"};
    for (uint i = 0; i < 400; ++i) ctrl.getDeck(decks.at(static_cast<int>(i % 8)))->append(makeCard(50000 + i, decks.at(static_cast<int>(i % 8))));
    QElapsedTimer timer;
    for (int i = 0; i < answers; ++i) {
        if (i % 12 == 0) proxy->saveData.clear(); // a wave's buffer
        auto card = makeCard(static_cast<uint>(i + 1), DeckType::DECK3);
        ctrl.deck3->append(card->clone());
        card->isCorrect = i % 5 != 0;
        card->isRightMove = card->isCorrect;
        ctrl.cardData = card;
        timer.start();
        facade.sendNotification(ZelCMD::STUDY_CHECK_ANSWER);
        perAnswer.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
        // Keep the decks at the lesson's size.
        WordCardList& home = *ctrl.getDeck(card->deck);
        home.removeIf([&card](const WordCardPtr& c) { return c && c->wIdx == card->wIdx; });
    }

    // One upload of a 12-card wave.
    std::vector<double> perUpload;
    const int uploads = std::max(50, answers / 12);
    for (int u = 0; u < uploads; ++u) {
        auto fresh = std::make_shared<StudyProxy>();
        facade.registerProxy(fresh);
        for (uint i = 0; i < 12; ++i) {
            auto card = makeCard(i + 1, DeckType::DECK4);
            fresh->saveData.save(*card);
        }
        timer.start();
        fresh->sendUp(NextStep::STAND_WAVE);
        perUpload.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
    }

    const Timing a = summarise(perAnswer);
    const Timing w = summarise(perUpload);
    std::printf("microseconds, median (best)\n");
    std::printf("%-36s %10.1f (%.1f)  over %d answers\n", "one answer: check, move, buffer", a.median, a.best, answers);
    std::printf("%-36s %10.1f (%.1f)  over %d uploads\n", "one wave upload of 12 cards", w.median, w.best, uploads);
    mvc::Facade::reset();
    rt::HttpClient::setInstance({});
    return 0;
}
