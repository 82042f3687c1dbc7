#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace zel {

class CardTemplate;

// The one table from a ComponentType code to the exercise template that asks it; the card host
// builds its template from here. A template is added as one row in TemplateTable.cpp:
//     rows.insert(ComponentType::OX, {make<Ox>(), make<OxDesktop>()});
class TemplateTable {
public:
    using Maker = std::function<std::shared_ptr<CardTemplate>()>;
    struct Row {
        Maker phone;
        Maker desktop; // empty: the desktop form builds the phone form's class
        // The phone form's class lays itself out for the desktop form too. Until a type has a
        // desktop class or this, its template keeps its phone layout on the desktop (isMobile
        // true there), which the card host scales into the desktop card.
        bool desktopLayout = false;
    };

    // The thirteen types a card host asks by, in the table's order.
    static const QStringList& types();
    // A new template for `componentType` in the form given, its isMobile set to the layout it draws;
    // null for a type the table lacks or whose template is not built yet (the card host logs it
    // and the study moves on).
    static std::shared_ptr<CardTemplate> make(const QString& componentType, bool isMobile);
    static bool has(const QString& componentType);

    template <class T>
    static Maker maker() {
        return [] { return std::make_shared<T>(); };
    }

    // Puts another template on a type (tests: a template double); resetForTests() restores the
    // compiled-in rows (the run scope of the tests calls it).
    static void replaceForTests(const QString& componentType, Row row);
    static void resetForTests();

private:
    static QHash<QString, Row>& rows();
};

} // namespace zel
