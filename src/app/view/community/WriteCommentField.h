#pragma once

#include "app/view/kit/SymbolView.h"
#include "runtime/core/TimerHandle.h"

namespace rt {
class TextField;
}

namespace zel {

// The comment field under the post view. On the phone the whole field is one tap target that asks
// the screen for the comment page (a guest is asked to sign up instead); on the desktop the comment is
// typed in the field itself and its register button sends it (checked for blankness and bad words). Every 200 ms a text that is blank once commas, dashes, spaces and line breaks are
// dropped is cleared, and the placeholder shows while the text is empty.
class WriteCommentField : public SymbolView {
public:
    static constexpr int CHECK_MS = 200;

    WriteCommentField();
    ~WriteCommentField() override;

    void setBoardIdx(const QString& boardIdx) { m_boardIdx = boardIdx; }
    const QString& boardIdx() const { return m_boardIdx; }
    void setPosY(double y);
    void dispose() override;

    const std::shared_ptr<rt::TextField>& commentTf() const { return m_commentTf; }
    const std::shared_ptr<rt::DisplayObject>& prompt() const { return m_prompt; }

private:
    void onTap();
    void onRegister();
    void check();

    std::shared_ptr<rt::DisplayObject> m_registerBtn;
    std::shared_ptr<rt::DisplayObject> m_prompt;
    std::shared_ptr<rt::TextField> m_commentTf;
    QString m_boardIdx;
    double m_keepPositionY = 0;
    rt::TimerHandle m_iv;
    bool m_listening = false;
};

} // namespace zel
