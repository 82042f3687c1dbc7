#pragma once

#include "app/view/study/CardComponent.h"
#include "runtime/core/TimerHandle.h"

#include <QList>
#include <QStringList>
#include <memory>

namespace rt {
class TextField;
}
namespace korvane7 {
class CustomEvent;
}

namespace zel {

class ChoiceModule;
class RowChoice;
struct ChoiceModuleLayout;

// Where a form of a choice template draws: its symbol (the same part names in both forms), the band
// its prompt is centred in, and the smaller sizes a Korean prompt steps down through while it
// takes more than two lines; how its choice block draws.
struct ChoiceLayout {
    QString symbol;
    double bandTop;
    double bandHeight;
    QList<int> korPromptSizes;
    const ChoiceModuleLayout& block;
};

// What the five choice templates share: their symbol with the choice block `cModule`, the
// candidate request, the pick judged against the card's meaning or word through the template
// base's answer, the digit keys 1 to 4 and the key 0, the prompts and one pending one-shot timer.
class ChoiceCard : public CardComponent {
public:
    // The layout of the form the template was built in (known once init has run).
    const ChoiceLayout& layout() const { return *m_layout; }

    const std::shared_ptr<ChoiceModule>& cModule() const { return m_module; }

    // The candidate list (the answer maker's draw); each template fills its block from here.
    virtual void setMakeAnswerData(QStringList list) = 0;
    // The block disposed.
    virtual void clear();

    void pressNumber(int keyCode) override;
    void pressEtc(int keyCode) override;
    void dispose() override;

protected:
    // The Korean prompt's smaller sizes of each form.
    static inline const QList<int> KOR_PROMPT_SIZES_PHONE{50, 45, 40, 35};
    static inline const QList<int> KOR_PROMPT_SIZES_DESKTOP{30, 26, 22, 20};

    // `name`: the template's name in both forms. `englishCandidates`: the learner picks the English
    // word of a Korean prompt (else the Korean meaning of an English prompt).
    ChoiceCard(const QString& name, bool englishCandidates);

    // The layout of each form (isMobile picks one when the face is built).
    virtual const ChoiceLayout& layoutFor(bool phone) const = 0;
    // Builds the symbol of the form isMobile names, with its choice block, then takeParts(); every
    // init starts with it. False when the card has no face to build.
    bool buildFace();
    // The parts a template keeps, taken from the symbol just built.
    virtual void takeParts() {}

    // Asks the answer maker for the candidates and hands them to setMakeAnswerData.
    void requestCandidates();
    // Listens (once) for the block's pick.
    void listenToModule();
    // A pick: judged against the card, then the base's answer (way A).
    virtual void onPick(const std::shared_ptr<RowChoice>& row);
    void showAnswer() override;
    // The digit keys' part: whether the key picked a filled row (it sets isLockEvent first).
    bool pickByKey(int keyCode);
    // Whether the key 0 may forget this card now.
    virtual bool canForgetByKey() const;
    // The word of the card starts again; nothing waits for it.
    static void playWord();

    // The English word (cut at 15) centred in the layout's band, its pronunciation right under it.
    void showEnglishPrompt(rt::TextField& engTf, rt::TextField& dictionTf) const;
    // The Korean meaning (cut at 12), stepping down through the layout's sizes while it shows more
    // than two lines, centred in the band.
    void showKoreanPrompt(rt::TextField& korTf) const;

    QString answerText() const;
    bool englishCandidates() const { return m_englishCandidates; }

    std::shared_ptr<ChoiceModule> m_module;
    rt::TimerHandle m_oneShot; // the last one-shot timer started

private:
    void onModuleSelect(korvane7::CustomEvent& event);

    const ChoiceLayout* m_layout = nullptr;
    bool m_englishCandidates;
    bool m_listeningModule = false;
};

} // namespace zel
