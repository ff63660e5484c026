/*
 * Runs monthly charge generation against the database and reads back the rows, their due dates and
 * the audit entry. Most tests go through Generate and look at the result with Row, LastAudit or a
 * whole Snapshot. The concurrency test goes one level lower and calls InsertCharges on connections
 * of its own, and the preview test checks the same rules without writing a charge.
 */
#include "VCCollectionFixture.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCChargeGeneration.h"
#include "villagecare/mdlVCCollection.h"
#include <thread>
#include <vector>

namespace vc_charge_generation_test {

using mdlVCChargeGeneration::Period;

class VCChargeGenerationTest : public VCCollectionTest {
public:
    void SetUp() override
    {
        VCCollectionTest::SetUp();
        Grant({mdlVCChargeGeneration::kGenerateKey});
    }
    // Gives the number of charges created, where 0 is a successful run that found nothing new and
    // -1 is a refusal. A caller that passes no message loses the reason.
    static int Generate(const Period& period, QString* message = nullptr)
    {
        QString ignored;
        return mdlVCChargeGeneration::GenerateMonthlyCharges(period, message ? message : &ignored);
    }
    // "due status" of the family's row of the period; "<none>" without one.
    QString Row(int familyId, int year, int month) const
    {
        auto rs = gConn.Query(QStringLiteral("SELECT AmountDue, Status, DueDate FROM tbl_VC_ChargeSchedule "
                                             "WHERE FamilyID = ? AND PeriodYear = ? AND PeriodMonth = ?"),
                              {familyId, year, month});
        if (!rs || rs->Eof())
            return QStringLiteral("<none>");
        return rs->Money(QStringLiteral("AmountDue")).ToString(2) + u' ' + rs->Text(QStringLiteral("Status"));
    }
    static QString LastAudit()
    {
        // Takes the newest GENERATE entry by LogID, so it has to be read before the next
        // generation runs.
        return ExecScalar("SELECT Description FROM tbl_AuditLog WHERE Action = 'GENERATE' ORDER BY LogID DESC LIMIT 1")
            .toString();
    }
};

TEST_F(VCChargeGenerationTest, EachCurrentFamilyGetsOneRowByTheChargeRules)
{
    const int south = AddArea(QStringLiteral("SOUTH"));
    const int own = Family(QStringLiteral("T1"), area, "750");
    const int plain = Family(QStringLiteral("T2"), area);
    const int exempt = Family(QStringLiteral("T3"), area, "300", true);
    const int dissolved = Family(QStringLiteral("T4"), area, "0", false, QStringLiteral("DISSOLVED"));
    const int migrated = Family(QStringLiteral("T5"), area, "0", false, QStringLiteral("MIGRATED_OUT"));
    // An INACTIVE family is still charged, unlike a DISSOLVED or MIGRATED_OUT one. It sits in the
    // second area so that the run for a single area leaves it out.
    const int deceased = Family(QStringLiteral("T6"), south, "0", false, QStringLiteral("INACTIVE"));
    const int cancelled = AddFamily(QStringLiteral("T7"), area, 0, true);
    // With the status set to ACTIVE, only the cancellation can keep this family out of the run.
    Exec("UPDATE tbl_VC_Family SET Status = 'ACTIVE' WHERE FamilyID = ?", {cancelled});

    struct Case {
        Period period;
        QStringList rows; // own, plain, exempt, dissolved, migrated, the other area's
        int created;
        QString audit;
    };
    // The cases build on each other and must stay in this order. The first charges three families
    // of one area, the second then finds only the SOUTH family without a row for February, and the
    // third finds none. A family charge of zero falls back to the default of 500, and the exempt
    // family gets a row of 0.00 in spite of its own 300. That row counts as created, which is why
    // the override month reports 4.
    const Case cases[] = {
        {{2024, 2, area, {}}, {"750.00 PENDING", "500.00 PENDING", "0.00 EXEMPT", "<none>", "<none>", "<none>"}, 3,
         QStringLiteral("Generated 3 charges for 2024/2 (area %1)").arg(area)},
        // Again for all areas: only the other area's family is new.
        {{2024, 2, 0, {}}, {"750.00 PENDING", "500.00 PENDING", "0.00 EXEMPT", "<none>", "<none>", "500.00 PENDING"}, 1,
         "Generated 1 charges for 2024/2 (all areas)"},
        {{2024, 2, 0, {}}, {"750.00 PENDING", "500.00 PENDING", "0.00 EXEMPT", "<none>", "<none>", "500.00 PENDING"}, 0,
         "Generated 0 charges for 2024/2 (all areas)"},
        // An override charges every family but the exempt one.
        {{2024, 3, 0, Money("600")}, {"600.00 PENDING", "600.00 PENDING", "0.00 EXEMPT", "<none>", "<none>", "600.00 PENDING"},
         4, "Generated 4 charges for 2024/3 (all areas)"},
    };
    for (const Case& c : cases) {
        QString message;
        EXPECT_EQ(Generate(c.period, &message), c.created) << message.toStdString();
        const QStringList rows{Row(own, c.period.year, c.period.month),      Row(plain, c.period.year, c.period.month),
                               Row(exempt, c.period.year, c.period.month),   Row(dissolved, c.period.year, c.period.month),
                               Row(migrated, c.period.year, c.period.month), Row(deceased, c.period.year, c.period.month)};
        EXPECT_EQ(rows, c.rows) << c.period.month;
        EXPECT_EQ(LastAudit(), c.audit);
    }
    EXPECT_EQ(Row(cancelled, 2024, 2), "<none>");
    // The first ten characters are the date without its time. The 10 is the due day in the
    // settings when nobody has changed them.
    EXPECT_EQ(ExecScalar("SELECT DueDate FROM tbl_VC_ChargeSchedule WHERE FamilyID = ? AND PeriodMonth = 2", {own})
                  .toString()
                  .left(10),
              "2024-02-10");
}

TEST_F(VCChargeGenerationTest, ANothingChargeIsWrittenSettledAndTheDueDayComesFromTheSettings)
{
    QString message;
    Grant({"VCCONFIG_MANAGE"});
    // An empty amount is zero, so a family without a charge of its own owes nothing.
    ASSERT_TRUE(mdlVCCollection::SaveCollectionConfig({.defaultMonthlyCharge = {}, .dueDay = 28}, &message));
    const int plain = Family(QStringLiteral("T1"), area);
    EXPECT_EQ(Generate({2025, 2, 0, {}}), 1);
    // With nothing to pay the row is written as PAID at once, so it never waits as PENDING. EXEMPT
    // stays reserved for families marked as such.
    EXPECT_EQ(Row(plain, 2025, 2), "0.00 PAID");
    EXPECT_EQ(ExecScalar("SELECT DueDate FROM tbl_VC_ChargeSchedule WHERE FamilyID = ?", {plain}).toString().left(10),
              "2025-02-28");
    // A day past the end of the month runs on into the next one and is not cut back: February 2025
    // has 28 days, so day 31 lands three days later, on 3 March. The settings refuse a due day
    // above 28, so a saved value does not get here.
    EXPECT_EQ(mdlVCChargeGeneration::DueDate(2025, 2, 31), QDate(2025, 3, 3));
}

TEST_F(VCChargeGenerationTest, AFamilyIsChargedFromTheMonthItWasRegistered)
{
    const int december = Family(QStringLiteral("T1"), area);
    // The two dates lie on either side of the month's end. 1 December must miss the November run,
    // while 30 November at 18:00 must still be in it, which a comparison with midnight of the last
    // day would get wrong.
    Exec("UPDATE tbl_VC_Family SET RegisteredDate = '2026-12-01 09:30:00' WHERE FamilyID = ?", {december});
    const int older = Family(QStringLiteral("T2"), area);
    Exec("UPDATE tbl_VC_Family SET RegisteredDate = '2026-11-30 18:00:00' WHERE FamilyID = ?", {older});
    mdlVCChargeGeneration::Preview preview;
    QString message;
    // The preview is taken before the generation and has to apply the same registration rule: one
    // row, for the older family.
    ASSERT_TRUE(mdlVCChargeGeneration::PreviewCharges({2026, 11, 0, {}}, &preview, &message)) << message.toStdString();
    EXPECT_EQ(preview.rows.size(), 1);
    EXPECT_EQ(Generate({2026, 11, 0, {}}), 1);
    EXPECT_EQ(Row(december, 2026, 11), "<none>");
    EXPECT_EQ(Row(older, 2026, 11), "500.00 PENDING");
    // December charges both families, since the one registered on its first day now counts.
    EXPECT_EQ(Generate({2026, 12, 0, {}}), 2);
    EXPECT_EQ(Row(december, 2026, 12), "500.00 PENDING");
}

TEST_F(VCChargeGenerationTest, APeriodOutOfRangeIsRefusedWithNothingWritten)
{
    Family(QStringLiteral("T1"), area);
    struct Case {
        int year, month;
        const char* refusal;
    };
    // Each value lies just outside its range, and the refusal must come before anything is
    // written, audit included, as the Snapshot around each call shows.
    for (const Case c : {Case{1999, 1, "Period year out of range."}, Case{2100, 1, "Period year out of range."},
                         Case{2025, 0, "Period month must be 1-12."}, Case{2025, 13, "Period month must be 1-12."}}) {
        const QString before = Snapshot();
        QString message;
        EXPECT_EQ(Generate({c.year, c.month, 0, {}}, &message), -1);
        EXPECT_EQ(message, QString::fromLatin1(c.refusal));
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(VCChargeGenerationTest, AFailedStatementLeavesNoChargeAndNoAudit)
{
    for (int i = 1; i <= 3; ++i)
        Family(QStringLiteral("T%1").arg(i), area);
    // The lambda counts as a success only when all three families are charged, so a run that stops
    // halfway cannot pass for a finished one.
    FailEachStatementInTurn([] { return Generate({2025, 5, 0, {}}) == 3; }, &VCCollectionTest::Snapshot);
    // One entry belongs to the run that went through. More would mean that a failed run left its
    // audit behind.
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_ChargeSchedule"), QStringLiteral("GENERATE")), 1);
}

TEST_F(VCChargeGenerationTest, WorkstationsGeneratingTheSamePeriodAtOnceChargeEachFamilyOnce)
{
    constexpr int kFamilies = 200;
    constexpr int kClients = 4;
    for (int i = 1; i <= kFamilies; ++i)
        Family(QStringLiteral("T%1").arg(i, 4, 10, QLatin1Char('0')), area);
    // The run carries tenant, user, amount and due date as plain values, so the threads share it
    // read-only and need no signed-in session of their own.
    const mdlVCChargeGeneration::ChargeRun run{.tenantId = tenant,
                                               .userId = user,
                                               .period = {2025, 6, 0, {}},
                                               .defaultCharge = Money("500"),
                                               .dueDate = QDate(2025, 6, 10)};
    // Both vectors have their full size before the threads start, and each thread writes only its
    // own slot, so no lock is needed. The -1 stays in place if a connection cannot be opened, and
    // then fails the check below.
    std::vector<int> created(kClients, -1);
    std::vector<QString> errors(kClients);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            // Each client opens its own connection with the settings of the global one, as
            // separate workstations would. Sharing gConn would put all inserts on one connection
            // and test no race.
            db::Connection conn;
            if (conn.Open(gConn.Settings(), &errors[c]))
                created[c] = mdlVCChargeGeneration::InsertCharges(conn, run, &errors[c]);
        });
    // The results may be read only after every thread has ended, and a std::thread destroyed
    // without a join would end the program.
    for (std::thread& t : clients)
        t.join();
    int total = 0;
    for (int c = 0; c < kClients; ++c) {
        EXPECT_GE(created[c], 0) << errors[c].toStdString();
        total += created[c];
    }
    // How the 200 rows are split among the clients differs from run to run, so only the sum is
    // fixed. It would exceed 200 if two clients both claimed the same family, and the count in the
    // table shows that the claims match the rows.
    EXPECT_EQ(total, kFamilies);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_ChargeSchedule WHERE TenantID = ?", {tenant}), kFamilies);
}

TEST_F(VCChargeGenerationTest, ThePreviewShowsWhatAGenerationWouldDo)
{
    Family(QStringLiteral("T1"), area, "750");
    Family(QStringLiteral("T2"), 0);
    const int exempt = Family(QStringLiteral("T3"), area, "0", true);
    const int skipped = Family(QStringLiteral("T4"), area, "250");
    // A row that exists for the period blocks a new one whatever its status, even when it was
    // waived.
    Charge(skipped, 2025, 4, "250", "0", QStringLiteral("WAIVED"));
    // This row belongs to March, so it must not make the April preview skip the family.
    Charge(exempt, 2025, 3, "0", "0", QStringLiteral("EXEMPT"));
    mdlVCChargeGeneration::Preview preview;
    QString message;
    ASSERT_TRUE(mdlVCChargeGeneration::PreviewCharges({2025, 4, 0, {}}, &preview, &message));
    QStringList rows;
    for (const auto& row : preview.rows)
        rows << QStringLiteral("%1|%2|%3|%4|%5").arg(row.token, row.areaName, row.familyCharge.Format(),
                                                     row.willCharge.Format(), row.status);
    EXPECT_EQ(rows, QStringList({"T1|NORTH|750.00|750.00|NEW", "T2||0.00|500.00|NEW", "T3|NORTH|0.00|0.00|EXEMPT",
                                 "T4|NORTH|250.00|250.00|SKIP (exists)"}));
    // The exempt family is among the new ones, because a generation writes a row for it too. The
    // total is 750 + 500 + 0 = 1250, without the 250 of the skipped family.
    EXPECT_EQ(preview.newCount, 3);
    EXPECT_EQ(preview.exemptCount, 1);
    EXPECT_EQ(preview.skippedCount, 1);
    EXPECT_EQ(preview.expectedTotal, Money("1250"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_ChargeSchedule"), 2) << "a preview writes no charge";
}

} // namespace vc_charge_generation_test
