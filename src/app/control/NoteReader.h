#pragma once

#include "mvc/Notification.h"

#include <QString>
#include <optional>

namespace zel {

// Typed reads of a notification body. Senders pass numbers as int, uint or qint64 (and sometimes as
// text); every number reader takes any of them, so a handler never cares which one came.
//
//     NoteReader body(n);
//     base.changeBg(body.uintOr(BaseView::BG_DEFAULT));
//     if (const PopupData* data = body.record<PopupData>()) base.popupOn(*data);
class NoteReader {
public:
    explicit NoteReader(const mvc::Notification& notification) : m_note(notification) {}

    const mvc::Notification& notification() const { return m_note; }
    const QString& name() const { return m_note.getName(); }
    bool hasBody() const { return m_note.hasBody(); }

    // A whole number given as int, uint, qint64, quint64 or long; nothing for any other body
    // (texts are not parsed: a code is sent as a number).
    std::optional<qint64> number() const;
    int intOr(int fallback = 0) const;
    qint64 int64Or(qint64 fallback = 0) const;
    // A number that is not negative; `fallback` for a negative one or no number.
    uint uintOr(uint fallback = 0) const;
    // A fraction given as double or float, or a whole number.
    double realOr(double fallback = 0) const;
    bool boolOr(bool fallback = false) const;
    // A text, or a number written in decimal; `fallback` for anything else.
    QString text(const QString& fallback = {}) const;

    // A record (a value object, a list, a shared view ...) sent as exactly this type; null otherwise.
    template <class T>
    const T* record() const {
        return m_note.bodyAs<T>();
    }
    template <class T>
    T recordOr(T fallback) const {
        const T* value = record<T>();
        return value ? *value : std::move(fallback);
    }

private:
    const mvc::Notification& m_note;
};

} // namespace zel
