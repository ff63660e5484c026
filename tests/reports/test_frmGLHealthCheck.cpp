/*
 * Exercises the GL health check screen, which counts documents without ledger entries, lists
 * references whose debits and credits differ, and finds opening stock and older workstations' rows
 * that never reached the books. Faults are made by writing rows straight into the tables, the
 * screen is opened, and its lists are compared cell by cell. Each repair button asks first: the
 * tests answer No and see nothing posted, then click again and count the ledger rows. After a
 * repair the screen checks again by itself, so the lists are read without reopening it.
 */
#include "PostingFixture.h"
#include "reports/mdlLedgerHealth.h"
#include "schema/mdlSeedActionKeys.h"
#include "ScreenChecks.h"
#include "inventory/mdlOpeningStockJournal.h"
#include "inventory/mdlStockMovement.h"
#include "reports/mdlOlderRowsHealth.h"
#include "reports/mdlOpeningStockHealth.h"
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

namespace {

class GLHealthCheckFormTest : public PostingTest {
protected:
    // The base SetUp comes first because it provides the role that is renamed and given the right
    // here. AUserWithoutTheCheckIsRefusedNamingIt takes that right away again.
    void SetUp() override
    {
        PostingTest::SetUp();
        Exec("UPDATE tbl_Role SET RoleName = 'Administrator' WHERE RoleID = ?", {role});
        Grant({mdlSeedActionKeys::kLedgerCheckKey});
    }
    // As the tree menu opens the row GL_HEALTH_CHECK.
    QWidget* OpenHealthCheck() { return OpenMenuRow("GL_HEALTH_CHECK"); }
    QTreeWidget* Missing() const { return Control<QTreeWidget>("lvMissing"); }
    QTreeWidget* Unbalanced() const { return Control<QTreeWidget>("lvUnbalanced"); }
    // All cells of one row as text. The row must exist, since topLevelItem gives null beyond the
    // end; the tests assert the row count first where it can vary.
    QStringList Row(QTreeWidget* list, int row) const
    {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(row)->text(c);
        return cells;
    }
    QColor CaptionColour(QTreeWidget* list, int row) const { return list->topLevelItem(row)->foreground(0).color(); }

    struct OpeningLine {
        const char* quantity;
        const char* cost;
    };

    // The Opening Stock Entry of 5.25.2: a batch without a day, each line's stock replaced, no journal.
    int OpenStockAsOf5_25_2(const QList<OpeningLine>& lines)
    {
        // Only the creation time is stored, no day for the opening itself. The batch id also forms
        // the document number, OPN- followed by the id.
        const int batch = Insert("INSERT INTO tbl_OpeningStockBatch (TenantID, BranchID, Status, CreatedBy, CreatedDate) "
                                 "VALUES (?, ?, 'DRAFT', ?, ?)",
                                 {tenant, branch, gUserID, db::NowText()}, "BatchID");
        QList<int> products;
        for (const OpeningLine& line : lines) {
            // Each line gets a product of its own, kept in the same order as lines, so that the
            // second loop can pair products[i] with lines[i].
            products << AddProduct(Money(line.cost));
            Exec("INSERT INTO tbl_OpeningStockLine (BatchID, ProductID, Quantity, UnitCost) VALUES (?, ?, ?, ?)",
                 {batch, products.last(), QVariant::fromValue(Money(line.quantity)), QVariant::fromValue(Money(line.cost))});
        }
        // The status is set by a plain update, so none of the program's own posting runs and no
        // journal arises. That is the state the health check has to find.
        Exec("UPDATE tbl_OpeningStockBatch SET Status = 'POSTED' WHERE BatchID = ?", {batch});
        for (qsizetype i = 0; i < lines.size(); ++i) {
            mdlStockMovement::Movement m;
            m.productId = products[i];
            m.branchId = branch;
            m.quantity = Money(lines[i].quantity);
            m.unitCost = Money(lines[i].cost);
            // The movement names the batch by id and number, which ties the stock to the same OPN-
            // reference that the screen lists and the later journal carries.
            m.code = QStringLiteral("OPENING_STOCK");
            m.docId = batch;
            m.docNo = QStringLiteral("OPN-%1").arg(batch);
            EXPECT_EQ(mdlStockMovement::ReplacePlainStock(gConn, {tenant, gUserID}, m, QStringLiteral("OPENING")).outcome,
                      mdlStockMovement::Outcome::Done);
        }
        return batch;
    }
    QTreeWidget* OpeningStock() const { return Control<QTreeWidget>("lvOpeningStock"); }
    // Counts ledger rows, not journals: one journal makes two rows, a debit and a credit, so two
    // openings in the books give 4.
    int OpeningJournalRows() const
    {
        return Count("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ? AND RefType = 'OPENING_STOCK'", {tenant});
    }
};

// Green marks OK and balanced rows, blue marks MINOR, and red marks ATTENTION and unbalanced
// entries.
const QColor kGreen(51, 102, 0);
const QColor kBlue(0, 136, 204);
const QColor kRed(255, 0, 0);

} // namespace

TEST_F(GLHealthCheckFormTest, OpensFromItsMenuRowAndGradesEveryKind)
{
    // One recursive statement stores 1234 receipts without ledger entries. A count above 999 is
    // needed to see the thousands separator in 1,234.
    Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1234) "
         "INSERT INTO tbl_Receipt (TenantID, ReceiptNo, IsCancelled) SELECT ?, 'RC', 0 FROM n",
         {tenant});
    // Four missing credit notes and, below, five missing till sales stand on either side of the
    // limit: 4 is still MINOR, 5 is ATTENTION.
    for (int i = 0; i < 4; ++i)
        AddCreditNote(QStringLiteral("CN-%1").arg(i), customer, Money("5"));
    for (int i = 0; i < 5; ++i)
        AddTransaction(QStringLiteral("S-%1").arg(i), Money("5"), false);
    // One reference with 10 against 7.5, which must be listed with a difference of 2.50.
    AddLedgerRow(HeadId("Cash in Hand"), Money("10"), Money("7.5"), "JV", 4);

    ASSERT_TRUE(OpenHealthCheck());
    EXPECT_EQ(form->objectName(), "frmGLHealthCheck");
    EXPECT_EQ(form->windowTitle(), "GL Health Check");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "GL HEALTH CHECK");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    ExpectTidyLayout(form);
    for (QTreeWidget* list : {Missing(), Unbalanced()})
        EXPECT_GE(list->height(), 150) << list->objectName().toStdString();
    EXPECT_EQ(Missing()->headerItem()->text(1), "Missing Count");
    EXPECT_EQ(Unbalanced()->headerItem()->text(4), "Difference");

    ASSERT_EQ(Missing()->topLevelItemCount(), 9);
    EXPECT_EQ(Row(Missing(), 0), (QStringList{"Sales Invoices", "0", "OK"}));
    EXPECT_EQ(CaptionColour(Missing(), 0), kGreen);
    EXPECT_EQ(Row(Missing(), 1), (QStringList{"Credit Notes", "4", "MINOR"}));
    EXPECT_EQ(CaptionColour(Missing(), 1), kBlue);
    EXPECT_EQ(Row(Missing(), 2), (QStringList{"Till Sales", "5", "ATTENTION"}));
    EXPECT_EQ(CaptionColour(Missing(), 2), kRed);
    EXPECT_EQ(Row(Missing(), 6), (QStringList{"Receipts", "1,234", "ATTENTION"}));
    EXPECT_TRUE(Missing()->topLevelItem(6)->textAlignment(1) & Qt::AlignRight);

    ASSERT_EQ(Unbalanced()->topLevelItemCount(), 1);
    EXPECT_EQ(Row(Unbalanced(), 0), (QStringList{"JV", "4", "10.00", "7.50", "2.50"}));
    EXPECT_EQ(CaptionColour(Unbalanced(), 0), kRed);

    // F5 checks again.
    Exec("DELETE FROM tbl_Ledger WHERE TenantID = ?", {tenant});
    QTest::keyClick(Missing(), Qt::Key_F5);
    // With no differences left the list still holds one row, a green remark, so an empty result
    // cannot be mistaken for a check that did not run.
    ASSERT_EQ(Unbalanced()->topLevelItemCount(), 1);
    EXPECT_EQ(Row(Unbalanced(), 0)[0], "(all balanced)");
    EXPECT_EQ(CaptionColour(Unbalanced(), 0), kGreen);
}

TEST_F(GLHealthCheckFormTest, RepostsAskFirstAndReportWhatWasPosted)
{
    AddCreditNote("CN-A", customer, Money("5"));
    AddCreditNote("CN-B", customer, Money("6"));
    // A credit note of zero has nothing to post. It is left out of the two reported as posted and
    // stays counted as missing, which is why the row reads 1 and not 0 after the repair.
    AddCreditNote("CN-0", customer, Money("0"));
    AddTransaction("R-1", Money("5"), true);
    AddHead("Sales - POS Cash", GroupId("Sales Income")); // the head a POS sale credits, its refund debits
    ASSERT_TRUE(OpenHealthCheck());

    // The queued answer declines the question, so a single message and an empty ledger are
    // expected.
    msgs.answers = {MsgResult::No};
    Click("cmdRepostCN");
    EXPECT_EQ(msgs.texts,
              QStringList{"Re-post GL entries for ALL credit notes that don't have one?\nSafe to run multiple times."});
    EXPECT_EQ(msgs.requests[0].icon, MsgIcon::Question);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ?", {tenant}), 0);

    // Clears the messages of the first attempt. With no answer queued the next question is
    // accepted, so the same click now posts and a second message reports the result.
    msgs.Clear();
    Click("cmdRepostCN");
    ASSERT_EQ(msgs.texts.size(), 2);
    EXPECT_EQ(msgs.texts[1], "Posted GL for 2 credit note(s).");
    EXPECT_EQ(msgs.requests[1].icon, MsgIcon::Information);
    EXPECT_EQ(Row(Missing(), 1), (QStringList{"Credit Notes", "1", "MINOR"})) << "checked again";

    msgs.Clear();
    Click("cmdRepostRefunds");
    EXPECT_EQ(msgs.texts,
              (QStringList{"Re-post GL entries for ALL POS refunds that don't have one?\nSafe to run multiple times.",
                           "Posted GL for 1 POS refund(s)."}));
    EXPECT_EQ(Row(Missing(), 3), (QStringList{"Till Refunds", "0", "OK"}));
}

TEST_F(GLHealthCheckFormTest, AUserWithoutTheCheckIsRefusedNamingIt)
{
    // Undoes the grant made in SetUp, which also named the role Administrator; that name alone
    // must not open the check.
    RevokeAll();
    EXPECT_FALSE(OpenHealthCheck());
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_EQ(msgs.texts[0], mdlLedgerHealth::LedgerCheckRefusal());
    EXPECT_TRUE(msgs.texts[0].contains(mdlSeedActionKeys::kLedgerCheckKey));
    EXPECT_EQ(msgs.requests[0].icon, MsgIcon::Exclamation);
}

TEST_F(GLHealthCheckFormTest, TheUnbalancedListSaysWhereItStops)
{
    // Entry i is a lone debit of i, so its difference is i as well and the references can be told
    // apart by their size.
    Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 201) "
         "INSERT INTO tbl_Ledger (TenantID, EntryDate, AccountHeadID, Debit, Credit, RefType, RefID) "
         "SELECT ?, '2026-03-01', ?, i, 0, 'JV', i FROM n",
         {tenant, HeadId("Cash in Hand")});
    ASSERT_TRUE(OpenHealthCheck());
    // The 200 largest differences and one closing remark. Sorted downwards from 201, row 199 holds
    // 201 - 199 = 2, and the entry with a difference of 1 is the one left out.
    ASSERT_EQ(Unbalanced()->topLevelItemCount(), 201);
    EXPECT_EQ(Row(Unbalanced(), 0)[1], "201");
    EXPECT_EQ(Row(Unbalanced(), 199)[1], "2");
    EXPECT_EQ(Row(Unbalanced(), 200), (QStringList{"(only the 200 largest differences are shown)", "", "", "", ""}));
}

TEST_F(GLHealthCheckFormTest, OpeningStockOutsideTheBooksIsNamedAndJournalledOnceWhenAsked)
{
    const QDate cutOver(2026, 1, 1);
    // One opening journalled as today's program journals it, one of the older screen without.
    const int journalled = OpenStockAsOf5_25_2({{"10", "5"}});
    QString error;
    // The first opening, 10 x 5 = 50, gets its journal here. It must therefore stay out of the
    // list and supplies the 50.00 already on the inventory head.
    ASSERT_TRUE(mdlOpeningStockJournal::Post({.day = cutOver, .value = Money("50"), .refId = journalled,
                                              .refNo = QStringLiteral("OPN-%1").arg(journalled)},
                                             &error))
        << error.toStdString();
    // 100 x 60 + 50 x 80 = 10,000 of stock without a journal. Together with the first opening the
    // valuation is 10,050, hence the difference of 10,000.00 expected below.
    const int older = OpenStockAsOf5_25_2({{"100", "60"}, {"50", "80"}});
    const QString olderNo = QStringLiteral("OPN-%1").arg(older);

    ASSERT_TRUE(OpenHealthCheck());
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    const QString inventory = Control<QLabel>("lblInventory")->text();
    EXPECT_TRUE(inventory.endsWith(" head 50.00, stock valuation 10,050.00: difference 10,000.00"))
        << inventory.toStdString();
    const auto* warning = Control<QLabel>("lblInventory");
    // The label is measured against its parent's background, so a warning colour that is hard to
    // read on the form fails here.
    EXPECT_GE(ScreenChecks::ContrastRatio(warning->palette().color(QPalette::WindowText),
                            warning->parentWidget()->palette().color(QPalette::Window)),
              4.5);
    ASSERT_EQ(OpeningStock()->topLevelItemCount(), 1);
    // The batch has no day of its own, yet the row shows 01/01/2026, the day on which the other
    // opening was journalled. The 2 is the number of its lines.
    EXPECT_EQ(Row(OpeningStock(), 0), (QStringList{olderNo, "01/01/2026", "2", "10,000.00"}));

    // Asked first, the account openings named: a No journals nothing.
    msgs.answers = {MsgResult::No};
    Click("cmdJournalOpening");
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts[0].startsWith("Journal the 1 opening stock entr(ies) listed, 10,000.00 in all"))
        << msgs.texts[0].toStdString();
    EXPECT_TRUE(msgs.texts[0].endsWith("Have you checked the account openings?"));
    // Still only the two rows of the opening journalled at the start.
    EXPECT_EQ(OpeningJournalRows(), 2);

    msgs.Clear();
    Click("cmdJournalOpening");
    ASSERT_EQ(msgs.texts.size(), 2);
    EXPECT_EQ(msgs.texts[1], "Journalled 1 opening stock entr(ies).");
    // Both rows must carry the batch id, its OPN- number and the listed day. A journal filed under
    // another reference or date would not be counted.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ? AND RefType = 'OPENING_STOCK' AND RefID = ? "
                    "AND RefNo = ? AND LedgerDate = ?",
                    {tenant, older, olderNo, db::DateText(cutOver)}),
          2);
    EXPECT_TRUE(Control<QLabel>("lblInventory")->text().endsWith(" head 10,050.00, stock valuation 10,050.00: equal"));
    EXPECT_EQ(Row(OpeningStock(), 0)[0], "(all journalled)");
    EXPECT_FALSE(Control<QPushButton>("cmdJournalOpening")->isEnabled());

    // A journal already there is never doubled.
    EXPECT_EQ(mdlOpeningStockHealth::JournalOpenings(), 0);
    EXPECT_EQ(OpeningJournalRows(), 4);
}

namespace {

// A drawer expense and a certificate fee an older desk stored before the database could book
// them: listed with their count and value, and posted once, on their days, when asked.
TEST_F(GLHealthCheckFormTest, MoneyOfOlderWorkstationsOutsideTheBooksIsListedAndPostedOnceWhenAsked)
{
    // PostgreSQL names the table when dropping a trigger, so the whole text is used there.
    // Otherwise the part up to the first blank, the trigger's name, is enough.
    const bool server = gConn.GetBackend() == db::Backend::PostgreSQL;
    // The triggers have to go before the rows are inserted; with them in place the database would
    // book both rows itself and the screen would have nothing to list.
    for (const char* trigger : {"TR_POSCashFlow_Books ON tbl_POSCashFlow", "TR_VC_CERTIFICATE_Books ON tbl_VC_Certificate"}) {
        const QString name = QString::fromLatin1(trigger);
        Exec((QStringLiteral("DROP TRIGGER ") + (server ? name : name.section(' ', 0, 0))).toUtf8().constData());
    }
    AddMethod(QStringLiteral("Cash"), QStringLiteral("CASH"), HeadId(QStringLiteral("Cash in Hand")));
    const QString day = "2026-03-14";
    // RecordCashFlow and IssueCertificate of 5.25.3: the rows alone.
    const int flow = Insert("INSERT INTO tbl_POSCashFlow (TenantID, ShiftID, TerminalID, FlowType, Amount, Reason, "
                            "CreatedBy, CreatedDate) VALUES (?, NULL, NULL, 'EXPENSE', ?, 'MILK', ?, ?)",
                            {tenant, QVariant::fromValue(Money("12.50")), gUserID, day + " 09:00:00"}, "CashFlowID");
    const int cert = Insert("INSERT INTO tbl_VC_Certificate (TenantID, BranchID, CertType, SerialNo, FamilyID, MemberID, "
                            "LifeEventID, IssueDate, IssuedBy, RequestedBy, Purpose, ValidUntil, Fee, Notes, Status, "
                            "CreatedBy, CreatedDate) VALUES (?, ?, 'BIRTH', 'B-1', NULL, NULL, NULL, ?, ?, '', '', NULL, "
                            "?, '', 'ISSUED', ?, ?)",
                            {tenant, branch, day + " 10:00:00", gUserID, QVariant::fromValue(Money("200")), gUserID,
                             day + " 10:00:00"},
                            "CertID");

    ASSERT_TRUE(OpenHealthCheck());
    QTreeWidget* older = Control<QTreeWidget>("lvOlderRows");
    ASSERT_EQ(older->topLevelItemCount(), 7);
    // In the main frame's workspace at 1280 x 800, each list shows its every row and column.
    form->resize(1040, 720);
    // Lets the resize take effect before anything is measured; otherwise the sizes of the old
    // layout could be read.
    QApplication::processEvents();
    for (QTreeWidget* list : {Missing(), older}) {
        SCOPED_TRACE(list->objectName().toStdString());
        const QTreeWidgetItem* last = list->topLevelItem(list->topLevelItemCount() - 1);
        // The item's rectangle is in viewport coordinates, so if the bottom of the last row fits,
        // the rows above it do too. The header length is the sum of the column widths and must fit
        // in the same way.
        EXPECT_LE(list->visualItemRect(last).bottom(), list->viewport()->height());
        EXPECT_LE(list->header()->length(), list->viewport()->width());
    }
    EXPECT_LE(OpeningStock()->header()->length(), OpeningStock()->viewport()->width());
    EXPECT_EQ(Row(older, 0), (QStringList{"POS Drawer Movements", "1", "12.50"}));
    EXPECT_EQ(Row(older, 1), (QStringList{"Shifts Closed Short or Over", "0", "0.00"}));
    EXPECT_EQ(Row(older, 2), (QStringList{"Transfers Shipped, Not in Transit", "0", "0.00"}));
    EXPECT_EQ(Row(older, 6), (QStringList{"Certificate Fees", "1", "200.00"}));
    EXPECT_EQ(Row(older, 3), (QStringList{"Society Loans Given and Taken", "0", "0.00"}));

    msgs.answers = {MsgResult::No};
    Click("cmdPostOlderRows");
    ASSERT_EQ(msgs.texts.size(), 1);
    // The question covers both kinds together: 12.50 + 200 = 212.50 in 2 rows.
    EXPECT_EQ(msgs.texts[0], "Post the 2 row(s) of older workstations listed, 212.50 in all, each on its own day, as "
                             "today's program posts them?");
    // Shared by the checks before and after posting. The day is one of its conditions, so an entry
    // booked on the day of the repair instead of 14 March would count as missing.
    const char* rows = "SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ? AND RefType = ? AND RefID = ? AND LedgerDate = ?";
    EXPECT_EQ(Count(rows, {tenant, "POS_CASHFLOW", flow, day}), 0);

    msgs.Clear();
    Click("cmdPostOlderRows");
    ASSERT_EQ(msgs.texts.size(), 2);
    EXPECT_EQ(msgs.texts[1], "Posted 2 row(s).");
    // A debit and a credit for each source row: the two rows reported as posted stand for four
    // ledger rows.
    EXPECT_EQ(Count(rows, {tenant, "POS_CASHFLOW", flow, day}), 2);
    EXPECT_EQ(Count(rows, {tenant, "VC_CERTIFICATE", cert, day}), 2);
    EXPECT_EQ(Row(older, 0), (QStringList{"POS Drawer Movements", "0", "0.00"}));
    EXPECT_FALSE(Control<QPushButton>("cmdPostOlderRows")->isEnabled());
    // Posting again finds no row outside the books and returns 0, and the count below stays at 4,
    // so repeating the repair does not double an amount.
    EXPECT_EQ(mdlOlderRowsHealth::PostOutsideRows(), 0) << "posted once";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ? AND RefType IN ('POS_CASHFLOW', 'VC_CERTIFICATE')",
                    {tenant}),
              4);
}

} // namespace
