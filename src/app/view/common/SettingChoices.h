#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace rt {
class DisplayObject;
class EventDispatcher;
class MovieClip;
} // namespace rt

namespace zel {

// The study settings both settings panels offer, with their rules: the study mode (easy holds new
// cards on random exercises and deck 8 on the choice test, and locks both), how new cards and
// deck-8 cards are asked, the timed tests' ready panel and the wave size. Each option is a button
// with its check clip (frame 1 off, 2 on); every change goes into ZelCtrl and is saved at once
// (the whole settings string; the mode also by its own request). A member of the institution type
// cannot change the mode (popup ASK_MASTER).
class SettingChoices {
public:
    // Finds a part of the panel by its instance name (the panel's own lookup; it throws when missing).
    using PartOf = std::function<std::shared_ptr<rt::DisplayObject>(const QString& name)>;
    explicit SettingChoices(const PartOf& part);

    // Every option button, for the panel to listen to.
    QList<std::shared_ptr<rt::DisplayObject>> buttons() const;
    // The checks as ZelCtrl holds the values; nothing is saved.
    void showValues();
    // The mode checks only.
    void showMode();
    // Opening in easy mode: new cards random and deck 8 choice, each saved, both rows locked.
    void forceEasyMode();
    // A click on one of the option buttons; false when `pressed` is none of them.
    bool press(const rt::EventDispatcher* pressed);
    // After the mode changed (true: easy).
    std::function<void(bool easy)> modeChanged;

    static void save();

private:
    struct Choice {
        QList<std::shared_ptr<rt::DisplayObject>> buttons;
        QList<std::shared_ptr<rt::MovieClip>> marks;
        void select(int index) const; // -1: none
        void setEnabled(bool enabled) const;
        int indexOf(const rt::EventDispatcher* pressed) const;
    };
    Choice choice(const QStringList& buttons, const QStringList& marks) const;
    void chooseMode(bool easy);

    PartOf m_part;
    Choice m_mode, m_newCard, m_deck8, m_testPopup, m_wave;
};

} // namespace zel
