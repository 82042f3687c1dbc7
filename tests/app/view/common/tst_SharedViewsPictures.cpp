/*
 * Puts up one state of the shared views per data row, fails if a visible text field overflows its
 * box, and saves the stage as a PNG. Each row starts from a new fixture with the shell's mediator
 * registered. The popups are then opened by notification, while the menu and the guide are added
 * straight to the shell's section panel. After a fixed run of frames the whole stage is searched
 * for clipped text, and the picture is written after that.
 */
#include "app/ZelCtrl.h"
#include "app/ZelFacade.h"
#include "app/consts/BaseView.h"
#include "app/consts/PopupMsg.h"
#include "app/view/BaseMediator.h"
#include "app/view/common/CommonSubMenu.h"
#include "app/view/common/Guide.h"
#include "app/view/vComponent/Base.h"
#include "runtime/display/TextField.h"
#include "SharedViewFixture.h"

#include <QDir>

using namespace zel;

namespace {
// Walks from the object up through its parents and puts each name in front, which gives the dotted
// path shown in a failure. An unnamed object adds nothing, so the path can skip levels.
QString pathOf(const rt::DisplayObject& object) {
    QStringList names;
    for (const rt::DisplayObject* o = &object; o; o = o->parent())
        if (!o->name().isEmpty()) names.prepend(o->name());
    return names.join(QLatin1Char('.'));
}

// The text fields shown under `root` whose text is wider or taller than their box.
void collectClipped(const rt::DisplayObjectContainer& container, QStringList& clipped) {
    for (int i = 0; i < container.numChildren(); ++i) {
        const auto child = container.getChildAt(i);
        // A hidden container is skipped with all it holds, so text inside it is not measured even
        // where its own visible flag is set.
        if (!child->visible()) continue;
        if (const auto field = std::dynamic_pointer_cast<rt::TextField>(child)) {
            // Two pixels of the layout's own rounding are no clipping.
            if (!field->text().isEmpty() &&
                (field->textWidth() > field->width() + 2 || field->textHeight() > field->height() + 2))
                clipped << pathOf(*field) + QStringLiteral(": ") + field->text();
        } else if (const auto inner = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child)) {
            collectClipped(*inner, clipped);
        }
    }
}
} // namespace

// Pictures of the shared views over the shell, one PNG per state in <build>/gallery/, with no text
// clipped by its box in any of them.
class TestSharedViewsPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        f = std::make_unique<zeltest::SharedViewFixture>(QStringList{});
        PopupMsg::gi().setRow(PopupMsg::GET_COIN_B, "오늘 학습 n개 달성!^보너스 코인 m개를 받았어요.");
        m_root = std::make_shared<rt::Sprite>();
        f->host->addChild(m_root);
        m_mediator = std::make_shared<BaseMediator>(m_root);
        // Registered before INTRO_OFF goes out, because a notification reaches only the mediators
        // registered when it is sent.
        ZelFacade::gi().registerMediator(m_mediator);
        send(BaseView::INTRO_OFF);
    }
    void cleanup() {
        mvc::Facade::reset();
        m_mediator.reset();
        m_root.reset();
        f.reset();
    }

    // The row's name is both the key that states() branches on and the PNG's file name. A name
    // that fits no other branch is drawn as the guide, so a new state needs its own branch there.
    void states_data() {
        QTest::addColumn<QString>("state");
        for (const char* state : {"level-up-popup", "level-up-popup-five-stones", "study-type-popup",
                                  "study-type-popup-short-term-unavailable", "coin-popup", "coin-popup-b",
                                  "action-sheet-three-rows", "guide-first-page", "guide-middle-page",
                                  "guide-last-page"})
            QTest::newRow(state) << QString(state);
    }
    void states() {
        QFETCH(QString, state);
        ZelCtrl& ctrl = ZelCtrl::gi();
        if (state.startsWith("level-up")) {
            const bool five = state.endsWith("five-stones");
            ctrl.levelStoneCnt = five ? 5 : 2;
            ctrl.levelNo = five ? 99 : 7;
            ctrl.levelStoneStep = five ? 20 : 2;
            send(BaseView::MAKE_LEVEL_UP);
        } else if (state.startsWith("study-type")) {
            ctrl.setImpossibleDstudy(state.endsWith("unavailable"));
            send(BaseView::MAKE_CHOICE_STUDY_TYPE_POPUP);
        } else if (state == "coin-popup") {
            send(BaseView::MAKE_COIN_GET_POPUP, QStringLiteral("1500"));
        } else if (state == "coin-popup-b") {
            // The coins come first and the achievement second: with the text set in init, the
            // popup shows 300 in its first line and 1500 in its second.
            send(BaseView::MAKE_COIN_GET_POPUP_B, QStringLiteral("1500_300"));
        } else if (state == "action-sheet-three-rows") {
            auto menu = std::make_shared<CommonSubMenu>();
            menu->make({"글 수정", "글 삭제", "이 게시글 신고하기"});
            m_mediator->base()->sectionPanel()->addChild(menu);
        } else {
            auto guide = std::make_shared<Guide>();
            guide->setFirstGuide();
            m_mediator->base()->sectionPanel()->addChild(guide);
            // The number of presses on rightBtn from the first page: 7 for the middle, 15 for the
            // last, none for the first.
            const int page = state.endsWith("middle-page") ? 7 : state.endsWith("last-page") ? 15 : 0;
            for (int i = 0; i < page; ++i) {
                // Looked up again on each pass, so the press follows the button if a page change
                // moves it.
                const QPointF at = zeltest::SharedViewFixture::centreOf(guide->getChildByName("rightBtn"));
                f->host->press(at);
                f->host->release(at);
            }
        }
        f->clock->stepFrames(120);
        QStringList clipped;
        collectClipped(f->host->stage(), clipped);
        // A failure leaves the function here, so a state with clipped text gets no new PNG and one
        // from an earlier run stays in place.
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
        QDir().mkpath(QStringLiteral("gallery"));
        QVERIFY(f->host->savePng(QStringLiteral("gallery/") + state + QStringLiteral(".png")));
    }

private:
    void send(const QString& name, std::any body = {}) { ZelFacade::gi().sendNotification(name, std::move(body)); }

    std::unique_ptr<zeltest::SharedViewFixture> f;
    std::shared_ptr<rt::Sprite> m_root;
    std::shared_ptr<BaseMediator> m_mediator;
};

QTEST_MAIN(TestSharedViewsPictures)
#include "tst_SharedViewsPictures.moc"
