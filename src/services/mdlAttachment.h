#pragma once
// Files attached to any record: a copy kept under the user's data folder
// (Attachments/<tenant>/<REFTYPE>/<refId>_<yyyyMMddhhmmss>_<safe name>) and a row of
// tbl_Attachment naming the record by reference type and id. Stored paths are only
// opened or deleted when they lie inside that folder.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QUrl;

namespace mdlAttachment {

struct Attachment {
    int attachmentId = 0;
    QString fileName;
    QString fileExt;
    int fileSizeKB = 0;
    QString description;
    QString filePath;

    // The list row: id, name, extension, "<n> KB", description, path.
    QStringList Cells() const;
};

// The right that changes the records of `refType` ("VC_FAMILY": VCFAMILY_EDIT), which
// attaching and deleting need; "" for a kind files are not attached to.
QString WriteKey(const QString& refType);

// The managed root: the data folder's "Attachments".
QString AttachmentRoot();

// Copies the file and stores its row; the new id, or 0 with `message` filled (left
// empty for an empty path): "Add Permission Denied" without the kind's right, "... not
// found" for a record that is not the tenant's.
int SaveAttachment(const QString& refType, int refId, const QString& sourcePath, const QString& description,
                   QString* message);

// The record's attachments, newest first; false with `message` filled when they could not be read.
bool LoadAttachments(const QString& refType, int refId, QList<Attachment>* rows, QString* message);

// The stored path of one attachment of the current tenant ("" when there is none).
QString AttachmentPath(int attachmentId);

// Opens a stored file with its associated program: `opener` gets its file URL (the forms
// pass QDesktopServices::openUrl). False with `message` filled when it was not opened.
using FileOpener = std::function<bool(const QUrl& url)>;
bool OpenAttachment(const QString& path, const FileOpener& opener, QString* message);

// Deletes the row and its managed copy; the caller has asked first. `message` is
// "Deleted Successfully", "Attachment not found" (none of the tenant's), "Delete
// Permission Denied" without its kind's right, or the error.
bool DeleteAttachment(int attachmentId, QString* message);

// True when the path's real location (links resolved) lies inside AttachmentRoot().
bool IsManagedPath(const QString& path);

// Small file routines.
bool FileExists(const QString& path); // an existing file, not a folder or hidden file
QString GetFileExtension(const QString& nameOrPath); // after the last dot of the name; "" without one
QString GetFileNameFromPath(const QString& path);
int GetFileSizeKB(const QString& path); // bytes / 1024, halves to even
QString MakeSafeFileName(const QString& fileName); // / \ : * ? " < > | become "_"
// The copy in the managed folder; "" on failure. Never overwrites an existing copy.
QString CopyToAttachmentFolder(const QString& refType, int refId, const QString& sourcePath, const QString& fileName);

// "All Files|*.*|Images|*.jpg;*.png" -> "All Files (*.*);;Images (*.jpg *.png)" for a file dialog.
QString DialogFilter(const QString& filter);

} // namespace mdlAttachment
