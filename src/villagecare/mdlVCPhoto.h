#pragma once
// Member photos: at most one per member, in the tenant's photo folder under the data
// folder (Photos/Members/<tenant>), scaled down to fit 400 x 500 pixels.
#include <QString>

namespace mdlVCPhoto {

inline constexpr int kMaxPhotoWidth = 400;
inline constexpr int kMaxPhotoHeight = 500;

// The current tenant's photo folder, created when missing.
QString GetMemberPhotoFolder();
// A tenant's photo folder (not created).
QString TenantPhotoFolder(int tenantID);

// Stores a copy of the image as the member's photo (member_<id>.<extension>), replacing
// any earlier one, and records its path; needs VCMEMBER_EDIT ("Access Denied."). The stored
// path, or "" with `message` set (empty for a member id of 0 or an empty path).
QString StoreMemberPhoto(int memberID, const QString& sourcePath, QString* message);
// The member's recorded photo when the file exists inside the tenant's folder; "" otherwise.
QString GetMemberPhotoPath(int memberID);
// Deletes the member's photo file (only a file inside the tenant's folder) and clears the
// recorded path. False without VCMEMBER_EDIT, when the member is not the tenant's or when
// nothing could be done.
bool RemoveMemberPhoto(int memberID);
// Copies a tenant's photos into `destination` (tenant export); nothing is made when the
// tenant has none. False with `error` set, and nothing left behind, when a copy failed.
bool CopyTenantPhotos(int tenantID, const QString& destination, QString* error);
// Deletes a tenant's whole photo folder (tenant deletion). True when nothing is left.
bool RemoveTenantPhotoFolder(int tenantID);

} // namespace mdlVCPhoto
