/*
 * Paints the toolbar's pictures at run time instead of loading image files. Each key in the table
 * becomes a 32 by 32 rounded tile carrying its initials, and the table's order alone decides both
 * the position and the tile's colour.
 */
#include "ToolbarImages.h"
#include <QPainter>
#include <QPixmap>

namespace {

// What each picture shows, in list order.
const char* const kImageKeys[] = {
    "Home", "Party", "Receipt", "Payment", "ReceiptList", "PaymentList", "Ledger Statement", "Trial Balance",
    "Settings", "Airline", "Airport", "City", "Route", "Flight Schedule", "Account Group", "Account Head",
    "Payment Method", "Currency", "User", "Role", "Permission", "Branch", "Notification", "Number Series",
    "Audit Log", "Alert", "Print Template", "Custom Fields", "Logout",
};

// Initials of the words ("Ledger Statement" gives "LS"; "ReceiptList" gives "RL").
QString Initials(const QString& key)
{
    QString letters;
    // Stops at the second capital; a key with one capital, such as "Home", gives "H".
    for (int i = 0; i < key.size() && letters.size() < 2; ++i)
        if (key[i].isUpper())
            letters += key[i];
    return letters;
}

QIcon Picture(const QString& key, int position)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The hue steps by 47 degrees and wraps: position 1 gives 47, position 8 gives 376 % 360 = 16.
    p.setBrush(QColor::fromHsv((position * 47) % 360, 150, 170));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    QFont font = p.font();
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(pixmap.rect(), Qt::AlignCenter, Initials(key));
    return QIcon(pixmap);
}

} // namespace

QList<QIcon> ToolbarImages()
{
    QList<QIcon> images;
    // Raised before each use, so the first key gets position 1. A key inserted midway shifts those
    // after it.
    int position = 0;
    for (const char* key : kImageKeys)
        images.append(Picture(QString::fromLatin1(key), ++position));
    return images;
}
