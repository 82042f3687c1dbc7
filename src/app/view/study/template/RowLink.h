#pragma once

#include "app/view/kit/SymbolView.h"
#include "app/view/study/template/LinkData.h"
#include "app/view/study/template/LinkLayout.h"

#include <QString>
#include <memory>

namespace rt {
class TextField;
}

namespace zel {

// A drawn row: `bg` (1 word, 2 meaning, 3 word selected, 4 meaning selected, 5 matched), the text
// in `engTf` (word) or `korTf` (meaning), and three diagnostic fields that stay hidden.
class RowLink : public SymbolView {
public:
    static inline const QString DEFAULT = QStringLiteral("default");
    static inline const QString SELECT = QStringLiteral("select");
    static inline const QString ANSWER = QStringLiteral("answer");

    explicit RowLink(const LinkLayout& layout);
    void setData(const LinkData& data);
    void setMode(const QString& mode);
    // Matched: the pair's look, no more taps.
    void correct();
    // Judged wrong: no more taps, the look stays.
    void incorrect();
    void dispose() override;

    LinkData& data() { return m_data; }
    const LinkData& data() const { return m_data; }
    const QString& mode() const { return m_mode; }
    bool isMatched() const;
    QString shownText() const;
    int bgFrame() const;
    std::shared_ptr<rt::TextField> tf() const { return m_tf; }

private:
    const LinkLayout& m_layout;
    LinkData m_data;
    QString m_mode = DEFAULT;
    std::shared_ptr<rt::MovieClip> m_bg;
    std::shared_ptr<rt::TextField> m_engTf;
    std::shared_ptr<rt::TextField> m_korTf;
    std::shared_ptr<rt::TextField> m_tf;
};

} // namespace zel
