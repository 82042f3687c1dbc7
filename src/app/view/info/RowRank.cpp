/*
 * Fills one ranking row from a JSON record. The constructor finds the symbol's parts by name,
 * setMyRow recolours them for the own row, and setData writes the texts, picks the stone frame and
 * puts in a new character. A click on that character passes the optional tap test and then sends
 * SHOW_MEM_INFO with the id kept from the latest record.
 */
#include "app/view/info/RowRank.h"

#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/model/ZelCtrl.h"
#include "app/model/vo/LevelData.h"
#include "app/view/common/character/Cha.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

#include <algorithm>

namespace zel {

namespace {

// The row's drawing and the character's place and size in it, by form.
struct Layout {
    QString symbol;
    double chaX, chaY, chaW, chaH;
};

// Read by both the constructor (symbol) and setData (character box), so the two agree only while
// isMobile keeps its value.
const Layout& layout() {
    static const Layout phone{QStringLiteral("RowRank"), 353, 0, 110, 133};
    static const Layout desktop{QStringLiteral("RowRankDesktop"), 370, 0, 60, 72};
    return ZelCtrl::gi().isMobile ? phone : desktop;
}

constexpr quint32 WHITE = 0xFFFFFF;

// Sets the default format as well as the current text's, so that text written later by setData
// keeps the colour.
void paint(rt::TextField& field, quint32 colour) {
    rt::TextFormat format = field.defaultTextFormat();
    format.color = colour;
    field.setDefaultTextFormat(format);
    field.setTextFormat(format);
}

} // namespace

RowRank::RowRank(std::function<bool()> isTap) : SymbolView(layout().symbol), m_isTap(std::move(isTap)) {
    m_bg = part<rt::MovieClip>(QStringLiteral("bg"));
    m_noTf = part<rt::TextField>(QStringLiteral("noTf"));
    m_nickNameTf = part<rt::TextField>(QStringLiteral("nickNameTf"));
    m_lvStone = part<rt::MovieClip>(QStringLiteral("lvStone"));
    m_lvTf = part<rt::TextField>(QStringLiteral("lvTf"));
    m_pointTf = part<rt::TextField>(QStringLiteral("pointTf"));
    m_lvCaption = part<rt::TextField>(QStringLiteral("lvCaption"));
}

RowRank::~RowRank() = default;

void RowRank::setMyRow() {
    m_isMyRow = true;
    m_bg->gotoAndStop(2);
    for (const auto& field : {m_noTf, m_nickNameTf, m_lvTf, m_pointTf, m_lvCaption}) paint(*field, WHITE);
}

void RowRank::setData(const korvane7::JsonReader& row) {
    if (isDisposed()) return;
    m_memIdx = row[QStringLiteral("MemIdx")].asText(QStringLiteral(""));
    setName(QStringLiteral("rank") + m_memIdx);

    // A row can be filled again: the former character is disposed before its replacement is built
    // and heard.
    if (m_cha) m_cha->dispose();
    m_cha = std::make_shared<Cha>(true);
    m_cha->setName(QStringLiteral("cha"));
    m_cha->addEventListener(rt::MouseEvent::CLICK, this, &RowRank::onCha);
    // The figure's own offsets are in its unscaled drawing: it is scaled to its size, then placed.
    const Layout& at = layout();
    m_cha->setYourEmblems(row[QStringLiteral("EmblemInfoIdx")].asText(QStringLiteral("")), 0, 0, at.chaW, at.chaH);
    m_cha->setPosition(at.chaX, at.chaY);
    addChild(m_cha);

    m_noTf->setText(row[QStringLiteral("Ranking")].asText(QStringLiteral("")));
    const QString id = row[QStringLiteral("MemberID")].asText(QStringLiteral(""));
    m_nickNameTf->setText(id);
    // The test is on drawn width, not on length: an id of 230 px or more, say "abcdefghijk",
    // becomes "abcdefg...".
    if (m_nickNameTf->textWidth() >= ID_LIMIT) m_nickNameTf->setText(id.left(ID_KEEP) + QStringLiteral("..."));

    const LevelData level(row[QStringLiteral("LevelNm")].asText(QStringLiteral("")),
                          row[QStringLiteral("LevelStep")].asText(QStringLiteral("")));
    // Five frames to a stone step, one for each count: step 3 with count 2 gives 5 * 2 + 2 = 12. A
    // zero step or count is taken as 1, and the clamp below keeps the frame inside the clip.
    const int frame = 5 * (int(std::max(1u, level.levelStoneStep)) - 1) + int(std::max(1u, level.levelStoneCnt));
    m_lvStone->gotoAndStop(std::clamp(frame, 1, m_lvStone->totalFrames()));
    m_lvTf->setText(QString::number(std::max(1u, level.levelNo)));
    m_pointTf->setText(row[QStringLiteral("Point")].asText(QStringLiteral("")));
    for (const auto& field : {m_noTf, m_nickNameTf, m_lvTf, m_pointTf}) field->setMouseEnabled(false);
}

void RowRank::onCha() {
    if (isDisposed() || (m_isTap && !m_isTap())) return;
    ZelFacade::gi().sendNotification(BaseView::SHOW_MEM_INFO, m_memIdx);
}

void RowRank::dispose() {
    if (isDisposed()) return;
    if (m_cha) {
        // The listener goes while the character still exists; m_cha is null afterwards.
        m_cha->removeEventListener(rt::MouseEvent::CLICK, this, &RowRank::onCha);
        m_cha->dispose();
    }
    m_cha.reset();
    SymbolView::dispose();
}

} // namespace zel
