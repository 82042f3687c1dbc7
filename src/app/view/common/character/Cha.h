#pragma once

#include "app/model/vo/ShopItemData.h"
#include "app/view/kit/DisposedFlag.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"

#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace zel {

class ItemImageLoader;
class TestCha;

// A member's avatar, drawn from item images in layers: a base character (an item of category "1")
// with the worn costume parts, pets and backgrounds stacked by the items' depth. The item pictures
// share one frame, so they line up at the inner container's origin.
//
// Layers of the inner container, bottom to top: back-background (join slot "11", only on a figure
// built with isBackBg), back (the base character's back image), middle (join slot "4"), front (the
// worn base characters), item (everything else, shown only when its sex is "0" or the base
// character's). Within a layer a higher depth lies above a lower one.
//
// The figure is hidden from its creation until its images are placed. Images load one after the
// other (last item first); a figure disposed meanwhile drops what still arrives.
class Cha : public rt::Sprite, public DisposedFlag {
public:
    static inline const QString CATE_CHARACTER = QStringLiteral("1");
    static inline const QString JOIN_MIDDLE = QStringLiteral("4");
    static inline const QString JOIN_BACK_BG = QStringLiteral("11");
    static inline const QString SEX_ANY = QStringLiteral("0");

    explicit Cha(bool isBackBg = false);

    // The logged-in member's worn items (ZelCtrl::myEmblemList, left sorted by depth), looked up in
    // the shop's catalogue. w and h 0 keep the natural size; otherwise the figure is scaled to them.
    void setMyEmblems(double x = 0, double y = 0, double w = 0, double h = 0);
    // Another member's figure from the service's emblem text: "cate:idx" pairs joined by ",".
    // Pairs the catalogue does not know are left out.
    void setYourEmblems(const QString& emblems, double x = 0, double y = 0, double w = 0, double h = 0);
    // Every owned item, worn or not, the records themselves (my room switches their isEquip); only
    // the worn ones show. No default character; with nothing owned the figure stays hidden.
    void setMyRoomEmblem(double x = 0, double y = 0, double w = 0, double h = 0);

    // Puts each loaded image into its layer by its item's current flags, loads the base character's
    // back image, places and scales the figure and shows it.
    void checkEquipState();
    // Shows (hide false) or hides the image of that very item; an item not drawn here changes nothing.
    void setVisibleEmblem(const ShopItemPtr& item, bool hide);
    // Moves the inner container (the figure itself keeps its place in its parent).
    void setInnerPosition(double x, double y);

    // Takes the placeholder, the children and the figure off; late images are dropped.
    void dispose();

    bool isBackBg() const { return m_isBackBg; }
    const QList<ShopItemPtr>& list() const { return m_list; }
    // The loaded images, in the order of list() (null where an item has no picture).
    QList<std::shared_ptr<rt::Bitmap>> stateImgList() const;
    // The image of list()[index], null when not loaded or without picture.
    std::shared_ptr<rt::Bitmap> imageOf(int index) const;
    const QString& chaCate() const { return m_chaCate; }
    const QString& chaItem() const { return m_chaItem; }
    const QString& chaSex() const { return m_chaSex; }
    const std::shared_ptr<TestCha>& testCha() const { return m_testCha; }

    const rt::ContainerPtr& inner() const { return m_inner; }
    const rt::ContainerPtr& backBgLayer() const { return m_backBgLayer; }
    const rt::ContainerPtr& backLayer() const { return m_backLayer; }
    const rt::ContainerPtr& middleLayer() const { return m_middleLayer; }
    const rt::ContainerPtr& frontLayer() const { return m_frontLayer; }
    const rt::ContainerPtr& itemLayer() const { return m_itemLayer; }

private:
    void keepPlacement(double x, double y, double w, double h);
    void addDefaultCharacterIfNone();
    void startLoading();
    void loadNext();
    void onImage(quint64 generation, int index, const QImage& image);
    void loadBackImage();
    void placeAndShow();
    bool isLoaded(int index) const;

    bool m_isBackBg;
    QList<ShopItemPtr> m_list;
    struct Slot {
        bool loaded = false;
        std::shared_ptr<rt::Bitmap> image;
    };
    std::vector<Slot> m_slots; // one per item of m_list
    int m_nextLoad = -1;       // the item being loaded, from the last down to 0
    quint64 m_loadGeneration = 0;
    quint64 m_backGeneration = 0;
    std::shared_ptr<ItemImageLoader> m_loader;
    std::shared_ptr<ItemImageLoader> m_backLoader;
    double m_x = 0;
    double m_y = 0;
    double m_w = 0;
    double m_h = 0;
    QString m_chaCate;
    QString m_chaItem;
    QString m_chaSex;
    std::shared_ptr<TestCha> m_testCha;

    rt::ContainerPtr m_inner;
    rt::ContainerPtr m_backBgLayer;
    rt::ContainerPtr m_backLayer;
    rt::ContainerPtr m_middleLayer;
    rt::ContainerPtr m_frontLayer;
    rt::ContainerPtr m_itemLayer;
};

} // namespace zel
