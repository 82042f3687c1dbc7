#pragma once

#include "app/control/TemplateTable.h"
#include "app/model/ZelCtrl.h"
#include "app/view/study/CardComponent.h"
#include "runtime/core/Clock.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace zeltest {

// An exercise template that asks nothing: it stands on the template base (star for an unstarred
// card, Enter button, badge, points, the result protocol), and answers by a rule after `thinkMs`
// when it has one, or when a test calls pick(). Every instance made is kept (weakly) in made().
class TemplateDouble : public zel::CardComponent {
public:
    enum class Answer { Right, Wrong, Star, None };
    using Rule = std::function<Answer(const zel::WordCardData& card)>;

    static inline Rule rule;            // empty: a test answers by hand
    static inline int thinkMs = 500;
    static inline bool initFails = false;
    static std::vector<std::weak_ptr<TemplateDouble>>& made() {
        static std::vector<std::weak_ptr<TemplateDouble>> all;
        return all;
    }
    static std::shared_ptr<TemplateDouble> last() {
        return made().empty() ? nullptr : made().back().lock();
    }
    // Puts the double on every template type; resetForTests() of the table puts the rows back.
    static void installOnEveryType() {
        made().clear();
        for (const QString& type : zel::TemplateTable::types())
            zel::TemplateTable::replaceForTests(type, {[] {
                auto made = std::make_shared<TemplateDouble>();
                TemplateDouble::made().push_back(made);
                return std::shared_ptr<zel::CardTemplate>(made);
            }, {}});
    }
    static void resetRules() {
        rule = nullptr;
        thinkMs = 500;
        initFails = false;
        made().clear();
    }

    bool init() override {
        ++inits;
        if (initFails) return false;
        const zel::WordCardPtr& card = zel::ZelCtrl::gi().cardData;
        if (card && !card->isPin()) makeForgetBtn();
        makeEnterBtn();
        stand();
        if (rule && card) {
            const Answer answer = rule(*card);
            later(thinkMs, [this, answer] { act(answer); });
        }
        return true;
    }
    void checkAnswer() override { ++checks; pick(true); }
    void pressNumber(int keyCode) override { keys << keyCode; }
    void pressEtc(int keyCode) override { keys << keyCode; }
    void pressEnter() override { keys << 13; }
    void showAnswer() override { ++answersShown; }

    void pick(bool right) { answer(right); }
    void act(Answer answer) {
        switch (answer) {
        case Answer::Right: pick(true); break;
        case Answer::Wrong: pick(false); break;
        case Answer::Star: forget(); break;
        case Answer::None: break;
        }
    }
    // The star button's click, as the learner's tap gives it.
    using zel::CardComponent::forget;
    void report(const QString& name, std::any payload = {}) { zel::CardTemplate::report(name, std::move(payload)); }

    int inits = 0;
    int checks = 0;
    int answersShown = 0;
    QList<int> keys;
};

} // namespace zeltest
