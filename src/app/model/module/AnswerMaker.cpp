/*
 * Collects a lesson's texts in four pools, by language and by word or sentence, and draws wrong
 * answers from them for choice questions. A study calls init, then save for each word, and after
 * that asks for lists. The request picks both the right answer and the pool, so the wrong answers
 * are of the same kind as the right one.
 */
#include "app/model/module/AnswerMaker.h"

#include "korvane7/system/Random.h"

#include <algorithm>
#include <cmath>

namespace zel {

namespace {

std::shared_ptr<AnswerMaker>& sharedSlot() {
    static std::shared_ptr<AnswerMaker> instance;
    return instance;
}

void addOnce(QStringList& pool, const QString& text) {
    if (!pool.contains(text)) pool.append(text);
}

// A uniformly random position in a list of n entries.
qsizetype randomIndex(qsizetype n) {
    // A draw of 0.7 over 5 entries gives floor(3.5) = 3; the min keeps the result inside the list
    // should the product reach n.
    const auto i = static_cast<qsizetype>(std::floor(korvane7::Random::next() * static_cast<double>(n)));
    return std::min(i, n - 1);
}

} // namespace

AnswerMaker& AnswerMaker::gi() {
    auto& slot = sharedSlot();
    if (!slot) slot = std::make_shared<AnswerMaker>();
    return *slot;
}

void AnswerMaker::resetInstance() { sharedSlot().reset(); }

void AnswerMaker::init() {
    m_engArray.clear();
    m_korArray.clear();
    m_sentenceEngArray.clear();
    m_sentenceKorArray.clear();
}

void AnswerMaker::save(const QString& eng, const QString& kor, const QString& example, const QString& exampleKor) {
    addOnce(m_engArray, eng);
    addOnce(m_korArray, kor);
    addOnce(m_sentenceEngArray, example);
    addOnce(m_sentenceKorArray, exampleKor);
}

const QStringList& AnswerMaker::poolFor(const MakeAnswerData& request) const {
    if (request.isSentenceMode) return request.isKor ? m_sentenceKorArray : m_sentenceEngArray;
    return request.isKor ? m_korArray : m_engArray;
}

// Each turn either moves the first text to the end or puts it back in front, so the list is only
// rotated. A B C D with the turns end, front, end, end becomes D A B C.
void AnswerMaker::mix(QStringList& list) const {
    for (int i = 0; i < ANSWER_LENGTH && !list.isEmpty(); ++i) {
        QString first = list.takeFirst();
        if (korvane7::Random::next() > 0.5)
            list.append(first);
        else
            list.prepend(first);
    }
}

QStringList AnswerMaker::getRandomAnswerList(const MakeAnswerData& request) {
    const bool toFront = korvane7::Random::next() > FRONT_CHANCE_CUT;
    m_newList = QStringList{request.isKor ? request.argKor : request.argEng};
    const QStringList& pool = poolFor(request);
    // An empty pool gives no tries, so nothing is read from it. Repeated draws and hits on the
    // right answer use up a try, which is why the list can stay shorter than ANSWER_LENGTH.
    const qsizetype tries = std::min<qsizetype>(MAX_TRIES, pool.size());
    for (qsizetype t = 0; t < tries; ++t) {
        const QString& text = pool.at(randomIndex(pool.size()));
        if (m_newList.contains(text)) continue;
        if (toFront)
            m_newList.prepend(text);
        else
            m_newList.append(text);
        if (m_newList.size() == ANSWER_LENGTH) {
            mix(m_newList);
            return m_newList;
        }
    }
    return m_newList;
}

} // namespace zel
