/*
 * Finds a tab title by comparing the code with three sub-category codes; "5" gives "중등2".
 */
#include "app/consts/LibraryView.h"

namespace zel {

QString LibraryView::getBookTabTitle(const QString& code) {
    if (code == CATE_2_1)
        return QStringLiteral("중등1");
    if (code == CATE_2_2)
        return QStringLiteral("중등2");
    if (code == CATE_2_3)
        return QStringLiteral("중등3");
    return QString();
}

} // namespace zel
