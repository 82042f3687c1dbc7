#pragma once

#include "app/view/kit/SymbolView.h"
#include "korvane7/viewComponent/Section.h"

#include <QString>
#include <any>

namespace zel {

// What every exercise template is to the card host: the contract the thirteen templates implement
// (through the template base that adds the star, Enter and more buttons, the badge and the point
// list). The card host builds one per dealt card from TemplateTable, never anything else of it.
//
// What a template receives (the study view's MAKE_CARD -> the card's setData):
//   - the card it asks: ZelCtrl::gi().cardData (for LINK also the cards of ZelCtrl::gi().bundle),
//     with componentType already set to this template's type and isRightMove false;
//   - isMobile, set before init();
//   - init(): build the exercise. The template is not yet inside the card while init runs, so an
//     event it reports from init reaches nobody. Returning false (an exercise it cannot build)
//     stops the card's set-up: the card host disposes the card, template and all, and the study
//     moves on to the next card; the template sends nothing itself;
//   - then, in the card: setIcon() once the card slides in; keys (pressNumber with 49-52 / 97-100,
//     pressEnter, pressEtc with any other code); checkAnswer() for the Enter button's click that
//     went up as EVENT_CLICK_ENTER; scrollEH (desktop wheel); start/stopTestTemplate (timed types,
//     desktop form).
//
// What it reports: never a notification. It writes the result into the card's flags (isCorrect,
// isRightMove, isPin, isKnow; for a bundle into each of its cards) and reports with report(): the
// bubbling study event (StudyView::CUSTOM_EVENT carrying a CustomEventData of the event name),
// EVENT_CHECK_ANSWER exactly once per card, after its flags are written.
//
// How it goes: the card calls removeBtnsMotion() while the template is still on the stage, then
// dispose(). dispose() stops every timer and sound wait, drops listeners and children and leaves
// the parent; it may come twice and must be harmless then (isDisposed()). After dispose nothing of
// the template reaches the study view.
class CardTemplate : public korvane7::Section, public SymbolPartsOf {
public:
    CardTemplate() : SymbolPartsOf(static_cast<rt::DisplayObjectContainer&>(*this)) {}

    bool isMobile = true;

    virtual bool init() = 0;

    virtual void setIcon() {}
    virtual void pressNumber(int keyCode) { Q_UNUSED(keyCode); }
    virtual void pressEnter() {}
    virtual void pressEtc(int keyCode) { Q_UNUSED(keyCode); }
    virtual void scrollEH(double delta) { Q_UNUSED(delta); }
    virtual void checkAnswer() {}
    virtual void startTestTemplate() {}
    virtual void stopTestTemplate() {}
    virtual void sendDown(const std::any& data) { Q_UNUSED(data); }
    virtual void removeBtnsMotion() {}

    // Implementations end with CardTemplate::dispose().
    void dispose() override;
    bool hasReportedAnswer() const { return m_answered; }

protected:
    // Dispatches the study event `eventName` (a StudyView name) with its payload; nothing once
    // disposed, and EVENT_CHECK_ANSWER only the first time (the engine books a card at each check).
    void report(const QString& eventName, std::any payload = {});

private:
    bool m_answered = false;
};

} // namespace zel
