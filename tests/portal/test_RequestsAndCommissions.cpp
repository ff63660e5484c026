/*
 * Drives the incoming requests list and the commission register through their widgets, then checks
 * the message boxes, the labels and the rows stored in the database. The fixtures grant rights and
 * insert rows first, and a test then opens the screen from its menu row. Answers and typed inputs
 * are queued in msgs before the click that asks for them, because the click runs the whole
 * exchange before it returns. Several tests change a row or a right behind an open screen, to see
 * that the stored state decides and not the list on show.
 */
#include "PortalFixture.h"
#include "ScreenChecks.h"
#include "admin/mdlIncomingRequest.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

namespace {

// Holds two PENDING requests of one party. The second is inserted later and so has the higher
// RequestID, which the order check in the first test relies on.
class IncomingRequestsTest : public PortalTest {
protected:
    void SetUp() override
    {
        PortalTest::SetUp();
        Grant({"INCOMING_REQUEST_VIEW", "INCOMING_REQUEST_APPROVE", "INCOMING_REQUEST_REJECT"});
        const int party = AddParty(QStringLiteral("ACME TRAVEL"));
        first = AddRequest(party, "VISA HELP");
        second = AddRequest(party, "REFUND");
        listName = "lvwRequests";
    }
    // Returns the new RequestID. The status is fixed to PENDING, so a request starts out open to a
    // decision.
    int AddRequest(int party, const char* subject)
    {
        return Insert("INSERT INTO tbl_PartyRequest (TenantID, PartyID, ModuleKey, RequestType, Subject, Status) "
                      "VALUES (?, ?, 'SUPPORT', 'QUERY', ?, 'PENDING')",
                      {tenant, party, QString::fromLatin1(subject)}, "RequestID");
    }
    // Finds the row by the id shown in column 0 and emits the signal by hand, which does not move
    // the current item; that is why the row is made current first. A missing row ends this helper
    // but not the test that called it.
    void DoubleClick(int requestId)
    {
        QTreeWidgetItem* row = Row(QString::number(requestId), 0);
        ASSERT_TRUE(row);
        List()->setCurrentItem(row);
        emit List()->itemDoubleClicked(row, 0);
    }
    // Reads the table and not the list, so a stale screen cannot hide what was really stored.
    QString Status(int id) const
    {
        return ExecScalar(QStringLiteral("SELECT Status FROM tbl_PartyRequest WHERE RequestID = ?"), {id}).toString();
    }
    int first = 0;
    int second = 0;
};

} // namespace

TEST_F(IncomingRequestsTest, ApproveAndRejectOpenRequests)
{
    ASSERT_TRUE(OpenMenuRow("INCOMING_REQUEST"));
    ExpectTidyLayout(form);
    // The list shows the newest request first: second stands above first.
    EXPECT_EQ(ColumnTexts(0), (QStringList{QString::number(second), QString::number(first)}));

    // Cancelling the notes prompt abandons the approval.
    msgs.answers = {MsgResult::Yes};
    DoubleClick(first);
    EXPECT_EQ(Status(first), "PENDING");

    // An empty text in msgs.inputs is a prompt that was answered, unlike the empty queue above.
    // Approval accepts it, so notes are optional here.
    msgs.answers = {MsgResult::Yes};
    msgs.inputs = {QStringLiteral("")};
    DoubleClick(first);
    EXPECT_EQ(Status(first), "APPROVED");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Request APPROVED\r\nParty will be notified.")));
    EXPECT_FALSE(Row(QString::number(first), 0)); // the PENDING filter stays
    // The description ends right after the colon because the notes were empty.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_PartyRequest' AND OldRefID = ? "
                    "AND Description = 'APPROVED by admin: '",
                    {first}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationLog WHERE ActionKey = 'PARTY_REQUEST_APPROVED' AND RefID = ?",
                    {first}),
              1);

    msgs.Clear();
    // No is the answer that leads to a rejection. Three spaces count as no notes, so the request
    // stays PENDING.
    msgs.answers = {MsgResult::No};
    msgs.inputs = {QStringLiteral("   ")};
    DoubleClick(second);
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Rejection notes required")));
    EXPECT_EQ(Status(second), "PENDING");

    // 150 characters exceed what the audit text takes: the request keeps the whole reason, while
    // the audit row holds its first 100 characters.
    const QString reason = QString(150, QLatin1Char('R'));
    msgs.answers = {MsgResult::No};
    msgs.inputs = {reason};
    DoubleClick(second);
    EXPECT_EQ(Status(second), "REJECTED");
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT ResolutionNotes FROM tbl_PartyRequest WHERE RequestID = ?"), {second}), reason);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE OldRefID = ? AND Description = ?",
                    {second, QStringLiteral("REJECTED by admin: ") + reason.left(100)}),
              1);
}

TEST_F(IncomingRequestsTest, ADecidedRequestIsNotDecidedAgain)
{
    ASSERT_TRUE(OpenMenuRow("INCOMING_REQUEST"));
    // Another workstation rejected it after this list was read.
    Exec("UPDATE tbl_PartyRequest SET Status = 'REJECTED' WHERE RequestID = ?", {first});
    // The list was not read again, so it still offers the row for a decision. The refusal must
    // come from the stored status, and it leaves no audit row.
    msgs.answers = {MsgResult::Yes};
    msgs.inputs = {QStringLiteral("fine")};
    DoubleClick(first);
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Request is no longer open")));
    EXPECT_EQ(Status(first), "REJECTED");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_PartyRequest'"), 0);

    // A decided row only shows its details; another tenant's request is out of reach.
    Choose("cmbStatus", QStringLiteral("ALL"));
    // Reading the list again under ALL brings in the row that is now REJECTED, so that it can be
    // found by its id.
    Click("cmdLoad");
    msgs.Clear();
    DoubleClick(first);
    // A single message means that the details were shown and no decision was asked for.
    ASSERT_EQ(msgs.requests.size(), 1);
    EXPECT_EQ(msgs.requests.front().title, "Request Details");
    // Moves the session to another tenant. The second request is still PENDING, so its status
    // cannot be the reason why Decide refuses it.
    gTenantID = AddTenant("OTHER");
    QString message;
    EXPECT_FALSE(mdlIncomingRequest::Decide(second, QStringLiteral("APPROVED"), {}, &message));
    EXPECT_EQ(Status(second), "PENDING");
}

namespace {

// Five commissions of 10 for one agent. Tests pick them by position in ids: 0 and 1 are PENDING, 2
// is EARNED, 3 is PAID and 4 is CANCELLED.
class CommissionRegisterTest : public PortalTest {
protected:
    void SetUp() override
    {
        PortalTest::SetUp();
        Grant({"COMMISSION_VIEW", "COMMISSION_PAY"});
        agent = AddParty(QStringLiteral("SKY AGENT"), true);
        const QString today = db::NowText();
        // The order of this list fixes the positions in ids; a change here changes what the tests
        // tick and the totals they expect.
        for (const char* status : {"PENDING", "PENDING", "EARNED", "PAID", "CANCELLED"})
            ids << Insert("INSERT INTO tbl_Commission (TenantID, PartyID, SourceType, CommissionAmount, Status, EarnedDate) "
                          "VALUES (?, ?, 'TICKET_ITEM', 10, ?, ?)",
                          {tenant, agent, QString::fromLatin1(status), today}, "CommissionID");
        listName = "lvwCommission";
    }
    void Tick(int id) const
    {
        QTreeWidgetItem* row = Row(QString::number(id), 0);
        ASSERT_TRUE(row);
        row->setCheckState(0, Qt::Checked);
    }
    // Starts at 1, because the fixture inserts one row that is already PAID.
    int Paid() const { return Count("SELECT COUNT(*) FROM tbl_Commission WHERE Status = 'PAID'"); }
    int agent = 0;
    QList<int> ids;
};

} // namespace

TEST_F(CommissionRegisterTest, MarksOnlyUnpaidTickedRowsPaid)
{
    ASSERT_TRUE(OpenMenuRow("COMMISSION_MGT"));
    ExpectTidyLayout(form);
    // The screen says what MARK PAID does not do.
    EXPECT_TRUE(Control<QLabel>("lblMarkOnly")->text().contains("no money moves"));
    // The two PENDING rows make 20.00; the EARNED one is left out of this total. The record count
    // takes in the paid and cancelled rows too.
    EXPECT_EQ(Control<QLabel>("lblTotPending")->text(), "Pending: 20.00");
    EXPECT_EQ(Control<QLabel>("lblTotCount")->text(), "Records: 5");

    // With just a paid and a cancelled row ticked there is nothing to pay, so the refusal comes
    // without a question before it.
    Tick(ids[3]);
    Tick(ids[4]);
    Click("cmdMarkPaid");
    EXPECT_EQ(msgs.texts, QStringList{"Select EARNED or PENDING records to mark as PAID"});
    EXPECT_EQ(Paid(), 1);

    // Three PENDING/EARNED and one PAID ticked; one of the three was cancelled elsewhere meanwhile.
    for (int i = 0; i < 4; ++i)
        Tick(ids[i]);
    // The open list still shows this row as PENDING. The question therefore counts 3, but the
    // update finds 2 still payable, and Paid() goes from 1 to 3.
    Exec("UPDATE tbl_Commission SET Status = 'CANCELLED' WHERE CommissionID = ?", {ids[1]});
    msgs.Clear();
    Click("cmdMarkPaid");
    EXPECT_EQ(msgs.texts, (QStringList{"Mark 3 commission record(s) as PAID?", "2 record(s) marked as PAID"}));
    EXPECT_EQ(Paid(), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Commission WHERE CommissionID = ? AND Status = 'CANCELLED'", {ids[1]}), 1);
    // The row inserted as PAID has no PaidBy, so the 2 are exactly the rows this click paid.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Commission WHERE PaidBy = ? AND PaidDate IS NOT NULL", {user}), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationLog WHERE ActionKey = 'COMMISSION_PAID' AND RefID IN (?, ?)",
                    {ids[0], ids[2]}),
              2);
    // The ids are joined with the later record first, and the text is compared whole, so their
    // order matters.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_Commission' AND Description = ?",
                    {QStringLiteral("Marked 2 records as PAID: %1,%2").arg(ids[2]).arg(ids[0])}),
              1);
    // Three paid rows of 10 make 30.00, which shows that the totals were refreshed after the
    // payment.
    EXPECT_EQ(Control<QLabel>("lblTotPaid")->text(), "Paid: 30.00");
}

TEST_F(CommissionRegisterTest, RefusalsChangeNothing)
{
    ASSERT_TRUE(OpenMenuRow("COMMISSION_MGT"));
    // Declining the question must leave the ticked row unpaid.
    msgs.answers = {MsgResult::No};
    Tick(ids[0]);
    Click("cmdMarkPaid");
    EXPECT_EQ(Paid(), 1);

    // The right is taken away while the screen is open, so the click itself has to check it.
    // Access Denied stands alone: no question was asked.
    RevokeAll();
    Grant({"COMMISSION_VIEW"});
    msgs.Clear();
    Click("cmdMarkPaid");
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied"});
    EXPECT_EQ(Paid(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_Commission'"), 0);
}

// The manager finds each salesman's commission by the invoice it came from, pending and paid,
// and takes it out as a CSV file.
TEST_F(CommissionRegisterTest, ASalesmansCommissionNamesItsInvoiceAndIsExported)
{
    const int salesman = AddParty(QStringLiteral("SAM SELLER"));
    Exec("UPDATE tbl_Party SET IsStaff = 1 WHERE PartyID = ?", {salesman});
    const int invoice = Insert("INSERT INTO tbl_SalesInvoice (TenantID, InvoiceNo, Status, Total) "
                               "VALUES (?, 'SI-2027-00007', 'POSTED', 1000)",
                               {tenant}, "InvoiceID");
    const int line = Insert("INSERT INTO tbl_SalesInvoiceLine (InvoiceID, LineNumber, Quantity, LineAmount) "
                            "VALUES (?, 1, 2, 400)",
                            {invoice}, "InvoiceLineID");
    const QString today = db::NowText();
    // 2 percent of the 1000 invoice is 20, paid; 2 percent of the 400 line is 8, pending. The
    // second row's SourceID is a line id, so its invoice number has to be found through the line.
    Exec("INSERT INTO tbl_Commission (TenantID, PartyID, SourceType, SourceID, BaseAmount, CommissionPercent, "
         "CommissionAmount, Status, EarnedDate) VALUES (?, ?, 'SALES_INVOICE', ?, 1000, 2, 20, 'PAID', ?), "
         "(?, ?, 'SALES_INVOICELINE', ?, 400, 2, 8, 'PENDING', ?)",
         {tenant, salesman, invoice, today, tenant, salesman, line, today});
    ASSERT_TRUE(OpenMenuRow("COMMISSION_MGT"));
    // Without this filter the fixture's own rows would count too, giving 28.00 pending and 30.00
    // paid.
    Choose("cmbParty", QStringLiteral("SAM SELLER"));
    Click("cmdLoad");
    EXPECT_EQ(ColumnTexts(2), QStringList({"SAM SELLER", "SAM SELLER"}));
    EXPECT_EQ(ColumnTexts(4), QStringList({"SI-2027-00007", "SI-2027-00007"}));
    EXPECT_EQ(Control<QLabel>("lblTotPending")->text(), "Pending: 8.00");
    EXPECT_EQ(Control<QLabel>("lblTotPaid")->text(), "Paid: 20.00");
    msgs.Clear();
    Click("cmdExport");
    ASSERT_EQ(msgs.texts.size(), 1);
    // The message carries the path of the file after its fixed prefix.
    QFile file(msgs.texts.first().mid(QStringLiteral("Exported to: ").size()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << msgs.texts.first().toStdString();
    // Three bytes ahead of the header text are cut off. Empty parts are skipped, so the three
    // lines are the header and two records.
    const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.first(), "ID,Date,Party,Source,Ref No,Base Amt,Rate %,Commission,Status,Paid Date");
    // The line's commission was inserted last and is exported first. Texts are quoted and amounts
    // are not.
    EXPECT_TRUE(lines.at(1).contains(",\"SAM SELLER\",\"SALES_INVOICELINE\",\"SI-2027-00007\",400.00,2.00,8.00,"
                                     "\"PENDING\","))
        << lines.at(1).toStdString();
}
