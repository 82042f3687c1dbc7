#pragma once

#include "app/view/kit/SymbolView.h"
#include "korvane7/data/JsonReader.h"

namespace rt {
class MovieClip;
class TextField;
}

namespace zel {

// A category tab of my room. Its background shows category k open at frame k and closed at k + 30.
class MyRoomTab : public SymbolView {
public:
    static inline const QString SYMBOL = QStringLiteral("MyRoomTab");
    static constexpr int CLOSED_FRAMES_FROM = 30;

    MyRoomTab();
    ~MyRoomTab() override;

    // The category row ("EmblemCateIdx", "EmblemCateNm"); the background stands on frame + 30.
    void setData(const korvane7::JsonReader& row, int frame = 4);
    void on();
    void off();
    int index() const { return m_index; }
    bool isOpen() const { return m_isOpen; }

    const std::shared_ptr<rt::TextField>& tf() const { return m_tf; }
    const std::shared_ptr<rt::MovieClip>& bg() const { return m_bg; }

private:
    std::shared_ptr<rt::MovieClip> m_bg;
    std::shared_ptr<rt::TextField> m_tf;
    int m_index = 0;
    bool m_isOpen = false;
};

} // namespace zel
