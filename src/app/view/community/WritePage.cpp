/*
 * Runs the form for a new post, a new comment or an edit, and sends the encoded text up as a page
 * event. The constructor finds the parts, starts the timer and takes over the shared comment flag;
 * then init() or updateReady() arms the buttons and fills in the writer's figure and name line.
 * onSubmit() chooses among three events by the two mode flags. After a comment the page disposes
 * itself, while after a post or an edit it stays, with its send button disarmed until addEvents()
 * is called again.
 */
#include "app/view/community/WritePage.h"

#include "app/model/module/PostTextRules.h"
#include "app/model/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/CommunityView.h"
#include "app/consts/PopupData.h"
#include "app/consts/PopupMsg.h"
#include "app/model/module/ReplaceCode.h"
#include "app/model/module/TfAsister.h"
#include "app/model/vo/CommunityValue.h"
#include "app/view/common/LevelStone.h"
#include "app/view/common/character/Cha.h"
#include "app/view/community/CommunityViewData.h"
#include "app/view/community/LevelLine.h"
#include "korvane7/data/BadWordsFilter.h"
#include "korvane7/data/StringTool.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

#include <QRectF>
#include <QStringList>

namespace zel {

namespace {

// The page's drawing and the writer's figure box, by form (on the desktop the drawing's pale box
// beside the text, inside the card's right edge).
struct Layout {
    QString symbol;
    QRectF avatar;
};

// The platform is read at each call, so the symbol taken in the constructor and the box used later
// by showAvatar() match as long as isMobile does not change in between.
const Layout& layout() {
    static const Layout phone{WritePage::NAME, QRectF(40, 160, 100, 120)};
    static const Layout desktop{QStringLiteral("WritePageDesktop"), QRectF(1031, 452, 200, 240)};
    return ZelCtrl::gi().isMobile ? phone : desktop;
}

} // namespace

WritePage::WritePage() : SymbolView(layout().symbol) {
    sectionName = NAME;
    setName(QStringLiteral("writePage"));
    m_textTf = part<rt::TextField>(QStringLiteral("textTf"));
    m_nickTf = part<rt::TextField>(QStringLiteral("nickTf"));
    m_lvTf = part<rt::TextField>(QStringLiteral("lvTf"));
    m_titleTf = optionalPart<rt::TextField>(QStringLiteral("titleTf")); // the phone's title is the menu bar's
    m_prompt = part(QStringLiteral("prompt"));
    m_submitBtn = part(QStringLiteral("submitBtn"));
    m_cancelBtn = part(QStringLiteral("cancelBtn"));
    m_prevBtn = part(QStringLiteral("prevBtn"));
    m_lvStone = part<rt::MovieClip>(QStringLiteral("lvStone"));
    if (auto prompt = std::dynamic_pointer_cast<rt::InteractiveObject>(m_prompt)) prompt->setMouseEnabled(false);
    const bool isMobile = ZelCtrl::gi().isMobile;
    TfAsister::sizeAndLetterSpacing(*m_textTf, isMobile ? 30 : 15, isMobile ? 0.8 : -0.5);
    m_iv = rt::TimerHandle::interval(CHECK_MS, [this] { check(); }, this);
    // Copied once, so the page keeps its mode after onSubmit() has lowered the shared flag.
    m_isCommentMode = CommunityValue::gi().isWriteOfComment;
}

WritePage::~WritePage() = default;

void WritePage::init() {
    if (isDisposed()) return;
    // The field takes the keys at once: what is typed right after the page opens is not lost.
    if (rt::Stage* s = stage()) s->setFocus(m_textTf);
    addEvents();
    showAvatar();
    writerLine(false);
}

void WritePage::updateReady(const CommuListData& record) {
    if (isDisposed()) return;
    // Update mode outranks comment mode in onSubmit(): an edited comment leaves as
    // EVENT_UPDATE_WRITE even if the comment flag was up. That event carries the text alone, so
    // the receiver has to know which record is being edited.
    m_isUpdateMode = true;
    if (m_titleTf) m_titleTf->setText(EDIT_TITLE);
    addEvents();
    m_textTf->setText(record.content);
    showAvatar();
    writerLine(true);
}

// Each flag mirrors its listeners, so a repeated call attaches nothing twice. After a post has
// been sent, only the submit button is attached again.
void WritePage::addEvents() {
    if (isDisposed()) return;
    if (!m_leaveArmed) {
        m_prevBtn->addEventListener(rt::MouseEvent::CLICK, this, &WritePage::onLeave);
        m_cancelBtn->addEventListener(rt::MouseEvent::CLICK, this, &WritePage::onLeave);
        m_leaveArmed = true;
    }
    if (!m_submitArmed) {
        m_submitBtn->addEventListener(rt::MouseEvent::CLICK, this, &WritePage::onSubmit);
        m_submitArmed = true;
    }
}

void WritePage::check() {
    if (isDisposed()) return;
    if (!m_textTf->text().isEmpty() && PostTextRules::isBlank(m_textTf->text()))
        m_textTf->setText(QStringLiteral(""));
    m_prompt->setVisible(m_textTf->text().isEmpty());
}

void WritePage::popup(const QString& text) {
    ZelFacade::gi().sendNotification(BaseView::POPUP_OPEN, PopupData(PopupData::NONE, text));
}

void WritePage::page(const QString& name, std::any value) {
    korvane7::CustomEvent event(CommunityView::COMMU_CUSTOM_EVENT, korvane7::CustomEventData(name, std::move(value)));
    dispatchEvent(event);
}

void WritePage::onSubmit() {
    if (isDisposed() || !m_submitArmed) return;
    const PostTextRules::Verdict verdict = PostTextRules::check(m_textTf->text());
    if (verdict == PostTextRules::Verdict::Blank) {
        popup(PLZ_INPUT);
        return;
    }
    if (verdict == PostTextRules::Verdict::BadWord) {
        popup(PopupMsg::gi().getMsg(PopupMsg::BAD_WORD));
        return;
    }
    const QString encoded = PostTextRules::sendable(m_textTf->text());
    if (m_isCommentMode && !m_isUpdateMode) {
        // Lowered before the event, so a page built while the event is being handled does not
        // start in comment mode.
        CommunityValue::gi().isWriteOfComment = false;
        const QString post = CommunityValue::gi().rowData.boardIdx;
        auto self = sharedAs<WritePage>(); // the page goes while its event is still on its way up
        page(CommunityView::EVENT_INSERT_COMMENT, QStringList{post, encoded});
        dispose();
        return;
    }
    // Disarmed before the event goes out: a second click cannot send the text twice, and a
    // listener that calls addEvents() during the dispatch leaves the button armed.
    m_submitBtn->removeEventListener(rt::MouseEvent::CLICK, this, &WritePage::onSubmit);
    m_submitArmed = false;
    page(m_isUpdateMode ? CommunityView::EVENT_UPDATE_WRITE : CommunityView::EVENT_INSERT_WRITE, encoded);
}

void WritePage::onLeave() {
    if (isDisposed()) return;
    page(CommunityView::EVENT_GO_PREV);
}

void WritePage::showAvatar() {
    m_cha = std::make_shared<Cha>(true);
    m_cha->setName(QStringLiteral("cha"));
    m_cha->setMouseEnabled(false);
    m_cha->setMouseChildren(false);
    const QRectF& box = layout().avatar;
    // The box's corner goes to the figure itself, so the emblems are laid out from 0, 0 within it:
    // on the phone the figure stands at 40, 160 and its content gets 100 by 120.
    m_cha->setPosition(box.x(), box.y());
    addChild(m_cha);
    m_cha->setMyEmblems(0, 0, box.width(), box.height());
}

void WritePage::writerLine(bool edit) {
    const ZelCtrl& ctrl = ZelCtrl::gi();
    m_nickTf->setText(ctrl.nickName + QStringLiteral(" /"));
    // The field is fitted to its text because the stones and the level are placed from its right
    // edge.
    m_nickTf->setWidth(m_nickTf->textWidth() + 10);
    m_lvTf->setText(QStringLiteral("Lv.") + QString::number(ctrl.levelNo));
    m_lvTf->setWidth(m_lvTf->textWidth() + 10);
    const uint count = ctrl.levelStoneCnt;
    const uint step = ctrl.levelStoneStep;
    if (edit || !ctrl.isMobile) {
        // One level symbol: its frame counts the step's five frames and the stones.
        int frame = step > 1 ? int(5 * step - 4) : 1;
        // Step 3 with 4 stones gives 5 * 3 - 4 = 11, plus 3, so frame 14. The two guards keep step
        // 0 and count 0 on frame 1, where the unsigned subtraction would wrap around.
        if (count > 1) frame += int(count - 1);
        m_lvStone->gotoAndStop(frame);
        m_lvStone->setVisible(true);
        m_lvStone->setX(m_nickTf->x() + m_nickTf->width());
        // The stone's width is read after gotoAndStop(), as it can differ from frame to frame.
        m_lvTf->setX(m_lvStone->x() + m_lvStone->width());
        return;
    }
    // The new size and letter spacing change the text's width, so the name is set and measured
    // again before anything is placed from it.
    TfAsister::sizeAndLetterSpacing(*m_nickTf, 28, -0.5);
    m_nickTf->setText(ctrl.nickName + QStringLiteral(" /"));
    m_nickTf->setWidth(m_nickTf->textWidth() + 10);
    m_lvStone->setVisible(false);
    // Without stones the level text keeps the place the drawing gives it.
    if (count == 0) return;
    // Neighbouring stones overlap by the step's gap. Three stones start at x, x + advance and x +
    // 2 * advance, and the loop leaves x one advance further, from where the level text stands 15
    // to the right.
    const double advance = LevelLine::STONE_SIZE - CommunityViewData::getLvStoneGap(step);
    double x = m_nickTf->x() + m_nickTf->width() - 5;
    const double stoneY = m_nickTf->y() + m_nickTf->height() - 2 - LevelLine::STONE_SIZE;
    for (uint i = 0; i < count; ++i) {
        auto stone = std::make_shared<LevelStone>(step);
        stone->setWidth(LevelLine::STONE_SIZE);
        stone->setHeight(LevelLine::STONE_SIZE);
        stone->setPosition(x, stoneY);
        stone->setMouseEnabled(false);
        addChild(stone);
        m_stones.append(stone);
        x += advance;
    }
    m_lvTf->setX(x + 15);
    m_lvTf->setY(stoneY - 4);
    TfAsister::setColor(*m_lvTf, CommunityViewData::getLvColor(step));
    m_lvTf->setText(QStringLiteral("Lv.") + QString::number(ctrl.levelNo));
}

void WritePage::dispose() {
    // A sent comment has already disposed the page, so a later call from its owner must end here.
    if (isDisposed()) return;
    m_iv.reset();
    if (m_leaveArmed) {
        m_prevBtn->removeEventListener(rt::MouseEvent::CLICK, this, &WritePage::onLeave);
        m_cancelBtn->removeEventListener(rt::MouseEvent::CLICK, this, &WritePage::onLeave);
        m_leaveArmed = false;
    }
    if (m_submitArmed) m_submitBtn->removeEventListener(rt::MouseEvent::CLICK, this, &WritePage::onSubmit);
    m_submitArmed = false;
    if (m_cha) m_cha->dispose();
    m_cha.reset();
    m_stones.clear();
    SymbolView::dispose();
}

} // namespace zel
