/*
 * Checks the values printed on collection receipts, donation receipts and relief slips. Each test
 * inserts the rows a slip is read from, calls the builder with the id of its receipt, payment or
 * distribution, and compares the result. The shared check also fills the built-in template with
 * the same data, so a placeholder that the builder leaves without a value fails here too. Ids of
 * another tenant or of the wrong kind have to give empty data.
 */
#include "VillageCareFixture.h"
#include "print/mdlPrintKeys.h"
#include "print/mdlVillageCarePrintData.h"
#include "schema/mdlSeedPrintTemplates.h"
#include <tuple>

using namespace mdlVillageCarePrintData;

namespace {

class VillageCareSlipTest : public VillageCareTest {
protected:
    // Number and amount may be null, to reach the fallbacks for both. The date is fixed at 5 March
    // 2025, which the tests expect as "05-Mar-2025", or as "Mar-2025" where no charged month is
    // linked.
    int Receipt(const QVariant& number, const QVariant& amount, const QVariant& referenceType = "VC_COLLECTION",
                int tenantId = 0) const
    {
        return Insert("INSERT INTO tbl_Receipt (TenantID, BranchID, ReceiptNo, ReceiptDate, TotalAmount, ReferenceType, "
                      "ReferenceID) VALUES (?, ?, ?, '2025-03-05 10:00:00', ?, ?, ?)",
                      {tenantId ? tenantId : tenant, branch, number, amount, referenceType, family}, "ReceiptID");
    }
    // Dated 1 April, a day before the distribution, so that the date on a slip shows which of the
    // two rows it was read from.
    int Payment(const QVariant& referenceType, const QVariant& amount) const
    {
        return Insert("INSERT INTO tbl_Payment (TenantID, BranchID, PaymentNo, PaymentDate, TotalAmount, ReferenceType) "
                      "VALUES (?, ?, 'PAY-00009', '2025-04-01', ?, ?)",
                      {tenant, branch, amount, referenceType}, "PaymentID");
    }
    // A null `paymentId` makes a goods distribution, any other a cash one. ReceivedBy is left
    // empty while ReceivedByMemberID names the wife, so the recipient's name has to come from the
    // member.
    int Distribution(const QVariant& paymentId, const char* amount, int tenantId = 0) const
    {
        // The campaign belongs to the fixture's tenant even when the distribution is given another
        // one.
        const int campaign = Insert("INSERT INTO tbl_VC_ReliefCampaign (TenantID, ReliefName) VALUES (?, 'Flood <2025>')",
                                    {tenant}, "ReliefCampaignID");
        return Insert("INSERT INTO tbl_VC_ReliefDistribution (TenantID, ReliefCampaignID, FamilyID, DistributionDate, "
                      "AmountOrUnits, GoodsDescription, ReceivedBy, ReceivedByMemberID, PaymentID, Remarks) "
                      "VALUES (?, ?, ?, '2025-04-02', ?, 'Rice 10kg', '', ?, ?, 'Flood relief')",
                      {tenantId ? tenantId : tenant, campaign, family, QString::fromLatin1(amount), wife, paymentId},
                      "DistributionID");
    }
    static void ExpectValues(const PrintData& data, const char* docType, const QList<QStringList>& expected)
    {
        // The key list is compared first and in order; `expected` may then name just the values a
        // test cares about.
        EXPECT_EQ(data.Keys(), mdlPrintKeys::Find(docType)->data) << docType;
        for (const QStringList& pair : expected)
            EXPECT_EQ(data.Value(pair[0]), pair[1]) << docType << " " << pair[0].toStdString();
        // The built-in body finds every value it shows.
        const QString page = mdlPrintEngine::FillTemplatePlaceholders(
            mdlSeedPrintTemplates::BuiltInTemplate(docType), docType, data);
        // An empty page would hold no leftover braces either, so it is ruled out before looking
        // for them.
        EXPECT_FALSE(page.isEmpty());
        EXPECT_FALSE(page.contains("{{"));
    }
};

} // namespace

TEST_F(VillageCareSlipTest, CollectionReceiptReadsItsReceiptFamilyMonthsAndMethod)
{
    // The amount is the sum of what the receipt pays below: 1845.50 for January and 500 for
    // February.
    const int id = Receipt("RCT-0042", "2345.5");
    AddLine("tbl_ReceiptDetail", "ReceiptID", id, AddMethod("BANK"), "TRF-1", "2345.5");
    // January paid whole, February half; a later receipt pays February's rest.
    const int later = Receipt("RCT-0043", "500");
    // February is inserted before January, so the order of months on the receipt has to come from
    // the builder and not from the order of the rows.
    for (const auto& [month, due, paid] : {std::tuple{2, "1000", "500"}, std::tuple{1, "1845.5", "1845.5"}}) {
        const int schedule = Insert("INSERT INTO tbl_VC_ChargeSchedule (TenantID, FamilyID, PeriodYear, PeriodMonth, "
                                    "AmountDue) VALUES (?, ?, 2025, ?, ?)",
                                    {tenant, family, month, QString::fromLatin1(due)}, "ScheduleID");
        Exec("INSERT INTO tbl_VC_CollectionPayment (TenantID, ScheduleID, ReceiptID, AmountApplied) VALUES (?, ?, ?, ?)",
             {tenant, schedule, id, QString::fromLatin1(paid)});
        if (month == 2)
            Exec("INSERT INTO tbl_VC_CollectionPayment (TenantID, ScheduleID, ReceiptID, AmountApplied) "
                 "VALUES (?, ?, ?, 500)",
                 {tenant, schedule, later});
    }
    // February is due 1000 and both receipts together settle it, yet this one must still show 1000
    // - 500 = 500 owed: payments by a later receipt do not count.
    ExpectValues(BuildVCCollectionPrintData(id), "VC_COLLECTION",
                 {{"RECEIPT_NO", "RCT-0042"},
                  {"DATE", "05-Mar-2025"},
                  {"FAMILY_NAME", "Rahman <& Sons>"},
                  {"FAMILY_TOKEN", "T-007"},
                  {"PAYER_NAME", "Abdul Rahman"},
                  {"MONTH", "Jan-2025: 1,845.50 paid; Feb-2025: 500.00 paid, 500.00 still owed"},
                  {"METHOD", "BANK"},
                  {"AMOUNT", "2,345.50"},
                  {"AMOUNT_IN_WORDS", "Two Thousand Three Hundred and Forty Five and Fifty Cents Only"}});

    // By this receipt 500 + 500 covers the 1000 due, so nothing is shown as owed.
    EXPECT_EQ(BuildVCCollectionPrintData(later).Value("MONTH"), "Feb-2025: 500.00 paid");

    // An advance with no number, no amount and no method.
    const int bare = Receipt(QVariant(), QVariant());
    const PrintData advance = BuildVCCollectionPrintData(bare);
    // Without a number of its own the receipt prints its id, padded with zeros to five digits: id
    // 42 would give COL-00042.
    EXPECT_EQ(advance.Value("RECEIPT_NO"), QStringLiteral("COL-%1").arg(bare, 5, 10, QLatin1Char('0')));
    // No schedule is linked to it, so the month comes from the receipt's date.
    EXPECT_EQ(advance.Value("MONTH"), "Mar-2025");
    EXPECT_EQ(advance.Value("METHOD"), "Cash");
    EXPECT_EQ(advance.Value("AMOUNT"), "0.00");
    EXPECT_EQ(advance.Value("AMOUNT_IN_WORDS"), "Zero");

    // Another tenant's receipt, an ordinary receipt and an unknown id print nothing.
    EXPECT_TRUE(BuildVCCollectionPrintData(Receipt("R-9", "5", "VC_COLLECTION", tenant + 1)).IsEmpty());
    EXPECT_TRUE(BuildVCCollectionPrintData(Receipt("R-8", "5", QVariant())).IsEmpty());
    EXPECT_TRUE(BuildVCCollectionPrintData(999999).IsEmpty());
    // Refused ids stay silent: no message was shown by any call in this test.
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(VillageCareSlipTest, DonationReceiptReadsItsDonationCampaignAndReceiptLine)
{
    SetSetting("COMPANY_REG_NO", "REG-77");
    const int campaign = Insert("INSERT INTO tbl_VC_DonationCampaign (TenantID, CampaignName) VALUES (?, 'Mosque Roof')",
                                {tenant}, "CampaignID");
    // The null number brings out the DON- fallback, built from the receipt's id like the COL- one.
    const int id = Receipt(QVariant(), "100", "VC_DONATION");
    AddLine("tbl_ReceiptDetail", "ReceiptID", id, AddMethod("CHEQUE"), "CHQ-5", "100");
    // The donation has no date while its receipt is dated 5 March 2025. The slip is expected to
    // show today, so the receipt's date does not stand in for it.
    Exec("INSERT INTO tbl_VC_Donation (TenantID, CampaignID, DonorFamilyID, DonorName, DonationAmount, DonationDate, "
         "ReceiptID) VALUES (?, ?, ?, 'Abdul Rahman', 100, NULL, ?)",
         {tenant, campaign, family, id});
    ExpectValues(BuildVCDonationPrintData(id), "VC_DONATION",
                 {{"RECEIPT_NO", QStringLiteral("DON-%1").arg(id, 5, 10, QLatin1Char('0'))},
                  {"DATE", TodayText()},
                  {"DONOR_NAME", "Abdul Rahman"},
                  {"DONOR_NIC", "NIC-Abdu"},
                  {"DONOR_ADDRESS", "12 Well Lane"},
                  {"CAMPAIGN", "Mosque Roof"},
                  {"METHOD", "CHEQUE"},
                  {"REFERENCE", "CHQ-5"},
                  {"AMOUNT", "100.00"},
                  {"AMOUNT_IN_WORDS", "One Hundred Only"},
                  {"REG_NO", "REG-77"}});

    // Receipt and donation both belong to the other tenant, so the rows agree with each other and
    // only the tenant shuts them out.
    const int foreign = Receipt("R-1", "5", "VC_DONATION", tenant + 1);
    Exec("INSERT INTO tbl_VC_Donation (TenantID, DonationAmount, ReceiptID) VALUES (?, 5, ?)", {tenant + 1, foreign});
    EXPECT_TRUE(BuildVCDonationPrintData(foreign).IsEmpty());
    EXPECT_TRUE(BuildVCDonationPrintData(999999).IsEmpty());
}

TEST_F(VillageCareSlipTest, ReliefSlipOfACashPaymentOrAGoodsDistribution)
{
    const int payment = Payment("VC_RELIEF", "750");
    Distribution(payment, "750");
    // These hold for both kinds of slip. The family has an area but no street, which leaves "North
    // / " with the separator and its trailing space.
    const QList<QStringList> common = {{"RECIPIENT_NAME", "Fathima"},
                                       {"RECIPIENT_NIC", "NIC-Fath"},
                                       {"FAMILY_NAME", "Rahman <& Sons>"},
                                       {"AREA_STREET", "North / "},
                                       {"CAMPAIGN", "Flood <2025>"},
                                       {"DESCRIPTION", "Rice 10kg"},
                                       {"PURPOSE", "Flood relief"}};
    // The id passed is the payment's for cash and the distribution's for goods, which is why the
    // source goes along with it. The number comes from the payment, but the date, 2 April, from
    // the distribution.
    ExpectValues(BuildVCReliefSlipPrintData(payment, ReliefSlipSource::CashPayment), "VC_RELIEF",
                 common + QList<QStringList>{{"SLIP_NO", "PAY-00009"}, {"DATE", "02-Apr-2025"}, {"AMOUNT", "750.00"}});
    // Amounts are grouped on the page.
    const int large = Payment("VC_RELIEF", "25000");
    Distribution(large, "25000");
    EXPECT_EQ(BuildVCReliefSlipPrintData(large, ReliefSlipSource::CashPayment).Value("AMOUNT"), "25,000.00");

    // Here the 7 counts units and not money, so it gets no decimals and no amount in words.
    const int goods = Distribution(QVariant(), "7");
    ExpectValues(BuildVCReliefSlipPrintData(goods, ReliefSlipSource::GoodsDistribution), "VC_RELIEF",
                 common
                     + QList<QStringList>{{"SLIP_NO", QStringLiteral("RLF-%1").arg(goods, 5, 10, QLatin1Char('0'))},
                                          {"AMOUNT", "7 units"},
                                          {"AMOUNT_IN_WORDS", ""}});

    // A payment of another kind, a cash distribution taken for goods and another tenant's
    // distribution are no slips.
    EXPECT_TRUE(BuildVCReliefSlipPrintData(Payment(QVariant(), "5"), ReliefSlipSource::CashPayment).IsEmpty());
    // The id passed next is a real distribution, but it has a payment and so must not pass for
    // goods.
    const int cashRow = Distribution(Payment("VC_RELIEF", "5"), "5");
    EXPECT_TRUE(BuildVCReliefSlipPrintData(cashRow, ReliefSlipSource::GoodsDistribution).IsEmpty());
    EXPECT_TRUE(BuildVCReliefSlipPrintData(Distribution(QVariant(), "1", tenant + 1),
                                           ReliefSlipSource::GoodsDistribution)
                    .IsEmpty());
}
