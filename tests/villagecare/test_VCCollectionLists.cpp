/*
 * Tests the queries behind the collection screens: a family's open charges and payments, the
 * pending list, the report by period and area, and the family search. Charges are mostly inserted
 * directly with the status a test needs, while Post makes real payments where their spread over
 * periods matters. Pending and Report turn each result row into one line of text, so a single
 * comparison covers both the content and the order.
 */
#include "VCCollectionFixture.h"
#include "villagecare/mdlVCCollection.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCCollectionLists.h"

namespace vc_collection_lists_test {

using namespace mdlVCCollectionLists;

class VCCollectionListsTest : public VCCollectionTest {
public:
    QStringList Pending(const PendingFilter& filter) const
    {
        QList<ChargeRow> rows;
        QString message;
        EXPECT_TRUE(LoadPendingList(filter, &rows, &message)) << message.toStdString();
        QStringList out;
        for (const ChargeRow& r : rows)
            out << QStringLiteral("%1 %2 %3").arg(r.token, PeriodText(r.year, r.month), r.balance.Format());
        return out;
    }
    // A line reads "period area families=paid+partial+pending due=collected+outstanding", so the
    // sums can be checked by eye. In "2025-01 NORTH 2=1+1+0 1,000.00=700.00+300.00" two families
    // owe 1,000, of which 700 came in.
    QStringList Report(int first, int last, int areaId) const
    {
        QList<ReportRow> rows;
        QString message;
        EXPECT_TRUE(LoadCollectionReport(first, last, areaId, &rows, &message)) << message.toStdString();
        QStringList out;
        for (const ReportRow& r : rows)
            out << QStringLiteral("%1 %2 %3=%4+%5+%6 %7=%8+%9")
                       .arg(PeriodText(r.year, r.month), r.areaName)
                       .arg(r.families)
                       .arg(r.paidCount)
                       .arg(r.partialCount)
                       .arg(r.pendingCount)
                       .arg(r.totalDue.Format(), r.collected.Format(), r.outstanding.Format());
        return out;
    }
};

TEST_F(VCCollectionListsTest, TheOutstandingAndHistoryGridsOfAFamily)
{
    const int family = Family(QStringLiteral("T1"), area);
    // February is inserted before January so that the order of insertion cannot pass for the order
    // of periods.
    Charge(family, 2025, 2, "500");
    Charge(family, 2025, 1, "500");
    // The oldest charge is exempt, so no payment may go to it and it must not show as outstanding,
    // although its balance is 500.
    Charge(family, 2024, 12, "500", "0", QStringLiteral("EXEMPT"));
    const int undated = Charge(family, 2025, 3, "500");
    Exec("UPDATE tbl_VC_ChargeSchedule SET DueDate = NULL WHERE ScheduleID = ?", {undated});
    // The 700 settles January with 500 and leaves 200 for February. The next 100 also goes to
    // February, which then has 300 paid and 200 open.
    ASSERT_GT(Post(family, "700", nullptr, QDate(2025, 3, 1)), 0);
    ASSERT_GT(Post(family, "100", nullptr, QDate(2025, 3, 2)), 0);

    QList<ChargeRow> open;
    QString message;
    ASSERT_TRUE(LoadOutstanding(family, &open, &message));
    ASSERT_EQ(open.size(), 2);
    EXPECT_EQ(PeriodText(open[0].year, open[0].month), "2025-02");
    EXPECT_EQ(open[0].balance, Money("200"));
    EXPECT_EQ(open[0].status, "PARTIAL");
    EXPECT_EQ(open[0].dueDate, QDate(2025, 2, 10));
    // A missing due date comes back as an invalid QDate, so callers have to test it before they
    // show or compare it.
    EXPECT_FALSE(open[1].dueDate.isValid());

    QList<HistoryRow> history;
    ASSERT_TRUE(LoadPaymentHistory(family, &history, &message));
    QStringList rows;
    for (const HistoryRow& h : history)
        rows << QStringLiteral("%1 %2 %3 %4").arg(h.appliedDate.toString(Qt::ISODate), PeriodText(h.year, h.month),
                                                  h.amount.Format(), h.methodName);
    // A payment spread over two periods gives two history rows. The newest payment comes first,
    // and within one date the later period.
    EXPECT_EQ(rows, QStringList({"2025-03-02 2025-02 100.00 CASH", "2025-03-01 2025-02 200.00 CASH",
                                 "2025-03-01 2025-01 500.00 CASH"}));
    EXPECT_FALSE(history[0].receiptNo.isEmpty());

    // Family 0 stands for no selection: the call succeeds and empties the list, which still held
    // two rows from the call above.
    ASSERT_TRUE(LoadOutstanding(0, &open, &message));
    EXPECT_TRUE(open.isEmpty());
}

TEST_F(VCCollectionListsTest, ThePendingListNarrowsByAreaPeriodAndOverdue)
{
    const int south = AddArea(QStringLiteral("SOUTH"));
    const int north = Family(QStringLiteral("T1"), area);
    const int other = Family(QStringLiteral("T2"), south);
    const int loose = Family(QStringLiteral("T3"), 0);
    // Today and tomorrow mark the edge of overdue: a charge due today already counts, one due
    // tomorrow does not. A charge without a due date is never overdue.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString tomorrow = QDate::currentDate().addDays(1).toString(Qt::ISODate);
    Charge(north, 2025, 1, "500", "100", QStringLiteral("PARTIAL"), today);
    Charge(north, 2024, 1, "500", "500", QStringLiteral("PAID"));
    Charge(other, 2025, 2, "500", "0", QStringLiteral("PENDING"), tomorrow);
    Charge(loose, 2024, 1, "300");
    Exec("UPDATE tbl_VC_ChargeSchedule SET DueDate = NULL WHERE FamilyID = ?", {loose});
    Charge(loose, 2025, 1, "300", "0", QStringLiteral("WAIVED"));
    Charge(AddFamily(QStringLiteral("F1"), 0, otherTenant), 2025, 1, "500");
    // Moves the charge to the other tenant, so that it would turn up in the unfiltered list if the
    // query did not keep to the signed-in one.
    Exec("UPDATE tbl_VC_ChargeSchedule SET TenantID = ? WHERE FamilyID IN (SELECT FamilyID FROM tbl_VC_Family "
         "WHERE TenantID = ?)",
         {otherTenant, otherTenant});

    struct Case {
        PendingFilter filter;
        QStringList rows;
    };
    // A field left at zero does not narrow the list, and the fields that are set apply together. A
    // month without a year matches that month in every year, so both January 2024 and January 2025
    // appear. Paid and waived charges stay out, and the oldest period comes first.
    const Case cases[] = {
        {{}, {"T3 2024-01 300.00", "T1 2025-01 400.00", "T2 2025-02 500.00"}},
        {{.areaId = south}, {"T2 2025-02 500.00"}},
        {{.year = 2025}, {"T1 2025-01 400.00", "T2 2025-02 500.00"}},
        {{.month = 1}, {"T3 2024-01 300.00", "T1 2025-01 400.00"}},
        {{.overdueOnly = true}, {"T1 2025-01 400.00"}},
        {{.areaId = area, .overdueOnly = true}, {"T1 2025-01 400.00"}},
        {{.areaId = south, .overdueOnly = true}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pending(c.filter), c.rows);
}

TEST_F(VCCollectionListsTest, TheReportSumsByPeriodAndAreaWithPaymentsBeforeAWaiverCollected)
{
    const int south = AddArea(QStringLiteral("SOUTH"));
    // A second area with the same name but its own ID. The report groups by name, so both end up
    // in one SOUTH line.
    const int twin = AddArea(QStringLiteral("SOUTH"));
    const int a = Family(QStringLiteral("T1"), area);
    const int b = Family(QStringLiteral("T2"), area);
    const int c = Family(QStringLiteral("T3"), south);
    const int d = Family(QStringLiteral("T4"), twin);
    const int e = Family(QStringLiteral("T5"), 0);
    Charge(a, 2025, 1, "500", "500", QStringLiteral("PAID"));
    Charge(b, 2025, 1, "500", "200", QStringLiteral("PARTIAL"));
    Charge(c, 2025, 1, "500");
    // A waived charge counts only with what was paid before the waiver. SOUTH is therefore due 500
    // + 100 = 600, with 100 collected and 500 outstanding, and the waived family is not among the
    // counted ones.
    Charge(d, 2025, 1, "400", "100", QStringLiteral("WAIVED"));
    Charge(e, 2025, 1, "300");
    // Neither February charge has a payment, and one is exempt and the other waived, so the month
    // gets no line at all.
    Charge(a, 2025, 2, "500", "0", QStringLiteral("EXEMPT"));
    Charge(b, 2025, 2, "500", "0", QStringLiteral("WAIVED"));
    Charge(a, 2024, 12, "500");

    EXPECT_EQ(Report(2025, 2025, 0), QStringList({"2025-01 (none) 1=0+0+1 300.00=0.00+300.00",
                                                  "2025-01 NORTH 2=1+1+0 1,000.00=700.00+300.00",
                                                  "2025-01 SOUTH 1=0+0+1 600.00=100.00+500.00"}));
    // Both years of the range are included, and the area filter drops the SOUTH line and the one
    // for families without an area.
    EXPECT_EQ(Report(2024, 2025, area), QStringList({"2024-12 NORTH 1=0+0+1 500.00=0.00+500.00",
                                                     "2025-01 NORTH 2=1+1+0 1,000.00=700.00+300.00"}));
    // A first year after the last gives an empty report and not an error.
    EXPECT_TRUE(Report(2025, 2024, 0).isEmpty());
}

TEST_F(VCCollectionListsTest, FamilySearchFindsMembersAndSkipsCancelledFamilies)
{
    const int family = Family(QStringLiteral("T1"), area);
    AddMember(family, QStringLiteral("KAMAL"), QStringLiteral("881234567V"), true);
    Family(QStringLiteral("T2"), area);
    AddFamily(QStringLiteral("T3"), area, 0, true);
    QList<FamilyChoice> found;
    QString message;
    // The text matches part of the member's number in either case: "4567v" finds the family
    // through "881234567V".
    ASSERT_TRUE(FindFamilies(QStringLiteral("4567v"), &found, &message));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].familyId, family);
    EXPECT_EQ(found[0].text, "T1 - FAMILY T1");
    // An empty search lists every family but the cancelled one, hence two.
    ASSERT_TRUE(FindFamilies({}, &found, &message));
    EXPECT_EQ(found.size(), 2);

    std::optional<QString> line;
    ASSERT_TRUE(FamilyInfoLine(family, &line, &message));
    // value_or turns a missing line into an empty string, so the comparison fails cleanly instead
    // of reading an empty optional. No settings row has been made here yet, so the monthly charge
    // shows as 0.00.
    EXPECT_EQ(line.value_or(QString()), "T1  -  FAMILY T1   |  NORTH   |     |  Monthly: 0.00   [ACTIVE]");
    // Without a charge of its own the family is charged the tenant's default, and is told so.
    ASSERT_TRUE(mdlVCCollection::EnsureCollectionConfig(&message)) << message.toStdString();
    // The update needs the row that EnsureCollectionConfig has just made. Without it no row would
    // match and the line would still show 0.00.
    Exec("UPDATE tbl_VC_CollectionConfig SET DefaultMonthlyCharge = 1200 WHERE TenantID = ?", {tenant});
    ASSERT_TRUE(FamilyInfoLine(family, &line, &message));
    EXPECT_EQ(line.value_or(QString()), "T1  -  FAMILY T1   |  NORTH   |     |  Monthly: 1,200.00   [ACTIVE]");
}

} // namespace vc_collection_lists_test
