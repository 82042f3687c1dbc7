#pragma once

#include "app/view/kit/SymbolPartsOf.h"
#include "runtime/display/Sprite.h"

#include <QString>
#include <memory>

namespace rt {
class MovieClip;
}

namespace zel {

class ChaEmblem;

// A drawn costume figure with emblem overlays on top: the costume clip (the normal one, or the
// hanbok when the service's full costume says so; a frame per character), a mask that cuts the
// figure down to its bust, and the overlay layer. On the phone the mask applies at once; on the
// desktop only when asked (the small stages, or a request from the overlays).
class Character : public rt::Sprite, public SymbolPartsOf {
public:
    static inline const QString NAME = QStringLiteral("Character");
    static inline const QString EVENT_REQUEST_MASK = QStringLiteral("EVENT_REQUEST_MASK");

    explicit Character(bool isRight = false);
    ~Character() override;

    // Turns both costume clips about the vertical axis.
    void setRight();
    void requestMask();
    // Sizes both costume clips; the mask scales by the new width over the normal clip's old one.
    void setSizeMc(double w, double h);
    // Puts both costume clips at (x, y) and the mask over the costume's upper part.
    void setPositionMc(double x, double y);
    void setSizeChaMc(double scale);
    void setSizeChaMask(double scale);
    // The costume clip shows the character's frame.
    void setCha(int number);
    void addAdminPosY(double dy);
    // Emblem ids joined by ","; the last is made first, so the first lies on top. A null text makes
    // nothing.
    void setEmblems(const QString& emblems, uint stage = 0);
    void dispose();

    const std::shared_ptr<rt::MovieClip>& costume() const { return m_costume; }
    const std::shared_ptr<rt::MovieClip>& chaMc() const { return m_chaMc; }
    const std::shared_ptr<rt::MovieClip>& chaHanbokMc() const { return m_chaHanbokMc; }
    const std::shared_ptr<rt::DisplayObject>& chaMask() const { return m_chaMask; }
    const std::shared_ptr<ChaEmblem>& emblem() const { return m_emblem; }
    double sizeRatio() const { return m_sizeRatio; }

private:
    std::shared_ptr<rt::MovieClip> m_chaMc;
    std::shared_ptr<rt::MovieClip> m_chaHanbokMc;
    std::shared_ptr<rt::MovieClip> m_costume;
    std::shared_ptr<rt::DisplayObject> m_chaMask;
    std::shared_ptr<ChaEmblem> m_emblem;
    double m_sizeRatio = 1;
};

} // namespace zel
