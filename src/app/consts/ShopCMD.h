#pragma once

#include <QString>

namespace zel {

// Notifications of the shop. BASE is kept for symmetry; every name is the bare constant name.
// Senders and listeners agree only through these texts, so each is an interface.
class ShopCMD {
public:
    ShopCMD() = delete;

    static inline const QString BASE = QStringLiteral("ShopCMD");

    static inline const QString INIT_ITEM = QStringLiteral("INIT_ITEM");
    static inline const QString GET_ITEM = QStringLiteral("GET_ITEM");
    static inline const QString FIN_CHECK_TABLE = QStringLiteral("FIN_CHECK_TABLE");
    static inline const QString FIN_SELECT_ITEM = QStringLiteral("FIN_SELECT_ITEM");
    static inline const QString BIN_SELECT_ITEM = QStringLiteral("BIN_SELECT_ITEM");
    static inline const QString FIN_SERVER_ITEM = QStringLiteral("FIN_SERVER_ITEM");
    static inline const QString FIN_SYNC_ITEM = QStringLiteral("FIN_SYNC_ITEM");
    static inline const QString SHOW_ITEM_LIST = QStringLiteral("SHOW_ITEM_LIST");
    static inline const QString BUY_ITEM = QStringLiteral("BUY_ITEM");
    static inline const QString BUY_FAIL = QStringLiteral("BUY_FAIL");
    static inline const QString BUY_OK = QStringLiteral("BUY_OK");
    static inline const QString EQUIP_ON = QStringLiteral("EQUIP_ON");
    static inline const QString EQUIP_OFF = QStringLiteral("EQUIP_OFF");
    static inline const QString GET_COIN_INFO = QStringLiteral("GET_COIN_INFO");
    static inline const QString SHOW_COIN_INFO = QStringLiteral("SHOW_COIN_INFO");
    static inline const QString MSG = QStringLiteral("MSG");
};

} // namespace zel
