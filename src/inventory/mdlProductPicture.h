#pragma once
// Product pictures: a copy of the chosen file kept under the user's data folder by
// tenant (ProductImages/<tenant>/), stored in tbl_Product.ImagePath relative to that
// folder. A stored path is only opened when it leads inside the tenant's folder.
#include <QString>

namespace mdlProductPicture {

// The signed-in tenant's picture folder (not created here).
QString TenantFolder();

// Copies `sourcePath` into the tenant's folder under a fresh name; the stored form of
// the copy ("<tenant>/<name>"), or "" with `error` set.
QString CopyIntoStore(const QString& sourcePath, QString* error);
// Removes a copy that was never stored (a failed save).
void DiscardCopy(const QString& storedPath);

// The file a stored path names, or "" when it is empty, missing or leads outside the
// tenant's folder.
QString ResolveStoredPath(const QString& storedPath);

} // namespace mdlProductPicture
