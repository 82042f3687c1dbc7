#pragma once

#include "app/model/ZelCtrl.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/control/AppTables.h"
#include "app/model/module/AnswerMaker.h"
#include "app/model/flow/Flow.h"
#include "app/model/module/WaveSounds.h"
#include "app/model/vo/WordCardData.h"
#include "app/view/study/Card.h"
#include "app/view/study/template/component/ChoiceModule.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/HeadlessStage.h"
#include "runtime/display/SymbolLibrary.h"
#include "runtime/services/SilentSoundBackend.h"
#include "support/FixedTypeFlow.h"
#include "support/RunScope.h"
#include "support/UiDriver.h"

#include "korvane7/system/Random.h"

#include <QStringList>
#include <QUrl>
#include <random>
#include <QtTest>
#include <memory>

namespace zeltest {

// What the study view would hear from a card: every study event by name, the point codes taken out
// of the list sent up (as the study view takes them), and the moment of the answer's check.
class StudyEventLog : public rt::Sprite {
public:
    StudyEventLog() { addEventListener(zel::StudyView::CUSTOM_EVENT, this, &StudyEventLog::onEvent); }
    void onEvent(korvane7::CustomEvent& e) {
        const auto* data = e.eventData();
        if (!data) return;
        names << data->eventName;
        if (data->eventName == zel::StudyView::EVENT_SEND_POINT_LIST)
            if (const auto* list = std::any_cast<std::shared_ptr<QStringList>>(&data->eventData); list && *list) {
                points << **list;
                (*list)->clear();
            }
    }
    int count(const QString& name) const { return int(names.count(name)); }
    QStringList names;
    QStringList points;
};

// A phone run for the choice templates: the real templates in a real card host on a headless
// stage, the lesson's words in the answer maker (drawn by a seeded source), a UI driver and the
// manual clock. The dealt word's sound is loaded as a wave loads it and lasts WORD_MS on the
// silent sound engine.
class ChoiceCardRun {
public:
    static inline const QStringList ENG = {QStringLiteral("apple"), QStringLiteral("pear"), QStringLiteral("grape"),
                                           QStringLiteral("peach"), QStringLiteral("melon"), QStringLiteral("lemon"),
                                           QStringLiteral("cherry"), QStringLiteral("plum")};
    static inline const QStringList KOR = {QStringLiteral("사과"), QStringLiteral("배"), QStringLiteral("포도"),
                                           QStringLiteral("복숭아"), QStringLiteral("멜론"), QStringLiteral("레몬"),
                                           QStringLiteral("체리"), QStringLiteral("자두")};

    static constexpr int WORD_MS = 1200;
    static constexpr uint WORD_IDX = 7001;

    explicit ChoiceCardRun(int words = 8, int wordMs = WORD_MS) {
        auto engine = std::make_shared<std::mt19937>(23);
        korvane7::Random::setSource([engine] { return std::generate_canonical<double, 53>(*engine); });
        rt::SymbolLibrary::instance().loadAll();
        zel::AppTables::resetForTests();
        zel::ZelCtrl& ctrl = zel::ZelCtrl::gi();
        ctrl.isMobile = true;
        ctrl.appWid = 750;
        ctrl.appHei = 1334;
        ctrl.resetStudy();
        ctrl.studyType = zel::ZelCtrl::STUDY_TYPE_DEFAULT;
        zel::AnswerMaker::gi().init();
        for (int i = 0; i < words && i < ENG.size(); ++i) zel::AnswerMaker::gi().save(ENG[i], KOR[i], {}, {});
        log = std::make_shared<StudyEventLog>();
        host.addChild(log);
        rt::SoundBackend::setInstance(sounds);
        const QString soundUrl = zel::WordCardData::getSoundUrl(QString::number(WORD_IDX));
        sounds->setLength(soundUrl, wordMs);
        scope.http()->route(QUrl(soundUrl).path(), [](const rt::HttpRequest&) { return rt::HttpResponse::reply(200, "mp3 bytes"); });
        zel::WaveSounds::gi().addEventListener(
            zel::WaveSounds::SOUND_COMPLETE, [this](rt::Event&) { ++wordEnds; }, log.get());
    }
    ~ChoiceCardRun() {
        if (card) card->dispose();
        zel::AppTables::resetForTests();
    }

    // The card the engine deals: "apple" / "사과" unless told otherwise.
    zel::WordCardPtr deal(const QString& deck, bool pinned = false, const QString& eng = QStringLiteral("apple"),
                          const QString& kor = QStringLiteral("사과"), const QString& diction = QStringLiteral("[ǽpl]")) {
        auto dealt = zel::WordCardData::create();
        dealt->deck = deck;
        dealt->wIdx = WORD_IDX;
        dealt->soundIdx = QString::number(WORD_IDX);
        dealt->soundUrl = zel::WordCardData::getSoundUrl(dealt->soundIdx);
        dealt->eng = eng;
        dealt->kor = kor;
        dealt->diction = diction;
        if (pinned) dealt->setIsPin(true);
        zel::ZelCtrl& ctrl = zel::ZelCtrl::gi();
        ctrl.cardData = dealt;
        dealtByTest = true;
        // Its sound loads with its wave, before the card is shown.
        ctrl.deckWave = std::make_shared<zel::WordCardList>(zel::WordCardList{dealt});
        zel::WaveSounds::gi().addWave();
        ctrl.deckWave = std::make_shared<zel::WordCardList>();
        advance(50);
        return dealt;
    }

    // Builds the card dealt (or "apple") with the template of `type` as the study view does and
    // slides it in; times count from here.
    template <class T>
    std::shared_ptr<T> show(const QString& type) {
        if (!dealtByTest) deal(zel::DeckType::DECK7);
        dealtByTest = false;
        zel::ZelCtrl::gi().flow = std::make_shared<FixedTypeFlow>(type);
        card = std::make_shared<zel::Card>();
        log->addChild(card);
        if (card->setData(zel::ZelCtrl::gi().cardData) != zel::Card::SetUp::Ready) return nullptr;
        card->driveIn();
        card->setCover();
        return std::dynamic_pointer_cast<T>(card->component());
    }

    // The row showing `text` (line breaks aside), or -1.
    static int rowOf(const zel::ChoiceModule& module, const QString& text) {
        for (int i = 0; i < 4; ++i) {
            const auto row = module.row(i);
            if (row->isFilled() && row->shownText().remove(QLatin1Char('\r')) == text) return i;
        }
        return -1;
    }
    static QStringList modes(const zel::ChoiceModule& module) {
        QStringList all;
        for (int i = 0; i < 4; ++i) all << module.row(i)->mode();
        return all;
    }

    void advance(qint64 ms) { scope.advance(ms); }
    // Moves on a millisecond at a time until the word being played has ended (the player announces
    // every play once); false when it did not within the player's bound.
    bool untilWordEnds() {
        const int before = wordEnds;
        for (int ms = 0; ms <= zel::WaveSounds::FALLBACK_MS && wordEnds == before; ++ms) advance(1);
        return wordEnds > before;
    }
    // The interface sounds played whose file name holds `name`.
    int played(const QString& name) const {
        int n = 0;
        for (const auto& play : sounds->plays()) n += play.name.contains(name) ? 1 : 0;
        return n;
    }

    RunScope scope;
    rt::HeadlessStage host;
    UiDriver ui{host, scope.clock()};
    std::shared_ptr<rt::SilentSoundBackend> sounds = std::make_shared<rt::SilentSoundBackend>();
    std::shared_ptr<StudyEventLog> log;
    int wordEnds = 0;
    bool dealtByTest = false;
    std::shared_ptr<zel::Card> card;
};

} // namespace zeltest
