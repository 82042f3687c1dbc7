/*
 * Shows a NativeFieldState in a line edit on the host's surface. update() applies the text and
 * input settings and ends in layout(), which works out font, geometry and visibility from the
 * state and the host's transform. The host also calls layout() alone when the transform changes,
 * which is why the state is kept. The surface owns the edit and may go before the field, as may
 * the host, so both pointers are checked before use.
 */
#include "runtime/services/QtNativeField.h"

#include "runtime/display/FontRegistry.h"
#include "runtime/display/PasswordMask.h"
#include "runtime/services/NativeLineEdit.h"
#include "runtime/services/QtNativeFieldHost.h"

#include <QLocale>
#include <QProxyStyle>
#include <cmath>

namespace rt {

namespace {

// The platform's own password character would differ from the drawn fields' mask.
class PasswordMaskStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const override {
        // QLineEdit asks its style for this character in Password mode; other hints pass on to the
        // proxied style.
        if (hint == QStyle::SH_LineEdit_PasswordCharacter) return PASSWORD_MASK;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// Ignores case; "default" and unknown types give no hints of their own.
Qt::InputMethodHints hintsFor(const NativeFieldState& state) {
    Qt::InputMethodHints hints = Qt::ImhNone;
    const QString type = state.softKeyboardType.toLower();
    if (type == QLatin1String("email")) hints = Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase;
    else if (type == QLatin1String("number")) hints = Qt::ImhDigitsOnly;
    else if (type == QLatin1String("phone")) hints = Qt::ImhDialableCharactersOnly;
    else if (type == QLatin1String("url")) hints = Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase;
    else if (type == QLatin1String("contact")) hints = Qt::ImhNoPredictiveText;
    // Added to the type's hints, so a "number" password field still asks for digits.
    if (state.displayAsPassword)
        hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
    return hints;
}

// Ignores case; any other label gives the default key.
Qt::EnterKeyType enterKeyFor(const QString& label) {
    const QString l = label.toLower();
    if (l == QLatin1String("done")) return Qt::EnterKeyDone;
    if (l == QLatin1String("go")) return Qt::EnterKeyGo;
    if (l == QLatin1String("next")) return Qt::EnterKeyNext;
    if (l == QLatin1String("search")) return Qt::EnterKeySearch;
    return Qt::EnterKeyDefault;
}
} // namespace

QtNativeField::QtNativeField(QtNativeFieldHost& host, Events events) : m_host(&host) {
    // Without a surface the field has no edit, and its calls do nothing visible.
    if (!host.surface()) return;
    m_edit = new NativeLineEdit(host.surface(), std::move(events)); // owned by the surface, let go in ~QtNativeField
    m_edit->setFrame(false);
    auto* style = new PasswordMaskStyle; // a proxy of the application's style
    // setStyle does not take ownership, so the edit is made the parent and deletes the style with
    // itself.
    style->setParent(m_edit);
    m_edit->setStyle(style);
    m_edit->setAutoFillBackground(false);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette palette = m_edit->palette();
    // Lets the stage show through behind the text.
    palette.setColor(QPalette::Base, Qt::transparent);
    m_edit->setPalette(palette);
    // Stays hidden until the first update() gives it a place and a font.
    m_edit->hide();
}

QtNativeField::~QtNativeField() {
    // The host keeps a plain pointer to this field and would call layout() on it after its end.
    if (m_host) m_host->forget(this);
    if (!m_edit) return;
    // Deletion waits for the event loop, so the edit is taken off the screen now.
    m_edit->hide();
    m_edit->deleteLater(); // it may be inside one of its own event handlers
}

void QtNativeField::update(const NativeFieldState& state) {
    m_state = state;
    if (!m_edit) return;
    // setText moves the cursor to the end and clears the undo history, so an update of some other
    // property must not repeat it.
    if (m_edit->text() != state.text) m_edit->setText(state.text);
    m_edit->setEchoMode(state.displayAsPassword ? QLineEdit::Password : QLineEdit::Normal);
    // For QLineEdit a limit of 0 would allow no text at all; 32767 is its own default.
    m_edit->setMaxLength(state.maxChars > 0 ? state.maxChars : 32767);
    m_edit->setRestriction(state.restrict);
    m_edit->setReadOnly(!state.editable);
    m_edit->setInputMethodHints(hintsFor(state));
    m_edit->setEnterKeyType(enterKeyFor(state.returnKeyLabel));
    m_edit->setLocale(QLocale(state.locale));
    QPalette palette = m_edit->palette();
    // fromRgb ignores the alpha bits, so a plain RGB value gives an opaque colour.
    palette.setColor(QPalette::Text, QColor::fromRgb(state.color));
    m_edit->setPalette(palette);
    layout();
}

void QtNativeField::layout() {
    if (!m_edit || !m_host) return;
    const double scale = m_host->fontScale();
    const FontRegistry::Face face = FontRegistry::instance().resolve(m_state.fontFamily);
    QFont font(face.family);
    font.setFamilies(QStringList{face.family} + FontRegistry::instance().fallbacks());
    font.setWeight(QFont::Weight(face.weight));
    // Size 12 at scale 1.5 gives 18 pixels. Size 1 at scale 0.3 rounds to 0 and is raised to 1, as
    // Qt wants a size above zero.
    font.setPixelSize(std::max(1, int(std::lround(m_state.fontSize * scale))));
    m_edit->setFont(font);
    m_edit->setGeometry(m_host->toSurface(m_state.viewPort));
    m_edit->setVisible(m_state.visible);
    // Of overlapping fields, the one laid out last ends on top.
    if (m_state.visible) m_edit->raise();
}

void QtNativeField::focus() {
    if (m_edit) m_edit->setFocus(Qt::OtherFocusReason);
}

bool QtNativeField::hasFocus() const {
    return m_edit && m_edit->hasFocus();
}

} // namespace rt
