/*
 * Shows a category tab in its open or closed look. setData has to run before on() and off(),
 * because both take their background frame from the index it reads.
 */
#include "app/view/shop/MyRoomTab.h"

#include "app/model/module/TfAsister.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace zel {

namespace {
constexpr quint32 OPEN_TEXT = 0xFFFFFF;
constexpr quint32 CLOSED_TEXT = 0x000000;
constexpr double CLOSED_TEXT_ALPHA = 0.5;
} // namespace

MyRoomTab::MyRoomTab() : SymbolView(SYMBOL) {
    m_bg = part<rt::MovieClip>(QStringLiteral("bg"));
    m_tf = part<rt::TextField>(QStringLiteral("tf"));
    TfAsister::sizeAndLetterSpacing(*m_tf, 20, -1.5);
    setButtonMode(true);
}

MyRoomTab::~MyRoomTab() = default;

void MyRoomTab::setData(const korvane7::JsonReader& row, int frame) {
    m_index = row[QStringLiteral("EmblemCateIdx")].asInt();
    // The text goes in first, since the width test below measures it.
    const QString name = row[QStringLiteral("EmblemCateNm")].asText();
    m_tf->setText(name);
    // A category name of the service longer than the tab shrinks to fit.
    if (m_tf->textWidth() > m_tf->width()) TfAsister::sizeDown(*m_tf, name);
    // This frame comes from the argument, not from the index: the default 4 gives frame 34 until
    // on() or off() moves it.
    m_bg->gotoAndStop(frame + CLOSED_FRAMES_FROM);
}

void MyRoomTab::on() {
    m_isOpen = true;
    m_bg->gotoAndStop(m_index);
    TfAsister::setColor(*m_tf, OPEN_TEXT);
    m_tf->setAlpha(1);
}

void MyRoomTab::off() {
    m_isOpen = false;
    // Index 3 stands on frame 3 when open and on 33 when closed.
    m_bg->gotoAndStop(m_index + CLOSED_FRAMES_FROM);
    TfAsister::setColor(*m_tf, CLOSED_TEXT);
    m_tf->setAlpha(CLOSED_TEXT_ALPHA);
}

} // namespace zel
