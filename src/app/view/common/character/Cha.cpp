/*
 * Builds an avatar in two phases: the item images load one at a time from the end of the list down
 * to index 0, then checkEquipState sorts them into layers and shows the figure. The three setters
 * fill m_list in different ways and hand over to startLoading, which sorts it and sizes m_slots to
 * match, so one index means the same item in both. Loading then alternates between loadNext and
 * onImage. Generation counters let a callback notice that a newer run, or dispose, has overtaken
 * it.
 */
#include "app/view/common/character/Cha.h"

#include "app/model/ShopProxy.h"
#include "app/model/ZelCtrl.h"
#include "app/view/common/character/ItemImageLoader.h"
#include "app/view/common/character/TestCha.h"
#include "mvc/Facade.h"

#include <algorithm>

namespace zel {

namespace {

void sortByDepth(QList<ShopItemPtr>& items) {
    // Items of equal depth keep their order, so a figure draws the same way every time.
    std::stable_sort(items.begin(), items.end(),
                     [](const ShopItemPtr& a, const ShopItemPtr& b) { return a->depth < b->depth; });
}

rt::ContainerPtr newLayer(const QString& name) {
    auto layer = std::make_shared<rt::Sprite>();
    layer->setName(name);
    return layer;
}

// Can come back null. setMyEmblems then draws just the default character, while setYourEmblems
// falls back to the placeholder.
std::shared_ptr<ShopProxy> shopProxy() {
    return mvc::Facade::instance().retrieveProxyAs<ShopProxy>(ShopProxy::NAME);
}

} // namespace

Cha::Cha(bool isBackBg)
    : m_isBackBg(isBackBg), m_inner(newLayer(QStringLiteral("inner"))), m_backBgLayer(newLayer(QStringLiteral("backBg"))),
      m_backLayer(newLayer(QStringLiteral("back"))), m_middleLayer(newLayer(QStringLiteral("middle"))),
      m_frontLayer(newLayer(QStringLiteral("front"))), m_itemLayer(newLayer(QStringLiteral("item"))) {
    setVisible(false);
    addChild(m_inner);
    // The order of this list is the stacking order, as later children lie on top.
    for (const rt::ContainerPtr& layer : {m_backBgLayer, m_backLayer, m_middleLayer, m_frontLayer, m_itemLayer})
        m_inner->addChild(layer);
}

// The values are only stored here, since the images arrive later; placeAndShow applies them.
void Cha::keepPlacement(double x, double y, double w, double h) {
    m_x = x;
    m_y = y;
    m_w = w;
    m_h = h;
}

void Cha::setMyEmblems(double x, double y, double w, double h) {
    keepPlacement(x, y, w, h);
    // A reference to the shared list, so the sort reorders it for its other users too.
    QList<ShopItemPtr>& owned = ZelCtrl::gi().myEmblemList;
    sortByDepth(owned);
    m_list.clear();
    if (const auto shop = shopProxy()) {
        // Walking backwards reverses items of equal depth, and the stable sort in startLoading
        // keeps that. Owned A(1), B(2), C(2) is gathered as C, B, A and sorted to A, C, B, so B
        // lies over C.
        for (qsizetype i = owned.size() - 1; i >= 0; --i) {
            const ShopItemPtr& item = owned[i];
            if (!item || !item->isEquip) continue;
            if (ShopItemPtr copy = shop->getFindYourItem(item->cateIdx, item->idx)) {
                // checkEquipState shows worn items only, so the looked-up record must carry the
                // flag.
                copy->isEquip = true;
                m_list.append(copy);
            }
        }
    }
    addDefaultCharacterIfNone();
    startLoading();
}

void Cha::setYourEmblems(const QString& emblems, double x, double y, double w, double h) {
    keepPlacement(x, y, w, h);
    const auto shop = shopProxy();
    if (!shop) {
        // An earlier placeholder goes first, so repeated calls leave a single one.
        if (m_testCha) m_testCha->dispose();
        m_testCha = std::make_shared<TestCha>();
        m_inner->addChild(m_testCha);
        placeAndShow();
        return;
    }
    m_list.clear();
    const QStringList pairs = emblems.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (qsizetype i = pairs.size() - 1; i >= 0; --i) {
        const QStringList parts = pairs[i].split(QLatin1Char(':'));
        // Drops malformed pairs: "7" gives one part and "1:2:3" gives three.
        if (parts.size() != 2) continue;
        if (ShopItemPtr copy = shop->getFindYourItem(parts[0].trimmed(), parts[1].trimmed())) {
            copy->isEquip = true;
            m_list.append(copy);
        }
    }
    addDefaultCharacterIfNone();
    startLoading();
}

void Cha::setMyRoomEmblem(double x, double y, double w, double h) {
    keepPlacement(x, y, w, h);
    QList<ShopItemPtr>& owned = ZelCtrl::gi().myEmblemList;
    sortByDepth(owned);
    m_list.clear();
    // Gathered forwards, so items of equal depth keep their owned order here, unlike in the other
    // two setters. The null check matters because later steps dereference each entry.
    for (const ShopItemPtr& item : owned)
        if (item) m_list.append(item);
    startLoading();
}

// Guarantees a non-empty list with a base character, whose sex decides which costume parts show.
// Being prepended, the default lies below other items of the same depth after the stable sort.
void Cha::addDefaultCharacterIfNone() {
    const bool hasCharacter = std::any_of(m_list.cbegin(), m_list.cend(),
                                          [](const ShopItemPtr& item) { return item->cateIdx == CATE_CHARACTER; });
    if (hasCharacter) return;
    auto character = ShopItemData::create(ShopItemData::AUTO_SET_DEFAULT_CHA);
    character->isEquip = true;
    m_list.prepend(character);
}

// The sort must come before the slots and the index are set up, because both refer to sorted
// positions. Three items give three empty slots and a first load at index 2, followed by 1 and 0.
void Cha::startLoading() {
    sortByDepth(m_list);
    ++m_loadGeneration;
    m_slots.assign(static_cast<size_t>(m_list.size()), Slot{});
    m_nextLoad = static_cast<int>(m_list.size()) - 1;
    if (m_nextLoad < 0) return; // nothing owned: the figure stays hidden
    loadNext();
}

void Cha::loadNext() {
    if (isDisposed() || m_nextLoad < 0) return;
    const int index = m_nextLoad;
    const ShopItemPtr& item = m_list[index];
    const quint64 generation = m_loadGeneration;
    auto loader = std::make_shared<ItemImageLoader>(item->equpFileName, item->serverEquipImg);
    m_loader = loader;
    // The listener is stored in the loader itself, so capturing a shared pointer would make a
    // cycle that keeps the loader alive for good.
    std::weak_ptr<ItemImageLoader> weakLoader = loader;
    loader->addEventListener(
        ItemImageLoader::EVENT_GET_IMG,
        [this, generation, index, weakLoader](rt::Event&) {
            const auto reporting = weakLoader.lock();
            if (!reporting) return;
            onImage(generation, index, reporting->img);
        },
        this);
    // An image already in storage is reported within this call, so the listener and m_loader must
    // be set before it. The local pointer keeps the loader alive while onImage resets m_loader.
    loader->loadImg();
}

void Cha::onImage(quint64 generation, int index, const QImage& image) {
    // Accepts a report only for the current run and the index being waited for.
    if (isDisposed() || generation != m_loadGeneration || index != m_nextLoad) return;
    Slot& slot = m_slots[static_cast<size_t>(index)];
    // Set even when there is no picture: loaded means that the loader has reported, not that an
    // image exists.
    slot.loaded = true;
    if (!image.isNull()) {
        slot.image = std::make_shared<rt::Bitmap>(image, true);
        // Parked directly in the inner container until checkEquipState assigns it a layer.
        m_inner->addChild(slot.image);
    }
    m_loader.reset();
    // Must be lowered before loadNext, which reads it to choose the item. After index 0 it is -1,
    // which means that nothing is pending.
    --m_nextLoad;
    if (index == 0)
        checkEquipState();
    else
        loadNext();
}

bool Cha::isLoaded(int index) const {
    return index >= 0 && static_cast<size_t>(index) < m_slots.size() && m_slots[static_cast<size_t>(index)].loaded;
}

// Works in two passes, because the sex of the worn character must be known before other items can
// be filtered by it. Both go up the depth-sorted list, so higher items are added later and lie on
// top. It may run again after isEquip flags change, without reloading the item images.
void Cha::checkEquipState() {
    if (isDisposed()) return;
    const int count = static_cast<int>(m_list.size());
    // The worn base characters; the last one gives the figure its sex.
    for (int i = 0; i < count; ++i) {
        const ShopItemPtr& item = m_list[i];
        if (!isLoaded(i) || !item->isEquip || item->cateIdx != CATE_CHARACTER) continue;
        if (const auto& image = m_slots[static_cast<size_t>(i)].image) m_frontLayer->addChild(image);
        m_chaCate = item->cateIdx;
        m_chaItem = item->idx;
        m_chaSex = item->sex;
    }
    for (int i = 0; i < count; ++i) {
        const ShopItemPtr& item = m_list[i];
        if (!isLoaded(i)) continue;
        const auto& image = m_slots[static_cast<size_t>(i)].image;
        if (!image) continue;
        image->setVisible(item->isEquip);
        if (!item->isEquip || item->cateIdx == CATE_CHARACTER) continue;
        // The join slot is tested before the sex, so a middle or back-background item is not
        // filtered by sex.
        if (item->join == JOIN_MIDDLE) {
            m_middleLayer->addChild(image);
        } else if (item->join == JOIN_BACK_BG) {
            if (m_isBackBg)
                m_backBgLayer->addChild(image);
            else
                image->setVisible(false);
        } else if (item->sex == SEX_ANY || item->sex == m_chaSex) {
            m_itemLayer->addChild(image);
        } else {
            image->setVisible(false);
        }
    }
    loadBackImage();
    placeAndShow();
}

void Cha::loadBackImage() {
    ShopItemPtr character;
    for (qsizetype i = m_list.size() - 1; i >= 0 && !character; --i)
        if (m_list[i]->isEquip && m_list[i]->cateIdx == CATE_CHARACTER) character = m_list[i];
    if (!character) return;
    // Looks for the topmost entry with the same category and id, worn or not. The search cannot
    // fail, as the character itself matches.
    ShopItemPtr source;
    for (qsizetype i = m_list.size() - 1; i >= 0 && !source; --i)
        if (m_list[i]->cateIdx == character->cateIdx && m_list[i]->idx == character->idx) source = m_list[i];

    // Only the latest request may fill the back layer (my room places again after each change).
    const quint64 generation = ++m_backGeneration;
    auto loader = std::make_shared<ItemImageLoader>(source->equipBackFileName, source->serverEquipBackImg);
    m_backLoader = loader;
    std::weak_ptr<ItemImageLoader> weakLoader = loader;
    loader->addEventListener(
        ItemImageLoader::EVENT_GET_IMG,
        [this, generation, weakLoader](rt::Event&) {
            const auto reporting = weakLoader.lock();
            if (!reporting || isDisposed() || generation != m_backGeneration) return;
            m_backLoader.reset();
            if (reporting->img.isNull()) return;
            // Clears the previous back image, so repeated placements do not pile up.
            m_backLayer->removeChildren();
            m_backLayer->addChild(std::make_shared<rt::Bitmap>(reporting->img, true));
        },
        this);
    loader->loadImg();
}

void Cha::placeAndShow() {
    m_inner->setPosition(m_x, m_y);
    // The whole figure, the inner container's offset with it, takes the asked size; each side on its
    // own, so the proportions may change.
    if (m_w != 0 || m_h != 0) {
        // A side of 0 is left unscaled: w 100 and h 0 sets the width alone.
        if (m_w > 0) setWidth(m_w);
        if (m_h > 0) setHeight(m_h);
    }
    setVisible(true);
}

// The list index is valid for m_slots because startLoading sizes them alike. The choice lasts
// until the next checkEquipState, which sets visibility from isEquip again.
void Cha::setVisibleEmblem(const ShopItemPtr& item, bool hide) {
    const qsizetype index = m_list.indexOf(item);
    if (index < 0) return;
    if (const auto& image = m_slots[static_cast<size_t>(index)].image) image->setVisible(!hide);
}

// Does not change the kept m_x and m_y, so the next placeAndShow moves the container back to them.
void Cha::setInnerPosition(double x, double y) {
    m_inner->setPosition(x, y);
}

// Positions match list() only once loading has finished. With three items and only the last one
// loaded, the result has one entry, belonging to index 2.
QList<std::shared_ptr<rt::Bitmap>> Cha::stateImgList() const {
    QList<std::shared_ptr<rt::Bitmap>> out;
    for (const Slot& slot : m_slots)
        if (slot.loaded) out.append(slot.image);
    return out;
}

std::shared_ptr<rt::Bitmap> Cha::imageOf(int index) const {
    return isLoaded(index) ? m_slots[static_cast<size_t>(index)].image : nullptr;
}

void Cha::dispose() {
    if (!markDisposed()) return;
    // Dropping the loaders does not end a download in flight, which keeps its loader alive; the
    // raised counters make its late report stale.
    ++m_loadGeneration;
    ++m_backGeneration;
    m_loader.reset();
    m_backLoader.reset();
    if (m_testCha) m_testCha->dispose();
    m_testCha.reset();
    m_inner->removeChildren();
    removeChildren();
    removeFromParent();
}

} // namespace zel
