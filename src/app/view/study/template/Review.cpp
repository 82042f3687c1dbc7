/*
 * Runs a review card, either as a flash card turning between word and meaning or as a writing
 * exercise for a word often missed. init prepares what both share, then hands over to
 * buildFlashCard or buildWriteMode. Taps, keys and the automatic timer meet in a few common steps:
 * changeLangMode turns the card, nextCard puts it back into the wave, and studyOk finishes it. The
 * last two set m_blockComplete, which the button and key handlers test, so a card leaves once.
 * Automatic flipping is also kept in ZelCtrl and so carries over to the next card.
 */
#include "app/view/study/template/Review.h"

#include "app/ZelFacade.h"
#include "app/consts/DeckType.h"
#include "app/consts/StudyView.h"
#include "app/consts/ZelCMD.h"
#include "app/consts/ZelValues.h"
#include "app/control/MenuControl.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/TfAsister.h"
#include "app/model/module/WaveSounds.h"
#include "app/model/vo/CommonRequestData.h"
#include "app/model/vo/PointData.h"
#include "app/view/kit/SymbolView.h"
#include "app/view/study/IconDeckPosition.h"
#include "app/view/study/IconPin.h"
#include "app/view/study/IconRemainCard.h"
#include "app/view/study/InfoWordClass.h"
#include "app/view/study/WordClassMini.h"
#include "app/view/study/template/component/MorePanel.h"
#include "app/view/study/template/component/ReviewScramble.h"
#include "app/view/study/template/component/ReviewWrite.h"
#include "app/view/study/template/component/TemplateText.h"
#include "korvane7/consts/ApplicationBaseType.h"
#include "korvane7/consts/Settings.h"
#include "korvane7/edu/TextSuit.h"
#include "korvane7/system/Log.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/services/Browser.h"

namespace zel {

namespace {
using korvane7::Log;
using korvane7::TextSuit;
using T = TemplateText;

// The x that showSide gives the word and its pronunciation while the meaning is on show, in
// addition to hiding them.
constexpr double AWAY_X = 1000;
} // namespace

const ReviewLayout& Review::phoneLayout() {
    // The word centred in the card's face (128 + 854 / 2).
    static const ReviewLayout phone{QStringLiteral("Review"), 555, 64, {56, 40}, {42, 38}, 51, false, true,
                                    ReviewScramble::phoneLayout(), true, MorePanel::phoneLayout()};
    return phone;
}

Review::Review() : Review(phoneLayout()) {}

// The layout is kept by reference, and it refers to further layouts itself, so a derived form must
// pass one that outlives the card, as the static in phoneLayout does.
Review::Review(const ReviewLayout& layout) : m_layout(layout) {
    buildSymbol(layout.symbol);
    setName(layout.symbol);
    m_engTf = part<rt::TextField>(QStringLiteral("engTf"));
    m_dictionTf = part<rt::TextField>(QStringLiteral("dictionTf"));
    m_korTf = part<rt::TextField>(QStringLiteral("korTf"));
    m_touchMc = part<rt::MovieClip>(QStringLiteral("touchMc"));
    m_effectMc = part<rt::MovieClip>(QStringLiteral("effectMc"));
    m_autoBtn = part<rt::MovieClip>(QStringLiteral("autoBtn"));
    m_soundBtn = part<rt::MovieClip>(QStringLiteral("soundBtn"));
    m_fBtn = part<rt::MovieClip>(QStringLiteral("fBtn"));
    // The phone symbol draws the key help that only a desktop platform would show.
    m_keyHelp = optionalPart<rt::MovieClip>(QStringLiteral("keyHelp"));
    m_addBtn = part<rt::Sprite>(QStringLiteral("addBtn"));
    m_scrambleBtn = part<rt::Sprite>(QStringLiteral("scrambleBtn"));
    m_nextBtn = part<rt::Sprite>(QStringLiteral("nextBtn"));
    m_completeBtn = part<rt::Sprite>(QStringLiteral("completeBtn"));
    m_dictionaryBtn = part<rt::Sprite>(QStringLiteral("dictionaryBtn"));
    // The on-screen keyboard's revival (phone form only).
    m_revivalBtn = optionalPart<rt::Sprite>(QStringLiteral("revivalBtn"));
    // Parts fetched with optionalPart may be null in some forms, so every use of them is tested
    // first.
    m_frontBtn = optionalPart<rt::Sprite>(QStringLiteral("frontBtn"));
    if (m_keyHelp) m_keyHelp->setVisible(false);
    if (m_revivalBtn) m_revivalBtn->setVisible(false);
}

std::shared_ptr<ReviewWrite> Review::makeWriteView() const { return std::make_shared<ReviewWrite>(); }

QString Review::dictionaryAddress() { return QString::fromUtf8(korvane7::Settings::DICTIONARY); }

// Builds the fields as plain values with the word unescaped; escaping is left to the browser
// service that sends them.
QList<std::pair<QString, QString>> Review::dictionaryForm(const QString& word) {
    return {{QStringLiteral("query"), word},
            {QStringLiteral("isOnlyViewEE"), QStringLiteral("N")},
            {QStringLiteral("searchOption"), QString()}};
}

bool Review::init() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    const WordCardPtr card = ctrl.cardData;
    if (!card) return false;
    if (m_frontBtn) {
        m_frontBtn->setButtonMode(true);
        m_frontClick = m_frontBtn->addEventListener(rt::MouseEvent::CLICK, [](rt::Event&) { MenuControl::gi().goFront(); }, this);
    }
    // Done before the pin is read, so a card whose count has reached 5 shows an empty star and the
    // ordinary background from the start.
    if (card->cntComboP > 4) card->setIsPin(false);
    m_isFavorite = card->isPin();
    m_fBtn->gotoAndStop(m_isFavorite ? 1 : 2);
    // The background is chosen when the timer fires, not now, so a star set within these 100 ms is
    // already taken into account.
    m_bgTimer = rt::TimerHandle::timeout(BG_DELAY_MS, [this] { sendBackground(); }, this);

    // The badge: this card and the ones after it in the wave.
    const auto drawn = part(QStringLiteral("remain"));
    m_remainIcon = std::make_shared<IconRemainCard>();
    m_remainIcon->setName(QStringLiteral("remain"));
    m_remainIcon->setPosition(drawn->x(), drawn->y());
    // With 4 cards waiting in the wave the badge says 5; without a wave it says 1.
    m_remainIcon->setData(uint(ctrl.deckWave ? ctrl.deckWave->size() : 0) + 1);
    // The new badge goes in at the drawn one's index before that one is removed, which keeps its
    // depth among the card's parts.
    addChildAt(m_remainIcon, getChildIndex(drawn.get()));
    removeChild(drawn);

    // A word missed often is written, outside easy mode.
    m_isWriteMode = !ctrl.isEasyMode && (card->cntWrong >= REVIEW_WRITE_WRONG_LIMIT || card->prevDeck == DeckType::DECK4);
    if (m_isWriteMode) buildWriteMode();
    else buildFlashCard();
    stand();
    return true;
}

void Review::buildFlashCard() {
    ZelCtrl& ctrl = ZelCtrl::gi();
    const WordCardPtr card = ctrl.cardData;
    for (const auto& shown : {rt::DisplayObjectPtr(m_autoBtn), rt::DisplayObjectPtr(m_soundBtn),
                              rt::DisplayObjectPtr(m_nextBtn), rt::DisplayObjectPtr(m_effectMc), rt::DisplayObjectPtr(m_completeBtn)})
        shown->setVisible(true);
    m_scrambleBtn->setVisible(true);
    korvane7::BtnMotionBundle::Buttons buttons{m_fBtn, m_addBtn, m_completeBtn, m_nextBtn, m_scrambleBtn,
                                               m_autoBtn, m_soundBtn, m_dictionaryBtn};
    m_motions.addBtns(buttons);
    m_autoMode = ctrl.isPreviewAuto ? AUTO_ON : AUTO_OFF;

    // The word, centred where the symbol centres it; long words take smaller sizes.
    const double placedHeight = m_engTf->height();
    m_engTf->setText(TextSuit::getTextArrayJoinEnter(card->eng, int(ZelValues::ENG_COMMON)));
    // The drawn height was read before the text went in. If it is 100, the top lies at 555 - 50 =
    // 505 on the phone, however many lines the word takes.
    m_engTf->setY(m_layout.wordCentreY - placedHeight / 2);
    // The last argument is the number of lines from which a smaller size is tried: a word of two
    // lines keeps its drawn size, while a meaning of two lines already steps down.
    T::stepDownSizes(*m_engTf, m_layout.wordSizes, 3);
    T::fitHeight(*m_engTf, 5);
    m_dictionTf->setText(card->diction);
    T::fitHeight(*m_dictionTf, 5);
    // Each field hangs from the bottom of the one above, so the height of the upper one must be
    // fitted before the lower one is placed.
    m_dictionTf->setY(T::bottom(*m_engTf));
    m_korTf->setText(TextSuit::getTextArrayJoinEnter(card->kor, int(ZelValues::KOR_COMMON)));
    T::stepDownSizes(*m_korTf, m_layout.meaningSizes, 2);
    T::fitHeight(*m_korTf, 5);
    m_korTf->setY(T::bottom(*m_dictionTf) + 40);

    showSide(ENG_MODE);
    connectButtons();
    if (ctrl.isSL) {
        m_nextBtn->setVisible(false);
        m_fBtn->setVisible(false);
    }
    // With nobody else waiting, "next" would only bring this same card back. Hiding the button
    // also closes its key, as pressEtc looks at the visibility.
    if (!ctrl.deckWave || ctrl.deckWave->isEmpty()) m_nextBtn->setVisible(false);

    if (m_autoMode == AUTO_ON) {
        // Each round plays the word first and turns 800 ms later: sound at 2500 ms, turn at 3300,
        // sound at 5000, turn at 5800. The turn must stay shorter than the interval, or rounds
        // would overlap.
        m_autoFlip = rt::TimerHandle::interval(AUTO_FLIP_MS, [this] { changeLangMode(); }, this);
        m_autoBtn->gotoAndStop(1);
    } else {
        m_autoBtn->gotoAndStop(2);
    }
    // A word that comes from the letter scramble is practised that way first.
    if (m_layout.scrambleOpensByItself && (card->prevDeck == DeckType::DECK6 || card->prevDeck == DeckType::DECKL2))
        openScramble();
    // The word stays silent while a level-up popup is open.
    if (!ctrl.isLevelUpPopup) playWord();

    if (ctrl.isDoReviewTouch) {
        m_effectMc->setVisible(false);
        // True means the first tap is already behind the member, so onTouch does not save the
        // settings again.
        m_isFirstTouchReview = true;
    } else {
        m_effectMc->setVisible(true);
    }
}

void Review::buildWriteMode() {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    for (const auto& hidden : {rt::DisplayObjectPtr(m_autoBtn), rt::DisplayObjectPtr(m_soundBtn),
                               rt::DisplayObjectPtr(m_scrambleBtn), rt::DisplayObjectPtr(m_nextBtn),
                               rt::DisplayObjectPtr(m_effectMc), rt::DisplayObjectPtr(m_completeBtn),
                               rt::DisplayObjectPtr(m_touchMc), rt::DisplayObjectPtr(m_engTf),
                               rt::DisplayObjectPtr(m_dictionTf), rt::DisplayObjectPtr(m_korTf)})
        hidden->setVisible(false);
    // A star left visible in long-term study is only for show: its click listener further down is
    // added for other studies only.
    if (ctrl.isSL && !m_layout.longTermWriteShowsStar) m_fBtn->setVisible(false);
    m_addBtn->setVisible(m_layout.writeModeHasDetail);

    // This runs from init and not from the constructor, so a derived form's own makeWriteView is
    // the one called.
    m_write = makeWriteView();
    m_write->addEventListener(ReviewWrite::EVENT_COMPLETE, [this](rt::Event&) { studyOk(true); }, this);
    m_write->addEventListener(EVENT_DOUBLE_WRITE, [this](rt::Event&) { addPointData(PointData::REVIEW_DOUBLE_TYPING, true); }, this);
    m_write->addEventListener(ReviewWrite::EVENT_CORRECT, [this](rt::Event&) { addPointData(PointData::REVIEW_WRITE_CORRECT, true); }, this);
    if (m_revivalBtn)
        m_write->addEventListener(ReviewWrite::EVENT_FUNC_OFF, [this](rt::Event&) {
            m_revivalBtn->setVisible(true);
            m_revivalBtn->setMouseEnabled(true);
        }, this);
    // Under the card's own buttons, over its word fields.
    addChildAt(m_write, getChildIndex(m_fBtn.get()));
    // Started only after the listeners are on and the view is in place, so an event it sends while
    // starting is not lost.
    m_write->init();

    korvane7::BtnMotionBundle::Buttons buttons{m_fBtn, m_dictionaryBtn};
    if (m_layout.writeModeHasDetail) buttons.append(m_addBtn);
    if (m_revivalBtn) buttons.append(m_revivalBtn);
    m_motions.addBtns(buttons);
    const auto listen = [this](const std::shared_ptr<rt::Sprite>& button, void (Review::*handler)()) {
        button->setButtonMode(true);
        button->addEventListener(rt::MouseEvent::CLICK, this, handler);
        // Each pair is noted so that dispose can take off exactly the listeners that were added,
        // whichever mode the card was built in.
        m_clicks.append({button, handler});
    };
    if (m_layout.writeModeHasDetail) listen(m_addBtn, &Review::onAdd);
    listen(m_dictionaryBtn, &Review::onDictionary);
    if (!ctrl.isSL) listen(m_fBtn, &Review::onStar);
    if (m_revivalBtn) listen(m_revivalBtn, &Review::onRevival);
}

void Review::onScramble() {
    if (m_blockComplete) return;
    openScramble();
}

// Also called from buildFlashCard, without the m_blockComplete test that the button's handler
// makes. A practice opened earlier is disposed first, so there is one at most.
void Review::openScramble() {
    if (m_scramble) m_scramble->dispose();
    m_scramble = std::make_shared<ReviewScramble>(m_layout.scramble);
    m_scramble->setName(QStringLiteral("reviewScramble"));
    addChild(m_scramble);
    m_scramble->init();
}

// The button hides itself when used and returns with the next EVENT_FUNC_OFF from the write view.
void Review::onRevival() {
    if (m_revivalBtn) m_revivalBtn->setVisible(false);
    if (m_write) m_write->revival();
}

void Review::connectButtons() {
    const auto listen = [this](const std::shared_ptr<rt::Sprite>& button, void (Review::*handler)()) {
        button->setButtonMode(true);
        button->addEventListener(rt::MouseEvent::CLICK, this, handler);
        m_clicks.append({button, handler});
    };
    listen(m_touchMc, &Review::onTouch);
    listen(m_soundBtn, &Review::onSound);
    listen(m_autoBtn, &Review::onAuto);
    listen(m_addBtn, &Review::onAdd);
    listen(m_scrambleBtn, &Review::onScramble);
    listen(m_dictionaryBtn, &Review::onDictionary);
    listen(m_fBtn, &Review::onStar);
    listen(m_nextBtn, &Review::onNext);
    listen(m_completeBtn, &Review::onComplete);
}

void Review::setIcon() {
    // The card's own badge, in the base's icon panel (a review wave has no other).
    if (m_remainIcon) iconPanel->addChild(m_remainIcon);
}

// Only the visible flag changes for the meaning; the word and its pronunciation also move. studyOk
// has to undo both to show all three together.
void Review::showSide(int mode) {
    m_langMode = mode;
    const bool english = mode == ENG_MODE;
    m_engTf->setVisible(english);
    m_dictionTf->setVisible(english);
    m_korTf->setVisible(!english);
    m_engTf->setX(english ? m_layout.sideX : AWAY_X);
    m_dictionTf->setX(english ? m_layout.sideX : AWAY_X);
}

void Review::changeLangMode() {
    if (isDisposed()) return;
    playWord();
    // The target side is fixed at the moment of the call. A tap during the automatic wait
    // therefore aims at the same side as the waiting turn and does not turn the card back.
    const int other = m_langMode == ENG_MODE ? KOR_MODE : ENG_MODE;
    if (m_autoMode == AUTO_ON) m_turn = rt::TimerHandle::timeout(AUTO_TURN_MS, [this, other] { showSide(other); }, this);
    else showSide(other);
}

void Review::playWord() {
    if (const WordCardPtr& card = ZelCtrl::gi().cardData) WaveSounds::gi().findPlay(card->wIdx);
}

void Review::onTouch() {
    if (m_blockComplete) return;
    ZelCtrl& ctrl = ZelCtrl::gi();
    m_effectMc->setVisible(false);
    if (!m_isFirstTouchReview) {
        // The first tap on a review card ever: the hint is never shown again, and the member's
        // settings are saved with that.
        ctrl.isDoReviewTouch = true;
        ZelFacade::gi().sendNotification(ZelCMD::COMMON_REQUEST, CommonRequestData(CommonRequestData::SETTING_STATE));
        m_isFirstTouchReview = true;
    }
    const WordCardPtr& card = ctrl.cardData;
    // The point is given once per showing, and m_tapPointGiven also tells nextCard to raise
    // roopReview. A card starting at 0 earns it at 0 and at 1, and no longer once the count is 2.
    if (card && card->roopReview < 2 && !m_tapPointGiven) {
        m_tapPointGiven = true;
        addPointData(PointData::REVIEW_CHANGE_EK, true);
    }
    changeLangMode();
}

void Review::onSound() {
    // In automatic mode the timer plays the word, so the button stays quiet.
    if (m_blockComplete || m_autoMode == AUTO_ON) return;
    playWord();
}

void Review::onAuto() {
    if (m_blockComplete) return;
    setAuto(m_autoMode != AUTO_ON);
}

void Review::setAuto(bool on) {
    m_autoMode = on ? AUTO_ON : AUTO_OFF;
    // buildFlashCard reads this for the next card, which so starts in the mode chosen here.
    ZelCtrl::gi().isPreviewAuto = on;
    m_autoBtn->gotoAndStop(on ? 1 : 2);
    m_soundBtn->gotoAndStop(on ? 2 : 1);
    m_soundBtn->setMouseEnabled(!on);
    if (on) {
        m_autoFlip = rt::TimerHandle::interval(AUTO_FLIP_MS, [this] { changeLangMode(); }, this);
    } else {
        // Both handles are cleared: stopping the interval alone would leave a turn that is already
        // in its 800 ms wait, and the card would turn once more after the switch.
        m_autoFlip.reset();
        m_turn.reset();
    }
}

void Review::onAdd() {
    if (m_blockComplete) return;
    report(StudyView::EVENT_SWIPE_CARD_OFF);
    // Keeps the card from flipping and speaking under the panel. As this goes through setAuto, the
    // next card starts without automatic flipping too.
    if (m_autoMode == AUTO_ON) setAuto(false);
    if (m_morePanel) m_morePanel->dispose();
    m_morePanel = std::make_shared<MorePanel>(m_layout.detail);
    m_morePanel->setName(QStringLiteral("morePanel"));
    addChild(m_morePanel);
}

void Review::onDictionary() {
    if (m_blockComplete) return;
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    if (!card) return;
    // The word goes into the form as a value (the browser service escapes it into its local page);
    // the address is our own setting, never taken from service data.
    if (!rt::Browser::instance().openPost(dictionaryAddress(), dictionaryForm(card->eng)))
        Log::send(QStringLiteral("Review : the dictionary could not be opened"));
}

void Review::onStar() {
    if (m_blockComplete) return;
    toggleStar();
}

// Shared by the star button and its keys, each of which makes its own tests first. The card, the
// star's frame and the background are all brought to the new state here.
void Review::toggleStar() {
    m_isFavorite = !m_isFavorite;
    if (const WordCardPtr& card = ZelCtrl::gi().cardData) card->setIsPin(m_isFavorite);
    m_fBtn->gotoAndStop(m_isFavorite ? 1 : 2);
    if (m_remainIcon && m_layout.pinnedBadgeX) m_remainIcon->setX(*m_layout.pinnedBadgeX);
    sendBackground();
}

void Review::sendBackground() {
    report(StudyView::EVENT_CHANGE_BG, m_isFavorite ? StudyView::BG_REVIEW_PIN : StudyView::BG_REVIEW);
}

void Review::onNext() {
    if (m_blockComplete) return;
    nextCard();
}

// Public, so it makes its own tests and does not rely on onNext. The block is set before the card
// is touched, so a second call cannot append it to the wave twice.
void Review::nextCard() {
    if (m_blockComplete || isDisposed()) return;
    ZelCtrl& ctrl = ZelCtrl::gi();
    const WordCardPtr card = ctrl.cardData;
    if (!card) return;
    m_blockComplete = true;
    // The count goes down by one for each "next" but never below 1 here: 3 becomes 2, then 1, and
    // stays there.
    if (card->cntComboP > 1) --card->cntComboP;
    if (m_tapPointGiven) {
        ++card->roopReview;
        addPointData(PointData::REVIEW_CLICK_NEXT_BTN, true);
    }
    // The wave receives the same shared card, so the counts changed above come back with it on its
    // next turn.
    if (ctrl.deckWave) ctrl.deckWave->append(card);
    report(StudyView::EVENT_FADE_OUT_CARD_QUICK);
}

void Review::onComplete() {
    if (m_blockComplete) return;
    studyOk(false);
}

// Both the button and the finished writing exercise end here. Word, pronunciation and meaning are
// all shown at once, also where write mode or showSide had hidden them.
void Review::studyOk(bool fromWrite) {
    if (m_blockComplete || isDisposed()) return;
    report(StudyView::EVENT_SWIPE_CARD_OFF);
    m_blockComplete = true;
    m_fBtn->setMouseEnabled(false);
    for (const auto& field : {m_engTf, m_dictionTf, m_korTf}) {
        field->setVisible(true);
        field->setX(m_layout.sideX);
    }
    // Only the direction of leaving is set; isKnow and isCorrect are left as the last answer made
    // them.
    if (const WordCardPtr& card = ZelCtrl::gi().cardData) card->isRightMove = true;
    // A flash card leaves its two sides on view for 1000 ms, while a written card has been worked
    // through already and reports after 10 ms. The timer is a member so that dispose can drop it.
    m_pending = rt::TimerHandle::timeout(fromWrite ? WRITE_COMPLETE_DELAY_MS : COMPLETE_DELAY_MS,
                                         [this] { eventCheckAnswer(); }, this);
}

void Review::pressEnter() {
    // In write mode the key is left to the exercise; otherwise Enter would finish the card in the
    // middle of typing.
    if (!isPressKeyEnabled || m_isWriteMode || m_blockComplete) return;
    studyOk(false);
}

void Review::pressEtc(int keyCode) {
    if (!isPressKeyEnabled || m_isWriteMode || m_blockComplete) return;
    const ZelCtrl& ctrl = ZelCtrl::gi();
    if (keyCode == 48 || keyCode == 96) {
        // Follows the star button, which is hidden or takes no clicks in long-term study.
        if (!ctrl.isSL) toggleStar();
    } else if (keyCode == 39) {
        // The key works only where the button is on show, so it cannot send away the last card of
        // a wave.
        if (ctrl.studyType == ZelCtrl::STUDY_TYPE_DEFAULT && m_nextBtn->visible()) nextCard();
    } else if (keyCode == 32) {
        onTouch();
    }
}

void Review::removeBtnsMotion() {
    m_motions.removeBtns();
    CardComponent::removeBtnsMotion();
}

void Review::dispose() {
    if (isDisposed()) return;
    // Timers go first, because their callbacks hold a bare pointer to this card and must not run
    // while its parts are being taken down.
    m_turn.reset();
    m_autoFlip.reset();
    m_bgTimer.reset();
    m_pending.reset();
    m_motions.removeBtns();
    for (const auto& [button, handler] : std::as_const(m_clicks))
        button->removeEventListener(rt::MouseEvent::CLICK, this, handler);
    m_clicks.clear();
    // This listener is a lambda, known only by its id, so it is removed apart from the pairs in
    // m_clicks; an id of 0 means init never added it.
    if (m_frontBtn && m_frontClick) m_frontBtn->removeEventListener(m_frontClick);
    if (m_morePanel) m_morePanel->dispose();
    m_morePanel.reset();
    if (m_write) m_write->dispose();
    m_write.reset();
    if (m_scramble) m_scramble->dispose();
    m_scramble.reset();
    if (m_remainIcon) m_remainIcon->dispose();
    CardComponent::dispose();
}

} // namespace zel
