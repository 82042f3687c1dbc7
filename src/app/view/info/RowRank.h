#pragma once

#include "app/view/kit/SymbolView.h"
#include "korvane7/data/JsonReader.h"

#include <functional>
#include <memory>

namespace rt {
class MovieClip;
class TextField;
}

namespace zel {

class Cha;

// One row of a ranking list: rank, member id (cut at 230 px), level stones and number, points and
// the member's character, whose tap asks the shell for that member's information.
class RowRank : public SymbolView {
public:
    static constexpr double ID_LIMIT = 230;
    static constexpr int ID_KEEP = 7;

    // `isTap` tells a tap on the character from the end of a drag of the list (null: every release
    // is a tap).
    explicit RowRank(std::function<bool()> isTap = {});
    ~RowRank() override;

    // Marks the member's own row (before setData).
    void setMyRow();
    void setData(const korvane7::JsonReader& row);
    void dispose() override;

    const QString& memIdx() const { return m_memIdx; }
    bool isMyRow() const { return m_isMyRow; }
    const std::shared_ptr<Cha>& cha() const { return m_cha; }

private:
    void onCha();

    std::function<bool()> m_isTap;
    std::shared_ptr<rt::MovieClip> m_bg;
    std::shared_ptr<rt::TextField> m_noTf;
    std::shared_ptr<rt::TextField> m_nickNameTf;
    std::shared_ptr<rt::MovieClip> m_lvStone;
    std::shared_ptr<rt::TextField> m_lvTf;
    std::shared_ptr<rt::TextField> m_pointTf;
    std::shared_ptr<rt::TextField> m_lvCaption;
    std::shared_ptr<Cha> m_cha;
    QString m_memIdx;
    bool m_isMyRow = false;
};

} // namespace zel
