/*
 * Pays as a portal party, through the payment screen and by direct calls, and checks the receipts,
 * ledger, audit rows, requests and alerts that follow. A payment takes one of two roads: with the
 * party's auto-receipt flag on it becomes a receipt at once, otherwise it waits as a request until
 * staff verify or reject it. SetUp puts an invoice of 1,250.00 on the party, and the expected
 * balances are counted down from there. Tests of the second road change from the party's session
 * to a staff session midway, so the order of sign-ins matters. Snapshots of the tables show that a
 * refused or failed payment leaves nothing behind.
 */
#include "FaultSweep.h"
#include "PartySessionFixture.h"
#include "core/db/mdlDB.h"
#include "selfservice/mdlPortalPayment.h"
#include "services/mdlCurrency.h"
#include "services/mdlNumberSeries.h"
#include "HttpStub.h"
#include "core/base/SecretBox.h"
#include "notify/mdlNotifyOutbox.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class PortalPaymentTest : public PartySessionTest {
protected:
    void SetUp() override
    {
        PartySessionTest::SetUp();
        // Three methods share the type BANK: one with its last flag off comes first, then two
        // usable ones. A payment by BANK_TRANSFER is expected to land on the second row, kept in
        // bank, so the choice has to pass over Old Bank and stop before Second Bank.
        AddMethod(QStringLiteral("Old Bank"), QStringLiteral("BANK"), true, false);
        bank = AddMethod(QStringLiteral("Bank Transfer"), QStringLiteral("BANK"));
        AddMethod(QStringLiteral("Second Bank"), QStringLiteral("BANK"));
        AddLedger("2026-01-10 00:00:00", "2026-01-10", "1250", "0", "TICKET_INV", "INV-1");
    }
    // Writes the row directly, so a test can flip the flag even while the payment screen is open.
    void SetAutoReceipt(bool on) { Exec("UPDATE tbl_Party SET AutoReceipt = ? WHERE PartyID = ?", {on ? 1 : 0, party}); }
    // Opens the screen anew for each payment. An empty date leaves the screen's own date in place;
    // a given one is typed day first, as in 15/03/2026. A failed ASSERT_TRUE in here ends only
    // this helper, and the calling test goes on.
    void Pay(const QString& amount, const QString& method, const QString& reference, const QString& date = {})
    {
        ASSERT_TRUE(OpenMenuRow("PARTY_PAYMENT"));
        Type("txtAmount", amount);
        Choose("cmbMethod", method);
        Type("txtReference", reference);
        if (!date.isEmpty())
            Type("txtPaymentDate", date);
        Click("cmdSubmit");
    }
    // Debits less credits on the party's own account: an invoice of 1,250.00 and a receipt of
    // 1,000.00 give "250.00".
    QString PartyBalance() const
    {
        return Currency::FromVariant(ExecScalar(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM tbl_Ledger "
                                                               "WHERE TenantID = ? AND AccountHeadID = ?"),
                                                {tenant, head}))
            .Format();
    }
    // The last numbers of the series are included so that a receipt number used up by a failed
    // attempt shows as a change too. Being static and without arguments, the function can be
    // handed as it is to FailEachStatementInTurn.
    static QString Snapshot()
    {
        return SnapshotOf({"SELECT COUNT(*) FROM tbl_Receipt", "SELECT COUNT(*) FROM tbl_ReceiptDetail",
                           "SELECT COUNT(*) FROM tbl_Ledger", "SELECT COUNT(*) FROM tbl_AuditLog",
                           "SELECT Status FROM tbl_PaymentTransaction ORDER BY TransactionID",
                           "SELECT LastNumber FROM tbl_NumberSeries ORDER BY SeriesID"});
    }
    int bank = 0;
};

// Read once when the program starts; expected receipt numbers are built from it, for example
// RCT-2026-00001 in the year 2026.
const QString kYear = QString::number(QDate::currentDate().year());

} // namespace

TEST_F(PortalPaymentTest, InstantReceiptPostsAPairAndLowersTheBalance)
{
    SetAutoReceipt(true);
    ASSERT_TRUE(OpenMenuRow("PARTY_PAYMENT"));
    EXPECT_EQ(Control<QLabel>("lblOutstanding")->text(), "1,250.00");
    // The amount box is offered the whole outstanding sum, without the thousands separator that
    // the label shows. Typing the separator is accepted as well, as the payment of "1,000.00"
    // shows.
    EXPECT_EQ(Control<QLineEdit>("txtAmount")->text(), "1250.00");
    EXPECT_EQ(Control<QPushButton>("cmdSubmit")->text(), "PAY NOW (Auto-Receipt)");

    Pay("1,000.00", "BANK_TRANSFER", "TRX-9");
    EXPECT_TRUE(msgs.Contains("Amount:    1,000.00\r\nMethod:    BANK_TRANSFER\r\nReference: TRX-9\r\n"));
    EXPECT_EQ(msgs.texts.last(), "Receipt created!\r\nReceipt No: RCT-" + kYear + "-00001");
    // Count serves here to read a single number, the id, rather than to tally rows. The assertion
    // after it stops the test if no such receipt exists.
    const int receipt = Count("SELECT ReceiptID FROM tbl_Receipt WHERE ReceiptNo = ?", {"RCT-" + kYear + "-00001"});
    ASSERT_GT(receipt, 0);
    // A portal receipt belongs to no branch, hence BranchID 0. No date was typed, so it must carry
    // today's; the comparison from the start of the day allows for a time part.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Receipt WHERE ReceiptID = ? AND TenantID = ? AND BranchID = 0 "
                    "AND PartyID = ? AND ReferenceType = 'PARTY_PORTAL' AND TotalAmount = 1000 AND ReceiptDate >= ?",
                    {receipt, tenant, party, Day(QDate::currentDate())}),
              1);
    EXPECT_EQ(Count("SELECT PaymentMethodID FROM tbl_ReceiptDetail WHERE ReceiptID = ? AND ReferenceNo = 'TRX-9'",
                    {receipt}),
              bank);
    const int bankHead = Count("SELECT AccountHeadID FROM tbl_PaymentMethod WHERE PaymentMethodID = ?", {bank});
    // Both sides of the posting are counted by one query: the bank's account is debited 1,000 and
    // the party's account credited 1,000, which makes two rows.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'RECEIPT' AND RefID = ? AND BranchID = 0 AND "
                    "((AccountHeadID = ? AND Debit = 1000 AND Credit = 0) OR (AccountHeadID = ? AND Credit = 1000 AND Debit = 0))",
                    {receipt, bankHead, head}),
              2);
    // In this audit row OldRefID holds the receipt, NewRefID the party, and UserID the portal
    // login rather than a staff user.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'PARTY_PAY' AND OldRefID = ? AND NewRefID = ? "
                    "AND UserID = ? AND Description = 'Party portal auto-receipt: 1,000.00'",
                    {receipt, party, login}),
              1);
    // 1,250.00 less 1,000.00. The open screen must show the new figure without being opened again,
    // and its amount box is emptied rather than filled with the 250.00 still due.
    EXPECT_EQ(PartyBalance(), "250.00");
    EXPECT_EQ(Control<QLabel>("lblOutstanding")->text(), "250.00");
    EXPECT_EQ(Control<QLineEdit>("txtAmount")->text(), "");
    // List() reads the list named here, so the name has to be set before the rows are looked at.
    listName = "lvwHistory";
    EXPECT_EQ(List()->topLevelItem(0)->text(1), "RCT-" + kYear + "-00001");
    EXPECT_EQ(List()->topLevelItem(0)->text(2), "Bank Transfer");
}

TEST_F(PortalPaymentTest, InstantReceiptIsAtomicAndRefusedWithoutAnAccount)
{
    SetAutoReceipt(true);
    // Without a reference, which is enough for CASH; the cases that use other methods add one to
    // their own copy.
    const mdlPortalPayment::Payment payment{.amount = Currency::FromUnits(100), .method = QStringLiteral("CASH"),
                                            .date = QDate(2026, 3, 1)};
    AddMethod(QStringLiteral("Card No Head"), QStringLiteral("CARD"), false);
    const struct {
        const char* name;
        const char* method;
        bool partyHead;
        QString refusal;
    } cases[] = {
        {"no method of the type", "CASH", true, "No active CASH payment method is set up"},
        {"method without head", "CARD", true, "Payment Method Ledger Missing: the payment method \"Card No Head\" has no account. Choose its account under Accounts > Payment Methods."},
        {"party without head", "BANK_TRANSFER", false, "Party Ledger Not Found"},
    };
    // One snapshot serves all the cases, because none of them may write to these tables.
    const QString before = Snapshot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the third case takes the party's account away; the others put it back, so each case
        // lacks just one thing.
        Exec("UPDATE tbl_Party SET AccountHeadID = ? WHERE PartyID = ?", {c.partyHead ? QVariant(head) : QVariant(), party});
        msgs.Clear();
        mdlPortalPayment::Payment p = payment;
        p.method = QString::fromLatin1(c.method);
        // A reference is filled in so that its absence cannot be what refuses the payment.
        p.reference = QStringLiteral("REF");
        QString message;
        QString number;
        EXPECT_EQ(mdlPortalPayment::PayNow(p, &number, &message), mdlPortalPayment::Paid::Refused);
        EXPECT_EQ(message, c.refusal);
        EXPECT_EQ(Snapshot(), before);
    }
    // The loop ended with the party's account removed, and the sweep below needs a payment that
    // can succeed.
    Exec("UPDATE tbl_Party SET AccountHeadID = ? WHERE PartyID = ?", {head, party});
    // The CASH method is added only now, because the first case depended on there being none.
    AddMethod(QStringLiteral("Cash Desk"), QStringLiteral("CASH"));
    // A flag that cannot be read counts as not given: the payment waits as a request (with
    // its own audit row), so only the receipt's side must stay untouched.
    FailEachStatementInTurn(
        [&] {
            QString message;
            QString number;
            // Only a receipt counts as success. A payment that fell back to a request is thus
            // treated as a failed attempt, whose receipt side must be unchanged.
            return mdlPortalPayment::PayNow(payment, &number, &message) == mdlPortalPayment::Paid::Receipt;
        },
        [] {
            return SnapshotOf({"SELECT COUNT(*) FROM tbl_Receipt", "SELECT COUNT(*) FROM tbl_ReceiptDetail",
                               "SELECT COUNT(*) FROM tbl_Ledger",
                               "SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_Receipt'",
                               "SELECT LastNumber FROM tbl_NumberSeries ORDER BY SeriesID"});
        });
    // 1,250.00 less 100.00: in the whole sweep exactly one payment reached the ledger.
    EXPECT_EQ(PartyBalance(), "1,150.00");
}

TEST_F(PortalPaymentTest, OnlyAnAutoReceiptPartyWhoseRoleMayPayGetsAReceiptAtOnce)
{
    using mdlPortalPayment::Paid;
    const mdlPortalPayment::Payment payment{.amount = Currency::FromUnits(100), .method = QStringLiteral("BANK_TRANSFER"),
                                            .reference = QStringLiteral("TRX-5"), .date = QDate(2026, 3, 1)};
    // The right comes first: without it the payment is refused whatever the flag says. With it,
    // the flag chooses between a receipt and a request.
    const struct {
        const char* name;
        bool autoReceipt;
        bool mayPay;
        Paid paid;
    } cases[] = {
        {"flag on, right held", true, true, Paid::Receipt},
        {"flag on, right lacking", true, false, Paid::Refused},
        {"flag off, right held", false, true, Paid::Request},
        {"flag off, right lacking", false, false, Paid::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetAutoReceipt(c.autoReceipt);
        // The right is changed in the table while the party stays signed in, so PayNow has to
        // follow the row and not the permissions loaded at sign-in.
        Exec("UPDATE tbl_PartyPermission SET IsAllowed = ? WHERE PartyRoleID = ? AND ActionKey = 'PARTY_PAYMENT_MAKE'",
             {c.mayPay ? 1 : 0, portalRole});
        // The starting counts are taken anew in each pass, since earlier cases leave their
        // receipts and requests behind.
        const int receipts = Count("SELECT COUNT(*) FROM tbl_Receipt");
        const int ledger = Count("SELECT COUNT(*) FROM tbl_Ledger");
        const char* requestsSql = "SELECT COUNT(*) FROM tbl_PaymentTransaction WHERE PartyID = ? AND Amount = 100 "
                                    "AND Status = 'PENDING_VERIFICATION' AND ReferenceNo = 'TRX-5'";
        const int requests = Count(requestsSql, {party});
        QString number;
        QString message;
        EXPECT_EQ(mdlPortalPayment::PayNow(payment, &number, &message), c.paid) << message.toStdString();
        const bool receipt = c.paid == Paid::Receipt;
        // The two outputs tell the results apart: a receipt fills the number, a refusal fills the
        // message, and a request leaves both empty.
        EXPECT_EQ(number.isEmpty(), !receipt);
        EXPECT_EQ(message.isEmpty(), c.paid != Paid::Refused);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Receipt"), receipts + (receipt ? 1 : 0));
        // A receipt posts two ledger rows, a debit and a credit; a request posts none.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger"), ledger + (receipt ? 2 : 0));
        EXPECT_EQ(Count(requestsSql, {party}), requests + (c.paid == Paid::Request ? 1 : 0));
    }

    // The flag counts as it stands when the party pays, not as the screen found it.
    Exec("UPDATE tbl_PartyPermission SET IsAllowed = 1 WHERE PartyRoleID = ?", {portalRole});
    SetAutoReceipt(true);
    ASSERT_TRUE(OpenMenuRow("PARTY_PAYMENT"));
    EXPECT_EQ(Control<QPushButton>("cmdSubmit")->text(), "PAY NOW (Auto-Receipt)");
    // The screen was drawn with the flag on and offers an instant receipt, but the payment below
    // must end as a request.
    SetAutoReceipt(false);
    const int receipts = Count("SELECT COUNT(*) FROM tbl_Receipt");
    // The amount 40 sets this request apart from those of 100 made in the loop.
    Type("txtAmount", "40");
    // An instant CASH receipt was refused in the test above for want of a CASH method; as a
    // request the same choice is accepted.
    Choose("cmbMethod", "CASH");
    Click("cmdSubmit");
    EXPECT_EQ(msgs.texts.last(), "Payment request submitted!\r\n\r\nTenant admin will verify and create a receipt.");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Receipt"), receipts);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PaymentTransaction WHERE PartyID = ? AND Amount = 40", {party}), 1);
}

TEST_F(PortalPaymentTest, RequestIsVerifiedIntoTheReceiptOfItsParty)
{
    SetAutoReceipt(false);
    Pay("1,250.00", "BANK_TRANSFER", "TRX-1", "15/03/2026");
    EXPECT_EQ(msgs.texts.last(), "Payment request submitted!\r\n\r\nTenant admin will verify and create a receipt.");
    // The typed 15/03/2026 is stored as 2026-03-15. The currency is the tenant's base currency,
    // and CreatedBy keeps the login that paid, which the staff list shows later.
    const int request = Count("SELECT TransactionID FROM tbl_PaymentTransaction WHERE PartyID = ? AND TenantID = ? "
                              "AND PaymentDate = '2026-03-15' AND Amount = 1250 AND Currency = ? AND PaymentMethod = "
                              "'BANK_TRANSFER' AND GatewayName = 'PARTY_PORTAL' AND Status = 'PENDING_VERIFICATION' "
                              "AND ReferenceNo = 'TRX-1' AND CreatedBy = ?",
                              {party, tenant, mdlCurrency::GetTenantBaseCurrency(tenant), login});
    ASSERT_GT(request, 0);
    // A request alone changes nothing in the books: there is no receipt, and the full invoice is
    // still due.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Receipt"), 0);
    EXPECT_EQ(PartyBalance(), "1,250.00");

    SignInTenant();
    // The key for rejecting is left out here, because the end of the test needs a refusal without
    // it.
    Grant({"INCOMING_REQUEST_VIEW", "INCOMING_REQUEST_APPROVE"});
    ASSERT_TRUE(OpenMenuRow("INCOMING_REQUEST"));
    listName = "lvwPayments";
    ASSERT_TRUE(Row(QString::number(request), 0));
    EXPECT_EQ(Row(QString::number(request), 0)->text(2), "ACME TRAVEL (paid by alice)");
    EXPECT_EQ(Row(QString::number(request), 0)->text(3), "1,250.00");
    // Emptied just before the click, so the two messages counted below belong to this verification
    // alone.
    msgs.Clear();
    ClickRow(QString::number(request), 0);
    Click("cmdVerifyPayment");
    ASSERT_EQ(msgs.texts.size(), 2) << msgs.texts.join(" | ").toStdString();
    EXPECT_TRUE(msgs.texts.last().startsWith("Receipt created!\r\nReceipt No: RCT-"));
    // ReferenceID ties the receipt to its request. The receipt takes the day of the payment, not
    // the day it was verified; the range up to the next midnight accepts any time on that day.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Receipt WHERE PartyID = ? AND ReferenceType = 'PARTY_PORTAL' "
                    "AND ReferenceID = ? AND TotalAmount = 1250 AND ReceiptDate >= '2026-03-15' AND ReceiptDate < '2026-03-16'",
                    {party, request}),
              1);
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT Status FROM tbl_PaymentTransaction WHERE TransactionID = ?"), {request})
                  .toString(),
              "VERIFIED");
    // The receipt of 1,250.00 settles the invoice in full, and the verified request leaves the
    // staff list.
    EXPECT_EQ(PartyBalance(), "0.00");
    EXPECT_EQ(List()->topLevelItemCount(), 0);

    // Verified once only; a rejection needs its own key.
    QString message;
    // Verify returns the receipt number, and an empty text when it refuses. The status is no
    // longer pending, so a second call cannot make a second receipt.
    EXPECT_EQ(mdlPortalPayment::Verify(request, &message), "");
    EXPECT_EQ(message, "Payment is no longer awaiting verification");
    // A second pending row is written directly, as the first one has already been verified and can
    // no longer be rejected.
    const int other = Insert("INSERT INTO tbl_PaymentTransaction (TenantID, PartyID, Amount, PaymentMethod, GatewayName, "
                             "Status) VALUES (?, ?, 10, 'CASH', 'PARTY_PORTAL', 'PENDING_VERIFICATION')",
                             {tenant, party}, "TransactionID");
    EXPECT_FALSE(mdlPortalPayment::Reject(other, &message));
    EXPECT_EQ(message, "Access Denied");
    Grant({"INCOMING_REQUEST_REJECT"});
    EXPECT_TRUE(mdlPortalPayment::Reject(other, &message)) << message.toStdString();
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT Status FROM tbl_PaymentTransaction WHERE TransactionID = ?"), {other})
                  .toString(),
              "REJECTED");
    // Neither the repeated verification nor the rejection has added a receipt.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Receipt"), 1);
}

TEST_F(PortalPaymentTest, AVerifiedPaymentToACampaignsPartyIsTheCampaignsDonationOfWhoPaid)
{
    // Awaiting from a login made on the campaign's party before such parties were refused.
    const int donors = AddParty(QStringLiteral("Donors: GENERAL FUND"));
    // The campaign's party needs an account of its own, since a receipt is credited to it.
    Exec("UPDATE tbl_Party SET AccountHeadID = ? WHERE PartyID = ?", {AddHead(QStringLiteral("Donations: GENERAL FUND")), donors});
    const int campaign = Insert("INSERT INTO tbl_VC_DonationCampaign (TenantID, CampaignName, Status, SystemPartyID) "
                                "VALUES (?, 'GENERAL FUND', 'ACTIVE', ?)",
                                {tenant, donors}, "CampaignID");
    // An earlier gift of 42,000 gives the total a starting value, so a verification that replaced
    // it instead of adding a new row would show.
    Exec("INSERT INTO tbl_VC_Donation (TenantID, CampaignID, DonorName, DonationAmount, IsCancelled) "
         "VALUES (?, ?, 'EARLIER', 42000, 0)",
         {tenant, campaign});
    const int donor = AddLogin(donors, QStringLiteral("amina@mail"), QStringLiteral("Secret 1"), portalRole);
    // The request is written directly, because a login on a pooled party can no longer sign in to
    // make one.
    const int request = Insert("INSERT INTO tbl_PaymentTransaction (TenantID, PartyID, Amount, PaymentMethod, "
                               "GatewayName, Status, PaymentDate, CreatedBy) VALUES (?, ?, 5000, 'BANK_TRANSFER', "
                               "'PARTY_PORTAL', 'PENDING_VERIFICATION', '2026-12-20', ?)",
                               {tenant, donors, donor}, "TransactionID");
    SignInTenant();
    Grant({"INCOMING_REQUEST_APPROVE"});
    const QList<mdlPortalPayment::PendingPayment> awaiting = mdlPortalPayment::AwaitingVerification();
    ASSERT_EQ(awaiting.size(), 1);
    // The party is the campaign's collective one, so only the login found through CreatedBy tells
    // who paid.
    EXPECT_EQ(awaiting[0].partyName, "Donors: GENERAL FUND (paid by amina@mail)");

    QString message;
    ASSERT_FALSE(mdlPortalPayment::Verify(request, &message).isEmpty()) << message.toStdString();
    const int receipt = Count("SELECT ReceiptID FROM tbl_Receipt WHERE ReferenceType = 'PARTY_PORTAL' AND ReferenceID = ?",
                              {request});
    // The donation bears the payer's login name, not that of the collective party, and is tied to
    // the receipt made for it.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Donation WHERE TenantID = ? AND CampaignID = ? AND ReceiptID = ? "
                    "AND DonorName = 'amina@mail' AND DonationAmount = 5000 AND IsCancelled = 0",
                    {tenant, campaign, receipt}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Donation WHERE CampaignID = ? AND IsCancelled = 0", {campaign}), 2);
    // 42,000 from before and 5,000 from this payment.
    EXPECT_EQ(Currency::FromVariant(ExecScalar(QStringLiteral("SELECT SUM(DonationAmount) FROM tbl_VC_Donation "
                                                              "WHERE CampaignID = ? AND IsCancelled = 0"),
                                               {campaign}))
                  .Format(),
              "47,000.00");
    // An ordinary party's payment is no donation.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Donation WHERE DonorName = 'alice'"), 0);
}

TEST_F(PortalPaymentTest, VerificationIsAtomic)
{
    // Written directly as a pending row, so the sweep covers the statements of the verification
    // only.
    const int request = Insert("INSERT INTO tbl_PaymentTransaction (TenantID, PartyID, Amount, PaymentMethod, "
                               "GatewayName, Status, PaymentDate) VALUES (?, ?, 50, 'BANK_TRANSFER', 'PARTY_PORTAL', "
                               "'PENDING_VERIFICATION', '2026-03-02')",
                               {tenant, party}, "TransactionID");
    SignInTenant();
    Grant({"INCOMING_REQUEST_APPROVE"});
    FailEachStatementInTurn(
        [&] {
            QString message;
            // A receipt number means success; an empty text counts as a failed attempt, after
            // which the snapshot, request status included, must be as before.
            return !mdlPortalPayment::Verify(request, &message).isEmpty();
        },
        Snapshot);
    // 1,250.00 less 50.00, so the request was posted once, however many attempts failed before.
    EXPECT_EQ(PartyBalance(), "1,200.00");
}

// The right is checked again at the moment of paying. An open screen gives no lasting permission,
// neither on the road to a receipt nor on the road to a request.
TEST_F(PortalPaymentTest, ALoginSwitchedOffOnAnOpenScreenPaysNothing)
{
    for (const bool autoReceipt : {true, false}) {
        SCOPED_TRACE(autoReceipt ? "auto-receipt" : "request");
        // The pass before left the login switched off, and the screen opens only for an active
        // one.
        Exec("UPDATE tbl_PartyUser SET IsActive = 1 WHERE PartyUserID = ?", {login});
        SetAutoReceipt(autoReceipt);
        ASSERT_TRUE(OpenMenuRow("PARTY_PAYMENT"));
        Exec("UPDATE tbl_PartyUser SET IsActive = 0 WHERE PartyUserID = ?", {login});
        // Taken after the login is switched off and before the click. Requests and alerts are
        // counted as well, since a refused payment may leave neither.
        const QString before = Snapshot() + SnapshotOf({"SELECT COUNT(*) FROM tbl_PaymentTransaction",
                                                        "SELECT COUNT(*) FROM tbl_NotificationLog"});
        msgs.Clear();
        Type("txtAmount", "75");
        Choose("cmbMethod", "BANK_TRANSFER");
        Type("txtReference", "VG-1");
        Click("cmdSubmit");
        EXPECT_EQ(msgs.texts.last(), "Payment Error: You don't have permission to access this feature.");
        EXPECT_FALSE(msgs.Contains("Payment request submitted!"));
        EXPECT_EQ(Snapshot() + SnapshotOf({"SELECT COUNT(*) FROM tbl_PaymentTransaction",
                                           "SELECT COUNT(*) FROM tbl_NotificationLog"}),
                  before);
    }
}

TEST_F(PortalPaymentTest, ARequestIsAuditedAndShownToItsPartyUntilMadeAReceipt)
{
    SetAutoReceipt(false);
    Pay("75", "BANK_TRANSFER", "VG-1");
    // The newest transaction is the request just made by Pay.
    const int request = Count("SELECT MAX(TransactionID) FROM tbl_PaymentTransaction");
    // For a request, OldRefID holds the transaction where an instant receipt has its receipt id;
    // NewRefID is the party in both.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_PaymentTransaction' AND Action = 'PARTY_PAY' "
                    "AND OldRefID = ? AND NewRefID = ? AND Description = 'Party portal payment request: 75.00'",
                    {request, party}),
              1);
    listName = "lvwHistory";
    ASSERT_EQ(List()->topLevelItemCount(), 1);
    // A request has no receipt number yet, so the history shows its reference in the column where
    // a receipt shows its number.
    EXPECT_EQ(List()->topLevelItem(0)->text(1), "VG-1");
    EXPECT_EQ(List()->topLevelItem(0)->text(3), "75.00");
    EXPECT_EQ(List()->topLevelItem(0)->text(4), "PENDING_VERIFICATION");

    SignInTenant();
    Grant({"INCOMING_REQUEST_APPROVE"});
    QString message;
    ASSERT_FALSE(mdlPortalPayment::Verify(request, &message).isEmpty()) << message.toStdString();
    // History is read as the party, so the party has to sign in again after the staff session.
    ASSERT_TRUE(SignInParty());
    const QList<mdlPortalPayment::HistoryRow> history = mdlPortalPayment::History();
    // A verified request and its receipt must appear as one row, not two, and its status changes
    // to POSTED.
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0].status, "POSTED");
}

// Staff and portal draw from one series: staff take 00001, the portal payment 00002, and staff
// then get 00003. With a series of its own the portal would hand out 00001 again.
TEST_F(PortalPaymentTest, APortalReceiptNeverRepeatsANumberOfTheBranches)
{
    SignInTenant();
    const QString staff = mdlNumberSeries::GetNextNumber(QStringLiteral("RECEIPT"), 0);
    EXPECT_EQ(staff, "RCT-" + kYear + "-00001");
    ASSERT_TRUE(SignInParty());
    SetAutoReceipt(true);
    Pay("10", "BANK_TRANSFER", "BT-1");
    EXPECT_EQ(msgs.texts.last(), "Receipt created!\r\nReceipt No: RCT-" + kYear + "-00002");
    SignInTenant();
    EXPECT_EQ(mdlNumberSeries::GetNextNumber(QStringLiteral("RECEIPT"), 0), "RCT-" + kYear + "-00003");
}

TEST_F(PortalPaymentTest, EachPaymentAlertTellsItsOwnPartyItsOwnFigures)
{
    // The tenant's SMS gateway is a stub on the loopback: what it is sent is what is read here.
    HttpStub stub;
    Exec("INSERT INTO tbl_NotificationGateway (TenantID, GatewayType, ProviderName, ApiUrl, ApiKey, SenderID, IsActive) "
         "VALUES (?, 'SMS', 'CUSTOM', ?, ?, 'VORN', 1)",
         {tenant, stub.BaseUrl() + QStringLiteral("/send"), SecretBox::Protect(QStringLiteral("KEY-1"))});
    // Rows already there for this action are removed first, so that only the template below
    // decides the text.
    Exec("DELETE FROM tbl_NotificationTemplate WHERE TenantID = ? AND ActionKey = 'PARTY_PAYMENT_RECEIVED'", {tenant});
    // {NextStep} is the part that differs by road: a request asks for verification, a receipt
    // gives its number.
    Exec("INSERT INTO tbl_NotificationTemplate (TenantID, ActionKey, TemplateType, Subject, MessageBody, IsActive) "
         "VALUES (?, 'PARTY_PAYMENT_RECEIVED', 'SMS', '', ?, 1)",
         {tenant, "{PartyName} paid {Amount} ({Reference}). {NextStep}"});
    Exec("DELETE FROM tbl_NotificationSettings WHERE TenantID = ? AND ActionKey = 'PARTY_PAYMENT_RECEIVED'", {tenant});
    // Only SMS is switched on, and only for the owner and the party, so each payment should bring
    // exactly two messages.
    Exec("INSERT INTO tbl_NotificationSettings (TenantID, ActionKey, SmsEnabled, WhatsappEnabled, EmailEnabled, "
         "NotifyOwner, NotifyParty, NotifyStaff) VALUES (?, 'PARTY_PAYMENT_RECEIVED', 1, 0, 0, 1, 1, 0)",
         {tenant});
    Exec("INSERT INTO tbl_SystemSettings (TenantID, BranchID, SettingKey, SettingValue) VALUES (?, NULL, 'OWNER_PHONE', "
         "'0770000001')",
         {tenant});
    Exec("UPDATE tbl_Party SET Phone = '0770000002' WHERE PartyID = ?", {party});
    // Another party of the tenant, with an earlier receipt of its own: it hears of none of this.
    const int orion = AddParty(QStringLiteral("ORION CORP"));
    // With a phone number of its own this party could be reached, so a message sent to the wrong
    // party would show up in the list.
    Exec("UPDATE tbl_Party SET Phone = '0770000003' WHERE PartyID = ?", {orion});
    Exec("INSERT INTO tbl_Receipt (TenantID, BranchID, ReceiptNo, PartyID, TotalAmount) VALUES (?, 0, 'OLD-1', ?, 200)",
         {tenant, orion});

    // Both payments are made before the queue is flushed. An alert that took its figures from the
    // latest payment at sending time would repeat the second one's amount and reference.
    SetAutoReceipt(false);
    Pay("75", "BANK_TRANSFER", "VG-1");
    SetAutoReceipt(true);
    Pay("10", "BANK_TRANSFER", "BT-777");
    // The queue has to be sent before the stub is asked what it received.
    mdlNotifyOutbox::Flush();
    QStringList sent;
    for (const HttpStub::Request& r : stub.Requests())
        sent << r.Query(QStringLiteral("to")) + " | " + r.Query(QStringLiteral("message"));
    const QString request = "ACME TRAVEL paid 75.00 (VG-1). Please verify and create receipt.";
    const QString receipt = "ACME TRAVEL paid 10.00 (BT-777). Receipt RCT-" + kYear + "-00001 has been created.";
    // Two payments times two recipients make four messages. The order is compared as well: the
    // request before the receipt, and the owner before the party.
    EXPECT_EQ(sent, (QStringList{"0770000001 | " + request, "0770000002 | " + request, "0770000001 | " + receipt,
                                 "0770000002 | " + receipt}));
}
