#pragma once
// A user without SALESMAN_ASSIGN sells under his own staff party (tbl_User.StaffPartyID) from
// this release on. A desk of an earlier release lets him put any salesman on a document, so the
// database refuses, naming the release it needs, a header or line salesman its writer (the
// document's CreatedBy, ModifiedBy when changed) may not put there: on a new document another
// than his own, on a stored one another than the one it holds (his own where it holds none), on
// a line another than the header's or his own.
#include <QString>

namespace mdlOwnSalesmanRows {

// The refusal the older desk is shown.
QString Refusal();

// The refusing triggers, where missing.
void EnsureTriggers();

} // namespace mdlOwnSalesmanRows
