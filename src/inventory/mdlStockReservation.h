#pragma once
// Stock promised to open quotations and sales orders. Reservations sit beside the stock
// rows: they change no quantity there.
#include "core/db/Currency.h"
#include <QString>
#include <QStringList>

namespace mdlStockReservation {

// One ACTIVE reservation of the signed-in tenant and user in the branch (0: the login
// branch) under the upper-cased document type. Its id; 0 for a quantity not above 0, a
// product or branch not the tenant's (the refusal shown) or when it could not be written.
int ReserveStock(int productID, int branchID, Currency quantity, const QString& refDocType, int refDocID);

// Every ACTIVE reservation of the document under that type becomes RELEASED. False when
// the statement failed; inside a transaction it goes with the next statement, whose failure
// it then is.
bool ReleaseStockReservations(const QString& refDocType, int refDocID);
// The same under each of the types, in one statement.
bool ReleaseStockReservations(const QStringList& refDocTypes, int refDocID);

// The ACTIVE reservations of the product in the branch (0: the login branch); 0 on error.
Currency GetReservedQuantity(int productID, int branchID);

} // namespace mdlStockReservation
