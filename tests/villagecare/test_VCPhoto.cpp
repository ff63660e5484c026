/*
 * Tests storing, replacing, reading and removing a member's photo, both on disk and in the
 * member's row. Source images are made in a temporary folder, while stored ones go to the tenant's
 * photo folder under a name built from the member id and the file's suffix. The tests compare the
 * files, the recorded path and the audit rows, since a photo is sound only when these agree.
 */
#include "VCRegisterFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCPhoto.h"
#include "villagecare/mdlVCUtils.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

namespace {

class VCPhotoTest : public VCRegisterTest {
protected:
    void SetUp() override
    {
        VCRegisterTest::SetUp();
        Grant({"VCMEMBER_EDIT"});
        ASSERT_TRUE(sources.isValid());
        member = AddMember(AddFamily(QStringLiteral("T1"), AddArea(QStringLiteral("NORTH"))), QStringLiteral("KAMAL"));
    }
    // Stored photos are real files that would outlast the test, and RefusalsTouchNothing expects
    // to find the folder empty, so it is deleted here.
    void TearDown() override
    {
        QDir(mdlVCPhoto::TenantPhotoFolder(tenant)).removeRecursively();
        VCRegisterTest::TearDown();
    }
    // An image file of that size and format under the test's own folder.
    QString Image(const QString& name, int width, int height, const char* format = nullptr)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = sources.filePath(name);
        // With no format Qt goes by the file's suffix. A given format wins over the name, which
        // lets a file called scan.tiff, or one without a suffix, hold a valid PNG.
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    QString Store(const QString& source)
    {
        QString message;
        const QString path = mdlVCPhoto::StoreMemberPhoto(member, source, &message);
        EXPECT_FALSE(path.isEmpty()) << message.toStdString();
        return path;
    }
    // A file that can't be opened reads as empty, the same as an empty file.
    static QByteArray Bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Deletes itself and the source images when the fixture is destroyed.
    QTemporaryDir sources;
    int member = 0;
};

} // namespace

// The limit is 400 by 500 inclusive, and the proportions are kept with fractions cut off. For 401
// by 500 the height becomes 500 * 400 / 401 = 498.75, stored as 498; for 400 by 501 the width
// becomes 399.2, stored as 399.
TEST_F(VCPhotoTest, ImagesAreScaledToFitOrCopiedAsTheyAre)
{
    struct Case {
        int width;
        int height;
        QSize stored; // invalid: byte for byte
    } cases[] = {
        {400, 500, {}},
        {401, 500, QSize(400, 498)},
        {400, 501, QSize(399, 500)},
        {800, 600, QSize(400, 300)},
    };
    for (const Case& c : cases) {
        // The suffix is upper case here, while the stored name is expected in lower case.
        const QString source = Image(QStringLiteral("face.PNG"), c.width, c.height, "PNG");
        const QString stored = Store(source);
        EXPECT_EQ(stored, QDir(mdlVCPhoto::TenantPhotoFolder(tenant)).filePath(QStringLiteral("member_%1.png").arg(member)));
        if (c.stored.isValid())
            EXPECT_EQ(QImageReader(stored).size(), c.stored) << c.width << "x" << c.height;
        else
            EXPECT_EQ(Bytes(stored), Bytes(source));
    }
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", member, "PhotoPath"), mdlVCPhoto::GetMemberPhotoPath(member));
    // One audit row for each of the four stores in the loop; the store further down comes after
    // this count.
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_Member"), QStringLiteral("UPLOAD_PHOTO")), 4);

    // Content that is no image is stored unchanged.
    const QString notImage = sources.filePath(QStringLiteral("broken.jpg"));
    QFile f(notImage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not an image");
    // Closing writes the buffered text to disk; Store would otherwise be able to read an empty
    // file.
    f.close();
    EXPECT_EQ(Bytes(Store(notImage)), Bytes(notImage));
}

TEST_F(VCPhotoTest, ANewPhotoReplacesTheOldOneAndChoosingTheStoredOneKeepsIt)
{
    const QString jpeg = Store(Image(QStringLiteral("a.jpeg"), 10, 10, "JPEG"));
    EXPECT_TRUE(jpeg.endsWith(QStringLiteral("member_%1.jpeg").arg(member)));
    const QString png = Store(Image(QStringLiteral("b.png"), 10, 10, "PNG"));
    // The two photos differ in suffix and so in file name, which means the new one doesn't
    // overwrite the old; the old file has to be deleted explicitly.
    EXPECT_FALSE(QFile::exists(jpeg));
    EXPECT_EQ(QDir(mdlVCPhoto::TenantPhotoFolder(tenant)).entryList(QDir::Files).size(), 1);
    // Source and target are the same file here. Clearing the old photo before reading the source
    // would destroy the only copy.
    EXPECT_EQ(Store(png), png);
    EXPECT_TRUE(QFile::exists(png));
}

TEST_F(VCPhotoTest, RefusalsTouchNothing)
{
    // Both files hold valid PNG data, so a refusal can only come from the suffix.
    const QString tiff = Image(QStringLiteral("scan.tiff"), 10, 10, "PNG");
    const QString noDot = Image(QStringLiteral("scan"), 10, 10, "PNG");
    struct Case {
        int member;
        QString source;
        QString message;
    } cases[] = {
        {0, tiff, {}},
        {member, {}, {}},
        {member, sources.filePath(QStringLiteral("missing.jpg")),
         QStringLiteral("Source photo not found: ") + sources.filePath(QStringLiteral("missing.jpg"))},
        {member, tiff, QStringLiteral("Only JPG / PNG / GIF / BMP images are allowed.")},
        {member, noDot, QStringLiteral("Only JPG / PNG / GIF / BMP images are allowed.")},
        {AddMember(AddFamily(QStringLiteral("F1"), AddArea(QStringLiteral("FAR"), otherTenant), otherTenant),
                   QStringLiteral("FAR")),
         Image(QStringLiteral("ok.png"), 10, 10, "PNG"), QStringLiteral("Member not found.")},
    };
    // A zero member or an empty source returns no path and leaves the message empty; the other
    // cases each explain the refusal.
    for (const Case& c : cases) {
        QString message;
        EXPECT_TRUE(mdlVCPhoto::StoreMemberPhoto(c.member, c.source, &message).isEmpty());
        EXPECT_EQ(message, c.message);
    }
    EXPECT_TRUE(QDir(mdlVCPhoto::TenantPhotoFolder(tenant)).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_Member"), QStringLiteral("UPLOAD_PHOTO")), 0);
}

TEST_F(VCPhotoTest, RemovalDeletesOnlyFilesInsideTheTenantsFolder)
{
    const QString stored = Store(Image(QStringLiteral("a.png"), 10, 10, "PNG"));
    ASSERT_TRUE(mdlVCPhoto::RemoveMemberPhoto(member));
    EXPECT_FALSE(QFile::exists(stored));
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", member, "PhotoPath"), QStringLiteral("<null>"));

    // A recorded path that leads outside the folder is never deleted nor handed out.
    const QString outside = Image(QStringLiteral("keep.png"), 10, 10, "PNG");
    const QString folder = QDir(mdlVCPhoto::GetMemberPhotoFolder()).absolutePath();
    // The path begins with the photo folder, then climbs one level for each slash in it up to the
    // root and comes down to the outside file. A check that only compares the beginning of the
    // path would take it for a file inside the folder.
    const QString escape = folder + u'/' + QStringLiteral("../").repeated(folder.count(u'/'))
        + QDir(QDir::rootPath()).relativeFilePath(outside);
    // Proves that the climb really reaches the file; otherwise its survival below would show
    // nothing.
    ASSERT_TRUE(QFile::exists(escape));
    for (const QString& path : {outside, escape}) {
        Exec("UPDATE tbl_VC_Member SET PhotoPath = ? WHERE MemberID = ?", {path, member});
        EXPECT_EQ(mdlVCPhoto::GetMemberPhotoPath(member), QString());
        // Removal still succeeds, as it clears the member's record, but the file it pointed to
        // stays.
        EXPECT_TRUE(mdlVCPhoto::RemoveMemberPhoto(member));
        EXPECT_TRUE(QFile::exists(outside));
    }
    // A stored file deleted outside the program reads as no photo and is removed quietly.
    const QString again = Store(Image(QStringLiteral("b.png"), 10, 10, "PNG"));
    QFile::remove(again);
    EXPECT_EQ(mdlVCPhoto::GetMemberPhotoPath(member), QString());
    EXPECT_TRUE(mdlVCPhoto::RemoveMemberPhoto(member));
    // One removal of a stored photo, two with outside paths and one with the file already gone:
    // each is audited.
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_Member"), QStringLiteral("REMOVE_PHOTO")), 4);
}
