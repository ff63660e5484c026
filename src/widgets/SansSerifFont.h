#pragma once
// Where a screen's design names a typeface and size, the platform's own sans-serif
// family stands in at that size.
#include <QFont>
#include <QFontDatabase>

inline QFont SansSerifFont(qreal pointSize, bool bold = false)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
