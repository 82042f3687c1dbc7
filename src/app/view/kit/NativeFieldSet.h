#pragma once

#include "app/view/kit/DisposedFlag.h"
#include "app/view/kit/ListenerSet.h"
#include "app/view/kit/TimerSet.h"

#include <QList>
#include <functional>
#include <memory>

namespace rt {
class DisplayObject;
class NativeTextField;
class Stage;
}

namespace zel {

class StageTfData;

// The native text fields of a page that takes typing. The fields float above everything drawn, so
// the page makes them a moment after it stands on the stage (MAKE_FIELDS_MS), starts hearing them and
// its buttons just after (LISTEN_MS), and before it reports anything that lays a view over it (a
// popup, another page, a request out) it goes deaf and hides them, until the screen gives them back.
//
//     UserLogin::UserLogin() : m_fields(*this, [this](ListenerSet& l) { wire(l); }) {
//         m_fields.start([this] { makeFields(); });
//     }
//     void UserLogin::sendUp(rt::Event& e) { m_fields.stepAway(); dispatchEvent(e); }
//     void UserLogin::finishClosePopup(const QString&) { m_fields.giveBack(); }
//
// The page's listeners live in the ListenerSet its wiring gets: going deaf takes them all off.
class NativeFieldSet : public DisposedFlag {
public:
    static constexpr int MAKE_FIELDS_MS = 50;
    static constexpr int LISTEN_MS = 60;
    // Enter in a field acts this much later, once the native keyboard has let go.
    static constexpr int AFTER_RETURN_MS = 50;

    using Wiring = std::function<void(ListenerSet& listeners)>;
    // Whether the page may hear its buttons before it has a field (a page whose fields may never come).
    enum class Hearing { OnceFieldsStand, WithoutFields };

    // `page` owns the set (its timers end with the page); `wire` adds the page's listeners.
    NativeFieldSet(rt::DisplayObject& page, Wiring wire, Hearing hearing = Hearing::OnceFieldsStand);
    ~NativeFieldSet();
    NativeFieldSet(const NativeFieldSet&) = delete;
    NativeFieldSet& operator=(const NativeFieldSet&) = delete;

    // The page's start: `make` at MAKE_FIELDS_MS, listening at LISTEN_MS.
    void start(std::function<void()> make);

    // The page's stage; null while the page is off stage.
    std::shared_ptr<rt::Stage> stage() const;
    // A field set up from the description on the page's stage and kept in the set; null off stage
    // and once the set is disposed.
    std::shared_ptr<rt::NativeTextField> make(const StageTfData& data);
    const QList<std::shared_ptr<rt::NativeTextField>>& fields() const { return m_fields; }
    std::shared_ptr<rt::NativeTextField> at(int index) const { return m_fields.value(index); }
    bool isEmpty() const { return m_fields.isEmpty(); }
    // The field's place in the set; -1 for any other object.
    int indexOf(const rt::EventDispatcher* field) const;

    void listen(bool on);
    bool isListening() const { return m_listening; }
    void setVisible(bool visible);
    // Before a report goes up: deaf, then hidden.
    void stepAway();
    // The screen gives the page back: hearing, then shown.
    void giveBack();

    // Runs `fn` after `ms` unless the set is disposed by then.
    void later(int ms, std::function<void()> fn);
    // Timers cleared, deaf, the fields disposed. Harmless when repeated.
    void dispose();

private:
    rt::DisplayObject& m_page;
    Wiring m_wire;
    Hearing m_hearing;
    QList<std::shared_ptr<rt::NativeTextField>> m_fields;
    ListenerSet m_listeners;
    TimerSet m_timers;
    bool m_listening = false;
};

} // namespace zel
