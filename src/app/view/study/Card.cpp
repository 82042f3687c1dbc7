/*
 * Holds one study card on three layers and moves it on and off the stage. The constructor parks it
 * outside, to the left in a review wave and above otherwise; setData builds the template and
 * driveIn slides the card in. Both ways out use moveX, whose frame callback eases to a rest point
 * and then, after a delay, dispatches the clear event. Input goes on to the template only while
 * the card is not disposed. Many choices depend on the state shared through ZelCtrl, above all its
 * current card.
 */
#include "app/view/study/Card.h"

#include "app/consts/ComponentType.h"
#include "app/consts/StudyView.h"
#include "app/control/TemplateTable.h"
#include "app/model/ZelCtrl.h"
#include "app/model/flow/Flow.h"
#include "app/view/study/CardBackGround.h"
#include "app/view/study/CardSideTab.h"
#include "app/view/study/CardTemplate.h"
#include "app/view/study/IconDeckPosition.h"
#include "app/view/study/IconPin.h"
#include "app/view/study/IconRemainCard.h"
#include "app/view/study/InfoWordClass.h"
#include "app/view/study/PointIcon.h"
#include "app/view/study/StudyBackGround.h"
#include "app/view/study/StudyTop.h"
#include "app/view/study/WordClassMini.h"
#include "korvane7/event/CustomEvent.h"
#include "korvane7/system/Log.h"
#include "korvane7/viewControl/Slider.h"

#include <cmath>

namespace zel {

namespace {
using korvane7::Log;

constexpr double REST_WITHIN_BEYOND = 65; // aiming beyond the rest point
constexpr double REST_WITHIN = 5;
} // namespace

int Card::GET_TEXT_MAX_WIDTH() { return ZelCtrl::gi().isMobile ? TEXT_MAX_WIDTH : 676; }

Card::Card() {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    const bool mobile = ctrl.isMobile;
    // Later children are drawn over earlier ones: background and deck icon, then the template,
    // then the desktop side tab.
    m_bottomLayer = std::make_shared<rt::Sprite>();
    m_templateLayer = std::make_shared<rt::Sprite>();
    m_topLayer = std::make_shared<rt::Sprite>();
    addChild(m_bottomLayer);
    addChild(m_templateLayer);
    addChild(m_topLayer);

    m_bg = std::make_shared<CardBackGround>();
    m_bg->setY(mobile ? 122 : 0);
    m_bg->setMouseEnabled(false);
    m_bg->setMouseChildren(false);
    m_bottomLayer->addChild(m_bg);
    m_deckIcon = std::make_shared<IconDeckPosition>();
    m_deckIcon->setX(mobile ? 321 : 573);
    m_deckIcon->setY(mobile ? 125 : 124);
    m_bottomLayer->addChild(m_deckIcon);

    // Read from ZelCtrl, not from setData's argument, so the current card must be set there before
    // this object is made for the star background to show.
    const bool starred = ctrl.cardData && ctrl.cardData->isPin();
    if (ctrl.isReviewWave()) {
        setX(mobile ? -750 : -987);
        m_bg->setFrame(starred ? StudyView::BG_REVIEW_PIN : StudyView::BG_REVIEW);
        if (mobile) m_bg->setY(90);
    } else {
        setY(-1334);
        // Frame 5 is taken on the desktop in isSL whether or not the card has a star.
        m_bg->setFrame(!mobile && ctrl.isSL ? 5 : (starred ? StudyView::BG_STUDY_PIN : StudyView::BG_STUDY));
    }
    if (!mobile) {
        m_side = std::make_shared<CardSideTab>();
        m_side->setPosition(m_bg->x() + SIDE_TAB_X, m_bg->y() + SIDE_TAB_Y);
        m_topLayer->addChild(m_side);
    }
}

Card::~Card() = default;

Card::SetUp Card::setData(const WordCardPtr& card) {
    ZelCtrl& ctrl = ZelCtrl::gi();
    if (!card || isDisposed()) return SetUp::NoTemplate;
    Log::send(QStringLiteral("Card setData deck : %1 / review wave : %2 / study type : %3 / prev deck : %4")
                  .arg(card->deck)
                  .arg(ctrl.isReviewWave() ? QStringLiteral("true") : QStringLiteral("false"))
                  .arg(ctrl.studyType)
                  .arg(card->prevDeck));
    // A card with an empty deck gets its template by the deck it was in before; the deck icon
    // still receives the empty one.
    const QString deck = card->deck.isEmpty() ? card->prevDeck : card->deck;
    const QString type = ctrl.flow ? ctrl.flow->getComponentType(*card, deck) : QString();
    if (!ctrl.isReviewWave()) m_deckIcon->setData(ctrl.getDeckIcon(card->deck));
    // Must come before the template is made, so that the template finds a card without a star.
    if (ctrl.isSL && card->isPin()) card->setIsPin(false);

    auto made = TemplateTable::make(type, ctrl.isMobile);
    if (!made) {
        Log::send(QStringLiteral("Card : no template for the type \"%1\"; the card is skipped").arg(type));
        return SetUp::NoTemplate;
    }
    card->componentType = type;
    // Kept before init runs, so dispose also cleans up a template whose init failed.
    m_component = made;
    // Not in the card yet: what the template reports from init reaches nobody.
    if (!made->init()) {
        Log::send(QStringLiteral("Card : the template %1 could not build its exercise").arg(type));
        return SetUp::InitFailed;
    }
    // init may have led to this card being disposed; the template must not be added then.
    if (isDisposed()) return SetUp::InitFailed;
    m_templateLayer->addChild(made);
    // A template drawn only for the phone stands in the desktop card scaled to its area.
    if (!ctrl.isMobile && made->isMobile) {
        // A template point at (100, 200) lands at 380 + 66 = 446 and 30 + 132 = 162.
        m_templateLayer->setScale(PHONE_TEMPLATE_SCALE);
        m_templateLayer->setPosition(PHONE_TEMPLATE_X, PHONE_TEMPLATE_Y);
    }
    card->info();
    if (ctrl.isSL && type != ComponentType::REVIEW) {
        // A long-term card shows no deck; on the phone no card background either.
        m_deckIcon->setVisible(false);
        if (ctrl.isMobile) m_bg->setVisible(false);
    }
    return SetUp::Ready;
}

void Card::driveIn() {
    if (isDisposed()) return;
    if (ZelCtrl::gi().isReviewWave()) {
        // No aim beyond the rest point and no clear event: this card comes to stay.
        moveX(0, false, 0, false);
        return;
    }
    m_propY = std::make_shared<korvane7::Slider>(std::static_pointer_cast<rt::DisplayObject>(sharedAs<Card>()),
                                                 QStringLiteral("y"));
    m_propY->move(0);
}

void Card::driveOut() {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    const double out = ctrl.isMobile ? OUT_X : OUT_X_DESKTOP;
    // A right answer leaves to the right; a wrong one, or no current card, to the left.
    moveX(ctrl.cardData && ctrl.cardData->isRightMove ? out : -out);
}

void Card::driveOutReviewNext() {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    double stop = ctrl.isMobile ? OUT_X : OUT_X_DESKTOP;
    // A desktop card already right of 1000 restarts there and rests at 1400. With the usual 1080
    // one standing at 1200 would slide back to the left.
    if (!ctrl.isMobile && x() > 1000) {
        setX(1000);
        stop = 1400;
    }
    moveX(stop, true, 300, true, 0);
}

void Card::moveX(double restX, bool plus, double distance, bool next, int delay) {
    if (isDisposed()) return;
    stopX(); // a new motion replaces one under way, and its clear event
    m_targetStopX = restX;
    m_isPlusPosition = plus;
    // The aim lies past the rest point on the same side: a rest of -850 with a distance of 300
    // aims at -1150, so the card is still fast when it gets to -850.
    m_targetX = plus ? restX + (restX < 0 ? -distance : distance) : restX;
    m_isNextProcess = next;
    m_nextProcessInterval = delay;
    m_moveX = rt::TimerHandle::frameCallback([this] { stepX(); }, this);
}

// Each frame covers a third of the way to the aim. From 0 to a rest of 850, aiming at 1150, x goes
// 383, 639, 809; 809 is within 65 of 850, so the card snaps there. The wide window is needed
// because a step near 785 is about 122 long and could jump over a window of 5 either side. Without
// the extra distance the steps shrink towards the rest point, and 5 is enough.
void Card::stepX() {
    setX(x() + (m_targetX - x()) / 3);
    const double within = m_isPlusPosition ? REST_WITHIN_BEYOND : REST_WITHIN;
    if (std::abs(x() - m_targetStopX) >= within) return;
    setX(m_targetStopX);
    // Must precede the new timeout, since stopX also resets m_clearTimer.
    stopX();
    if (!m_isNextProcess) return;
    m_clearTimer = rt::TimerHandle::timeout(
        m_nextProcessInterval,
        [this] {
            if (isDisposed()) return;
            korvane7::CustomEvent event(StudyView::CUSTOM_EVENT, korvane7::CustomEventData(StudyView::EVENT_CLEAR_CARD));
            dispatchEvent(event);
        },
        this);
}

void Card::stopX() {
    m_moveX.reset();
    m_clearTimer.reset();
}

void Card::setBg(int frame) {
    if (m_bg) m_bg->setFrame(frame);
}
void Card::bgOff() {
    if (m_bg) m_bg->setVisible(false);
}
void Card::bgOn() {
    if (m_bg) m_bg->setVisible(true);
}
void Card::setCover() {
    if (m_component) m_component->setIcon();
}

void Card::iconGrow(bool init) {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    // The icon of a starred card does not grow.
    if (!m_deckIcon || (ctrl.cardData && ctrl.cardData->isPin())) return;
    m_deckIcon->plusUp(init);
}

// This and the next four do nothing until setData has made a template.
void Card::pressNumber(int keyCode) {
    if (m_component && !isDisposed()) m_component->pressNumber(keyCode);
}
void Card::pressEnter() {
    if (m_component && !isDisposed()) m_component->pressEnter();
}
void Card::pressEtc(int keyCode) {
    if (m_component && !isDisposed()) m_component->pressEtc(keyCode);
}
void Card::scrollEH(double delta) {
    if (m_component && !isDisposed()) m_component->scrollEH(delta);
}
void Card::clickEnter() {
    if (m_component && !isDisposed()) m_component->checkAnswer();
}

namespace {
// Uses the type setData wrote into the card, read through ZelCtrl's current card; the two must be
// the same card for the answer to fit this template.
bool isTimedType(const ZelCtrl& ctrl) {
    if (!ctrl.cardData) return false;
    const QString& type = ctrl.cardData->componentType;
    return type == ComponentType::TEST_CHOICE_EK || type == ComponentType::TEST_CHOICE_KE ||
           type == ComponentType::SENTENCE_WRITE;
}
} // namespace

// A card that is going passes nothing on: the resume that its closing report panel sends reaches
// no template.
void Card::stopTestTEmplate() {
    if (m_component && !isDisposed() && isTimedType(ZelCtrl::gi())) m_component->stopTestTemplate();
}
void Card::startTestTEmplate() {
    if (m_component && !isDisposed() && isTimedType(ZelCtrl::gi())) m_component->startTestTemplate();
}

void Card::dispose() {
    // The flag goes up first, so calls that arrive during the teardown are ignored; a repeated
    // dispose reaches only the base class.
    if (!markDisposed()) {
        Section::dispose();
        return;
    }
    stopX();
    if (m_bg) m_bg->dispose();
    if (m_deckIcon) m_deckIcon->dispose();
    if (m_propY) m_propY->dispose();
    m_propY.reset();
    if (m_component) {
        m_component->removeBtnsMotion(); // still on the stage: a press motion lets go of it there
        m_component->dispose();
    }
    if (m_side) m_side->dispose();
    removeChildren();
    Section::dispose();
}

} // namespace zel
