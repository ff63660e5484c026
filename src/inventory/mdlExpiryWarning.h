#pragma once
// The warning a sale gives of stock close to its expiry: the days come from the setting
// "Expiry Warning Days"; the rows are the branch's unexpired ones, which a sale draws first
// expiry first, so the earliest of them goes first.
#include "core/db/Recordset.h"
#include <QDate>
#include <QString>
#include <QVariantList>

namespace mdlExpiryWarning {

// "Expiry Warning Days" of the branch (0: the login branch), else the tenant's; 30 when it is
// no whole number of 0 or more.
int WarningDays(int branchID);

// Columns of a product's read that give the warning of the stock row a sale draws first:
// FirstBatchCode, FirstExpiryDate and FirstQuantityAvailable of the first unexpired row holding
// stock of `stockRows` ("FROM tbl_Stock s WHERE ..." of the product's rows, its values
// `stockParams`), and ExpiryDays, the branch's "Expiry Warning Days" (0: the login branch), else
// the tenant's. Their values are appended to `params`.
QString FirstRowColumns(const QString& stockRows, const QVariantList& stockParams, int branchID, const QDate& today,
                        QVariantList* params);
// The notice of those columns' row when it expires within the days; empty otherwise.
QString FirstRowNotice(const db::Recordset& row, const QDate& today);

// The notice of the login branch's stock row a sale of the product draws first, as a read of
// FirstRowColumns gives it; empty when it is not within the days, or the read failed.
QString FirstRowWarning(int productID, const QDate& today = QDate::currentDate());

} // namespace mdlExpiryWarning
