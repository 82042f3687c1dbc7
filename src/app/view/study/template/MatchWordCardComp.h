#pragma once

#include "app/view/kit/SymbolView.h"
#include "runtime/core/TimerHandle.h"

#include <QString>
#include <memory>

namespace rt {
class MovieClip;
class TextField;
} // namespace rt

namespace zel {

// Where a form of the flip card draws: its symbol, the candidate's smaller sizes (two lines, more
// than two) and the smallest size a line too wide for the card shrinks to.
struct MatchWordCardLayout {
    QString symbol;
    int twoLineSize;
    int moreLineSize;
    int narrowestSize;
};

// One flip card of the matching card: the question on its front, one candidate on its back. Its
// turn button (front only) sends a bubbling CHANGE event; the matching card decides which cards
// turn. From the second side shown on, a turn plays the flip motion on the card body.
class MatchWordCardComp : public SymbolView {
public:
    static inline const QString SYMBOL = QStringLiteral("MatchWordCardComp");
    static inline const QString CHANGE = QStringLiteral("MatchWordCardComp_CHANGE");
    static constexpr int FRAME_FRONT = 1;
    static constexpr int FRAME_BACK = 2;
    static constexpr int FRAME_RIGHT = 3;

    static const MatchWordCardLayout& phoneLayout();
    static const MatchWordCardLayout& desktopLayout();

    explicit MatchWordCardComp(const MatchWordCardLayout& layout = phoneLayout());
    ~MatchWordCardComp() override;

    bool isKe = false;

    void setData(bool front, const QString& question, const QString& candidate, int number);
    void setChangeFront(bool front);
    bool isCheckAnswer() const;
    void showAnswer();
    // Takes or refuses taps on the turn button.
    void setArmed(bool on);
    bool isArmed() const { return m_armed; }
    void dispose() override;

    bool isFrontMode() const { return m_isFrontMode; }
    bool isFlipping() const { return m_flip.isActive(); }
    // The body's angle about its horizontal axis while it flips (0 at rest).
    double rotation() const { return m_rotation; }
    const QString& candidate() const { return m_back; }
    int bodyFrame() const;
    const std::shared_ptr<rt::TextField>& questionTf() const { return m_tf; }
    const std::shared_ptr<rt::TextField>& candidateTf() const { return m_korTf; }
    const std::shared_ptr<rt::MovieClip>& body() const { return m_bgCon; }

private:
    void onChange();
    void showSide();
    void stepFlip();
    void turnBody();
    void fitCentred(rt::TextField& field, const QString& text);

    const MatchWordCardLayout& m_layout;
    std::shared_ptr<rt::MovieClip> m_bgCon;
    std::shared_ptr<rt::MovieClip> m_bg;
    std::shared_ptr<rt::TextField> m_tf;
    std::shared_ptr<rt::TextField> m_korTf;
    std::shared_ptr<rt::DisplayObject> m_changeBtn;
    std::shared_ptr<rt::DisplayObject> m_confirmBtn;
    std::shared_ptr<rt::DisplayObject> m_numIcon;
    std::shared_ptr<rt::TextField> m_numTf;
    QString m_front;
    QString m_back;
    bool m_isFrontMode = true;
    bool m_sideSet = false;
    bool m_armed = false;
    bool m_secondHalf = false;
    double m_rotation = 0;
    double m_scale = 1;
    rt::TimerHandle m_flip;
};

} // namespace zel
