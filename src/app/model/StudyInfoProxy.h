#pragma once

#include "app/model/vo/InfoData.h"
#include "korvane7/data/JsonReader.h"
#include "mvc/Proxy.h"

#include <QList>
#include <optional>

namespace zel {

class InfoRequestData;

// The statistics screen's two service pages: the member's figures of today and of the last days
// (InfoView::MAKE_INFO with an InfoData) and one ranking list (InfoView::MAKE_RANKING with the
// reply's rows as they came). No loading overlay; a reply after the screen was left is dropped,
// and a reply that cannot be read changes nothing on screen.
class StudyInfoProxy : public mvc::Proxy {
public:
    static inline const QString NAME = QStringLiteral("StudyInfoProxy");
    using Rows = QList<korvane7::JsonReader>;

    StudyInfoProxy();

    void requestLearnInfo();
    void requestRanking(const InfoRequestData& request);

    // The record of a statistics reply; nothing when the reply lacks its tables. In a guest session
    // the figures are the guest's own (GuestCtrl) and the reply gives only the dates.
    static std::optional<InfoData> learnInfoOf(const korvane7::JsonReader& reply, bool isGuest);

private:
    void responseLearnInfo(const korvane7::JsonReader& reply);
    void responseRanking(const korvane7::JsonReader& reply);
};

} // namespace zel
