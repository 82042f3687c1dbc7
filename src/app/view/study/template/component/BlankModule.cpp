/*
 * Lays out an answer as lines of Blank boxes and spells into them from front to back. setData
 * builds the rows at full size, then fit measures the whole and, if it is too wide, rebuilds it
 * once at a smaller scale. m_bundle holds the entries in reading order; addString, deleteEndString
 * and getUserInput all walk it, using isPass to skip or read fixed characters and isShow to tell
 * filled blanks from free ones.
 */
#include "app/view/study/template/component/BlankModule.h"

#include "app/model/ZelCtrl.h"
#include "app/consts/ZelValues.h"
#include "app/view/study/Card.h"
#include "app/view/study/template/component/Blank.h"
#include "runtime/display/TextField.h"
#include "korvane7/edu/TextSuit.h"

#include <cmath>

namespace zel {

namespace {
// Characters that input passes over: shown from the start (a space not even drawn).
bool isPassCharacter(QChar c) { return c == QLatin1Char('-') || c == QLatin1Char(','); }
// The smallest panel scale the fit goes down to; a text that needs less is left wider than the card.
constexpr double MIN_SCALE = 0.05;
} // namespace

const BlankModuleLayout& BlankModule::phoneLayout() {
    static const BlankModuleLayout phone{PHONE_FRAME_WIDTH, 6, 0};
    return phone;
}

const BlankModuleLayout& BlankModule::desktopLayout() {
    // The rows stand left of the centre line, clear of the desktop card's right panel.
    static const BlankModuleLayout desktop{43, 5, 50};
    return desktop;
}

// The desktop's 43-wide frame gives an art scale of 43 / 60, about 0.72; the phone's gives 1.
// m_layout is a reference, so the layout must outlive the module.
BlankModule::BlankModule(const BlankModuleLayout& layout)
    : m_layout(layout), m_artScale(layout.frameWidth / PHONE_FRAME_WIDTH) {
    newPanel();
}

void BlankModule::newPanel() {
    m_blankPanel = std::make_shared<rt::Sprite>();
    m_blankPanel->setName(QStringLiteral("blankPanel"));
    addChild(m_blankPanel);
}

void BlankModule::setData(const QString& text, uint option) {
    const QStringList lines = korvane7::TextSuit::getTextArray(text, int(ZelValues::ENG_COMMON));
    m_posY = 0;
    m_keepText = text;
    m_keepOption = option;
    for (const QString& line : lines) {
        makeRow(line);
        m_posY += ROW_STEP * m_artScale; // the desktop's smaller letter boxes stand as much closer
    }
    fit();
}

void BlankModule::makeRow(const QString& line) {
    auto row = std::make_shared<rt::Sprite>();
    row->setName(QStringLiteral("row") + QString::number(m_rows.size()));
    double x = 0;
    for (const QChar c : line) {
        if (c == QLatin1Char(' ')) {
            // A space only widens the step; its blank joins m_bundle but no row, so reading back
            // still finds it.
            x += SPACE_STEP * m_keepScale;
            auto space = std::make_shared<Blank>();
            space->setSpell(QStringLiteral(" "));
            space->isPass = true;
            m_bundle.append(space);
            continue;
        }
        auto blank = std::make_shared<Blank>();
        blank->setName(QStringLiteral("blank") + QString::number(m_bundle.size()));
        blank->setSpell(QString(c));
        blank->setScale(m_keepScale * m_artScale);
        blank->setX(x);
        blank->setY(m_posY);
        row->addChild(blank);
        m_bundle.append(blank);
        if (isPassCharacter(c)) {
            blank->show();
            blank->hideBg();
            blank->isPass = true;
        }
        // At scale 1 a letter takes 60 + 6 = 66 on the phone and 43 + 5 = 48 on the desktop.
        x += (m_layout.frameWidth + m_layout.gap) * m_keepScale;
    }
    m_rows.append(row);
    const double appWid = ZelCtrl::gi().appWid;
    const double centre = (std::isnan(appWid) ? 750 : appWid) * 0.5;
    row->setX(centre - row->width() * 0.5 - m_layout.rowShift);
    m_blankPanel->addChild(row);
}

// The panel shrinks by 0.01 until it fits: 700 wide against a limit of 660 stops near 0.94. That
// scale is then kept for the new blanks and the rows are built again. The rebuild comes back here
// through setData, and m_isBornAgain makes it return at once; without it the two would call each
// other without end.
void BlankModule::fit() {
    if (m_isBornAgain) return;
    const double limit = Card::GET_TEXT_MAX_WIDTH();
    while (width() > limit && m_blankPanel->scaleX() - 0.01 >= MIN_SCALE) {
        const double scale = m_blankPanel->scaleX() - 0.01;
        m_blankPanel->setScaleX(scale);
        m_blankPanel->setScaleY(scale);
        m_isSizeDown = true;
    }
    if (!m_isSizeDown) return;
    m_isBornAgain = true;
    m_keepScale = m_blankPanel->scaleX();
    clearRows();
    setData(m_keepText, m_keepOption);
}

void BlankModule::clearRows() {
    for (const auto& blank : std::as_const(m_bundle)) blank->dispose();
    for (const auto& row : std::as_const(m_rows)) row->removeFromParent();
    m_bundle.clear();
    m_rows.clear();
    if (m_blankPanel) m_blankPanel->removeFromParent();
    // The new panel starts at scale 1. The old one has the shrink that m_keepScale now carries,
    // and using both would apply it twice.
    newPanel();
}

void BlankModule::addString(const QString& c) {
    for (const auto& blank : std::as_const(m_bundle)) {
        if (blank->isPass || blank->isShow()) continue;
        blank->show(c);
        blank->checkCorrect();
        return;
    }
}

QString BlankModule::deleteEndString() {
    for (qsizetype i = m_bundle.size() - 1; i >= 0; --i) {
        const auto& blank = m_bundle[i];
        // Hyphens and commas count as shown too, so isPass must be tested or they would be taken
        // back.
        if (blank->isShow() && !blank->isPass) return blank->hide();
    }
    return {};
}

QString BlankModule::getUserInput() const {
    QString spelled;
    // A space shows nothing, so pass entries are read from their answer.
    for (const auto& blank : m_bundle) spelled += blank->isPass ? blank->answer() : blank->tf()->text();
    return spelled;
}

int BlankModule::inputBlanks() const {
    int n = 0;
    for (const auto& blank : m_bundle) n += !blank->isPass;
    return n;
}

int BlankModule::freeBlanks() const {
    int n = 0;
    for (const auto& blank : m_bundle) n += !blank->isPass && !blank->isShow();
    return n;
}

void BlankModule::dispose() {
    for (const auto& blank : std::as_const(m_bundle)) blank->dispose();
    m_bundle.clear();
    m_rows.clear();
    m_blankPanel.reset();
    removeChildren();
    removeFromParent();
}

} // namespace zel
