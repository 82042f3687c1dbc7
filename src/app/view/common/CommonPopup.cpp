/*
 * Builds a message box from the phone or desktop symbol, centres its text in a fixed band and
 * places one or two buttons. The constructor does all the layout and arms the buttons last. The
 * first click then disarms both and sends out a single OK or cancel event. The popup stays on
 * screen until dispose is called, which repeats the disarming without harm.
 */
#include "app/view/common/CommonPopup.h"

#include "app/consts/PopupMsg.h"
#include "app/model/ZelCtrl.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
// The message band the text is centred in, and the button places, per form.
constexpr double PHONE_BAND_TOP = 407;
constexpr double PHONE_BAND_HEIGHT = 184;
constexpr double DESKTOP_BAND_TOP = 331;
constexpr double DESKTOP_BAND_HEIGHT = 190;
constexpr double PHONE_SINGLE_X = 375;
constexpr double DESKTOP_SINGLE_X = 640;
constexpr double PHONE_OK_X = 251;
constexpr double PHONE_CANCEL_X = 500;
constexpr double DESKTOP_OK_X = 759;
constexpr double DESKTOP_CANCEL_X = 520;

// The prompt whose buttons read short-term / long-term study. An empty table text matches no
// popup: a missing text must not turn an ordinary popup into the study-type question.
bool isStudyTypeQuestion(const std::optional<QString>& text) {
    if (!text) return false;
    const QString question = PopupMsg::gi().getMsg(PopupMsg::CHOICE_STUDY_TYPE);
    // The comparison uses the raw text, before carets become line breaks, because the table text
    // is raw as well.
    return !question.isEmpty() && *text == question;
}
} // namespace

// Scans left to right and takes carets in pairs first: "a^^^b" keeps "^^" and turns the third
// caret into a break. The result is never longer than the input, so the reserved size is enough.
QString CommonPopup::caretsToBreaks(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('^')) {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('^')) {
            out += QStringLiteral("^^");
            ++i;
        } else {
            out += QLatin1Char('\n');
        }
    }
    return out;
}

// The desktop form draws its card on the 1280 x 960 stage, around the desktop band and button places.
CommonPopup::CommonPopup(const std::optional<QString>& text, bool isTwoBtn)
    : SymbolView(ZelCtrl::gi().isMobile ? QStringLiteral("CommonPopup") : QStringLiteral("CommonPopupDesktop")),
      m_isMobile(ZelCtrl::gi().isMobile) {
    setName(QStringLiteral("CommonPopup"));
    m_tf = part<rt::TextField>(QStringLiteral("tf"));
    m_okBtn = part<rt::MovieClip>(QStringLiteral("okBtn"));
    m_cancelBtn = part<rt::MovieClip>(QStringLiteral("cancelBtn"));
    const auto okCaption = part<rt::TextField>(QStringLiteral("okBtn.tf"));
    const auto cancelCaption = part<rt::TextField>(QStringLiteral("cancelBtn.tf"));

    if (text) m_tf->setText(caretsToBreaks(*text));
    // Must follow setText, since the position depends on the height of the text now in the field.
    fit();

    const bool studyType = isStudyTypeQuestion(text);
    if (studyType) okCaption->setText(SHORT_STUDY_CAPTION);
    // The caption lies on the button and takes no mouse input of its own.
    okCaption->setMouseEnabled(false);
    korvane7::BtnMotionBundle::Buttons motions;
    if (!isTwoBtn) {
        m_okBtn->setX(m_isMobile ? PHONE_SINGLE_X : DESKTOP_SINGLE_X);
        motions.append(m_okBtn);
        m_cancelBtn->setVisible(false);
    } else {
        if (studyType) cancelCaption->setText(LONG_STUDY_CAPTION);
        cancelCaption->setMouseEnabled(false);
        // The order differs by form: OK stands left of cancel on the phone (251 against 500) and
        // right of it on the desktop (759 against 520).
        m_okBtn->setX(m_isMobile ? PHONE_OK_X : DESKTOP_OK_X);
        motions.append(m_okBtn);
        m_cancelBtn->setX(m_isMobile ? PHONE_CANCEL_X : DESKTOP_CANCEL_X);
        motions.append(m_cancelBtn);
    }
    m_motions.addBtns(motions);
    arm(m_okBtn);
    if (isTwoBtn) arm(m_cancelBtn);
    m_armed = true;
}

CommonPopup::~CommonPopup() = default;

void CommonPopup::fit() {
    const double top = m_isMobile ? PHONE_BAND_TOP : DESKTOP_BAND_TOP;
    const double band = m_isMobile ? PHONE_BAND_HEIGHT : DESKTOP_BAND_HEIGHT;
    // A text 95 high gets a field of 100, so on the phone its top lands at 407 + 92 - 50 = 449 and
    // on the desktop at 331 + 95 - 50 = 376.
    m_tf->setHeight(m_tf->textHeight() + 5);
    m_tf->setY(top + band / 2 - m_tf->height() / 2);
}

void CommonPopup::arm(const std::shared_ptr<rt::MovieClip>& button) {
    button->addEventListener(rt::MouseEvent::CLICK, this, &CommonPopup::onClick);
}

void CommonPopup::disarm() {
    m_armed = false;
    m_okBtn->removeEventListener(rt::MouseEvent::CLICK, this, &CommonPopup::onClick);
    // Runs for the one-button form too, where cancel was never armed and there is nothing to
    // remove.
    m_cancelBtn->removeEventListener(rt::MouseEvent::CLICK, this, &CommonPopup::onClick);
}

void CommonPopup::onClick(rt::MouseEvent& event) {
    if (!m_armed) return;
    const bool isOk = event.currentTarget() == m_okBtn.get();
    // Disarming comes before the event because a listener may dispose the popup while handling it,
    // and a second click must find m_armed already false.
    disarm();
    dispatchEvent(isOk ? EVENT_POPUP_OK : EVENT_POPUP_CANCEL, true);
}

void CommonPopup::setDestructive() { m_okBtn->gotoAndStop(QStringLiteral("destructive")); }

void CommonPopup::setData(const QString& text) {
    m_tf->setText(text);
}

void CommonPopup::dispose() {
    m_motions.removeBtns();
    disarm();
    SymbolView::dispose();
}

} // namespace zel
