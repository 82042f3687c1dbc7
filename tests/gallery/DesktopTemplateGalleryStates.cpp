#include "gallery/DesktopTemplateGalleryStates.h"

#include "app/ZelCtrl.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/model/vo/WordCardData.h"
#include "gallery/DesktopStudyGalleryStates.h"
#include "gallery/GalleryApp.h"
#include "runtime/display/KeyCode.h"

namespace zeltest {

namespace {

using zel::StudyView;
using zel::ZelCtrl;

const zel::AppForm DESKTOP = zel::AppForm::desktop();
constexpr int KEY_SPACE = 32;

zel::WordCardPtr word(const QString& deck) {
    auto card = zel::WordCardData::create();
    card->deck = deck;
    card->wIdx = 100103;
    card->eng = QStringLiteral("family");
    card->kor = QStringLiteral("가족");
    card->speech = QStringLiteral("n");
    card->diction = QStringLiteral("[fǽməli]");
    card->exampleBlankFill = QStringLiteral("My (family) lives in Seoul.");
    card->exampleKor = QStringLiteral("우리 가족은 서울에 산다.");
    card->otherAnswer = QStringLiteral("family");
    card->example2 = QStringLiteral("My (family)/lives/in Seoul.");
    return card;
}

// `card` dealt on the desktop study screen as the engine deals it (a review wave's card when
// `review`), after the wave's first card.
bool deal(GalleryApp& app, const zel::WordCardPtr& card, bool review = false) {
    if (!atDesktopStudyCard(app)) return false;
    ZelCtrl& ctrl = ZelCtrl::gi();
    ctrl.cardData = card;
    ctrl.waveType = review ? ZelCtrl::WAVE_REVIEW : ZelCtrl::WAVE_STUDY;
    app.send(StudyView::MAKE_CARD);
    app.ui().frames(60);
    return app.ui().isShown(QStringLiteral("study.card")) || app.fail(QStringLiteral("no card on show"));
}

// The review card: its flash card (the key help shown), or write mode for a card missed twice.
bool review(GalleryApp& app, int cntWrong = 0) {
    auto card = word(zel::DeckType::DECK3);
    card->cntWrong = cntWrong;
    ZelCtrl::gi().isEasyMode = false;
    return deal(app, card, true);
}

} // namespace

QList<GalleryState> desktopTemplateGalleryStates() {
    return {
        {QStringLiteral("desktop-template-review-front"),
         [](GalleryApp& app) {
             return review(app) && app.ui().waitForTappable(QStringLiteral("ReviewDesktop.keyHelp.closeBtn"), 1000);
         },
         DESKTOP},
        {QStringLiteral("desktop-template-review-back"),
         [](GalleryApp& app) {
             if (!review(app)) return false;
             app.ui().key(KEY_SPACE, QStringLiteral(" "));
             app.ui().frames(10);
             return app.ui().isShown(QStringLiteral("ReviewDesktop.korTf")) || app.fail(QStringLiteral("the meaning is not shown"));
         },
         DESKTOP},
        {QStringLiteral("desktop-template-review-write"),
         [](GalleryApp& app) {
             return review(app, 2) && app.ui().waitUntil([&app] { return app.ui().isShown(QStringLiteral("ReviewWriteDesktop")); }, 1000,
                                                         QStringLiteral("write mode"));
         },
         DESKTOP},
        {QStringLiteral("desktop-template-review-write-miss"),
         [](GalleryApp& app) {
             if (!review(app, 2)) return false;
             app.ui().advance(1500);
             app.ui().keys(QStringLiteral("famly\n"));
             app.ui().advance(300);
             return true;
         },
         DESKTOP},
    };
}

} // namespace zeltest
