#pragma once
// One number series per kind and branch, whichever desk draws. A new business's series carry no
// branch and serve its first branch (services/mdlNumberSeries); a desk of an earlier release
// draws there only from a series of that branch, and makes one at its first draw under the
// prefix naming the branch (RCT-B1). The database gives such a series the kind's series without
// a branch, its prefix and counter, as it is written, and that one steps down, so a business with
// one office numbers RCT-... whoever draws; a start does the same for those stored before. A
// series an older desk without a branch makes (its portal's draw, BranchID 0) would count apart
// from every branch: it is refused naming the release the database asks for (a voucher's, the
// business's across its branches, is kept at branch 0 by design).
#include <QString>

namespace mdlBranchSeriesRows {

// The refusal the older desk is shown.
QString Refusal();

// The triggers, where missing (the refusal also where it names another release).
void EnsureTriggers();

// The stored first branches' series taken over so; false when a statement failed.
bool TakeOverStoredSeries();

} // namespace mdlBranchSeriesRows
