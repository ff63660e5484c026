/*
 * Checks how open invoices are aged against a cutoff day and how the result is listed, totalled
 * and exported. Invoices are seeded with a chosen age, state or owner, loaded through the report,
 * and compared by bucket, as text rows, as totals and as CSV lines. The cutoff decides both the
 * age and whether an invoice counts at all, so its typed form is tested too. Text and file are
 * made from the loaded figures, which ties them to the same customers and amounts.
 */
#include "PartyDocsFixture.h"
#include "reports/mdlReceivablesAging.h"
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

class ReceivablesAgingTest : public PartyDocsTest {
public:
    // A failed load is recorded as a test failure, but the figures are still returned, so the
    // caller's own checks run as well.
    mdlReceivablesAging::Aging Load(const QDate& cutoff) const
    {
        mdlReceivablesAging::Aging aging;
        QString error;
        EXPECT_TRUE(mdlReceivablesAging::Load(cutoff, &aging, &error)) << error.toStdString();
        return aging;
    }
    // "name|0-30|31-60|61-90|91-120|120+|total" of each customer listed.
    static QStringList Rows(const mdlReceivablesAging::Aging& aging)
    {
        QStringList rows;
        for (const mdlReceivablesAging::CustomerAging& c : aging.customers) {
            QStringList cells{c.partyName};
            for (const Currency& amount : c.buckets)
                cells << amount.ToString(2);
            // The total is appended to the same cells before joining, so a row holds the name and
            // six amounts.
            rows << (cells << c.total.ToString(2)).join(QLatin1Char('|'));
        }
        return rows;
    }
};

} // namespace

TEST_F(ReceivablesAgingTest, EachInvoiceFallsInTheBucketOfItsAgeInWholeDays)
{
    const QDate cutoff = Day("2024-06-30");
    const struct {
        int age;
        int bucket; // -1: left out
        const char* time;
    } cases[] = {
        {-1, -1, ""}, {0, 0, " 18:45:00"}, {0, 0, ""},  {30, 0, ""},  {31, 1, ""},   {60, 1, " 23:59:59"},
        {61, 2, ""},  {90, 2, ""},         {91, 3, ""}, {120, 3, ""}, {121, 4, ""}, {400, 4, ""},
    };
    // The ages sit on both sides of each limit: 30 is still in the first bucket and 31 in the
    // second, and likewise at 60, 90 and 120. The times of day must not shift an age.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        // Leaves one invoice per round. Parties of earlier rounds remain, but without an invoice
        // they are not listed.
        Exec("DELETE FROM tbl_SalesInvoice");
        const int party = AddParty(QStringLiteral("Age %1").arg(c.age));
        Invoice({.party = party, .at = cutoff.addDays(-c.age).toString(Qt::ISODate) + QString::fromLatin1(c.time),
                 .amount = "100", .status = "POSTED"});
        const auto aging = Load(cutoff);
        // An invoice dated the day after the cutoff gives no customer at all, not one with zero
        // amounts.
        if (c.bucket < 0) {
            EXPECT_TRUE(aging.customers.isEmpty());
            continue;
        }
        ASSERT_EQ(aging.customers.size(), 1);
        mdlReceivablesAging::Buckets expected;
        // Comparing all five buckets also shows that the amount was not counted twice.
        expected[c.bucket] = Currency::FromUnits(100);
        EXPECT_EQ(aging.customers.first().buckets, expected);
        EXPECT_EQ(aging.customers.first().HasOver120(), c.bucket == 4);
    }
}

TEST_F(ReceivablesAgingTest, OnlyOpenTaxInvoicesOfLiveStatusCountAndCustomersComeByName)
{
    const QDate cutoff = Day("2024-06-30");
    const int otherTenant = AddTenant("OTHER");
    const int zed = AddParty(QStringLiteral("Zed Stores"));
    const int acme = AddParty(QStringLiteral("acme, \"the\" traders"));
    const int paid = AddParty(QStringLiteral("Paid Up"));
    const int voided = AddParty(QStringLiteral("Only Void"));
    const int stranger = AddParty(QStringLiteral("Other Tenant's"), otherTenant);
    const int secondBranch = AddBranch(QStringLiteral("SECOND"));

    Invoice({.party = zed, .at = "2024-06-01", .amount = "1250", .status = "POSTED"});
    Invoice({.party = zed, .at = "2024-01-01", .amount = "500", .status = "PARTIAL", .balance = "200.25"});
    // A draft, a quotation and a posted invoice with nothing left to pay fall in the period but
    // must add nothing to this customer.
    Invoice({.party = zed, .at = "2024-05-01", .amount = "80", .status = "DRAFT"});
    Invoice({.party = zed, .at = "2024-05-01", .amount = "70", .status = "POSTED", .type = "QUOTATION"});
    Invoice({.party = zed, .at = "2024-05-01", .amount = "60", .status = "POSTED", .balance = "0"});
    // Type and status are matched without regard to case, as "tax" here and "void" below show. An
    // invoice of a second branch counts like the others.
    Invoice({.party = acme, .at = "2024-04-15", .amount = "10.5", .type = "tax", .branchId = secondBranch});
    Invoice({.party = acme, .at = "2024-03-20", .amount = "5"});
    Invoice({.party = paid, .at = "2024-06-01", .amount = "90", .status = "PAID", .balance = "0"});
    Invoice({.party = voided, .at = "2024-06-01", .amount = "90", .status = "void"});
    Invoice({.party = voided, .at = "2024-06-01", .amount = "90", .status = "CANCELLED"});
    // Here the invoice belongs to the other tenant, in the next line the customer does. Either one
    // keeps the amount out.
    Invoice({.party = acme, .at = "2024-06-01", .amount = "40", .status = "POSTED", .tenantId = otherTenant});
    Invoice({.party = stranger, .at = "2024-06-01", .amount = "40", .status = "POSTED"});

    const auto aging = Load(cutoff);
    // The names are sorted without regard to case; a plain comparison would put "Zed" before
    // "acme". The amount of 10.50 is 76 days old, the 5.00 is 102 and the 200.25 is 181.
    EXPECT_EQ(Rows(aging), (QStringList{"acme, \"the\" traders|0.00|0.00|10.50|5.00|0.00|15.50",
                                        "Zed Stores|1250.00|0.00|0.00|0.00|200.25|1450.25"}));
    EXPECT_EQ(mdlReceivablesAging::CountText(aging), "2 customer(s) with outstanding");
    EXPECT_EQ(mdlReceivablesAging::TotalsText(aging),
              "Totals:  0-30: 1,250.00   31-60: 0.00   61-90: 10.50   91-120: 5.00   120+: 200.25   |  Grand: 1,465.75");

    // Names are quoted with inner quotes doubled. Amounts carry no thousands separator, as its
    // comma would split the cell.
    EXPECT_EQ(mdlReceivablesAging::CsvLines(aging),
              (QStringList{"Cutoff date,2024-06-30", "", "Customer,0-30,31-60,61-90,91-120,120+,Total",
                           "\"acme, \"\"the\"\" traders\",0.00,0.00,10.50,5.00,0.00,15.50",
                           "\"Zed Stores\",1250.00,0.00,0.00,0.00,200.25,1450.25"}));
    QString error;
    const QString path = mdlReceivablesAging::ExportCsv(aging, &error);
    static const QRegularExpression name(QStringLiteral("^SalesAging_\\d{8}_\\d{6}\\.csv$"));
    EXPECT_TRUE(name.match(QFileInfo(path).fileName()).hasMatch()) << path.toStdString() << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Five lines and five line ends: the last line is terminated too.
    EXPECT_EQ(file.readAll().count("\r\n"), 5);

    const auto none = Load(Day("2023-12-31"));
    EXPECT_TRUE(none.customers.isEmpty());
    EXPECT_EQ(mdlReceivablesAging::CountText(none), "0 customer(s) with outstanding");
    EXPECT_EQ(mdlReceivablesAging::TotalsText(none),
              "Totals:  0-30: 0.00   31-60: 0.00   61-90: 0.00   91-120: 0.00   120+: 0.00   |  Grand: 0.00");
}

TEST_F(ReceivablesAgingTest, TypedCutoffsAreDaysThatExist)
{
    // Days missing from the calendar, a three-digit year and plain words are rejected instead of
    // being moved to a nearby date.
    for (const char* text : {"2024-02-30", "2023-02-29", "31/06/2024", "30/06/202", "", "TODAY"})
        EXPECT_FALSE(mdlReceivablesAging::ReadCutoff(QString::fromLatin1(text)).isValid()) << text;
    // Outer blanks are ignored, the day comes before the month, and a two-digit 24 is read as
    // 2024.
    for (const char* text : {" 2024-02-29 ", "29/02/2024", "29/2/24"})
        EXPECT_EQ(mdlReceivablesAging::ReadCutoff(QString::fromLatin1(text)), Day("2024-02-29")) << text;

    // The list starts with one customer, so finding it empty shows that a failed load clears old
    // figures.
    mdlReceivablesAging::Aging aging{.customers = {{}}};
    QString error;
    gConn.FailNthStatement(1);
    EXPECT_FALSE(mdlReceivablesAging::Load(Day("2024-06-30"), &aging, &error));
    EXPECT_TRUE(aging.customers.isEmpty());
}
