#pragma once

#include "app/model/vo/CommuListData.h"
#include "app/view/kit/SymbolView.h"
#include "runtime/core/TimerHandle.h"

#include <QList>
#include <any>
#include <memory>

namespace rt {
class MovieClip;
class TextField;
}

namespace zel {

class Cha;
class LevelStone;

// The page on which a member writes a new post, a comment on the post shown, or edits one of their
// own posts or comments. It checks the text (blank, bad words), encodes its line breaks and hands it
// up to the screen; it never talks to the service. Every 200 ms a blank text is cleared and the hint
// shows while the field is empty.
class WritePage : public SymbolView {
public:
    static inline const QString NAME = QStringLiteral("WritePage");
    static inline const QString PLZ_INPUT = QStringLiteral("글을 입력해 주세요");
    static constexpr int CHECK_MS = 200;
    // The desktop page's title while it edits a post or a comment.
    static inline const QString EDIT_TITLE = QStringLiteral("수정하기");

    WritePage();
    ~WritePage() override;

    // A new post or comment.
    void init();
    // An edit of the record.
    void updateReady(const CommuListData& record);
    // Arms the buttons not armed yet (a failed save re-arms send).
    void addEvents();
    void dispose() override;

    bool isUpdateMode() const { return m_isUpdateMode; }
    bool isCommentMode() const { return m_isCommentMode; }
    bool isSubmitArmed() const { return m_submitArmed; }
    const std::shared_ptr<rt::TextField>& textTf() const { return m_textTf; }
    const std::shared_ptr<rt::DisplayObject>& prompt() const { return m_prompt; }
    const std::shared_ptr<rt::MovieClip>& lvStone() const { return m_lvStone; }
    const QList<std::shared_ptr<LevelStone>>& stones() const { return m_stones; }

private:
    void check();
    void onSubmit();
    void onLeave();
    void page(const QString& name, std::any value = {});
    void showAvatar();
    void writerLine(bool edit);
    void popup(const QString& text);

    std::shared_ptr<rt::TextField> m_textTf, m_nickTf, m_lvTf, m_titleTf;
    std::shared_ptr<rt::DisplayObject> m_prompt, m_submitBtn, m_cancelBtn, m_prevBtn;
    std::shared_ptr<rt::MovieClip> m_lvStone;
    std::shared_ptr<Cha> m_cha;
    QList<std::shared_ptr<LevelStone>> m_stones;
    rt::TimerHandle m_iv;
    bool m_isUpdateMode = false;
    bool m_isCommentMode = false;
    bool m_submitArmed = false;
    bool m_leaveArmed = false;
};

} // namespace zel
