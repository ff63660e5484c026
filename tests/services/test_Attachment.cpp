/*
 * Exercises the attachment service against a test database and a real folder on disk, checking the
 * stored row and the copied file together. The fixture starts each test with an empty managed
 * folder, one family record with id 15 and a temporary directory for source files. Its helpers
 * make a source file, save it for that family and open a path through a callback that just records
 * what it was given. Several tests switch the global tenant id midway, so the order of their steps
 * matters.
 */
#include "SharedServicesFixture.h"
#include "core/base/AppPaths.h"
#include "services/mdlAttachment.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

using namespace mdlAttachment;

namespace {

class AttachmentTest : public TenantSessionTest {
protected:
    void SetUp() override
    {
        TenantSessionTest::SetUp();
        // Copies live on disk, outside the database, so files left by an earlier run have to be
        // cleared separately or they would mix with this test's copies.
        QDir(AttachmentRoot()).removeRecursively();
        Grant(QStringLiteral("VCFAMILY_EDIT"));
        // Id 15 is the one family the tests attach to. Id 16 is left without a row so that a save
        // for it is refused.
        Exec("INSERT INTO tbl_VC_Family (FamilyID, TenantID, TokenNo, FamilyName, Status) "
             "VALUES (15, ?, 'T-15', 'FAMILY 15', 'ACTIVE')",
             {kTenant});
        // A fatal failure in SetUp keeps the test body from running without a usable source
        // directory.
        ASSERT_TRUE(outside.isValid());
    }
    void TearDown() override
    {
        QDir(AttachmentRoot()).removeRecursively();
        TenantSessionTest::TearDown();
    }

    // A file outside the managed folder.
    QString MakeFile(const QString& name, qint64 bytes) const
    {
        // Reusing a name within one test overwrites the earlier file, since WriteOnly truncates.
        // The data is flushed and the file closed when f goes out of scope, so callers see the
        // full size.
        const QString path = outside.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'x'));
        return path;
    }

    // The default type is lower case on purpose of coverage: the service has to accept it and
    // store VC_FAMILY. A failed save is reported with the service's message, but the id is still
    // returned and the test goes on.
    int Save(const QString& path, const QString& refType = QStringLiteral("vc_family"))
    {
        QString message;
        const int id = SaveAttachment(refType, 15, path, QStringLiteral("NIC"), &message);
        EXPECT_GT(id, 0) << message.toStdString();
        return id;
    }

    // Opens through a recording opener; the message, empty when the file was opened.
    QString Open(const QString& path)
    {
        QString message;
        OpenAttachment(
            path,
            [this](const QUrl& url) {
                // Recording the path and returning true stands for a successful open, so no
                // desktop program is started.
                opened << url.toLocalFile();
                return true;
            },
            &message);
        return message;
    }

    // GoogleTest builds a new fixture object for each test, so this directory and the list below
    // start empty and the directory is deleted with the object.
    QTemporaryDir outside;
    QStringList opened;
};

} // namespace

TEST_F(AttachmentTest, SaveCopiesTheFileUnderTheTenantAndReferenceType)
{
    const QString source = MakeFile(QStringLiteral("NIC scan.pdf"), 1536);
    const int id = Save(source);

    QList<Attachment> rows;
    QString message;
    ASSERT_TRUE(LoadAttachments(QStringLiteral("VC_FAMILY"), 15, &rows, &message));
    ASSERT_EQ(rows.size(), 1);
    // This refers into rows, so it must not be read once a later LoadAttachments refills the list.
    const Attachment& a = rows[0];
    EXPECT_EQ(a.attachmentId, id);
    EXPECT_EQ(a.fileName, "NIC scan.pdf");
    EXPECT_EQ(a.fileExt, "PDF");
    // 1536 bytes are 1.5 KB, shown rounded to 2.
    EXPECT_EQ(a.Cells().value(3), "2 KB");
    EXPECT_EQ(a.description, "NIC");
    const QFileInfo copy(a.filePath);
    // Tenant folder first, then the reference type in upper case, although Save passed it in lower
    // case.
    EXPECT_EQ(copy.absolutePath(), QDir(AttachmentRoot()).filePath("7/VC_FAMILY"));
    // The copy's name is the record id, fourteen digits and the original name with its space kept.
    EXPECT_TRUE(QRegularExpression("^15_\\d{14}_NIC scan\\.pdf$").match(copy.fileName()).hasMatch())
        << a.filePath.toStdString();
    EXPECT_EQ(copy.size(), 1536);
    EXPECT_EQ(Scalar("SELECT RefType FROM tbl_Attachment WHERE AttachmentID = ?", {id}).toString(), "VC_FAMILY");

    // The same file again within the second does not overwrite the first copy.
    Save(source);
    ASSERT_TRUE(LoadAttachments(QStringLiteral("vc_family"), 15, &rows, &message));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_NE(rows[0].filePath, rows[1].filePath);
    EXPECT_TRUE(QFileInfo::exists(rows[0].filePath) && QFileInfo::exists(rows[1].filePath));

    // Other tenants and records see nothing of it.
    ASSERT_TRUE(LoadAttachments(QStringLiteral("VC_FAMILY"), 16, &rows, &message));
    // Finding nothing counts as success: the load returns true and empties the list left from the
    // previous call.
    EXPECT_TRUE(rows.isEmpty());
    gTenantID = kOtherTenant;
    ASSERT_TRUE(LoadAttachments(QStringLiteral("VC_FAMILY"), 15, &rows, &message));
    EXPECT_TRUE(rows.isEmpty());
}

TEST_F(AttachmentTest, SaveRefusesWhatItCannotStore)
{
    const QString source = MakeFile(QStringLiteral("report"), 300);
    // Each refusal returns 0. The type with ".." in it would climb out of the tenant folder if it
    // were used as a folder name.
    const struct {
        QString refType;
        int refId;
        QString path, message;
    } cases[] = {
        {"VC_FAMILY", 15, "", ""},
        {"VC_FAMILY", 15, outside.filePath("gone.pdf"), "File not found: " + outside.filePath("gone.pdf")},
        {"../VC_FAMILY", 15, source, "Unknown kind of record."},
        {"VC_FAMILY", 16, source, "Family not found."},
    };
    for (const auto& c : cases) {
        QString message;
        EXPECT_EQ(SaveAttachment(c.refType, c.refId, c.path, "", &message), 0) << c.path.toStdString();
        EXPECT_EQ(message, c.message);
    }
    // Checked before the successful save below, so it proves that no refused call left a row
    // behind.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tbl_Attachment").toInt(), 0);
    const int id = Save(source);
    EXPECT_EQ(Scalar("SELECT FileExt FROM tbl_Attachment WHERE AttachmentID = ?", {id}).toString(), "");
    // The 300 bytes round down to 0 KB, and a name without a dot is stored with no extension.
    EXPECT_EQ(Scalar("SELECT FileSizeKB FROM tbl_Attachment WHERE AttachmentID = ?", {id}).toInt(), 0);
}

// Paths that name the managed folder but lead out of it: through ".." and through a link.
TEST_F(AttachmentTest, OnlyFilesInsideTheManagedFolderAreOpenedOrDeleted)
{
    const QString outsider = MakeFile(QStringLiteral("secret.txt"), 10);
    // Placed in the data folder, above the managed one, as the target of the ".." path.
    const QString victim = QDir(AppPaths::DataDir()).filePath(QStringLiteral("victim.txt"));
    QFile(outsider).copy(victim);
    // Saving a file first also creates the tenant and type folder that the link is put into.
    const QString managed = AttachmentPath(Save(MakeFile(QStringLiteral("a.txt"), 10)));
    const QString folder = QFileInfo(managed).absolutePath();
    // From VC_FAMILY the three steps up pass the tenant folder and the attachments root, and end
    // in the folder that holds the root.
    const QString dotDot = folder + QStringLiteral("/../../../victim.txt");
    const QString link = folder + QStringLiteral("/15_link.txt");
    ASSERT_TRUE(QFile::link(outsider, link));

    const QString refused = QStringLiteral("File is not in the attachments folder: ");
    const struct {
        QString path, message;
    } cases[] = {
        {managed, ""},
        {"", "No file path."},
        {folder + "/gone.txt", "File not found: " + folder + "/gone.txt"},
        {outsider, refused + outsider},
        {dotDot, refused + dotDot},
        {link, refused + link},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Open(c.path), c.message) << c.path.toStdString();
    // Comparing the whole list shows that the opener ran once, with the resolved path, and that no
    // refused path reached it.
    EXPECT_EQ(opened, QStringList{QFileInfo(managed).canonicalFilePath()});

    // Rows that point out of the folder lose the row, never the file.
    for (const QString& path : {outsider, dotDot, link}) {
        // Inserted directly, because SaveAttachment would make its own copy and store that path
        // instead.
        const int id
            = Insert("INSERT INTO tbl_Attachment (TenantID, RefType, RefID, FilePath) VALUES (?, 'VC_FAMILY', 15, ?)",
                     {kTenant, path}, "AttachmentID");
        QString message;
        // The delete still reports success, so a row with a bad path can be got rid of.
        EXPECT_TRUE(DeleteAttachment(id, &message));
        EXPECT_EQ(message, "Deleted Successfully");
        EXPECT_TRUE(AttachmentPath(id).isEmpty());
    }
    EXPECT_TRUE(QFileInfo::exists(outsider));
    EXPECT_TRUE(QFileInfo::exists(victim));
    // TearDown clears just the attachments root, and this file lies above it.
    QFile::remove(victim);
}

TEST_F(AttachmentTest, DeleteRemovesTheRowAndItsCopyWithinTheTenant)
{
    const int id = Save(MakeFile(QStringLiteral("a.txt"), 10));
    const QString copy = AttachmentPath(id);
    QString message;
    // To another tenant the id looks as if it did not exist, and neither the row nor the file may
    // change.
    gTenantID = kOtherTenant;
    EXPECT_FALSE(DeleteAttachment(id, &message));
    EXPECT_EQ(message, "Attachment not found");
    gTenantID = kTenant;
    EXPECT_TRUE(QFileInfo::exists(copy));
    EXPECT_EQ(AttachmentPath(id), copy);

    EXPECT_TRUE(DeleteAttachment(id, &message));
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_TRUE(AttachmentPath(id).isEmpty());
}

TEST_F(AttachmentTest, FileRoutines)
{
    // The extension is what follows the last dot of the last path part, in its own case. A leading
    // dot counts, a trailing one gives nothing, and a dot in a folder name is ignored.
    const struct {
        const char* name;
        const char* ext;
    } extensions[]
        = {{"archive.tar.gz", "gz"}, {"report", ""}, {"name.", ""}, {".profile", "profile"}, {"/a.b/report", ""}};
    for (const auto& e : extensions)
        EXPECT_EQ(GetFileExtension(e.name), e.ext) << e.name;

    // Nine characters are each replaced by one underscore, while the space and the dot stay.
    EXPECT_EQ(MakeSafeFileName("a/b\\c:d*e?f\"g<h>i|j k.pdf"), "a_b_c_d_e_f_g_h_i_j k.pdf");

    const struct {
        qint64 bytes;
        // Halves round to the even number: 2560 bytes are 2.5 KB and give 2, but 3584 bytes are
        // 3.5 KB and give 4.
        int kb;
    } sizes[] = {{100, 0}, {512, 0}, {1536, 2}, {2560, 2}, {3584, 4}};
    for (const auto& s : sizes)
        EXPECT_EQ(GetFileSizeKB(MakeFile(QStringLiteral("size%1").arg(s.bytes), s.bytes)), s.kb) << s.bytes;

    // A folder is not a file here, and a file whose name starts with a dot counts as missing.
    EXPECT_FALSE(FileExists(outside.path()));
    EXPECT_FALSE(FileExists(MakeFile(QStringLiteral(".hidden"), 1)));
    // Captions and patterns alternate between the bars, semicolons become spaces, and the closing
    // bar adds no empty entry.
    EXPECT_EQ(DialogFilter("All Files|*.*|Images|*.jpg;*.png|"), "All Files (*.*);;Images (*.jpg *.png)");
}
