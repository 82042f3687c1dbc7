/*
 * Turns a component type code into a new exercise template. The rows are built once from the
 * compiled-in list and kept in one shared table, which make() and has() look up and the test
 * functions alter in place. make() first picks the phone or desktop factory, then tells the new
 * template which layout to draw.
 */
#include "app/control/TemplateTable.h"

#include "app/consts/ComponentType.h"
#include "app/view/study/CardTemplate.h"
#include "app/view/study/template/ChoiceWordEK.h"
#include "app/view/study/template/ChoiceWordKE.h"
#include "app/view/study/template/Link.h"
#include "app/view/study/template/Scramble.h"
#include "app/view/study/template/MatchWord.h"
#include "app/view/study/template/Ox.h"
#include "app/view/study/template/OxDesktop.h"
#include "app/view/study/template/Preview.h"
#include "app/view/study/template/SentenceScramble.h"
#include "app/view/study/template/Review.h"
#include "app/view/study/template/ReviewDesktop.h"
#include "app/view/study/template/SentenceWrite.h"
#include "app/view/study/template/ChoiceWord.h"
#include "app/view/study/template/ListenChoiceWord.h"
#include "app/view/study/template/TestChoice.h"
#include "app/view/study/template/TestChoiceEK.h"
#include "app/view/study/template/TestChoiceKE.h"

namespace zel {

namespace {

// One row per template, filled as each template is built (phone form, then the desktop form where
// it has its own class).
QHash<QString, TemplateTable::Row> compiledRows() {
    // The fields are positional: phone maker, desktop maker, desktopLayout. An empty {} is a
    // std::function that tests false, which is how make() sees that there is no desktop class. A
    // row with its own desktop class leaves the flag at false, since make() does not need it then.
    QHash<QString, TemplateTable::Row> rows;
    rows.insert(ComponentType::LINK, {TemplateTable::maker<Link>(), {}, true});
    rows.insert(ComponentType::SCRAMBLE, {TemplateTable::maker<Scramble>(), {}, true});
    rows.insert(ComponentType::SENTENCE_SCRAMBLE, {TemplateTable::maker<SentenceScramble>(), {}, true});
    rows.insert(ComponentType::REVIEW, {TemplateTable::maker<Review>(), TemplateTable::maker<ReviewDesktop>()});
    rows.insert(ComponentType::SENTENCE_WRITE, {TemplateTable::maker<SentenceWrite>(), {}, true});
    rows.insert(ComponentType::CHOICE_EK, {TemplateTable::maker<ChoiceWordEK>(), {}, true});
    rows.insert(ComponentType::CHOICE_KE, {TemplateTable::maker<ChoiceWordKE>(), {}, true});
    rows.insert(ComponentType::LISTEN_CHOICE_WORD, {TemplateTable::maker<ListenChoiceWord>(), {}, true});
    rows.insert(ComponentType::TEST_CHOICE_EK, {TemplateTable::maker<TestChoiceEK>(), {}, true});
    rows.insert(ComponentType::TEST_CHOICE_KE, {TemplateTable::maker<TestChoiceKE>(), {}, true});
    rows.insert(ComponentType::PREVIEW, {TemplateTable::maker<Preview>(), {}, true});
    rows.insert(ComponentType::OX, {TemplateTable::maker<Ox>(), TemplateTable::maker<OxDesktop>()});
    rows.insert(ComponentType::MATCH_WORD, {TemplateTable::maker<MatchWord>(), {}, true});
    return rows;
}

} // namespace

// This list is written out apart from the rows, so a new type has to be added both here and in
// compiledRows().
const QStringList& TemplateTable::types() {
    static const QStringList all = {ComponentType::REVIEW,          ComponentType::PREVIEW,
                                    ComponentType::OX,              ComponentType::MATCH_WORD,
                                    ComponentType::CHOICE_EK,       ComponentType::CHOICE_KE,
                                    ComponentType::LISTEN_CHOICE_WORD, ComponentType::SCRAMBLE,
                                    ComponentType::TEST_CHOICE_EK,  ComponentType::TEST_CHOICE_KE,
                                    ComponentType::LINK,            ComponentType::SENTENCE_WRITE,
                                    ComponentType::SENTENCE_SCRAMBLE};
    return all;
}

// Built at the first call and handed out by mutable reference, so a replaced row is seen by the
// next lookup. An insert may rehash the table, so no row iterator should be kept across one.
QHash<QString, TemplateTable::Row>& TemplateTable::rows() {
    static QHash<QString, Row> table = compiledRows();
    return table;
}

// Looks at the phone maker alone: a row without one counts as absent, even if it has a desktop
// maker.
bool TemplateTable::has(const QString& componentType) {
    const auto row = rows().constFind(componentType);
    return row != rows().cend() && row->phone;
}

std::shared_ptr<CardTemplate> TemplateTable::make(const QString& componentType, bool isMobile) {
    const auto row = rows().constFind(componentType);
    if (row == rows().cend()) return nullptr;
    // Needs both the desktop form and a desktop maker; otherwise the phone maker is used, on the
    // desktop as well.
    const bool desktopClass = !isMobile && row->desktop;
    const Maker& maker = desktopClass ? row->desktop : row->phone;
    if (!maker) return nullptr;
    auto made = maker();
    // On the desktop, OX has its own class and LINK has desktopLayout, so both get isMobile false.
    // A row with neither gets !(false || false), so true, and keeps its phone layout. In the phone
    // form the result is true for any row.
    if (made) made->isMobile = isMobile || !(desktopClass || row->desktopLayout);
    return made;
}

// Replaces the whole row, the desktop maker and the layout flag included; nothing of the old row
// is merged in.
void TemplateTable::replaceForTests(const QString& componentType, Row row) {
    rows().insert(componentType, std::move(row));
}

void TemplateTable::resetForTests() {
    rows() = compiledRows();
}

} // namespace zel
