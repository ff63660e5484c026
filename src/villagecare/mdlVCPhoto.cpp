/*
 * Keeps one photo file per member in a folder of its tenant, with its path recorded in the
 * member's row. Storing and removing check the edit right and the member's tenant first, then
 * change the file, and record the change in the database last. Reading gives a path back only if
 * the file still exists inside the current tenant's folder. Two further functions copy or delete a
 * whole tenant's folder and take the tenant id from the caller instead of the session.
 */
#include "mdlVCPhoto.h"
#include "core/base/AppPaths.h"
#include "core/base/Session.h"
#include "mdlVCUtils.h"
#include "mdlVCWrite.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace mdlVCPhoto {

namespace {

const QString kTable = QStringLiteral("tbl_VC_Member");
// A member's photo is changed under the member's edit right.
const QString kPhotoKey = QStringLiteral("VCMEMBER_EDIT");
// Serves both as the list of accepted types and as the list of old files to clear, so a type added
// here is covered in both places.
const QStringList kExtensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif"),
                              QStringLiteral("bmp")};
// Ties a member to the tenant through its family. It goes behind MemberID = ?, so the tenant id is
// bound after the member id.
const QString kOfTenant = QStringLiteral(" AND FamilyID IN (SELECT f.FamilyID FROM tbl_VC_Family f WHERE f.TenantID = ?)");

// The stored path of one of the tenant's members; nullopt when the member is not the tenant's.
std::optional<QString> StoredPath(int memberID)
{
    auto rs = gConn.Query(QStringLiteral("SELECT PhotoPath FROM tbl_VC_Member WHERE MemberID = ?") + kOfTenant,
                          {memberID, gTenantID});
    if (!rs || rs->Eof())
        return std::nullopt;
    return rs->Text(QStringLiteral("PhotoPath"));
}

// True when `path` names an existing file inside the current tenant's photo folder.
bool InsideFolder(const QString& path)
{
    // The canonical path resolves links and ".." parts, and is empty when the file does not exist.
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString folder = QFileInfo(TenantPhotoFolder(gTenantID)).canonicalFilePath();
    // The added slash makes the folder name match whole: without it Members/1 would also accept a
    // file in Members/12.
    return !file.isEmpty() && !folder.isEmpty() && file.startsWith(folder + u'/');
}

// Compares canonical paths, so two spellings of one file, or a link to it, count as the same. A
// file `a` that does not exist gives false.
bool SameFile(const QString& a, const QString& b)
{
    const QString left = QFileInfo(a).canonicalFilePath();
    return !left.isEmpty() && left == QFileInfo(b).canonicalFilePath();
}

} // namespace

// Builds the path without creating anything: tenant 3 gets Photos/Members/3 under the data folder.
QString TenantPhotoFolder(int tenantID)
{
    return QDir(AppPaths::DataDir()).filePath(QStringLiteral("Photos/Members/%1").arg(tenantID));
}

QString GetMemberPhotoFolder()
{
    const QString folder = TenantPhotoFolder(gTenantID);
    QDir().mkpath(folder);
    return folder;
}

// Member, source file and extension are checked before the first old file is deleted, so a refusal
// there leaves the present photo alone. An empty result means failure; a bad id or an empty source
// path gives it without a message.
QString StoreMemberPhoto(int memberID, const QString& sourcePath, QString* message)
{
    message->clear();
    if (memberID <= 0 || sourcePath.isEmpty() || !mdlVCWrite::Allowed(kPhotoKey, message))
        return {};
    // The path itself is not used here; an empty optional means the member is not the tenant's.
    if (!StoredPath(memberID)) {
        *message = QStringLiteral("Member not found.");
        return {};
    }
    if (!QFileInfo(sourcePath).isFile()) {
        *message = QStringLiteral("Source photo not found: ") + sourcePath;
        return {};
    }
    const QString name = QFileInfo(sourcePath).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Scan.JPG gives jpg. A name without a dot gives an empty text, which is not in the list and
    // is refused.
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    if (!kExtensions.contains(extension)) {
        *message = QStringLiteral("Only JPG / PNG / GIF / BMP images are allowed.");
        return {};
    }
    const QDir folder(GetMemberPhotoFolder());
    const QString target = folder.filePath(QStringLiteral("member_%1.%2").arg(memberID).arg(extension));
    // Choosing the stored photo again keeps it: the source is never deleted.
    const QString source = SameFile(sourcePath, target) ? target : sourcePath;
    // Clears the member's files of the other types too, so that a new jpg does not leave an
    // earlier png behind. The comparison is by text, which is why `source` takes the spelling of
    // `target` when both are the same file.
    for (const QString& ext : kExtensions) {
        const QString old = folder.filePath(QStringLiteral("member_%1.%2").arg(memberID).arg(ext));
        if (old != source && QFile::exists(old) && !QFile::remove(old)) {
            *message = QStringLiteral("StoreMemberPhoto Error: could not delete ") + old;
            return {};
        }
    }
    if (!mdlVCUtils::ScaleImageFile(source, target, kMaxPhotoWidth, kMaxPhotoHeight)) {
        *message = QStringLiteral("StoreMemberPhoto Error: could not write ") + target;
        return {};
    }
    mdlVCWrite::Operation op(QStringLiteral("StoreMemberPhoto"), message);
    // The result of the statement is not looked at here; success is judged by Commit below.
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_Member SET PhotoPath = ? WHERE MemberID = ?") + kOfTenant,
                    {target, memberID, gTenantID}, QStringLiteral("Member not found."));
    if (!op.Commit(kTable, QStringLiteral("UPLOAD_PHOTO"), memberID, memberID,
                   QStringLiteral("Photo uploaded for member ID %1").arg(memberID)))
        return {};
    return target;
}

QString GetMemberPhotoPath(int memberID)
{
    if (memberID <= 0)
        return {};
    const auto path = StoredPath(memberID);
    // Gives an empty text alike for a member of another tenant, no recorded photo, a missing file
    // and a path outside the folder.
    return path && !path->isEmpty() && InsideFolder(*path) ? *path : QString();
}

// The file goes first, and if it cannot be deleted the recorded path stays. A file that is already
// gone fails InsideFolder, so just the record is cleared.
bool RemoveMemberPhoto(int memberID)
{
    QString refusal;
    if (!mdlVCWrite::Allowed(kPhotoKey, &refusal))
        return false;
    const auto path = StoredPath(memberID);
    if (!path)
        return false;
    // A recorded path outside the tenant's folder is forgotten, never deleted.
    if (!path->isEmpty() && InsideFolder(*path) && !QFile::remove(*path))
        return false;
    QString message;
    mdlVCWrite::Operation op(QStringLiteral("RemoveMemberPhoto"), &message);
    op.Exec(QStringLiteral("UPDATE tbl_VC_Member SET PhotoPath = NULL WHERE MemberID = ?") + kOfTenant,
            {memberID, gTenantID});
    return op.Commit(kTable, QStringLiteral("REMOVE_PHOTO"), memberID, memberID,
                     QStringLiteral("Photo removed for member ID %1").arg(memberID));
}

// With no files to copy, or an id of zero or less, it succeeds without creating the destination.
// `error` must be empty on entry, as the end of the function tests it to tell the two kinds of
// failure apart.
bool CopyTenantPhotos(int tenantID, const QString& destination, QString* error)
{
    const QDir folder(TenantPhotoFolder(tenantID));
    const QStringList files = tenantID > 0 ? folder.entryList(QDir::Files) : QStringList();
    if (files.isEmpty())
        return true;
    QDir target(destination);
    bool ok = QDir().mkpath(destination);
    for (const QString& name : files) {
        if (!ok)
            break;
        // QFile::copy does not overwrite, so a file of the same name already in the destination
        // counts as a failure.
        ok = QFile::copy(folder.filePath(name), target.filePath(name));
        if (!ok)
            *error = QStringLiteral("The photo %1 cannot be copied to %2").arg(name, destination);
    }
    if (!ok) {
        if (error->isEmpty())
            *error = QStringLiteral("The folder cannot be created: ") + destination;
        // Leaves no partial copy after a failure. It removes the destination with everything in
        // it, so the caller must pass a folder used for this copy alone.
        target.removeRecursively();
    }
    return ok;
}

bool RemoveTenantPhotoFolder(int tenantID)
{
    if (tenantID <= 0)
        return false;
    QDir folder(TenantPhotoFolder(tenantID));
    // A folder that does not exist counts as removed, so a repeated call succeeds.
    return !folder.exists() || folder.removeRecursively();
}

} // namespace mdlVCPhoto
