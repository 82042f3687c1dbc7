#include "app/model/module/AnswerMaker.h"

#include <algorithm>

namespace zel {

namespace {

std::shared_ptr<AnswerMaker>& sharedSlot() {
    static std::shared_ptr<AnswerMaker> instance;
    return instance;
}

void addOnce(QStringList& pool, const QString& text) {
    if (!pool.contains(text)) pool.append(text);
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

void AnswerMaker::mix(QStringList& list) const {
    for (int i = 0; i < ANSWER_LENGTH && !list.isEmpty(); ++i) {
        QString first = list.takeFirst();
        if (m_random.next() > 0.5)
            list.append(first);
        else
            list.prepend(first);
    }
}

QStringList AnswerMaker::getRandomAnswerList(const MakeAnswerData& request) {
    const bool toFront = m_random.next() > FRONT_CHANCE_CUT;
    m_newList = QStringList{request.isKor ? request.argKor : request.argEng};
    const QStringList& pool = poolFor(request);
    const int tries = std::min<int>(MAX_TRIES, static_cast<int>(pool.size()));
    for (int t = 0; t < tries; ++t) {
        const QString& text = pool.at(m_random.below(static_cast<int>(pool.size())));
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
