#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
}
namespace korvane7 {
class Section;
}

namespace zel {

// One page at a time in a layer of a screen, with the back stack of the pages' names (newest
// first). A new page takes the place of the one shown, which is disposed first: above the layer's
// other children, but under a popup that lies open in the layer.
//
//     m_pages.show(std::make_shared<LibBookList>(), popup().get());
//     m_pages.push(LibBookList::NAME);
//     ...
//     const QString name = m_pages.back();   // one step back; "" when no name is left
class PageHost {
public:
    // `layer` holds the pages; it lives as long as the host (the screen or one of its layers).
    explicit PageHost(rt::DisplayObjectContainer& layer) : m_layer(&layer) {}
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;

    // `cover` is the open popup to stay above the page; ignored when it does not lie in the layer.
    void show(std::shared_ptr<korvane7::Section> page, const rt::DisplayObject* cover = nullptr);
    // Disposes the page shown and forgets every name.
    void clear();

    const std::shared_ptr<korvane7::Section>& current() const { return m_current; }
    // The section name of the page shown ("" for none, or a page without one).
    QString currentName() const;

    // The back stack: one name only, a name in front, one step back. A step back takes the front name
    // off, and the next one as well when the front names the page shown; it gives "" when none is left.
    void resetTo(const QString& name) { m_names = QStringList{name}; }
    void push(const QString& name) { m_names.prepend(name); }
    // Forgets every name; the page shown stays.
    void clearNames() { m_names.clear(); }
    QString back();
    const QStringList& names() const { return m_names; }

private:
    rt::DisplayObjectContainer* m_layer;
    std::shared_ptr<korvane7::Section> m_current;
    QStringList m_names;
};

} // namespace zel
