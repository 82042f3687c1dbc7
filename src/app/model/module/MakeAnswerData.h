#pragma once

#include <QString>

namespace zel {

// What a choice exercise asks of AnswerMaker: the card's two texts and which pool to draw from.
struct MakeAnswerData {
    QString argEng;
    QString argKor;
    bool isKor = false;          // candidates are Korean meanings (else English words)
    bool isSentenceMode = false; // candidates come from the example-sentence pools
    bool isBlank = false;        // kept for the callers; it changes nothing

    void request(const QString& eng, const QString& kor, bool kor_ = false, bool sentenceMode = false,
                 bool blank = false) {
        argEng = eng;
        argKor = kor;
        isKor = kor_;
        isSentenceMode = sentenceMode;
        isBlank = blank;
    }
};

} // namespace zel
