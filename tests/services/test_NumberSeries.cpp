/*
 * Checks how document numbers are formed, drawn from tbl_NumberSeries and managed in the register.
 * A preview works out the next number, while a draw also moves LastNumber on and creates the
 * series if there is none. The series is chosen by tenant, branch and kind of document; branch 0
 * means the signed-in branch, or the first branch if none is signed in. Prefixes are kept apart
 * between kinds and branches in four places: at the first draw, in SaveNumberSeries, by a trigger
 * on the table, and by SeparateSharedPrefixes for rows stored earlier.
 */
#include "SettingsAreaFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlNumberSeries.h"
#include "services/mdlSeriesPrefix.h"

using namespace mdlNumberSeries;

namespace {

// A draw without a date takes today's year, so the expected numbers are built from the clock.
const QString kYear = QString::number(QDate::currentDate().year());

class NumberSeriesTest : public SettingsAreaTest {
protected:
    void SetUp() override
    {
        SettingsAreaTest::SetUp();
        // Main must exist before the sign-in, which needs its id. Being added first, it is also
        // the first branch that draws fall back to when no branch is signed in.
        branch = AddBranch("Main");
        SignInTenant(branch, {QStringLiteral("SETTINGS_EDIT")});
    }

    // The QVariant parameters let a test store NULL. The row bypasses the checks of
    // SaveNumberSeries, but the table's own trigger still sees the insert.
    static int AddSeries(const QVariant& branchId, const QString& docType, const QVariant& prefix, const QVariant& last,
                         const QVariant& padding, const QVariant& useYear, int active = 1, int tenant = kTenant)
    {
        return Insert("INSERT INTO tbl_NumberSeries (TenantID, BranchID, DocType, Prefix, LastNumber, Padding, UseYear, "
                      "IsActive) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                      {tenant, branchId, docType, prefix, last, padding, useYear, active}, "SeriesID");
    }
    static int LastNumber(int seriesId)
    {
        return ExecScalar("SELECT LastNumber FROM tbl_NumberSeries WHERE SeriesID = ?", {seriesId}).toInt();
    }
    // Counts over all tenants and branches, inactive series included.
    static int SeriesCount(const QString& docType)
    {
        return ExecScalar("SELECT COUNT(*) FROM tbl_NumberSeries WHERE DocType = ?", {docType}).toInt();
    }
    // For draws that must succeed: an error text fails the test at once. Draws expected to fail
    // call GetNextNumber directly.
    QString Draw(const QString& docType, int branchId = 0)
    {
        QString error;
        const QString number = GetNextNumber(docType, branchId, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return number;
    }

    int branch = 0;
};

} // namespace

TEST(NumberFormat, PrefixYearAndPadding)
{
    const QDate day(2031, 6, 30);
    // Padding is a least width, so 1 becomes 00001 at five digits, while 1235 stays whole at three
    // and 0 adds nothing. Without the year its separator goes too.
    struct Case {
        QString prefix;
        int counter, padding;
        bool useYear;
        QString expected;
    } const cases[] = {
        {"RCT", 1, 5, true, "RCT-2031-00001"},
        {"PAY", 1235, 3, false, "PAY-1235"},
        {"INV", 42, 0, false, "INV-42"},
        {"QT-", 1, 5, true, "QT--2031-00001"}, // the separator is always added
        {"POS", 1234567, 5, true, "POS-2031-1234567"}, // never cut
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.prefix, c.counter, c.padding, c.useYear, day), c.expected) << c.expected.toStdString();
}

TEST(NumberFormat, DefaultPrefixes)
{
    // Both lists are read by the same index, so a new kind needs its prefix at the same place.
    // Some kinds end up with the same default, such as STO for STOCKTRANSFER and STOCKADJUSTMENT;
    // keeping these apart is left to the draw.
    const QStringList types{"RECEIPT", "payment", "BOOKING", "INVOICE", "POS", "SALARY", "LEAVE", "RCT", "VC_TOKEN",
                            "STOCKTRANSFER", "STOCKADJUSTMENT", "POSSALE", "PURCHASEORDER", "GRN", "SALESINVOICE",
                            "SUPPLIERINVOICE", "X"};
    const QStringList prefixes{"RCT", "PAY", "BKG", "INV", "POS", "SAL", "LVE", "RCT", "VC",
                               "STO", "STO", "POS", "PUR", "GRN", "SAL", "SUP", "X"};
    for (int i = 0; i < types.size(); ++i)
        EXPECT_EQ(DefaultPrefix(types.at(i)), prefixes.at(i)) << types.at(i).toStdString();
}

TEST_F(NumberSeriesTest, FirstDrawCreatesTheBranchSeriesAndCountsOn)
{
    // No series exists yet, so the preview has to arrive at the same default prefix and first
    // number as the draw that creates the series.
    EXPECT_EQ(PreviewNextNumber("RECEIPT", 0), "RCT-" + kYear + "-00001");
    EXPECT_EQ(Draw("RECEIPT"), "RCT-" + kYear + "-00001");
    EXPECT_EQ(Draw("RECEIPT"), "RCT-" + kYear + "-00002");
    EXPECT_EQ(PreviewNextNumber("RECEIPT", 0), "RCT-" + kYear + "-00003");
    const int series = ExecScalar("SELECT SeriesID FROM tbl_NumberSeries WHERE TenantID = ? AND BranchID = ? AND DocType = 'RECEIPT'",
                                  {kTenant, branch}).toInt();
    // LastNumber holds the last number handed out, not the next one. Two draws make it 2, and the
    // preview of 3 has not moved it.
    EXPECT_EQ(LastNumber(series), 2);
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(NumberSeriesTest, SeriesAreKeptPerTenantBranchAndDocType)
{
    const int annex = AddBranch("Annex");
    AddSeries(QVariant(), "RECEIPT", "ALLB", 50, 5, 1);            // without a branch: the first branch's
    AddSeries(branch, "RECEIPT", "OLD", 70, 5, 1, 0);               // inactive
    AddSeries(branch, "RECEIPT", "RCT", 9, 5, 1, 1, kTenant + 1);   // another tenant's
    // None of the three rows serves the annex, so it gets a series of its own starting at 1. RCT
    // is free for it because only the other tenant uses that prefix.
    EXPECT_EQ(Draw("RECEIPT", annex), "RCT-" + kYear + "-00001");
    EXPECT_EQ(Draw("RECEIPT"), "ALLB-" + kYear + "-00051") << "the first branch has no active series of its own";
    // The kind is matched without regard to case, so this continues the annex's series instead of
    // opening another.
    EXPECT_EQ(Draw("receipt", annex), "RCT-" + kYear + "-00002");
    // A series of its own serves the first branch before the one without a branch.
    AddSeries(branch, "RECEIPT", "MAIN", 3, 5, 1);
    EXPECT_EQ(Draw("RECEIPT"), "MAIN-" + kYear + "-00004");
    // The other tenant's RCT series still stands at 9, although this tenant drew under the same
    // prefix.
    EXPECT_EQ(ExecScalar("SELECT LastNumber FROM tbl_NumberSeries WHERE TenantID = ?", {kTenant + 1}).toInt(), 9);
}

TEST_F(NumberSeriesTest, NoTwoKindsOfDocumentAreGivenTheSameNumber)
{
    // A default prefix another kind numbers with is not taken.
    EXPECT_EQ(Draw("STOCKTRANSFER"), "STO-" + kYear + "-00001");
    // STO would be the default here as well, but STOCKTRANSFER has just taken it, so the full name
    // of the kind becomes the prefix. The preview must already know this, or it would announce a
    // number the draw does not give.
    EXPECT_EQ(PreviewNextNumber("STOCKADJUSTMENT", 0), "STOCKADJUSTMENT-" + kYear + "-00001");
    EXPECT_EQ(Draw("STOCKADJUSTMENT"), "STOCKADJUSTMENT-" + kYear + "-00001");
    AddSeries(branch, "TICKET_INV", "INV-", 0, 5, 1); // numbers as INV-2027-00001 too
    // INV counts as taken although the ticket series spells it INV-, so a hyphen at the end does
    // not make a different prefix.
    EXPECT_EQ(Draw("INVOICE"), "INVOICE-" + kYear + "-00001");
    // May hold STO because an inactive series hands out no numbers. The end of this test tries to
    // make it active.
    const int inactive = AddSeries(branch, "QUOTATION", "STO", 0, 5, 1, 0);

    // Nor can the register give a kind a prefix another kind numbers with, in any case.
    struct Case {
        QString docType;
        QString prefix;
        bool active;
        QString message;
    } const cases[] = {
        {"SALESINVOICE", "inv", true,
         "The prefix INV already numbers TICKET_INV. Type another prefix, so that no two kinds of document are given "
         "the same number."},
        {"SALESINVOICE", "INV-", true,
         "The prefix INV- already numbers TICKET_INV. Type another prefix, so that no two kinds of document are given "
         "the same number."},
        {"SALESINVOICE", "INV", false, "Saved Successfully"},
        {"SALESINVOICE", "SINV", true, "Saved Successfully"},
        {"TICKET_INV", "INV", true, "Saved Successfully"}, // its own kind
    };
    // The cases share one table and run in order. An inactive SALESINVOICE may keep INV, while an
    // active one needs another prefix. The expected outcome is read from the message, which names
    // the prefix in upper case even where inv was typed.
    for (const Case& c : cases) {
        NumberSeries s;
        s.branchId = branch;
        s.docType = c.docType;
        s.prefix = c.prefix;
        s.isActive = c.active;
        QString message;
        EXPECT_EQ(SaveNumberSeries(s, &message), c.message.startsWith("Saved")) << c.prefix.toStdString();
        EXPECT_EQ(message, c.message);
    }
    NumberSeries quotation;
    QString message;
    // Loaded with its id, so the save below is an update: the prefix check has to cover a change
    // of the active flag too, not only new rows.
    ASSERT_TRUE(LoadNumberSeriesByID(inactive, &quotation, &message));
    quotation.isActive = true;
    EXPECT_FALSE(SaveNumberSeries(quotation, &message)) << "made active, it would number as STOCKTRANSFER does";
}

TEST_F(NumberSeriesTest, NoTwoBranchesNorThePortalAreGivenTheSameNumber)
{
    const int annex = AddBranch("Annex");
    // The prefix is marked with the branch's id: for id 2 the first number would begin with
    // RCT-B2- and go on with the year.
    const QString ownPrefix = QStringLiteral("RCT-B%1-").arg(annex);
    EXPECT_EQ(Draw("RECEIPT"), "RCT-" + kYear + "-00001");
    EXPECT_EQ(PreviewNextNumber("RECEIPT", annex), ownPrefix + kYear + "-00001");
    EXPECT_EQ(Draw("RECEIPT", annex), ownPrefix + kYear + "-00001");
    gBranchID = 0; // a portal login draws from the business's first branch
    // With neither a branch argument nor a signed-in branch, the draw continues Main's series at 2
    // instead of starting one for branch 0.
    EXPECT_EQ(Draw("RECEIPT"), "RCT-" + kYear + "-00002");
    EXPECT_EQ(Draw("INVOICE", annex), "INV-" + kYear + "-00001") << "a kind alone keeps its prefix in any branch";
    // The plain prefix goes to the branch that draws first. For INVOICE that was the annex, so
    // here it is Main that gets the marked one.
    EXPECT_EQ(Draw("INVOICE", branch), QStringLiteral("INV-B%1-").arg(branch) + kYear + "-00001");
    // A kind the first branch numbers with a prefix of its own keeps it in the next, named for it.
    AddSeries(branch, "PURCHASEORDER", "PO", 4, 5, 1);
    // Built from the PO that Main uses, not from the default PUR.
    EXPECT_EQ(Draw("PURCHASEORDER", annex), QStringLiteral("PO-B%1-").arg(annex) + kYear + "-00001");

    // Nor can the register give a branch's series the prefix another branch numbers the kind with.
    NumberSeries s;
    s.branchId = annex;
    s.docType = "RECEIPT";
    // Lower case must not get round the check; the message below names the prefix as RCT.
    s.prefix = "rct";
    QString message;
    EXPECT_FALSE(SaveNumberSeries(s, &message));
    EXPECT_EQ(message, "The prefix RCT already numbers RECEIPT of Main. Type another prefix, so that no two kinds of "
                       "document are given the same number.");

    // The previous release's first draw in a new branch inserts the kind's plain prefix and
    // draws from it; the database gives the series one naming the branch.
    const int third = AddBranch("Third");
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_NumberSeries (TenantID, BranchID, DocType, Prefix, LastNumber, Padding, "
                              "UseYear, IsActive) SELECT ?, ?, 'RECEIPT', 'RCT', 0, 5, 1, 1",
                              {kTenant, third}));
    // Stored without a hyphen at the end, since formatting adds the separator itself.
    EXPECT_EQ(ExecScalar("SELECT Prefix FROM tbl_NumberSeries WHERE TenantID = ? AND BranchID = ?", {kTenant, third})
                  .toString(),
              QStringLiteral("RCT-B%1").arg(third));
    EXPECT_EQ(Draw("RECEIPT", third), QStringLiteral("RCT-B%1-").arg(third) + kYear + "-00001");
}

TEST_F(NumberSeriesTest, ADocumentIsNumberedByItsOwnDatesYear)
{
    QString error;
    // The date only sets the year shown in the number. The counter runs on across years, so
    // today's draw below gets 00002 and does not start again at 1.
    EXPECT_EQ(GetNextNumber("RECEIPT", 0, &error, QDate(2026, 12, 31)), "RCT-2026-00001");
    EXPECT_EQ(PreviewNextNumber("RECEIPT", 0, QDate(2026, 12, 31)), "RCT-2026-00002");
    EXPECT_EQ(Draw("RECEIPT"), "RCT-" + kYear + "-00002") << "without a date: today's year";
}

TEST_F(NumberSeriesTest, StoredSeriesDecidePrefixYearAndPadding)
{
    // The next PAYMENT is 1235, already wider than its three digits, and its year is switched off.
    // INVOICE goes from 7 to 8 and shows it bare, because its padding is 0.
    AddSeries(branch, "PAYMENT", "PAY", 1234, 3, 0);
    AddSeries(branch, "INVOICE", "INV", 7, 0, 1);
    AddSeries(branch, "Booking", QVariant(), QVariant(), QVariant(), QVariant());
    EXPECT_EQ(PreviewNextNumber("PAYMENT", branch), "PAY-1235");
    EXPECT_EQ(Draw("PAYMENT"), "PAY-1235");
    EXPECT_EQ(Draw("INVOICE"), "INV-" + kYear + "-8");
    // NULL prefix, counter, padding and year: the type as passed, 1, five digits, the year.
    EXPECT_EQ(Draw("booking"), "booking-" + kYear + "-00001");
}

TEST_F(NumberSeriesTest, TheOldestActiveSeriesServes)
{
    // Both series are active for the same branch and kind. Only the counter of the one inserted
    // first may move, from 10 to 11, while the second stays at 20.
    const int first = AddSeries(branch, "POS", "P1", 10, 5, 0);
    const int second = AddSeries(branch, "POS", "P2", 20, 5, 0);
    EXPECT_EQ(Draw("POS"), "P1-00011");
    EXPECT_EQ(LastNumber(first), 11);
    EXPECT_EQ(LastNumber(second), 20);
}

TEST_F(NumberSeriesTest, FailuresAreReportedAndNeverANumber)
{
    // The largest value of a signed 32-bit integer, so there is no next number: the draw must fail
    // and leave the counter where it is.
    const int full = AddSeries(branch, "SALARY", "SAL", 2147483647, 5, 1);
    // A padding this large makes the draw fail instead of giving a number.
    AddSeries(branch, "LEAVE", "LVE", 3, 40000, 1);
    QString error;
    EXPECT_EQ(GetNextNumber("SALARY", 0, &error), "");
    EXPECT_TRUE(error.startsWith("GetNextNumber Error : ")) << error.toStdString();
    EXPECT_EQ(LastNumber(full), 2147483647);
    EXPECT_EQ(SeriesCount("SALARY"), 1); // no fresh series that would start again at 1
    EXPECT_EQ(GetNextNumber("LEAVE", 0, &error), "");
    EXPECT_EQ(GetNextNumber("", 0, &error), "");
    // Makes the very next statement fail, to show that a database error reaches the caller behind
    // the same opening words as the other failures.
    gConn.FailNthStatement(1);
    EXPECT_EQ(GetNextNumber("RECEIPT", 0, &error), "");
    EXPECT_EQ(error, "GetNextNumber Error : Injected failure");
    EXPECT_EQ(PreviewNextNumber("SALARY", 0), "");
    EXPECT_TRUE(msgs.texts.isEmpty()); // the caller decides what to show
}

TEST_F(NumberSeriesTest, ADrawInsideTheCallersTransactionIsGivenBackOnRollback)
{
    EXPECT_EQ(Draw("RECEIPT"), "RCT-" + kYear + "-00001");
    {
        // Never committed, so leaving the block rolls back both draws.
        db::Transaction tx(gConn);
        EXPECT_EQ(Draw("RECEIPT"), "RCT-" + kYear + "-00002");
        EXPECT_EQ(Draw("PAYMENT"), "PAY-" + kYear + "-00001");
    } // rolled back: the document was not saved
    // The counter went back to 1 with the rollback, so 00002 is handed out again and no gap
    // remains.
    EXPECT_EQ(Draw("RECEIPT"), "RCT-" + kYear + "-00002");
    EXPECT_EQ(Draw("PAYMENT"), "PAY-" + kYear + "-00001");
    // The PAYMENT series was itself created inside the transaction and vanished with it. The draw
    // above had to create it anew, and exactly one may exist.
    EXPECT_EQ(SeriesCount("PAYMENT"), 1);
}

TEST_F(NumberSeriesTest, RegisterSavesListsResetsAndDeletesTheTenantsSeries)
{
    // The register works on the whole tenant, so it must list the series with no branch signed in.
    gBranchID = 0;
    const int other = AddSeries(branch, "RECEIPT", "XX", 5, 5, 1, 1, kTenant + 1);
    AddSeries(99, "PAYMENT", "GONE", 0, 5, 1); // its branch no longer exists
    QString message;
    NumberSeries s;
    s.branchId = branch;
    s.docType = "receipt";
    // Typed in lower case, listed further down as RC.
    s.prefix = "rc";
    s.lastNumber = 7;
    ASSERT_TRUE(SaveNumberSeries(s, &message));
    EXPECT_EQ(message, "Saved Successfully");

    QList<NumberSeries> rows;
    ASSERT_TRUE(LoadNumberSeriesList(&rows, &message));
    // The other tenant's series is left out, while the one whose branch is gone stays in the list
    // and shows ALL as its branch name.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].docType, "PAYMENT");
    EXPECT_EQ(rows[0].branchName, "ALL");
    EXPECT_EQ(rows[1].branchName, "Main");
    EXPECT_EQ(rows[1].prefix, "RC");
    EXPECT_EQ(rows[1].lastNumber, 7);
    // The saved counter of 7 means that 7 was used, so the draw gives 8.
    EXPECT_EQ(Draw("RECEIPT", branch), "RC-" + kYear + "-00008");

    NumberSeries loaded;
    // The loaded row carries its id, which makes the next save an update. With the counter at 41
    // and the year off, the draw after it gives RC-00042.
    ASSERT_TRUE(LoadNumberSeriesByID(rows[1].seriesId, &loaded, &message));
    loaded.useYear = false;
    loaded.lastNumber = 41;
    ASSERT_TRUE(SaveNumberSeries(loaded, &message));
    EXPECT_EQ(message, "Updated Successfully");
    EXPECT_EQ(Draw("RECEIPT", branch), "RC-00042");

    // Another tenant's row can be neither read nor changed by its id.
    EXPECT_FALSE(LoadNumberSeriesByID(other, &loaded, &message));
    // Tries to write this tenant's data over the other tenant's row by swapping the id.
    loaded.seriesId = other;
    EXPECT_FALSE(SaveNumberSeries(loaded, &message));
    DeleteNumberSeries(other, &message);
    // Still the 5 it was inserted with, so neither the save nor the delete reached the row.
    EXPECT_EQ(LastNumber(other), 5);

    // The kind is matched in any case here too. The reset touches only the counter: the next
    // number is 1, still under RC and without a year.
    ASSERT_TRUE(ResetNumberSeries("Receipt", branch, &message));
    EXPECT_EQ(message, "Series reset to 0 successfully.");
    EXPECT_EQ(Draw("RECEIPT", branch), "RC-00001");
    ASSERT_TRUE(ResetNumberSeries("NOSUCHTYPE", branch, &message)); // nothing matched: still reported

    ASSERT_TRUE(DeleteNumberSeries(rows[1].seriesId, &message));
    EXPECT_EQ(message, "Deleted Successfully");
    // The one row left for the other tenant shows that the delete tried by its id took nothing.
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_NumberSeries WHERE TenantID = ?", {kTenant + 1}).toInt(), 1);
}

TEST_F(NumberSeriesTest, SaveRefusesMissingOrOverlongTexts)
{
    // The kind is checked before the prefix, so with both empty the kind is asked for. A prefix of
    // 21 characters or a kind of 51 is refused with an error, not cut to fit; for these only the
    // opening words are compared.
    struct Case {
        QString docType, prefix, message;
    } const cases[] = {
        {"", "RC", "Select Document Type"},
        {"", "", "Select Document Type"},
        {"RECEIPT", "", "Enter Prefix"},
        {"RECEIPT", QString(21, 'P'), "SaveNumberSeries Error : "},
        {QString(51, 'D'), "RC", "SaveNumberSeries Error : "},
    };
    for (const Case& c : cases) {
        NumberSeries s;
        s.docType = c.docType;
        s.prefix = c.prefix;
        QString message;
        EXPECT_FALSE(SaveNumberSeries(s, &message));
        EXPECT_TRUE(message.startsWith(c.message)) << message.toStdString();
    }
    // A refused save must not leave a row behind.
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_NumberSeries WHERE TenantID = ?", {kTenant}).toInt(), 0);
}

TEST_F(NumberSeriesTest, ExistingTenantsSharedPrefixesAreSeparatedForNewNumbers)
{
    // Stored as a database held them before it gave a series inserted with another kind's
    // prefix one of its own.
    ASSERT_TRUE(gConn.Execute(gConn.GetBackend() == db::Backend::PostgreSQL
                                  ? "DROP TRIGGER TR_NumberSeries_OwnPrefix ON tbl_NumberSeries"
                                  : "DROP TRIGGER TR_NumberSeries_OwnPrefix"));
    // The counters decide who keeps a shared prefix. For INV they are 12 for TICKET_INV against 5,
    // 2 and 0, for POS 3 for POSSALE against 0, and for RCT 9 in the main branch against 4 in the
    // annex.
    const int annex = AddBranch("Annex");
    AddSeries(branch, "INVOICE", "INV", 0, 5, 1);
    const int sales = AddSeries(branch, "SALESINVOICE", "INV", 5, 5, 1);
    const int salesAnnex = AddSeries(annex, "SALESINVOICE", "INV", 2, 5, 1);
    const int ticket = AddSeries(branch, "TICKET_INV", "INV-", 12, 5, 1);
    const int pos = AddSeries(branch, "POS", "POS", 0, 5, 1);
    const int sale = AddSeries(branch, "POSSALE", "POS", 3, 6, 1);
    // The same kind and prefix under another tenant. Prefixes are compared within one tenant only,
    // so this row must come through unchanged.
    const int otherTenant = AddSeries(branch, "SALESINVOICE", "INV", 1, 5, 1, 1, kTenant + 1);
    AddSeries(branch, "RECEIPT", "RCT", 9, 5, 1);
    const int receiptAnnex = AddSeries(annex, "RECEIPT", "rct", 4, 5, 1);

    QStringList changed;
    QString error;
    ASSERT_TRUE(mdlSeriesPrefix::SeparateSharedPrefixes(&changed, &error)) << error.toStdString();
    // Reads the prefix back from the table, so the checks see what was stored and not just what
    // was reported.
    const auto prefix = [](int id) {
        return ExecScalar("SELECT Prefix FROM tbl_NumberSeries WHERE SeriesID = ?", {id}).toString();
    };
    EXPECT_EQ(prefix(ticket), "INV-") << "the kind that numbered most keeps its prefix";
    EXPECT_EQ(prefix(sales), "SINV");
    EXPECT_EQ(prefix(salesAnnex), QStringLiteral("SINV-B%1").arg(annex)) << "the main branch's SALESINVOICE holds SINV";
    // Here the kind is the same and only the branches clash, so the prefix stays and gets the
    // branch's mark. Stored as rct, it is matched and rewritten in upper case.
    EXPECT_EQ(prefix(receiptAnnex), QStringLiteral("RCT-B%1").arg(annex));
    EXPECT_EQ(prefix(sale), "POS");
    EXPECT_EQ(prefix(pos), "PS");
    EXPECT_EQ(prefix(otherTenant), "INV") << "alone in its tenant";
    EXPECT_EQ(LastNumber(sales), 5) << "the numbers handed out stay";
    const QString t = QString::number(kTenant);
    const QString a = QString::number(annex);
    // Compared in full and in order, with one line for each changed series and none for those that
    // kept their prefix. The new prefix of INVOICE, IVC, is checked only here.
    EXPECT_EQ(changed,
              (QStringList{"Tenant " + t + ": SALESINVOICE now numbers as SINV (INV was TICKET_INV's too)",
                           "Tenant " + t + ": SALESINVOICE now numbers as SINV-B" + a + " (INV was TICKET_INV's too)",
                           "Tenant " + t + ": INVOICE now numbers as IVC (INV was TICKET_INV's too)",
                           "Tenant " + t + ": POS now numbers as PS (POS was POSSALE's too)",
                           "Tenant " + t + ": RECEIPT of branch " + a + " now numbers as RCT-B" + a + " (RCT was branch "
                               + QString::number(branch) + "'s too)"}));
    // The counter goes on from 5 under the new prefix.
    EXPECT_EQ(Draw("SALESINVOICE"), "SINV-" + kYear + "-00006");

    // Emptied first, so that the list shows only what the second run changes.
    changed.clear();
    ASSERT_TRUE(mdlSeriesPrefix::SeparateSharedPrefixes(&changed, &error));
    EXPECT_TRUE(changed.isEmpty()) << "once separated, nothing more to do";
}
