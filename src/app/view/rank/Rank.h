#pragma once

#include "app/model/RankProxy.h"
#include "app/view/kit/ScreenView.h"

namespace zel {

// The ranking screen's view component: its page reports by one bubbling event type
// (RankView::EVENT) and this base turns each event name into its ranking request, or into the way
// back (the main menu in both forms). The forms show the lists.
class Rank : public ScreenView {
public:
    static inline const QString VIEW_NAME = QStringLiteral("rank");
    using Rows = RankProxy::Rows;

    Rank();
    ~Rank() override;

    void goPrev();
    virtual void makeRankinfo(const Rows& rows) { Q_UNUSED(rows); }
    virtual void changeScroll(int delta) { Q_UNUSED(delta); }

protected:
    void heard(const Event& event) override;
};

} // namespace zel
