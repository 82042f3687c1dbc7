/*
 * Tests the table that turns a component type and a form into a card template, and then the way a
 * template reports to its surroundings. The table is tested through doubles swapped in for its own
 * makers, so the class that comes back shows which maker ran. The reporting test leaves the table
 * out and hangs a double under a sprite that listens. Because swapped makers would outlive the
 * test that set them, they are taken back after each one.
 */
#include "app/consts/ComponentType.h"
#include "app/consts/StudyView.h"
#include "app/control/TemplateTable.h"
#include "app/view/study/CardTemplate.h"
#include "korvane7/event/CustomEvent.h"
#include "runtime/display/Sprite.h"

#include <QtTest>

using namespace zel;

namespace {

// A template double: reports on request, counts its disposals.
class Double : public CardTemplate {
public:
    explicit Double(QString form = QStringLiteral("phone")) : form(std::move(form)) {}
    bool init() override { return true; }
    // Neither press holds back a repeated or late report, so any report the last test finds
    // missing was stopped outside this double.
    void pressEnter() override { report(StudyView::EVENT_CHECK_ANSWER); }
    void pressEtc(int) override { report(StudyView::EVENT_DECK_ICON_UP); }
    // Counts before calling the base, so a repeated call shows up even where the base has nothing
    // left to do.
    void dispose() override {
        ++disposals;
        CardTemplate::dispose();
    }
    QString form;
    int disposals = 0;
};

class DesktopDouble : public Double {
public:
    DesktopDouble() : Double(QStringLiteral("desktop")) {}
};

} // namespace

class TestTemplateTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { TemplateTable::resetForTests(); }

    void thirteenTypesInThePhoneFormAndNoOther() {
        QCOMPARE(TemplateTable::types().size(), 13);
        QVERIFY(!TemplateTable::types().contains(ComponentType::SENTENCE_CHOICE));
        // A type whose template is built gives one in the form asked for; the others give none.
        for (const QString& type : TemplateTable::types()) {
            const auto made = TemplateTable::make(type, true);
            QVERIFY(!made || made->isMobile);
        }
        QVERIFY(!TemplateTable::make(QStringLiteral("NO_SUCH_TYPE"), true));
    }

    // The form picks its class; a type without a desktop class builds the phone one there.
    void theFormPicksTheClass() {
        // The first maker serves the phone form, the second the desktop form.
        TemplateTable::replaceForTests(ComponentType::OX,
                                       {TemplateTable::maker<Double>(), TemplateTable::maker<DesktopDouble>()});
        TemplateTable::replaceForTests(ComponentType::LINK, {TemplateTable::maker<Double>(), {}});
        auto phone = std::dynamic_pointer_cast<Double>(TemplateTable::make(ComponentType::OX, true));
        auto desktop = std::dynamic_pointer_cast<Double>(TemplateTable::make(ComponentType::OX, false));
        auto link = std::dynamic_pointer_cast<Double>(TemplateTable::make(ComponentType::LINK, false));
        QCOMPARE(phone->form, QStringLiteral("phone"));
        QVERIFY(phone->isMobile);
        QCOMPARE(desktop->form, QStringLiteral("desktop"));
        QVERIFY(!desktop->isMobile);
        QCOMPARE(link->form, QStringLiteral("phone"));
        QVERIFY(TemplateTable::has(ComponentType::LINK));
        TemplateTable::resetForTests();
        // A null result passes the cast check as well, so this holds whether the restored entry
        // builds nothing or a template of its own.
        QVERIFY(!std::dynamic_pointer_cast<Double>(TemplateTable::make(ComponentType::LINK, true)));
    }

    // A template reports by the bubbling study event, its answer once, and nothing after it was
    // disposed (twice).
    void reportsBubbleUntilDisposed() {
        auto card = std::make_shared<rt::Sprite>();
        auto tmpl = std::make_shared<Double>();
        card->addChild(tmpl);
        QStringList heard;
        card->addEventListener(StudyView::CUSTOM_EVENT, [&heard](rt::Event& e) {
            if (auto* custom = dynamic_cast<korvane7::CustomEvent*>(&e))
                if (const auto* data = custom->eventData()) heard << data->eventName;
        });
        tmpl->pressEtc(48);
        tmpl->pressEnter();
        tmpl->pressEnter(); // one answer per card, whatever is pressed after it
        tmpl->pressEtc(48);
        QCOMPARE(heard, QStringList({StudyView::EVENT_DECK_ICON_UP, StudyView::EVENT_CHECK_ANSWER,
                                     StudyView::EVENT_DECK_ICON_UP}));
        QVERIFY(tmpl->hasReportedAnswer());
        heard.clear();
        tmpl->dispose();
        tmpl->dispose();
        QVERIFY(tmpl->isDisposed());
        QVERIFY(!tmpl->parent());
        // Disposal took the template off its parent; putting it back restores the path to the
        // listener, so the silence below comes from the disposal and not from a missing parent.
        card->addChild(tmpl);
        tmpl->pressEtc(48);
        QVERIFY(heard.isEmpty());
        QCOMPARE(tmpl->disposals, 2);
    }
};

QTEST_GUILESS_MAIN(TestTemplateTable)
#include "tst_TemplateTable.moc"
