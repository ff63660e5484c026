/*
 * Checks the values that certificates and family registration forms are filled with, against rows
 * inserted into the test database and without rendering a page. The fixture stores two company
 * settings and inserts life events and certificates; a test hands the new row's id to a builder
 * and compares the keys and values that come back. Certificates take a running serial, so a test
 * can work out the latest expected number from the fixture's counter. Two free helpers spell out
 * the member table's HTML by hand, independently of the builder.
 */
#include "VillageCareFixture.h"
#include "print/mdlPrintKeys.h"
#include "print/mdlVCCertificatePrint.h"
#include "print/mdlVCMembers.h"

using namespace mdlVCCertificatePrint;

namespace {

class VCCertificateTest : public VillageCareTest {
protected:
    void SetUp() override
    {
        VillageCareTest::SetUp();
        // Both values are expected back on the certificates; the phone is stored under OWNER_PHONE
        // but printed as COMPANY_PHONE.
        SetSetting("COMPANY_NAME", "Village Trust");
        SetSetting("OWNER_PHONE", "011 222");
    }
    // A null `related` makes an event with no second person, as for a death; for a marriage it is
    // the bride. The ampersand in the witnesses must come back from the builder unescaped.
    int Event(int member, const QVariant& date, const QVariant& related) const
    {
        return Insert("INSERT INTO tbl_VC_LifeEvent (TenantID, MemberID, FamilyID, EventDate, EventPlace, Cause, "
                      "RelatedMemberID, WitnessNames) VALUES (?, ?, ?, ?, 'Home', 'Old age', ?, 'A & B')",
                      {tenant, member, family, date, related}, "EventID");
    }
    // A `tenantId` of 0 means the fixture's own tenant. Another tenant's certificate still names
    // the fixture's family, so only its TenantID sets it apart.
    int Certificate(const char* type, int member, const QVariant& event, int tenantId = 0)
    {
        // Raised before the insert, so after the call `serial` is the number of the row just made:
        // the first certificate is C-1. Comparing against it is right only until the next call.
        ++serial;
        return Insert("INSERT INTO tbl_VC_Certificate (TenantID, CertType, SerialNo, FamilyID, MemberID, LifeEventID, "
                      "IssueDate, RequestedBy, Purpose) VALUES (?, ?, ?, ?, ?, ?, '2025-06-01', 'Self', 'Visa')",
                      {tenantId ? tenantId : tenant, QString::fromLatin1(type), QStringLiteral("C-%1").arg(serial),
                       family, member, event},
                      "CertID");
    }
    int serial = 0;
};

// Cells go in as they are, so text with markup characters has to be passed escaped, such as "Omar
// &lt;Jr&gt;". Seven cells and the number make eight columns.
QString RegMemberRow(int number, const QStringList& cells)
{
    QString row = QStringLiteral("<tr><td>%1</td>").arg(number);
    for (const QString& cell : cells)
        row += QStringLiteral("<td>") + cell + QStringLiteral("</td>");
    return row + QStringLiteral("</tr>");
}

// The number cell and seven blank ones match the eight columns of a filled row.
QString RegEmptyRow(int number)
{
    return QStringLiteral("<tr class='empty'><td>%1</td>").arg(number) + QStringLiteral("<td>&nbsp;</td>").repeated(7)
           + QStringLiteral("</tr>");
}

} // namespace

TEST_F(VCCertificateTest, EachTypeAddsItsOwnKeysInTheKeyListOrder)
{
    const int groom = AddMember("Yusuf", "Male", "1990-02-02");
    // Parents' names are expected through these links: the groom's father is the family head, and
    // the son's mother is the newly added Mariam.
    Exec("UPDATE tbl_VC_Member SET FatherMemberID = ? WHERE MemberID = ?", {head, groom});
    const int mother = AddMember("Mariam", "Female", "1980-01-01");
    Exec("UPDATE tbl_VC_Member SET MotherMemberID = ? WHERE MemberID = ?", {mother, son});
    // The types are written in mixed case, "marriage" and "Character" among them, so the builder
    // has to match them without regard to case.
    const struct {
        const char* type;
        const char* docType;
        int member;
        QVariant event;
        QList<QStringList> expected;
    } cases[] = {
        {"marriage", "VC_CERT_MARRIAGE", groom, Event(groom, "2024-08-10", daughter),
         {{"GROOM_NAME", "Yusuf"}, {"GROOM_FATHER", "Abdul Rahman"}, {"BRIDE_NAME", "Aisha"},
          {"BRIDE_FATHER", "Abdul Rahman"}, {"EVENT_DATE", "10-Aug-2024"}, {"WITNESSES", "A & B"}}},
        // Born 31-Dec-1950, died 01-Jan-2020: 69 completed years.
        {"DEATH", "VC_CERT_DEATH", head, Event(head, "2020-01-01", QVariant()),
         {{"DECEASED_NAME", "Abdul Rahman"}, {"AGE", "69 years"}, {"DOB", "31-Dec-1950"}, {"CAUSE", "Old age"}}},
        // Other women come before her in the family; the mother is the one recorded.
        {"BIRTH", "VC_CERT_BIRTH", son, Event(son, "2010-03-03", head),
         {{"CHILD_NAME", "Omar <Jr>"}, {"FATHER_NAME", "Abdul Rahman"}, {"MOTHER_NAME", "Mariam"}}},
        {"Character", "VC_CERT_CHARACTER", daughter, QVariant(),
         {{"VALID_UNTIL", "until further notice"}, {"EVENT_DATE", ""}, {"EVENT_PLACE", ""}, {"WITNESSES", ""}}},
    };
    for (const auto& c : cases) {
        const PrintData data = BuildVCCertificatePrintData(Certificate(c.type, c.member, c.event));
        // Compares the order of the keys too, not just which ones are there.
        EXPECT_EQ(data.Keys(), mdlPrintKeys::Find(c.docType)->data) << c.type;
        for (const QStringList& pair : c.expected)
            EXPECT_EQ(data.Value(pair[0]), pair[1]) << c.type << " " << pair[0].toStdString();
        // Holds because each pass of the loop makes exactly one certificate.
        EXPECT_EQ(data.Value("SERIAL_NO"), QStringLiteral("C-%1").arg(serial)) << c.type;
        for (const QStringList& pair : QList<QStringList>{{"ISSUE_DATE", "01-Jun-2025"},
                                                          {"FAMILY_TOKEN", "T-007"},
                                                          {"ADDRESS", "12 Well Lane"},
                                                          {"COMPANY_NAME", "Village Trust"},
                                                          {"COMPANY_PHONE", "011 222"}})
            EXPECT_EQ(data.Value(pair[0]), pair[1]) << c.type << " " << pair[0].toStdString();
    }

    // A death without a birth date, a marriage without a bride, and an unknown type.
    EXPECT_EQ(BuildVCCertificatePrintData(Certificate("DEATH", son, Event(son, "2020-01-01", QVariant())))
                  .Value("AGE"),
              "");
    // With no life event there is no related member, so the bride's name and her father's both
    // stay empty.
    const PrintData unmarried = BuildVCCertificatePrintData(Certificate("MARRIAGE", son, QVariant()));
    EXPECT_EQ(unmarried.Value("BRIDE_NAME"), "");
    EXPECT_EQ(unmarried.Value("BRIDE_FATHER"), "");
    EXPECT_FALSE(BuildVCCertificatePrintData(Certificate("OTHER", son, QVariant())).Contains("VALID_UNTIL"));
}

TEST_F(VCCertificateTest, AnotherTenantsCertificateOrMemberPrintsNothing)
{
    // The member is the fixture's own here, so it is the certificate's tenant alone that leaves
    // the print empty.
    EXPECT_TRUE(BuildVCCertificatePrintData(Certificate("DEATH", head, QVariant(), tenant + 1)).IsEmpty());
    EXPECT_TRUE(BuildVCCertificatePrintData(999999).IsEmpty());
    // Ours, but naming a member of another tenant's family.
    const PrintData data = BuildVCCertificatePrintData(Certificate("DEATH", ForeignMember(), QVariant()));
    // The certificate itself still prints; just the details of the foreign member are left blank.
    EXPECT_EQ(data.Value("SERIAL_NO"), QStringLiteral("C-%1").arg(serial));
    EXPECT_EQ(data.Value("MEMBER_NAME"), "");
    EXPECT_EQ(data.Value("DECEASED_NAME"), "");
}

TEST_F(VCCertificateTest, CompletedYearsCountOnlyBirthdaysReached)
{
    using mdlVCMembers::CompletedYears;
    // 2020 - 1950 is 70, less one because 31 December has not come round yet.
    EXPECT_EQ(CompletedYears(QDate(1950, 12, 31), QDate(2020, 1, 1)), 69);
    EXPECT_EQ(CompletedYears(QDate(1950, 12, 31), QDate(2020, 12, 31)), 70);
    // 2026 has no 29 February: on the 28th the eighteenth birthday is not reached, and it counts
    // from 1 March.
    EXPECT_EQ(CompletedYears(QDate(2008, 2, 29), QDate(2026, 2, 28)), 17);
    EXPECT_EQ(CompletedYears(QDate(2008, 2, 29), QDate(2026, 3, 1)), 18);
}

TEST_F(VCCertificateTest, FamilyRegistrationListsActiveMembersHeadFirstAndFillsToFive)
{
    // Zero takes the daughter off the list, while a NULL flag counts as active, so the wife keeps
    // her row.
    Exec("UPDATE tbl_VC_Member SET IsActive = 0 WHERE MemberID = ?", {daughter});
    Exec("UPDATE tbl_VC_Member SET IsActive = NULL WHERE MemberID = ?", {wife});
    const PrintData data = BuildVCFamilyRegPrintData(family);
    EXPECT_EQ(data.Keys(), mdlPrintKeys::Find("VC_FAMILY_REG")->data);
    // Single values come back unescaped, whereas MEMBER_ROWS is finished HTML and must hold its
    // names escaped.
    EXPECT_EQ(data.Value("FAMILY_NAME"), "Rahman <& Sons>");
    EXPECT_EQ(data.Value("REG_DATE"), "15-Jan-2020");
    EXPECT_EQ(data.Value("AREA_NAME"), "North");
    EXPECT_EQ(data.Value("STREET_NAME"), "");
    EXPECT_EQ(data.Value("MONTHLY_CHARGE"), "1,500.00");
    EXPECT_EQ(data.Value("IS_EXEMPT"), "No");
    // Three active members are numbered 1 to 3 without a gap, and rows 4 and 5 are added empty to
    // reach five.
    EXPECT_EQ(data.Value("MEMBER_ROWS"),
              RegMemberRow(1, {"Abdul Rahman", "Head", "Male", "31-Dec-1950", "NIC-Abdu", "", ""})
                  + RegMemberRow(2, {"Fathima", "Child", "Female", "01-May-1960", "NIC-Fath", "", ""})
                  + RegMemberRow(3, {"Omar &lt;Jr&gt;", "Child", "Male", "", "NIC-Omar", "", ""}) + RegEmptyRow(4)
                  + RegEmptyRow(5));

    // Id 0 asks for a form to fill in by hand: the same keys, but with ruled lines, tick boxes and
    // eight empty rows instead of five.
    const PrintData blank = BuildVCFamilyRegPrintData(0);
    EXPECT_EQ(blank.Keys(), mdlPrintKeys::Find("VC_FAMILY_REG")->data);
    EXPECT_EQ(blank.Value("FAMILY_TOKEN"), "____________");
    EXPECT_EQ(blank.Value("IS_EXEMPT"), "[ ] Yes  [ ] No");
    QString eight;
    for (int number = 1; number <= 8; ++number)
        eight += RegEmptyRow(number);
    EXPECT_EQ(blank.Value("MEMBER_ROWS"), eight);

    // A real id of another tenant must give nothing at all, not the blank form that id 0 gives.
    const int foreign = Insert("INSERT INTO tbl_VC_Family (TenantID, FamilyName) VALUES (?, 'Other')", {tenant + 1},
                               "FamilyID");
    EXPECT_TRUE(BuildVCFamilyRegPrintData(foreign).IsEmpty());
}
