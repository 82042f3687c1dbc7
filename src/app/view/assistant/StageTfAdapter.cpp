/*
 * Describes the native text inputs of the login, sign-up and account-recovery pages and builds a
 * live field from such a description. setStageTf picks a page's list by name, filling in what the
 * fields share through one helper. matchTf then takes a single description and a stage and returns
 * the finished field.
 */
#include "app/view/assistant/StageTfAdapter.h"

#include "app/model/ZelCtrl.h"
#include "runtime/services/NativeTextField.h"

namespace zel {

namespace {

// Keyboard type, font, colour and locale are the same for each field, so a page states only the
// return key, starting text, rectangle and, where it differs from 30, the font size.
StageTfData field(const QString& returnKey, const QString& text, QRectF rect, uint fontSize = StageTfAdapter::setFontSize()) {
    return StageTfData(StageTfAdapter::KEYBOARD_EMAIL, returnKey, StageTfAdapter::FONT, fontSize, StageTfAdapter::COLOR,
                       StageTfAdapter::LOCALE, rect, text);
}

const QString ID_PROMPT = QStringLiteral("아이디 입력");
const QString PW_PROMPT = QStringLiteral("비밀번호 입력");
const QString EMAIL_PROMPT = QStringLiteral("이메일주소 입력");
const QString PHONE_PROMPT = QStringLiteral("핸드폰 번호 - 없이 입력");
const QString CODE_PROMPT = QStringLiteral("인증번호 입력");

} // namespace

QList<StageTfData> StageTfAdapter::setStageTf(const QString& pageName) {
    return setStageTf(pageName, ZelCtrl::gi().isMobile);
}

QList<StageTfData> StageTfAdapter::setStageTf(const QString& pageName, bool isMobile) {
    const QString& next = RETURN_NEXT;
    const QString& go = RETURN_GO;
    if (pageName == QLatin1String("UserLogin")) {
        // Only the login page looks at isMobile; the other pages return the same rectangles in
        // both forms. Rectangles are x, y, width, height, so the desktop id field spans x from 489
        // to 844.
        if (!isMobile)
            return {field(next, ID_PROMPT, {489, 351, 355, 42}, DESKTOP_LOGIN_FONT_SIZE),
                    field(go, PW_PROMPT, {489, 429, 355, 42}, DESKTOP_LOGIN_FONT_SIZE)};
        return {field(next, ID_PROMPT, {153, 629, 500, 50}), field(go, PW_PROMPT, {153, 738, 500, 50})};
    }
    // Five of the six fields start empty; just the last one holds a prompt.
    if (pageName == QLatin1String("UserJoinWriteInfo"))
        return {field(next, {}, {103, 256, 400, 50}), field(next, {}, {103, 367, 550, 50}),
                field(go, {}, {103, 481, 550, 50}),   field(go, {}, {103, 594, 400, 50}),
                field(go, {}, {103, 705, 400, 50}),   field(go, CODE_PROMPT, {103, 818, 400, 50})};
    if (pageName == QLatin1String("FindIdEmail")) return {field(go, EMAIL_PROMPT, {103, 457, 400, 50})};
    if (pageName == QLatin1String("FindIdMobile"))
        return {field(go, PHONE_PROMPT, {103, 457, 400, 50}), field(go, CODE_PROMPT, {103, 571, 450, 50})};
    if (pageName == QLatin1String("FindPwEmail"))
        return {field(go, ID_PROMPT, {103, 457, 400, 50}), field(go, EMAIL_PROMPT, {103, 571, 400, 50})};
    if (pageName == QLatin1String("FindPwMobile"))
        // This page's id prompt has no space.
        return {field(go, QStringLiteral("아이디입력"), {103, 457, 400, 50}), field(go, PHONE_PROMPT, {103, 571, 450, 50}),
                field(go, CODE_PROMPT, {103, 665, 450, 50})};
    return {};
}

// Each call makes a new field and keeps no reference to it here.
std::shared_ptr<rt::NativeTextField> StageTfAdapter::matchTf(const StageTfData& data, const std::shared_ptr<rt::Stage>& stage) {
    auto tf = std::make_shared<rt::NativeTextField>();
    tf->setSoftKeyboardType(data.softKeyboardType);
    tf->setReturnKeyLabel(data.returnKeyLabel);
    tf->setFontFamily(data.fontFamily);
    tf->setFontSize(static_cast<int>(data.fontSize));
    tf->setColor(data.color);
    tf->setLocale(data.locale);
    tf->setStage(stage);
    tf->setViewPort(data.viewPort);
    tf->setText(data.text);
    return tf;
}

} // namespace zel
