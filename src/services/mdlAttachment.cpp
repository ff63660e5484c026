/*
 * Copies a chosen file into a per-tenant folder, records it in tbl_Attachment, and lists, opens
 * and deletes what was recorded. SaveAttachment goes from right to record ownership to disk copy
 * to row, so a refusal leaves nothing on disk; DeleteAttachment removes the row first and the file
 * second. kKinds decides which reference types accept files and which right guards them. The
 * queries filter on gTenantID, and a stored path is opened or removed only after IsManagedPath
 * accepts it.
 */
#include "mdlAttachment.h"
#include "core/base/AppPaths.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace mdlAttachment {

namespace {

// Ends in a space because LoadAttachments appends its WHERE clause directly.
const QString kSelect = QStringLiteral("SELECT AttachmentID, FileName, FileExt, FileSizeKB, Description, FilePath "
                                       "FROM tbl_Attachment ");

// The records files are attached to: the table their id names and the right that
// changes them, which attaching and deleting need too.
struct RecordKind {
    QLatin1StringView refType;
    db::TenantRow row;
    QLatin1StringView writeKey;
};
// A further kind of record needs an entry here before files can be attached to it. Its refType
// must also pass db::IsSafeIdentifier, since CopyToAttachmentFolder uses it as a folder name.
constexpr RecordKind kKinds[] = {
    {QLatin1StringView("VC_FAMILY"), db::TenantRow::VCFamily, QLatin1StringView("VCFAMILY_EDIT")},
};

// Case is ignored, so "vc_family" finds VC_FAMILY. The pointer leads into the constant table and
// stays valid; null means an unknown kind.
const RecordKind* AttachedKind(const QString& refType)
{
    for (const RecordKind& kind : kKinds)
        if (refType.compare(kind.refType, Qt::CaseInsensitive) == 0)
            return &kind;
    return nullptr;
}

// The kind's right; false with the refusal of `right` naming it in `message`, or that the kind
// is unknown.
bool MayChange(const RecordKind* kind, mdlPermission::Right right, QString* message)
{
    // The null test must come first, as an unknown kind has no writeKey to ask about.
    if (kind && mdlPermission::IsActionAllowed(QString(kind->writeKey)))
        return true;
    *message = kind ? mdlPermission::DeniedText(right, QString(kind->writeKey)) : QStringLiteral("Unknown kind of record.");
    return false;
}

} // namespace

QStringList Attachment::Cells() const
{
    return {QString::number(attachmentId),
            fileName,
            fileExt,
            QString::number(fileSizeKB) + QStringLiteral(" KB"),
            description,
            filePath};
}

QString WriteKey(const QString& refType)
{
    const RecordKind* kind = AttachedKind(refType);
    return kind ? QString(kind->writeKey) : QString();
}

QString AttachmentRoot()
{
    return QDir(AppPaths::DataDir()).filePath(QStringLiteral("Attachments"));
}

int SaveAttachment(const QString& refType, int refId, const QString& sourcePath, const QString& description,
                   QString* message)
{
    message->clear();
    // An empty path is no error: 0 comes back with the message still empty, so only the message
    // tells it from a failure.
    if (sourcePath.isEmpty())
        return 0;
    const RecordKind* kind = AttachedKind(refType);
    // MayChange also refuses a null kind, which is why kind->row can be read below without another
    // test.
    if (!MayChange(kind, mdlPermission::Right::Add, message))
        return 0;
    // A non-empty text is the refusal. Asking before the copy is made keeps files for another
    // tenant's record out of the folder.
    if (const QString refusal = db::ForeignRowRefusal({{kind->row, refId}}); !refusal.isEmpty()) {
        *message = refusal;
        return 0;
    }
    if (!FileExists(sourcePath)) {
        *message = QStringLiteral("File not found: ") + sourcePath;
        return 0;
    }
    const QString fileName = GetFileNameFromPath(sourcePath);
    // The copy comes before the row because the row stores the copy's path, not the source's.
    const QString copy = CopyToAttachmentFolder(refType, refId, sourcePath, fileName);
    if (copy.isEmpty()) {
        *message = QStringLiteral("Could not copy file to managed folder.");
        return 0;
    }
    // The row keeps the file's own name, while the copy on disk has a prefix and replaced
    // characters. RefType is stored upper-cased because LoadAttachments looks it up that way; the
    // extension of "report.pdf" is stored as "PDF".
    QString error;
    const qint64 id = gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_Attachment (TenantID, BranchID, RefType, RefID, FileName, FilePath, FileExt, "
                       "FileSizeKB, Description, UploadedBy, UploadedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {gTenantID, gBranchID, refType.toUpper(), refId, fileName, copy, GetFileExtension(fileName).toUpper(),
         GetFileSizeKB(sourcePath), description, gUserID, db::NowText()},
        QStringLiteral("AttachmentID"), &error);
    if (id <= 0) {
        // A copy without its row would be an orphan nobody can reach.
        QFile::remove(copy);
        *message = QStringLiteral("SaveAttachment Error : ") + error;
        return 0;
    }
    return static_cast<int>(id);
}

bool LoadAttachments(const QString& refType, int refId, QList<Attachment>* rows, QString* message)
{
    rows->clear();
    QString error;
    // AttachmentID settles the order of rows with the same UploadedDate.
    auto rs = gConn.Query(kSelect
                              + QStringLiteral("WHERE TenantID = ? AND RefType = ? AND RefID = ? "
                                               "ORDER BY UploadedDate DESC, AttachmentID DESC"),
                          {gTenantID, refType.toUpper(), refId}, &error);
    if (!rs) {
        *message = QStringLiteral("LoadAttachments Error : ") + error;
        return false;
    }
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int(QStringLiteral("AttachmentID")), rs->Text(QStringLiteral("FileName")),
                      rs->Text(QStringLiteral("FileExt")), rs->Int(QStringLiteral("FileSizeKB")),
                      rs->Text(QStringLiteral("Description")), rs->Text(QStringLiteral("FilePath"))});
    return true;
}

QString AttachmentPath(int attachmentId)
{
    return ExecScalar(QStringLiteral("SELECT FilePath FROM tbl_Attachment WHERE TenantID = ? AND AttachmentID = ?"),
                      {gTenantID, attachmentId})
        .toString();
}

bool OpenAttachment(const QString& path, const FileOpener& opener, QString* message)
{
    // The result is read from the message, so it must start empty. The first test that fails fills
    // it and ends the chain, and the opener runs only after the other three have passed. Existence
    // is tested before the folder because a missing file has no canonical path and would be
    // reported as lying outside. The opener gets the resolved path, the same one IsManagedPath
    // judged.
    message->clear();
    if (path.isEmpty())
        *message = QStringLiteral("No file path.");
    else if (!FileExists(path))
        *message = QStringLiteral("File not found: ") + path;
    else if (!IsManagedPath(path))
        *message = QStringLiteral("File is not in the attachments folder: ") + path;
    else if (!opener(QUrl::fromLocalFile(QFileInfo(path).canonicalFilePath())))
        *message = QStringLiteral("OpenAttachment Error : no program opens ") + path;
    return message->isEmpty();
}

bool DeleteAttachment(int attachmentId, QString* message)
{
    QString error;
    const auto rs = gConn.Query(QStringLiteral("SELECT RefType, FilePath FROM tbl_Attachment "
                                               "WHERE TenantID = ? AND AttachmentID = ?"),
                                {gTenantID, attachmentId}, &error);
    // No result set means the query failed; an empty one means the tenant has no such attachment.
    if (!rs || rs->Eof()) {
        *message = rs ? QStringLiteral("Attachment not found") : QStringLiteral("DeleteAttachment Error : ") + error;
        return false;
    }
    // The kind comes from the stored row, not from the caller, so the right asked for is that of
    // the record the file belongs to. A row of a kind missing from kKinds cannot be deleted here.
    if (!MayChange(AttachedKind(rs->Text(QStringLiteral("RefType"))), mdlPermission::Right::Delete, message))
        return false;
    const QString path = rs->Text(QStringLiteral("FilePath"));
    // The row goes first: if this fails, the file is still there for it. The other order could
    // leave a row naming a file that is gone.
    if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_Attachment WHERE TenantID = ? AND AttachmentID = ?"),
                       {gTenantID, attachmentId}, &error)) {
        *message = QStringLiteral("DeleteAttachment Error : ") + error;
        return false;
    }
    // A file that cannot be removed stays; the row is gone either way.
    if (!path.isEmpty() && FileExists(path) && IsManagedPath(path))
        QFile::remove(path);
    *message = QStringLiteral("Deleted Successfully");
    return true;
}

bool IsManagedPath(const QString& path)
{
    // canonicalFilePath resolves links and ".." and is empty for a path that does not exist, so a
    // missing file or a root not yet created gives false. The added slash keeps a sibling out:
    // with root "/data/Attachments", "/data/Attachments2/a.pdf" does not match.
    const QString root = QFileInfo(AttachmentRoot()).canonicalFilePath();
    const QString real = QFileInfo(path).canonicalFilePath();
    return !root.isEmpty() && real.startsWith(root + QLatin1Char('/'));
}

bool FileExists(const QString& path)
{
    // Hidden files count as missing, so on Unix SaveAttachment reports a name that begins with a
    // dot as not found.
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && !info.isHidden();
}

QString GetFileExtension(const QString& nameOrPath)
{
    // Cutting to the name first keeps dots in folder names out: "/a.b/readme" gives "", "x.tar.gz"
    // gives "gz".
    const QString name = GetFileNameFromPath(nameOrPath);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString GetFileNameFromPath(const QString& path)
{
    return QFileInfo(path).fileName();
}

int GetFileSizeKB(const QString& path)
{
    const qint64 bytes = QFileInfo(path).size();
    qint64 kb = bytes / 1024;
    // 1536 bytes are 1 KB and 512 over; 1 is odd, so the result is 2. 2560 bytes are 2 KB and 512
    // over; 2 is even, so it stays 2. A file of up to 512 bytes shows as 0.
    const qint64 rest = bytes % 1024;
    if (rest > 512 || (rest == 512 && kb % 2 == 1))
        ++kb;
    return static_cast<int>(kb);
}

QString MakeSafeFileName(const QString& fileName)
{
    // Different names can end up alike, as "a:b.pdf" and "a?b.pdf" both become "a_b.pdf"; the
    // counter in CopyToAttachmentFolder keeps their copies apart.
    QString safe = fileName;
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        safe.replace(c, QLatin1Char('_'));
    return safe;
}

QString CopyToAttachmentFolder(const QString& refType, int refId, const QString& sourcePath, const QString& fileName)
{
    // The reference type becomes a folder name: nothing but a plain identifier may.
    if (!db::IsSafeIdentifier(refType))
        return {};
    const QString folder
        = QDir(AttachmentRoot()).filePath(QString::number(gTenantID) + QLatin1Char('/') + refType.toUpper());
    if (!QDir().mkpath(folder))
        return {};
    // Record 42 with "a:b.pdf" gives "42_<time>_a_b.pdf", and "42_<time>_2_a_b.pdf" when that is
    // taken.
    const QString stem = QString::number(refId) + QLatin1Char('_')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    const QString safeName = MakeSafeFileName(fileName);
    QString target = QDir(folder).filePath(stem + QLatin1Char('_') + safeName);
    // Two copies of one name within a second: the later one gets a counter.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = QDir(folder).filePath(stem + QStringLiteral("_%1_").arg(n) + safeName);
    // QFile::copy does not overwrite, so a name taken since the check above makes it fail and
    // return an empty path.
    return QFile::copy(sourcePath, target) ? target : QString();
}

QString DialogFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList pairs;
    // Parts are read in pairs of label and patterns; a last label without patterns is dropped, and
    // an empty filter gives an empty text.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        pairs << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '))
                + QLatin1Char(')');
    return pairs.join(QStringLiteral(";;"));
}

} // namespace mdlAttachment
