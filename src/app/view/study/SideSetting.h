#pragma once

#include "app/view/kit/SymbolView.h"

#include <QList>
#include <memory>

namespace rt {
class MouseEvent;
class SimpleButton;
class TextField;
} // namespace rt

namespace zel {

class SettingChoices;

// The desktop card's settings panel: the study settings (SettingChoices), each change saved at
// once; the most recent lesson; and a long-term study button that only says where long-term study
// starts (active outside long-term study when it is ready, half faded in easy mode, where it does
// nothing). The close button closes it.
class SideSetting : public SymbolView {
public:
    static inline const QString LONG_STUDY_TEXT = QStringLiteral("장기학습은 메인화면으로 이동후\n학습하기를 눌러서 시작해 주세요");

    SideSetting();
    ~SideSetting() override;
    void dispose() override;

    bool isLongStudyActive() const { return m_longActive; }

private:
    void onButton(rt::MouseEvent& event);
    void fadeLongStudy(bool easy);

    std::unique_ptr<SettingChoices> m_choices;
    std::shared_ptr<rt::DisplayObject> m_closeBtn;
    std::shared_ptr<rt::SimpleButton> m_goLstudyBtn;
    QList<std::shared_ptr<rt::DisplayObject>> m_listened;
    bool m_longActive = false;
};

} // namespace zel
