#pragma once

#include "app/view/kit/SymbolView.h"
#include "app/view/study/template/component/RowChoiceNumIcon.h"

#include <QList>
#include <QString>
#include <memory>

namespace rt {
class TextField;
}

namespace zel {

// Where a form of the choice row draws: its symbol (with the number badge's symbol), the sizes a
// candidate of two lines or more steps down through, and the smallest size an overflowing text
// shrinks to after them.
struct RowChoiceLayout {
    QString symbol;
    QString numIconSymbol;
    QList<int> fitSizes;
    int minSize;
};

// One candidate of a choice block: a Korean meaning or an English word fitted to the row, a look
// per mode, and a bubbling SELECT_EVENT when tapped while it takes taps.
class RowChoice : public SymbolView {
public:
    static inline const QString SELECT_EVENT = QStringLiteral("selectEvent");
    static inline const QString DEFAULT = QStringLiteral("default");
    static inline const QString SELECT = QStringLiteral("select");
    static inline const QString CORRECT = QStringLiteral("correct");
    static inline const QString WRONG = QStringLiteral("wrong");

    static const RowChoiceLayout& phoneLayout();
    static const RowChoiceLayout& desktopLayout();

    explicit RowChoice(const RowChoiceLayout& layout = phoneLayout());

    // Korean candidates use korTf, English ones engTf; the other field is hidden.
    void setLanguage(bool korean);
    // Fills and fits the row; `index` is its number minus one. The row takes taps afterwards.
    void setData(const QString& text, bool sentenceMode = false, uint index = 0);
    // The whole text at `size`, the field as high as its text (+5) and centred on the row.
    void setSize(double size);
    void eventSetting(bool on);
    void setMode(const QString& mode);
    const QString& mode() const { return m_mode; }
    void review() { setMode(DEFAULT); }

    // The text shown (line breaks as carriage returns) and its size after fitting.
    QString shownText() const;
    double textSize() const { return m_textSize; }
    bool isFilled() const { return m_filled; }
    bool takesTaps() const { return m_listening; }

    const std::shared_ptr<rt::TextField>& tf() const { return m_tf; }
    const std::shared_ptr<rt::MovieClip>& bg() const { return m_bg; }
    const std::shared_ptr<RowChoiceNumIcon>& numIcon() const { return m_numIcon; }

    void dispose() override;

private:
    void onTap();
    void centreField();

    const RowChoiceLayout& m_layout;
    std::shared_ptr<RowChoiceNumIcon> m_numIcon;
    std::shared_ptr<rt::TextField> m_korTf;
    std::shared_ptr<rt::TextField> m_engTf;
    std::shared_ptr<rt::TextField> m_tf;
    std::shared_ptr<rt::MovieClip> m_bg;
    QString m_mode = DEFAULT;
    double m_textSize = 0;
    bool m_isKor = true;
    bool m_filled = false;
    bool m_listening = false;
    bool m_sentenceMode = false;
};

} // namespace zel
