/*
 * Builds, copies and serialises the study state of one word card. setJsonNewCard starts a card
 * from a lesson row, and setJsonDeckL reads texts and progress from a single row. setJsonDeckCard
 * reads progress without the texts, which setJsonSync can copy from a lesson card. Example
 * sentences keep their answers in parentheses, and the blanked sentence and the answer text are
 * both derived from that form. Counters and flags travel as two compact texts whose readers and
 * writers must agree on the order.
 */
#include "app/model/vo/WordCardData.h"

#include "app/consts/DeckType.h"
#include "app/consts/UrlList.h"
#include "korvane7/data/DateCode.h"
#include "korvane7/data/StringTool.h"
#include "korvane7/system/Log.h"

#include <QStringList>
#include <cmath>
#include <limits>

namespace zel {

using korvane7::JsonReader;
using korvane7::Log;
using korvane7::StringTool;

namespace {

QString flag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

// "[abc]" from "abc" or "[abc"; an absent or empty pronunciation stays empty.
QString bracketDiction(const QString& diction) {
    QString d = diction.isNull() ? QStringLiteral("") : diction;
    if (!d.isEmpty() && !d.startsWith(QLatin1Char('[')))
        d.prepend(QLatin1Char('['));
    if (!d.isEmpty() && !d.endsWith(QLatin1Char(']')))
        d.append(QLatin1Char(']'));
    return d;
}

// A 14-digit time for the log. The value came from a reply, so one that no integer holds is
// written as a real rather than cast.
QString timeText(double t) {
    // The limit lies just under 2^53, up to which a double holds every whole number exactly, so
    // the cast loses nothing and cannot overflow.
    if (std::isfinite(t) && std::fabs(t) < 9.0e15)
        return QString::number(static_cast<qint64>(t));
    return QString::number(t);
}

// The deck code of a row, with a fallback for a row that has none.
QString deckOf(const JsonReader& value, const QString& fallback) {
    // Covers both a missing code and one sent as an empty text.
    const QString d = value.asText();
    return d.isEmpty() ? fallback : d;
}

} // namespace

// NaN keeps an unset timeGap apart from a gap of 0; ordered comparisons with it are false until a
// value is assigned.
WordCardData::WordCardData(bool isBin)
    : timeGap(std::numeric_limits<double>::quiet_NaN()), isBin(isBin) {}

void WordCardData::setExamples(const JsonReader& row) {
    // A row without an example gives empty example texts: such a card has no usable example.
    exampleBlankFill = StringTool::change160to32(row["Example"].asText(QStringLiteral("")));
    // exampleBlankFill keeps the answers and example hides them, so the full sentence has to be
    // read first.
    example = blankExample(exampleBlankFill);
    exampleKor = StringTool::change160to32(row["ExampleKor"].asText(QStringLiteral("")));
}

// Shared by setJsonNewCard and setJsonDeckL. It leaves wIdx and diction to them.
void WordCardData::setWordTexts(const JsonReader& row) {
    lessonIdx = row["LessonIdx"].asUInt();
    kor = row["Kor"].asText();
    eng = row["Eng"].asText();
    soundIdx = row["Sound"].asText();
    // Read a second time with an empty fallback, so a missing sound still gives a well-formed text
    // while soundIdx keeps what the row had.
    soundUrl = getSoundUrl(row["Sound"].asText(QStringLiteral("")));
    setExamples(row);
    difficulty = row["Ord"].asText();
    speech = row["Speech"].asText();
    remark = row["Comment"].asText();
}

// Leaves deck to the callers, because each falls back to a different code when the row has none.
void WordCardData::setProgress(const JsonReader& row) {
    prevDeck = row["DeckTypePre"].asText();
    lastTest = row["LastDt"].asNumberOr(0);
    cntCorrect = row["CorrectAmt"].asUInt();
    cntWrong = row["WrongAmt"].asUInt();
    setComboInfo(row["ComboInfo"].asText(QStringLiteral("")));
    setSubInfo(row["SubInfo"].asText(QStringLiteral("")));
    log = row["Log"].asText();
}

void WordCardData::setJsonNewCard(const JsonReader& row) {
    wIdx = row["LessonItemIdx"].asUInt();
    setWordTexts(row);
    diction = bracketDiction(row["Diction"].asText());
    deck = DeckType::DECKN;
    // The log opens with the starting deck and a separator.
    log = DeckType::DECKN + SPLIT_CHAR;
    lastTest = static_cast<double>(korvane7::DateCode::makeTime());
    otherAnswer = makeOtherAnswer(exampleBlankFill);
    // Comes last: example was already derived in setExamples, so the added space reaches only
    // exampleBlankFill.
    exampleBlankFill = spaceBlankFill(exampleBlankFill);
}

void WordCardData::setJsonDeckCard(const JsonReader& row) {
    wIdx = row["LessonItemIdx"].asUInt();
    lessonIdx = row["LessonIdx"].asUInt();
    deck = deckOf(row["DeckType"], DeckType::DECK8);
    setProgress(row);
}

void WordCardData::setJsonDeckL(const JsonReader& row) {
    wIdx = row["LessonItemIdx"].asUInt();
    deck = deckOf(row["DeckType"], DeckType::DECKL1);
    // DECKL0 is never kept on a card read here; it becomes DECKL1.
    if (deck == DeckType::DECKL0)
        deck = DeckType::DECKL1;
    setProgress(row);
    setWordTexts(row);
    example2 = row["Example2"].asText();
    diction = row["Diction"].asText();
    // Needs the sentence that setWordTexts has just stored.
    otherAnswer = makeOtherAnswer(exampleBlankFill);
    // Must come after setProgress, whose "SubInfo" text may switch the flag on.
    isReview = false;
}

// Copies the lesson's texts into a card and leaves its wIdx, counters and pin state alone. A null
// text is stored as the word "null", so after this call none of the copied texts is null.
void WordCardData::setJsonSync(const WordCardData& lessonCard) {
    const auto text = [](const QString& t) { return t.isNull() ? QStringLiteral("null") : t; };
    kor = text(lessonCard.kor);
    lessonIdx = lessonCard.lessonIdx;
    eng = text(lessonCard.eng);
    soundUrl = text(lessonCard.soundUrl);
    soundIdx = text(lessonCard.soundIdx);
    example = text(lessonCard.example);
    exampleBlankFill = text(lessonCard.exampleBlankFill);
    exampleKor = text(lessonCard.exampleKor);
    otherAnswer = text(lessonCard.otherAnswer);
    difficulty = text(lessonCard.difficulty);
    speech = text(lessonCard.speech);
    remark = text(lessonCard.remark);
    diction = text(lessonCard.diction);
    // Cards under either of these two codes go on as DECKN; other decks stay.
    if (deck == QLatin1String("S") || deck == QLatin1String("S1"))
        deck = DeckType::DECKN;
}

// Copies field by field instead of assigning the whole object, so a field not listed here, such as
// isBin, keeps the target's own value. A new field that should travel with clones and updates has
// to be added to this list.
void WordCardData::copyFrom(const WordCardData& c) {
    wIdx = c.wIdx;
    lessonIdx = c.lessonIdx;
    eng = c.eng;
    kor = c.kor;
    soundUrl = c.soundUrl;
    soundIdx = c.soundIdx;
    speech = c.speech;
    remark = c.remark;
    diction = c.diction;
    difficulty = c.difficulty;
    lastTest = c.lastTest;
    example = c.example;
    exampleKor = c.exampleKor;
    exampleBlankFill = c.exampleBlankFill;
    deck = c.deck;
    prevDeck = c.prevDeck;
    componentType = c.componentType;
    timeGap = c.timeGap;
    otherAnswer = c.otherAnswer;
    isCorrect = c.isCorrect;
    isReview = c.isReview;
    m_isPinActive = c.m_isPinActive;
    pinDeckType = c.pinDeckType;
    isSetTruePinNow = c.isSetTruePinNow;
    isSetFalsePinNow = c.isSetFalsePinNow;
    isKnow = c.isKnow;
    cntCorrect = c.cntCorrect;
    cntWrong = c.cntWrong;
    cntComboC = c.cntComboC;
    cntComboW = c.cntComboW;
    cntComboP = c.cntComboP;
    log = c.log;
    debug = c.debug;
}

WordCardPtr WordCardData::cloneData(const WordCardData& card) {
    auto copy = create();
    copy->copyFrom(card);
    return copy;
}

// Updating a card from itself skips the copy but still writes the log line.
void WordCardData::updateData(const WordCardData& card) {
    if (&card != this)
        copyFrom(card);
    Log::send(QStringLiteral("updateData %1 %2 deck %3").arg(wIdx).arg(eng, deck));
}

// Exactly one of the two "now" flags is on after each call, telling which way the pin was last
// set. Pinning restarts cntComboP and takes pinDeckType from the current deck, so deck must be up
// to date before the call. Unpinning clears pinDeckType but keeps cntComboP.
void WordCardData::setIsPin(bool value) {
    Log::send(QStringLiteral("isPin %1 deck %2 pinDeckType %3")
                  .arg(value ? QStringLiteral("true") : QStringLiteral("false"), deck)
                  .arg(pinDeckType));
    m_isPinActive = value;
    isSetFalsePinNow = !value;
    isSetTruePinNow = value;
    if (value) {
        cntComboP = 0;
        pinDeckType = DeckType::getPinTypeFromDeck(deck);
        Log::send(QStringLiteral("pinDeckType %1").arg(pinDeckType));
    } else {
        pinDeckType = 0;
    }
}

// The order is fixed, correct, wrong, then pin combo, because setComboInfo assigns the pieces by
// position.
QString WordCardData::getComboInfo() const {
    return QStringList{QString::number(cntComboC), QString::number(cntComboW), QString::number(cntComboP)}
        .join(SPLIT_CHAR);
}

// Missing pieces leave their counters unchanged and pieces after the third are ignored. An empty
// text still splits into one empty piece, so cntComboC is written even then.
void WordCardData::setComboInfo(const QString& text) {
    const QStringList pieces = text.split(SPLIT_CHAR);
    uint* counters[] = {&cntComboC, &cntComboW, &cntComboP};
    for (qsizetype i = 0; i < 3 && i < pieces.size(); ++i)
        *counters[i] = JsonReader(QJsonValue(pieces.at(i))).asUInt();
}

// One character per flag, then the pin type. A known, pinned card whose pin was just set, with pin
// type 2 and no review, gives "110012". setSubInfo reads the pin type from a single character, so
// only 0 to 9 survives the round trip.
QString WordCardData::getSubInfo() const {
    return flag(isKnow) + flag(m_isPinActive) + flag(isReview) + flag(isSetFalsePinNow) + flag(isSetTruePinNow) +
           QString::number(pinDeckType);
}

// Reads by position and checks the length before each one, so a short or empty text changes just
// the fields it covers. For flags, any character other than "1" means off.
void WordCardData::setSubInfo(const QString& text) {
    const auto on = [&](qsizetype i) { return text.at(i) == QLatin1Char('1'); };
    const qsizetype n = text.size();
    if (n > 0)
        isKnow = on(0);
    if (n > 1)
        m_isPinActive = on(1);
    if (n > 2)
        isReview = on(2);
    if (n > 3)
        isSetFalsePinNow = on(3);
    if (n > 4)
        isSetTruePinNow = on(4);
    // A character that is not a digit counts as pin type 0.
    if (n > 5)
        pinDeckType = text.at(5).isDigit() ? static_cast<uint>(text.at(5).digitValue()) : 0;
    if (n > 6)
        isAtypeJump = on(6);
}

QString WordCardData::getSoundUrl(const QString& name) {
    return UrlList::BASE + QStringLiteral("/Upload/Sound/") + name +
           QStringLiteral(".mp3");
}

// Replaces each character inside parentheses with one space, so the result has the same length as
// the sentence: "I (am) here" becomes "I (  ) here". Without a closing parenthesis, the rest of
// the sentence is blanked.
QString WordCardData::blankExample(const QString& sentence) {
    QString out;
    out.reserve(sentence.size());
    bool blank = false;
    for (const QChar ch : sentence) {
        if (ch == QLatin1Char(')')) {
            out += ch;
            blank = false;
        } else if (blank) {
            out += QLatin1Char(' ');
        } else {
            out += ch;
            if (ch == QLatin1Char('('))
                blank = true;
        }
    }
    return out;
}

// Collects the text of each pair of parentheses and joins the parts with spaces: "(take) it (off)"
// gives "take off". Text after a parenthesis that is never closed is dropped.
QString WordCardData::makeOtherAnswer(const QString& sentence) {
    QStringList answers;
    QString collected;
    bool collecting = false;
    for (const QChar ch : sentence) {
        if (ch == QLatin1Char('(')) {
            collecting = true;
        } else if (ch == QLatin1Char(')')) {
            collecting = false;
            answers.append(collected);
            collected.clear();
        } else if (collecting) {
            collected += ch;
        }
    }
    return answers.join(QLatin1Char(' '));
}

QString WordCardData::spaceBlankFill(const QString& sentence) {
    const qsizetype close = sentence.indexOf(QLatin1Char(')'));
    // A difference of 2 means exactly one character follows the first closing parenthesis, usually
    // the final punctuation mark: "He is (here)." becomes "He is (here) .". Other sentences are
    // returned unchanged.
    if (close < 0 || sentence.size() - close != 2)
        return sentence;
    QString spaced = sentence;
    spaced.replace(QLatin1Char(')'), QStringLiteral(") "));
    return spaced;
}

void WordCardData::info() const {
    Log::send(QStringLiteral("**************************************************"));
    // The two texts go in together after the numbers, so a percent sign followed by a digit in a
    // word is not taken for a place marker.
    Log::send(QStringLiteral("wIdx %1 lessonIdx %2 eng %3 kor %4").arg(wIdx).arg(lessonIdx).arg(eng, kor));
    Log::send(QStringLiteral("example %1").arg(example));
    Log::send(QStringLiteral("exampleBlankFill %1").arg(exampleBlankFill));
    Log::send(QStringLiteral("deck %1 prevDeck %2 lastTest %3")
                  .arg(deck, prevDeck, timeText(lastTest)));
    Log::send(QStringLiteral("correct %1 wrong %2 combo %3 sub %4")
                  .arg(cntCorrect)
                  .arg(cntWrong)
                  .arg(getComboInfo(), getSubInfo()));
    Log::send(QStringLiteral("log %1").arg(log));
    Log::send(QStringLiteral(".................................................."));
}

void WordCardData::info2() const {
    // All nine values are passed in one call for the same reason, and that form takes only
    // strings, hence the number conversions.
    Log::send(QStringLiteral("**** %1 %2 %3 deck %4 prev %5 c%6 w%7 %8 %9")
                  .arg(QString::number(wIdx), eng, kor, deck, prevDeck, QString::number(cntCorrect),
                       QString::number(cntWrong), getComboInfo(), getSubInfo()));
}

} // namespace zel
