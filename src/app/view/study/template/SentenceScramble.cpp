/*
 * Builds a sentence exercise from the current card's example2, in which a slash marks a chunk
 * border. The string is cut twice: at slashes and spaces into hidden word places, and at slashes
 * alone into shuffled tiles. A tap compares the tile's words with the places from m_idx on, while
 * a separate count of taps decides when the card is over. A miss leads through incorrect() to a
 * delayed tryAgain(), which sets both counters back; the last tap leads to nextCommand(), which
 * writes the verdict on the card.
 */
#include "app/view/study/template/SentenceScramble.h"

#include "app/ZelFacade.h"
#include "app/consts/ZelCMD.h"
#include "app/model/NextStep.h"
#include "app/model/ZelCtrl.h"
#include "app/model/module/TfAsister.h"
#include "app/model/vo/CommonRequestData.h"
#include "app/model/vo/PointData.h"
#include "app/view/common/SoundEffect.h"
#include "app/view/kit/SymbolView.h"
#include "app/view/study/template/BracketRange.h"
#include "app/view/study/template/ScrambleRow.h"
#include "app/view/study/template/WordUnit.h"
#include "korvane7/data/RandomArrayMaker.h"
#include "korvane7/data/StringTool.h"
#include "korvane7/system/Log.h"
#include "korvane7/system/Random.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
using korvane7::StringTool;

} // namespace

// Words start at x 61 and tiles at 45, and both wrap at 684. Since ownGround is true,
// layOnCardGround() is not called, so korY, korColour and the divider's colour and alpha have no
// effect in this form.
const SentenceScrambleLayout& SentenceScramble::phoneLayout() {
    static const SentenceScrambleLayout phone{61, 45, 684, 0, 29, 48, 60, 30, 28, 38, true, 236, 0xFFFFFF,
                                              WORD_COLOR_ON, WORD_COLOR_BRAKET, 0xFFFFFF, 0.35};
    return phone;
}

const SentenceScrambleLayout& SentenceScramble::desktopLayout() {
    // The desktop card's long-term ground is light, so its texts and divider are dark.
    static const SentenceScrambleLayout desktop{305, 309, 935, -2, 22, 42, 47, 32, 18, 30, false, 272, 0x2E3242,
                                                0x2E3242, 0xE8833A, 0x9AA3B5, 0.6};
    return desktop;
}

SentenceScramble::SentenceScramble() {
    const QString symbol = QStringLiteral("SentenceScramble");
    buildSymbol(symbol);
    setName(symbol);
    addChild(iconPanel); // the badge above the card's ground
    m_korTf = part<rt::TextField>(QStringLiteral("korTf"));
    m_lineMc = part<rt::DisplayObject>(QStringLiteral("lineMc"));
    m_korTf->setMouseEnabled(false);
    m_wordLayer = std::make_shared<rt::Sprite>();
    m_wordLayer->setName(QStringLiteral("words"));
    m_wordLayer->setMouseEnabled(false);
    m_wordLayer->setMouseChildren(false);
    addChild(m_wordLayer);
    m_tileLayer = std::make_shared<rt::Sprite>();
    m_tileLayer->setName(QStringLiteral("tiles"));
    addChild(m_tileLayer);
}

bool SentenceScramble::init() {
    if (build()) return true;
    reportUnusable();
    return false;
}

bool SentenceScramble::build() {
    const WordCardPtr card = ZelCtrl::gi().cardData;
    if (!card || card->example2.isNull()) return false;
    m_layout = isMobile ? &phoneLayout() : &desktopLayout();
    const SentenceScrambleLayout& at = *m_layout;
    // Must come before the translation is set: it gives m_korTf the width and y from which the
    // text height and the first word's y follow.
    if (!at.ownGround) layOnCardGround();

    QStringList words = QString(card->example2).replace(QLatin1Char('/'), QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) return false;

    TfAsister::sizeAndLetterSpacing(*m_korTf, 35, 0.6);
    m_korTf->setText(QString(card->exampleKor).replace(QLatin1Char('^'), QLatin1Char('\n')));
    m_korTf->setHeight(m_korTf->textHeight() + 5);

    double x = at.wordX;
    double y = m_korTf->y() + m_korTf->height() + at.firstWordGap;
    double lastHeight = 0;
    for (const QString& word : std::as_const(words)) {
        auto unit = std::make_shared<WordUnit>();
        unit->setName(QStringLiteral("word") + QString::number(m_wordUnitList.size()));
        unit->setting(at.wordSize, WORD_LETTERSPACING, at.wordColour);
        unit->setWord(word);
        unit->bracketColor(at.bracketColour);
        unit->setX(x);
        unit->setY(y);
        m_wordLayer->addChild(unit);
        x += unit->width() + at.wordSpace;
        // x already includes this unit, so the unit is placed first and moved if it ran over. On
        // the phone a unit 120 wide at x 580 gives 700, past 684: it goes to x 61, 48 lower, and
        // the next one starts at 181.
        if (x > at.right) {
            y += at.wordLineStep;
            unit->setX(at.wordX);
            unit->setY(y);
            x = at.wordX + unit->width() + at.wordSpace;
        }
        lastHeight = unit->height();
        unit->setVisible(false);
        m_wordUnitList.append(unit);
    }

    m_lineMc->setY(y + lastHeight + at.dividerGap);

    QStringList chunks = card->example2.split(QLatin1Char('/'));
    chunks = korvane7::RandomArrayMaker::getArray(chunks);
    x = at.tileX;
    y = m_lineMc->y() + at.firstTileGap;
    for (qsizetype i = 0; i < chunks.size(); ++i) {
        // A leading, trailing or doubled slash gives an empty chunk. It gets no tile and is not
        // counted, or the card would wait for a tap that cannot come.
        if (chunks[i].isEmpty()) continue;
        auto tile = std::make_shared<ScrambleRow>();
        tile->setName(QStringLiteral("tile") + QString::number(m_scrambleList.size()));
        // The place in the shuffled list, not in the sentence; onTileClick() does not use it.
        tile->idx = uint(i);
        tile->addEventListener(rt::MouseEvent::CLICK, this, &SentenceScramble::onTileClick);
        tile->setData(chunks[i]);
        tile->bracketColor();
        tile->setX(x);
        tile->setY(y);
        m_tileLayer->addChild(tile);
        x += tile->bgWidth() + at.tileSpace;
        if (x > at.right) {
            y += tile->height() + at.tileSpace;
            tile->setX(at.tileX);
            tile->setY(y);
            x = at.tileX + tile->bgWidth() + at.tileSpace;
        }
        m_scrambleList.append(tile);
    }
    m_cntCorrectScramble = int(m_scrambleList.size());
    if (m_cntCorrectScramble == 0) return false;
    stand();
    return true;
}

// Needs m_layout to be chosen already. With the desktop values the translation spans 305 to 935,
// 630 wide, and the divider is redrawn 626 wide from x 309.
void SentenceScramble::layOnCardGround() {
    const QString symbol = QStringLiteral("SentenceScramble");
    part<rt::DisplayObject>(QStringLiteral("cardPanel"))->setVisible(false);
    part<rt::DisplayObject>(QStringLiteral("cardShadow"))->setVisible(false);
    const SentenceScrambleLayout& at = *m_layout;
    TfAsister::setColor(*m_korTf, at.korColour);
    m_korTf->setPosition(at.wordX, at.korY);
    m_korTf->setWidth(at.right - at.wordX);
    // The divider across the tiles' column, in the form's colour.
    if (auto line = std::dynamic_pointer_cast<rt::Shape>(m_lineMc)) {
        line->graphics().clear();
        line->graphics().beginFill(at.dividerColour, at.dividerAlpha);
        line->graphics().drawRect(0, 0, at.right - at.tileX, 2);
        line->graphics().endFill();
        line->setX(at.tileX);
    }
}

// With no current card the number before the bar is 0.
void SentenceScramble::reportUnusable() {
    const WordCardPtr& card = ZelCtrl::gi().cardData;
    const QString text = QString::number(card ? card->wIdx : 0) + QLatin1Char('|') + REPORT_TEXT;
    korvane7::Log::send(QStringLiteral("SentenceScramble : no usable sentence, reported : ") + text);
    ZelFacade::gi().sendNotification(ZelCMD::COMMON_REQUEST,
                                     CommonRequestData(CommonRequestData::BUG_REPORT, text, NextStep::NONE));
}

// Judges a tile word by word against the next places. It compares spellings, not tiles, so two
// tiles with the same text may be tapped in either order. Words that matched before a miss in the
// same chunk stay counted in m_idx until tryAgain().
void SentenceScramble::onTileClick(rt::Event& e) {
    if (isDisposed() || m_ended) return;
    std::shared_ptr<ScrambleRow> tile;
    for (const auto& t : std::as_const(m_scrambleList))
        if (t.get() == e.currentTarget()) tile = t;
    if (!tile) return;
    // A tile counts once per round. A second tap on it would raise m_cntClickScrambleRow and could
    // end the card too early.
    tile->removeEventListener(rt::MouseEvent::CLICK, this, &SentenceScramble::onTileClick);
    tile->setMouseEnabled(false);
    tile->setAlpha(DIMMED);

    bool miss = false;
    for (const QString& word : tile->getText().split(QLatin1Char(' '))) {
        const QString spelled = StringTool::getOnlySpelling(word);
        // The match is tried before the empty check below, so a word and a place that both reduce
        // to an empty spelling still match and move m_idx on.
        if (m_idx < m_wordUnitList.size() && spelled == StringTool::getOnlySpelling(m_wordUnitList[m_idx]->getText())) {
            reveal(*m_wordUnitList[m_idx]);
            ++m_idx;
            const bool second = korvane7::Random::next() > 0.5;
            SoundEffect::play(second ? SoundEffect::BUBBLE_POP2 : SoundEffect::BUBBLE_POP, 0, 0.3);
            continue;
        }
        if (spelled.isEmpty()) continue; // a doubled, leading or trailing space
        miss = true;
        break;
    }
    if (miss) incorrect();
    if (++m_cntClickScrambleRow < m_cntCorrectScramble) return;

    m_ended = true;
    setTilesOn(false, -1);
    // m_isTryAgain does not yet show a miss on this last tap, hence the separate test of miss.
    if (ZelCtrl::gi().isSL && !m_isTryAgain && !miss) addPointData(PointData::STUDY_LONG_CORRECT, true);
    SoundEffect::play(SoundEffect::CORRECT_ANSWER);
    if (miss) m_isTryAgain = true; // the last tap itself missed: the card is wrong
    later(STEP_DELAY_MS, [this] { nextCommand(); });
}

// In the first round the places are invisible and get shown. In a retry they are all visible but
// dimmed, so full opacity marks the word instead.
void SentenceScramble::reveal(WordUnit& word) {
    if (!m_isTryAgain) {
        word.setVisible(true);
        return;
    }
    word.setAlpha(1);
    word.setting(m_layout->wordSize, WORD_LETTERSPACING, m_layout->wordColour);
    word.bracketColor(m_layout->bracketColour);
}

// Runs before onTileClick() counts the tap, hence the + 1. With four tiles and three counted taps,
// 3 + 1 >= 4 means that the card ends now and no retry is planned. The tiles are off during the
// pause, so no tap falls between two rounds.
void SentenceScramble::incorrect() {
    for (const auto& word : std::as_const(m_wordUnitList)) word->setVisible(true);
    setTilesOn(false, DIMMED);
    SoundEffect::play(SoundEffect::TRY_AGAIN);
    if (m_cntClickScrambleRow + 1 >= m_cntCorrectScramble) return; // this tap ends the card
    later(STEP_DELAY_MS, [this] { tryAgain(); });
}

// Checks the state again because the call is delayed. A further miss leads back here unless it
// falls on the last tap, so the number of retries has no limit.
void SentenceScramble::tryAgain() {
    if (isDisposed() || m_ended) return;
    m_idx = 0;
    m_isTryAgain = true;
    m_cntClickScrambleRow = 0;
    for (const auto& word : std::as_const(m_wordUnitList)) {
        word->setAlpha(DIMMED);
        // The same colour dimmed: a retry dims by transparency.
        word->setting(m_layout->wordSize, WORD_LETTERSPACING, m_layout->wordColour);
        word->bracketColor(m_layout->bracketColour);
    }
    setTilesOn(true, 1);
}

// Removing the listener before adding it keeps one per tile, whether or not the tile was tapped; a
// doubled one would count a tap twice. A negative alpha leaves the transparency as it is.
void SentenceScramble::setTilesOn(bool on, double alpha) {
    for (const auto& tile : std::as_const(m_scrambleList)) {
        tile->removeEventListener(rt::MouseEvent::CLICK, this, &SentenceScramble::onTileClick);
        if (on) tile->addEventListener(rt::MouseEvent::CLICK, this, &SentenceScramble::onTileClick);
        tile->setMouseEnabled(on);
        if (alpha >= 0) tile->setAlpha(alpha);
    }
}

void SentenceScramble::nextCommand() {
    const WordCardPtr card = ZelCtrl::gi().cardData;
    if (!card) return;
    if (m_isTryAgain) {
        // The sentence of a card that ended on a miss is dimmed as it goes.
        for (const auto& word : std::as_const(m_wordUnitList)) word->setAlpha(DIMMED);
    }
    card->isRightMove = !m_isTryAgain;
    card->isCorrect = !m_isTryAgain;
    eventCheckAnswer();
}

// The tiles' listeners are bound to this object, so they are removed before the tiles are disposed
// and the lists emptied.
void SentenceScramble::dispose() {
    if (isDisposed()) return;
    for (const auto& tile : std::as_const(m_scrambleList)) {
        tile->removeEventListener(rt::MouseEvent::CLICK, this, &SentenceScramble::onTileClick);
        tile->dispose();
    }
    for (const auto& word : std::as_const(m_wordUnitList)) word->dispose();
    m_scrambleList.clear();
    m_wordUnitList.clear();
    CardComponent::dispose();
}

} // namespace zel
