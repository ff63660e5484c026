/*
 * Checks the ID card print: how a member's photo becomes an inline image, which values one card
 * receives, and how several cards join into one page. Photos are written as real files in the
 * member photo folder, and the tests that write them remove that folder at their end. Cards are
 * asked for by family or by a list of member ids, and on both routes another tenant's members get
 * none. Cards come out only once a VC_ID_CARD template row exists; before that the batch is a page
 * with a message.
 */
#include "VillageCareFixture.h"
#include "core/base/AppPaths.h"
#include "print/mdlIdCardPrint.h"
#include "print/mdlPrintKeys.h"
#include "schema/mdlSeedPrintTemplates.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace mdlIdCardPrint;

namespace {

// The tests compare the whole string, so a change to this markup in the builder has to be made
// here too.
const QString kPhotoPlaceholder = QStringLiteral("<span style='color:#888;font-size:7pt;'>PHOTO</span>");

class IdCardTest : public VillageCareTest {
protected:
    // A file of `size` bytes in the member photo folder (or `folder`).
    static QString Photo(const QString& name, qint64 size, const QString& folder = MemberPhotoFolder())
    {
        // The open below would fail without the folder, so it is made first, with its parents. The
        // content is 'x' throughout, which makes the Base64 text predictable: three of them encode
        // to eHh4. The file closes when it goes out of scope, so its bytes are written before the
        // caller uses the path.
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(size, 'x'));
        return path;
    }
    void CardTemplate(const QString& size = QStringLiteral("A6")) const
    {
        // The body is the built-in one whatever the size, so a test can file it under another size
        // without changing what is printed.
        AddTemplate({"VC_ID_CARD", size, mdlSeedPrintTemplates::BuiltInTemplate("VC_ID_CARD")});
    }
};

} // namespace

TEST_F(IdCardTest, PhotosAreEmbeddedOnlyFromThePhotoFolderAndWithinTheSizeLimit)
{
    // A file of exactly kMaxPhotoBytes is still embedded; one byte more is refused in the list
    // below. The upper-case extension must still give image/png.
    const QString limit = Photo("member_1.PNG", kMaxPhotoBytes);
    const QString html = BuildPhotoHTML(limit);
    EXPECT_TRUE(html.startsWith("<img src='data:image/png;base64,eHh4")) << html.left(60).toStdString();
    EXPECT_TRUE(html.endsWith("' style='max-width:100%;max-height:100%;object-fit:cover;' alt='photo'/>"));
    // Three bytes fill one Base64 group, so the closing quote follows eHh4 at once, without
    // padding.
    EXPECT_TRUE(BuildPhotoHTML(Photo("member_2.jpeg", 3)).startsWith("<img src='data:image/jpeg;base64,eHh4'"));
    // The image type follows the extension; webp has none of its own here and goes out as jpeg.
    EXPECT_TRUE(BuildPhotoHTML(Photo("member_3.webp", 3)).startsWith("<img src='data:image/jpeg;"));
    EXPECT_TRUE(BuildPhotoHTML(Photo("member_4.gif", 3)).startsWith("<img src='data:image/gif;"));

    QTemporaryDir elsewhere;
    // One byte too many, an empty file, a missing file, no path, another folder, and a path that
    // climbs out of the photo folder: each gives the same placeholder.
    for (const QString& path : {Photo("member_5.jpg", kMaxPhotoBytes + 1), Photo("member_6.jpg", 0),
                                QDir(MemberPhotoFolder()).filePath("gone.jpg"), QString(),
                                Photo("member_7.jpg", 3, elsewhere.path()),
                                MemberPhotoFolder() + QStringLiteral("/../../../outside.jpg")})
        EXPECT_EQ(BuildPhotoHTML(path), kPhotoPlaceholder) << path.toStdString();
    // In the loop above no outside.jpg had been written yet, so the climbing path is tried again
    // once a file of that name lies in the data folder.
    Photo("outside.jpg", 3, AppPaths::DataDir());
    EXPECT_EQ(BuildPhotoHTML(MemberPhotoFolder() + QStringLiteral("/../../../outside.jpg")), kPhotoPlaceholder);

    // The length is passed because the text holds a zero byte, which would otherwise end it. Eight
    // bytes make groups of 3, 3 and 2, hence twelve characters with one '=' at the end.
    EXPECT_EQ(EncodeBase64(QByteArray("\xff\xfe\x00hello", 8)), "//4AaGVsbG8=");
    QDir(MemberPhotoFolder()).removeRecursively();
}

TEST_F(IdCardTest, OneCardsValuesWithItsPhoto)
{
    SetSetting("COMPANY_NAME", "Village Trust");
    Exec("UPDATE tbl_VC_Member SET PhotoPath = ?, PhoneNo = '0779' WHERE MemberID = ?",
         {Photo("member_9.jpg", 3), head});
    const PrintData data = BuildVCIDCardPrintData(head);
    // The lists are compared whole, so a key added to the builder has to be added to the registry
    // as well, in the same place.
    EXPECT_EQ(data.Keys(), mdlPrintKeys::Find("VC_ID_CARD")->data);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(data.Value("COMPANY_NAME"), "Village Trust");
    EXPECT_EQ(data.Value("ISSUE_DATE"), TodayText());
    // The card runs two years from today. The English locale fixes the month's short name, so the
    // text doesn't depend on the machine's language.
    EXPECT_EQ(data.Value("VALID_UNTIL"), QLocale(QLocale::English).toString(today.addYears(2), "dd-MMM-yyyy"));
    EXPECT_EQ(data.Value("MEMBER_NAME"), "Abdul Rahman");
    EXPECT_EQ(data.Value("DOB"), "31-Dec-1950");
    EXPECT_EQ(data.Value("PHONE"), "0779");
    EXPECT_EQ(data.Value("FAMILY_TOKEN"), "T-007");
    EXPECT_TRUE(data.Value("PHOTO_HTML").startsWith("<img src='data:image/jpeg;base64,eHh4'"));
    // The son has neither photo nor birth date: the photo falls back to the placeholder and the
    // date to empty text, and the card is still built.
    EXPECT_EQ(BuildVCIDCardPrintData(son).Value("PHOTO_HTML"), kPhotoPlaceholder);
    EXPECT_EQ(BuildVCIDCardPrintData(son).Value("DOB"), "");

    // A member of another tenant and an unknown id give the same answer, data without keys.
    EXPECT_TRUE(BuildVCIDCardPrintData(ForeignMember()).IsEmpty());
    EXPECT_TRUE(BuildVCIDCardPrintData(999999).IsEmpty());
    QDir(MemberPhotoFolder()).removeRecursively();
}

TEST_F(IdCardTest, TheBatchJoinsTheFamilysCardsInsideTheTemplatesHead)
{
    EXPECT_EQ(BuildVCIDCardBatchHTML(family, false), "<html><body><h2>VC_ID_CARD template missing.</h2></body></html>");
    CardTemplate("A4"); // no A6 template: any size of the type serves

    const QString batch = BuildVCIDCardBatchHTML(family, false);
    // The head, styles and page size of the template hold for every card.
    EXPECT_TRUE(batch.startsWith("<!DOCTYPE html>\n<html>\n<head>")) << batch.left(80).toStdString();
    // The page rule comes from the template's own styles, so it says A6 although the row was filed
    // as A4.
    EXPECT_TRUE(batch.contains("@page{size:A6 portrait;margin:0;}"));
    EXPECT_TRUE(batch.endsWith("</body>\n</html>\n") || batch.endsWith("</body>\n</html>"));
    // Only the part inside the body is repeated for each card; a second body tag would mean that
    // whole pages had been strung together.
    EXPECT_EQ(batch.count("<body"), 1);
    EXPECT_EQ(batch.count("<div class='card'>"), 4);
    // indexOf gives -1 for a missing name, which would pass the order check below, so the name has
    // to be found first.
    const qsizetype first = batch.indexOf("Abdul Rahman");
    EXPECT_GT(first, 0);
    EXPECT_LT(first, batch.indexOf("Fathima")) << "the head comes first";
    EXPECT_TRUE(batch.contains("Omar &lt;Jr&gt;")) << "names are escaped";
    EXPECT_TRUE(batch.contains("Rahman") && !batch.contains("{{"));

    // Adults only: the head and members of 18 completed years; no birth date, no card.
    const QDate today = QDate::currentDate();
    // This member turns 18 tomorrow and the next one today, the two sides of the age limit.
    const int nearly = AddMember("Nearly Adult", "Male", today.addYears(-18).addDays(1));
    const int adult = AddMember("Just Adult", "Male", today.addYears(-18));
    // The head keeps a card even without a birth date, while Omar, who has none either, drops out.
    Exec("UPDATE tbl_VC_Member SET DOB = NULL WHERE MemberID = ?", {head});
    const QString adults = BuildVCIDCardBatchHTML(family, true);
    EXPECT_TRUE(adults.contains("Abdul Rahman"));
    EXPECT_TRUE(adults.contains("Just Adult"));
    EXPECT_FALSE(adults.contains("Nearly Adult"));
    EXPECT_FALSE(adults.contains("Omar"));
    EXPECT_EQ(adults.count("<div class='card'>"), 4); // head, wife, daughter, Just Adult
    Q_UNUSED(nearly);
    Q_UNUSED(adult);

    // Selected members in their order; another tenant's member gets no card.
    const QString chosen = BuildVCIDCardsHTML({son, ForeignMember(), wife});
    EXPECT_EQ(chosen.count("<div class='card'>"), 2);
    EXPECT_LT(chosen.indexOf("Omar"), chosen.indexOf("Fathima"));
    EXPECT_FALSE(chosen.contains("Stranger"));

    const QString none = "<html><body><h2>No members found.</h2></body></html>";
    // Inactive members get no card, so a family with nobody active reads like one without members.
    Exec("UPDATE tbl_VC_Member SET IsActive = 0 WHERE FamilyID = ?", {family});
    EXPECT_EQ(BuildVCIDCardBatchHTML(family, false), none);
    const int foreignFamily = Insert("INSERT INTO tbl_VC_Family (TenantID) VALUES (?)", {tenant + 1}, "FamilyID");
    // The foreign family is given a member, so that the message below doesn't come merely from an
    // empty family.
    AddMember("Foreigner", "Male", "1970-01-01", 1, 1, foreignFamily);
    EXPECT_EQ(BuildVCIDCardBatchHTML(foreignFamily, false), none);
}

TEST_F(IdCardTest, ATemplateWithoutBodyTagsIsJoinedWhole)
{
    // With no body to cut out, the whole template text is repeated per member inside a plain page
    // that the builder supplies.
    AddTemplate({"VC_ID_CARD", "A6", "<div class='c'>{{MEMBER_NAME}}</div>"});
    EXPECT_EQ(BuildVCIDCardsHTML({head, wife}),
              "<!DOCTYPE html><html><body style='margin:0;padding:0;'><div class='c'>Abdul Rahman</div>"
              "<div class='c'>Fathima</div></body></html>");
}
