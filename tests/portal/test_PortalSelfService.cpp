/*
 * Checks what a party can do for itself: pay, edit its profile and password, raise requests, and
 * look at its tickets and statement. Most tests type into a screen, click, and then compare the
 * messages with what the tables and the audit log hold. Refusals are proved by taking the same
 * counts and names before and after. Two tests go beneath the screens as well, calling Submit with
 * statements made to fail and LoadStatement for a family's login.
 */
#include "FaultSweep.h"
#include "PartySessionFixture.h"
#include "core/base/PasswordHash.h"
#include "core/db/mdlDB.h"
#include "selfservice/mdlPartyLedger.h"
#include "selfservice/mdlPartyRequest.h"
#include <QComboBox>
#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

class SelfServiceTest : public PartySessionTest {
protected:
    // Reads the hash afresh from the row of the fixture's login, so two calls can be compared to
    // see whether a password change was saved.
    QString StoredHash() const
    {
        return ExecScalar(QStringLiteral("SELECT PasswordHash FROM tbl_PartyUser WHERE PartyUserID = ?"), {login}).toString();
    }
    // Fills the three boxes and submits them on the profile screen, which must already be open. It
    // does not clear msgs, so a caller that checks messages clears them first.
    void ChangePassword(const QString& old, const QString& fresh, const QString& confirm)
    {
        Type("txtOldPwd", old);
        Type("txtNewPwd", fresh);
        Type("txtConfirmPwd", confirm);
        Click("cmdChangePwd");
    }
};

// One refused entry: the screen to open, how to fill it, the button to press, and the exact
// warning and focused field expected. The name is there to label a failure.
struct BadInput {
    const char* name;
    const char* menuKey;
    // A std::function, because the fillers capture their values and a plain function pointer could
    // not hold them.
    std::function<void(SelfServiceTest*)> fill;
    const char* button;
    const char* warning;
    const char* focus;
};

} // namespace

TEST_F(SelfServiceTest, BadInputWarnsOnItsFieldAndSavesNothing)
{
    Exec("UPDATE tbl_Party SET AutoReceipt = 1 WHERE PartyID = ?", {party});
    // Returns a filler that runs later, after this call's parameters are gone, so the inner lambda
    // must capture by copy. The pointers it copies stay valid because they point at string
    // literals.
    const auto pay = [](const char* amount, const char* method, const char* reference, const char* date) {
        return [=](SelfServiceTest* t) {
            t->Type("txtAmount", QString::fromLatin1(amount));
            t->Choose("cmbMethod", QString::fromLatin1(method));
            t->Type("txtReference", QString::fromLatin1(reference));
            t->Type("txtPaymentDate", QString::fromLatin1(date));
        };
    };
    // Types the boxes itself: ChangePassword is protected and cannot be called through a
    // SelfServiceTest pointer from here, and it would also press the button, which is the loop's
    // job.
    const auto password = [](const char* old, const char* fresh, const char* confirm) {
        return [=](SelfServiceTest* t) {
            t->Type("txtOldPwd", QString::fromLatin1(old));
            t->Type("txtNewPwd", QString::fromLatin1(fresh));
            t->Type("txtConfirmPwd", QString::fromLatin1(confirm));
        };
    };
    // The other fields a case fills are acceptable, so its warning can be tied to one field. In
    // the cheque case "1,250.00" passes as an amount, since its comma separates thousands, while
    // "1,5" is refused. A reference of spaces counts as none. Five characters are too short for a
    // password, and six spaces are long enough but still blank.
    const BadInput cases[] = {
        {"zero amount", "PARTY_PAYMENT", pay("0", "CASH", "", "01/03/2026"), "cmdSubmit", "Enter a valid amount", "txtAmount"},
        {"empty amount", "PARTY_PAYMENT", pay("", "CASH", "", "01/03/2026"), "cmdSubmit", "Enter a valid amount", "txtAmount"},
        {"negative amount", "PARTY_PAYMENT", pay("-5", "CASH", "", "01/03/2026"), "cmdSubmit", "Enter a valid amount", "txtAmount"},
        {"amount beyond the cent", "PARTY_PAYMENT", pay("50.005", "CASH", "", "01/03/2026"), "cmdSubmit",
         "The amount 50.005 has more decimals than money keeps (2). Type it to the cent, as in 50.01.", "txtAmount"},
        {"amount with a decimal comma", "PARTY_PAYMENT", pay("1,5", "CASH", "", "01/03/2026"), "cmdSubmit",
         "The amount \"1,5\" has a comma that does not separate thousands. Type a point before the decimals, as in 2.5 "
         "or 1,250.50.",
         "txtAmount"},
        {"no reference", "PARTY_PAYMENT", pay("1,250.00", "CHEQUE", "   ", "01/03/2026"), "cmdSubmit",
         "Reference number is required for non-cash payments", "txtReference"},
        {"unreadable date", "PARTY_PAYMENT", pay("10", "CASH", "", "31/02/2026"), "cmdSubmit",
         "Enter a valid date (dd/mm/yyyy)", "txtPaymentDate"},
        {"blank name", "PARTY_PROFILE", [](SelfServiceTest* t) { t->Type("txtName", "   "); }, "cmdSave",
         "Name is required", "txtName"},
        {"short password", "PARTY_PROFILE", password("Secret 1", "12345", "12345"), "cmdChangePwd",
         "New password must be at least 6 characters", "txtNewPwd"},
        {"blank password", "PARTY_PROFILE", password("Secret 1", "      ", "      "), "cmdChangePwd",
         "New password must be at least 6 characters", "txtNewPwd"},
        {"wrong current password", "PARTY_PROFILE", password("Secret 9", "Fresh 123", "Fresh 123"), "cmdChangePwd",
         "Current password is incorrect", "txtOldPwd"},
        {"no subject", "PARTY_REQUEST_NEW", [](SelfServiceTest* t) { t->Type("txtSubject", "   "); }, "cmdSubmit",
         "Enter subject", "txtSubject"},
    };
    const QString hash = StoredHash();
    // Counts the audit rows too, so a refused attempt that left a trace in the log would show up
    // as a difference.
    const auto snapshot = [] {
        return SnapshotOf({"SELECT COUNT(*) FROM tbl_Receipt", "SELECT COUNT(*) FROM tbl_PaymentTransaction",
                           "SELECT COUNT(*) FROM tbl_PartyRequest", "SELECT PartyName FROM tbl_Party",
                           "SELECT COUNT(*) FROM tbl_AuditLog"});
    };
    // Taken after the sign-in and the update above, so their effects are not mistaken for
    // something a case saved.
    const QString before = snapshot();
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenMenuRow(c.menuKey));
        c.fill(this);
        // Cleared after filling, so that what is compared is the button's own answer.
        msgs.Clear();
        Click(c.button);
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(c.warning)});
        // value(0) gives a default entry when no message came, so the check fails instead of
        // reading past the end.
        EXPECT_EQ(msgs.requests.value(0).icon, MsgIcon::Exclamation);
        // Looked up as a plain QWidget, the common base of the input fields, because a case names
        // its field by text alone.
        EXPECT_EQ(form->focusWidget(), form->findChild<QWidget*>(QString::fromLatin1(c.focus)));
    }
    // Compared once after the loop, so a difference here does not say which case caused it.
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(StoredHash(), hash);
}

TEST_F(SelfServiceTest, PasswordRules)
{
    ASSERT_TRUE(OpenMenuRow("PARTY_PROFILE"));
    // The order of the checks shows in the last row: "Secret 9" is not the current password, yet
    // the answer is that the new one must differ. The typed old and new values are compared before
    // the old one is checked against the account. The second row shows that the confirmation is
    // case-sensitive.
    const struct {
        const char* old;
        const char* fresh;
        const char* confirm;
        const char* refusal;
    } refused[] = {
        {"", "Fresh 123", "Fresh 123", "Enter current password"},
        {"Secret 1", "Fresh 123", "fresh 123", "New password and confirmation do not match"},
        {"Secret 9", "Secret 9", "Secret 9", "New password must differ from old"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.refusal);
        msgs.Clear();
        ChangePassword(c.old, c.fresh, c.confirm);
        EXPECT_EQ(msgs.texts, QStringList{c.refusal});
    }
    // A wrong current password empties only its own box.
    ChangePassword("Secret 9", "Fresh 123", "Fresh 123");
    EXPECT_EQ(Control<QLineEdit>("txtOldPwd")->text(), "");
    EXPECT_EQ(Control<QLineEdit>("txtNewPwd")->text(), "Fresh 123");

    msgs.Clear();
    // Seven characters counting the space, so it clears the minimum of six.
    ChangePassword("Secret 1", "Fresh 1", "Fresh 1");
    EXPECT_EQ(msgs.texts, QStringList{"Password changed successfully"});
    EXPECT_EQ(Control<QLineEdit>("txtConfirmPwd")->text(), "");
    // OldRefID holds the login and NewRefID the party. A count of one also shows that the refused
    // attempts above were not logged as changes.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'PWD_CHANGE' AND OldRefID = ? AND NewRefID = ?",
                    {login, party}),
              1);
    // Signing in proves the stored hash really changed: the old password must stop working as well
    // as the new one start.
    EXPECT_FALSE(SignInParty(QStringLiteral("alice"), QStringLiteral("Secret 1")));
    EXPECT_TRUE(SignInParty(QStringLiteral("alice"), QStringLiteral("Fresh 1")));
}

TEST_F(SelfServiceTest, ProfileRefusesANameAnotherAccountBears)
{
    // Three names to collide with: another party of this tenant, an account head with no party
    // behind it, and a party of a different tenant. The first two are taken, the third is not.
    AddParty(QStringLiteral("GLOBEX"));
    AddHead(QStringLiteral("CASH IN HAND"));
    AddParty(QStringLiteral("INITECH"), false, AddTenant("OTHER"));
    ASSERT_TRUE(OpenMenuRow("PARTY_PROFILE"));
    EXPECT_EQ(Control<QLabel>("lblPartyCode")->text(), "ACM");
    EXPECT_EQ(Control<QLineEdit>("txtName")->text(), "ACME TRAVEL");
    // Written in another case than the stored names, so the comparison has to ignore case.
    for (const char* taken : {"globex", "Cash in Hand"}) {
        SCOPED_TRACE(taken);
        msgs.Clear();
        Type("txtName", QString::fromLatin1(taken));
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{"This name is already in use. Choose another name."});
    }
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT PartyName FROM tbl_Party WHERE PartyID = ?"), {party}).toString(),
              "ACME TRAVEL");

    // Its own head's name and another tenant's party name are free; fields go in as typed.
    for (const char* name : {"ACME TRAVEL", "INITECH", " INITECH "}) {
        msgs.Clear();
        Type("txtName", QString::fromLatin1(name));
        Type("txtEmail", "a@acme.test");
        Control<QPlainTextEdit>("txtAddress")->setPlainText("1 Main St\nColombo");
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{"Profile updated"});
    }
    // The spaces around the name and the line break in the address are stored as typed, neither
    // trimmed nor converted.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Party WHERE PartyID = ? AND PartyName = ' INITECH ' AND Email = 'a@acme.test' "
                    "AND Address = ?",
                    {party, "1 Main St\nColombo"}),
              1);
    // Three saves, three entries: saving under an unchanged name is logged too, and the two
    // refusals are not.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'PROFILE_UPDATE' AND NewRefID = ?", {party}), 3);
}

TEST_F(SelfServiceTest, RequestWithDecimalLinesInOneTransaction)
{
    ASSERT_TRUE(OpenMenuRow("PARTY_REQUEST_NEW"));
    // Choosing a module refills the type list and selects a type. Switching to POS below must
    // replace CRM's choice, not keep it.
    Choose("cmbModule", "CRM");
    EXPECT_EQ(Control<QComboBox>("cmbType")->count(), 2);
    EXPECT_EQ(Control<QComboBox>("cmbType")->currentText(), "QUOTATION");
    Choose("cmbModule", "POS");
    EXPECT_EQ(Control<QComboBox>("cmbType")->currentText(), "PRODUCT_INQUIRY");
    EXPECT_EQ(Control<QComboBox>("cmbPriority")->currentText(), "NORMAL");

    const auto addItem = [&](const char* item, const char* qty, const char* price) {
        Type("txtItem", QString::fromLatin1(item));
        Type("txtQty", QString::fromLatin1(qty));
        Type("txtPrice", QString::fromLatin1(price));
        Click("cmdAddItem");
    };
    // The three items cover the arithmetic: 2 x 4,321.50 = 8,643.00, a quantity of 0 that becomes
    // 1, and 1.5 x 10.25 = 15.375, which rounds up to 15.38.
    addItem("BOND PAPER", "2", "4321.5");
    addItem("TONER", "0", "1,250.00");
    addItem("STAPLES", "1.5", "10.25");
    listName = "lvwItems";
    EXPECT_EQ(List()->topLevelItem(0)->text(1), "2.00");
    EXPECT_EQ(List()->topLevelItem(0)->text(2), "4,321.50");
    EXPECT_EQ(List()->topLevelItem(0)->text(3), "8,643.00");
    EXPECT_EQ(List()->topLevelItem(1)->text(1), "1.00");
    EXPECT_EQ(List()->topLevelItem(2)->text(3), "15.38");
    ClickRow("TONER", 0);
    Click("cmdRemoveItem");
    EXPECT_EQ(ColumnTexts(0), (QStringList{"BOND PAPER", "STAPLES"}));

    // The leading space and the digits would be lost if the subject were trimmed or read as a
    // number.
    Type("txtSubject", " 123");
    msgs.Clear();
    Click("cmdSubmit");
    // The message quotes the new id, so it has to be fetched before the text can be compared. The
    // newest request of this party is the one just submitted.
    const int id = Count("SELECT MAX(RequestID) FROM tbl_PartyRequest WHERE PartyID = ? AND TenantID = ?", {party, tenant});
    ASSERT_GT(id, 0);
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Request submitted!\r\n\r\nRequest ID: %1\r\nStatus: PENDING\r\n\r\n"
                                                     "Tenant admin will review and respond.")
                                          .arg(id)});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PartyRequestDetail WHERE RequestID = ? AND ItemDescription = 'BOND PAPER' "
                    "AND Quantity = 2 AND UnitPrice = 4321.5 AND TotalPrice = 8643",
                    {id}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PartyRequestDetail WHERE RequestID = ? AND Quantity = 1.5 "
                    "AND TotalPrice = 15.38",
                    {id}),
              1);
    // Here OldRefID is the request and NewRefID the party, unlike the password entry, where
    // OldRefID is the login.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'CREATE' AND OldRefID = ? AND NewRefID = ? "
                    "AND Description = 'Party request: POS/PRODUCT_INQUIRY'",
                    {id, party}),
              1);

    // The list shows it first, its number-like subject as text.
    ASSERT_TRUE(OpenMenuRow("PARTY_REQUEST_LIST"));
    listName = "lvwMain";
    EXPECT_EQ(List()->topLevelItem(0)->text(3), " 123");
    EXPECT_EQ(List()->topLevelItem(0)->text(5), "PENDING");
    EXPECT_EQ(List()->topLevelItem(0)->text(6), "");
    // The staff's words with their decision reach the party.
    Exec("UPDATE tbl_PartyRequest SET Status = 'APPROVED', ResolvedDate = ?, ResolutionNotes = 'Ships on Monday' "
         "WHERE RequestID = ?",
         {Day(QDate::currentDate()), id});
    // Opened again because the update went straight to the table, behind the list's back.
    ASSERT_TRUE(OpenMenuRow("PARTY_REQUEST_LIST"));
    EXPECT_EQ(List()->topLevelItem(0)->text(7), "Ships on Monday");

    // Built without the screen so that Submit can be repeated with the same data. Two lines are
    // needed for a failure to fall between them, when the request and its first line are already
    // written. Designated initializers must keep the order in which the members are declared.
    const mdlPartyRequest::Request request{.moduleKey = QStringLiteral("SUPPORT"),
                                           .requestType = QStringLiteral("GENERAL"),
                                           .priority = QStringLiteral("LOW"),
                                           .subject = QStringLiteral("Atomic"),
                                           .lines = {mdlPartyRequest::MakeLine("A", Currency::FromUnits(1), {}),
                                                     mdlPartyRequest::MakeLine("B", Currency::FromUnits(3), {})}};
    // The first lambda reports success as an id above zero; the second gives the counts used to
    // tell whether a failed attempt left part of a request, its lines or its log entry behind.
    FailEachStatementInTurn(
        [&] {
            QString error;
            return mdlPartyRequest::Submit(request, &error) > 0;
        },
        [] {
            return SnapshotOf({"SELECT COUNT(*) FROM tbl_PartyRequest", "SELECT COUNT(*) FROM tbl_PartyRequestDetail",
                               "SELECT COUNT(*) FROM tbl_AuditLog"});
        });
}

TEST_F(SelfServiceTest, TicketsListTheirSettlementsReceiptsAppliedAndBalance)
{
    const auto invoice = [&](const char* number, const char* date, const char* status, const char* total) {
        return Insert("INSERT INTO tbl_TicketInvoice (TenantID, DocumentNo, DocumentDate, CustomerPartyID, TotalSelling, "
                      "Status) VALUES (?, ?, ?, ?, ?, ?)",
                      {tenant, number, date, party, total, status}, "InvoiceID");
    };
    const int paid = invoice("TI-1", "2026-01-05", "PAID", "1000");
    const int sold = invoice("TI-2", "2026-02-05", "SOLD", "500");
    invoice("TI-3", "2026-03-05", "DRAFT", "80");
    // Settles the 1,000 invoice in full, which is why TI-1 shows a balance of 0.00 further down.
    Exec("INSERT INTO tbl_TicketSettlement (TenantID, InvoiceID, Amount) VALUES (?, ?, 1000)", {tenant, paid});
    // Part of the open invoice paid by a receipt taken before.
    Exec("INSERT INTO tbl_TicketReceiptApply (TenantID, ReceiptID, InvoiceID, Amount) VALUES (?, 1, ?, 200)",
         {tenant, sold});
    // Adds a passenger line to an invoice. Lines flagged deleted must neither be counted nor be
    // found by a search.
    const auto line = [&](int inv, const QString& pax, const char* ticket, int deleted) {
        Exec("INSERT INTO tbl_TicketItem (InvoiceID, TenantID, TicketNo, PaxName, IsDeleted) VALUES (?, ?, ?, ?, ?)",
             {inv, tenant, ticket, pax, deleted});
    };
    line(sold, QString(30, 'A'), "176-1", 0);
    line(sold, QString(18, 'B'), "176-2", 0); // 30 + "; " + 18 = 50: shown whole
    line(paid, "SMITH/JOHN", "176-3", 0);
    line(paid, "GHOST/GUY", "999-9", 1);
    // The ledger carries the whole 500 for the ticket, while the screen must show 300.00
    // outstanding: 500 less the 200 applied to the invoice.
    AddLedger("2026-02-05 00:00:00", {}, "500", "0", "TICKET_INV");
    Exec("UPDATE tbl_Ledger SET PartyID = ? WHERE RefType = 'TICKET_INV'", {party});

    ASSERT_TRUE(OpenMenuRow("PARTY_TICKETS"));
    listName = "lvwMyTickets";
    // The staff's draft is not the party's; what it owes is what its rows still show open.
    EXPECT_EQ(ColumnTexts(1), (QStringList{"TI-2", "TI-1"}));
    EXPECT_EQ(Control<QLabel>("lblTotalTickets")->text(), "2");
    // 1,000 + 500; the draft's 80 is left out.
    EXPECT_EQ(Control<QLabel>("lblTotalSpent")->text(), "1,500.00");
    EXPECT_EQ(Control<QLabel>("lblOutstanding")->text(), "300.00");
    const QTreeWidgetItem* row = Row("TI-2", 1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(4).size(), 50);
    EXPECT_EQ(row->text(6), "200.00");
    EXPECT_EQ(row->text(7), "300.00");
    // One passenger, not two, because the second line of TI-1 is deleted.
    EXPECT_EQ(Row("TI-1", 1)->text(3), "1");
    EXPECT_EQ(Row("TI-1", 1)->text(7), "0.00");

    // A third name takes the joined text from 50 to 53 characters. It is then cut to 47 and given
    // three dots, 50 again: 30 A's, the separator and 15 B's.
    line(sold, "C", "176-4", 0);
    Choose("cmbFilter", "UNPAID");
    Click("cmdApply");
    EXPECT_EQ(ColumnTexts(1), QStringList{"TI-2"});
    EXPECT_EQ(Row("TI-2", 1)->text(4), QString(30, 'A') + "; " + QString(15, 'B') + "...");
    // The filter has to be lifted first, or the fully paid TI-1 would stay hidden from the
    // searches below.
    Choose("cmbFilter", "ALL");
    // "999" stands only on a deleted line and finds nothing, "smith" matches a passenger in
    // another case, and "TI-" matches the document numbers of both invoices.
    for (const auto& [search, found] : {std::pair{"999", QStringList{}}, std::pair{"smith", QStringList{"TI-1"}},
                                        std::pair{"TI-", QStringList{"TI-2", "TI-1"}}}) {
        Type("txtSearch", QString::fromLatin1(search));
        Click("cmdApply");
        EXPECT_EQ(ColumnTexts(1), found) << search;
    }
}

TEST_F(SelfServiceTest, AFamilysChargePaidAheadCountsFromTheDayItWasPaid)
{
    const int family = Insert("INSERT INTO tbl_VC_Family (TenantID, TokenNo, FamilyName) VALUES (?, 'T7', 'AMINA HOUSE')",
                              {tenant}, "FamilyID");
    // This login hangs on a family instead of a party. Its password must be the one SignInParty
    // uses when it is given none.
    Insert("INSERT INTO tbl_PartyUser (TenantID, VCFamilyID, Username, PasswordHash, IsActive) VALUES (?, ?, 'amina', ?, 1)",
           {tenant, family, HashPassword(QStringLiteral("Secret 1"))}, "PartyUserID");
    const QDate today = QDate::currentDate();
    // AmountPaid stays 0 and the status PENDING even for the charge that gets paid, so the payment
    // can be seen only through the collection row and its receipt.
    const auto charge = [&](const QDate& due) {
        return Insert("INSERT INTO tbl_VC_ChargeSchedule (TenantID, FamilyID, PeriodYear, PeriodMonth, AmountDue, "
                      "AmountPaid, Status, DueDate, IsWaived) VALUES (?, ?, ?, ?, 25, 0, 'PENDING', ?, 0)",
                      {tenant, family, due.year(), due.month(), Day(due)}, "ScheduleID");
    };
    // Due five days after the statement ends but paid today, so going by the due date alone would
    // leave it out.
    const int ahead = charge(today.addDays(5));
    charge(today.addDays(40)); // not due and not paid: no part of today's statement
    const int receipt = Insert("INSERT INTO tbl_Receipt (TenantID, BranchID, ReceiptNo, ReceiptDate, TotalAmount, IsCancelled) "
                               "VALUES (?, 1, 'RCT-1', ?, 25, 0)",
                               {tenant, Day(today)}, "ReceiptID");
    Exec("INSERT INTO tbl_VC_CollectionPayment (TenantID, ScheduleID, ReceiptID, AmountApplied) VALUES (?, ?, ?, 25)",
         {tenant, ahead, receipt});
    ASSERT_TRUE(SignInParty(QStringLiteral("amina")));

    mdlPartyLedger::Statement statement;
    QString error;
    // Called directly, with the period ending today, so that both due dates lie beyond it.
    ASSERT_TRUE(mdlPartyLedger::LoadStatement(today.addDays(-10), today, &statement, &error)) << error.toStdString();
    // The charge of 25 and the receipt of 25 cancel out. With the receipt alone the closing
    // balance would not be zero.
    EXPECT_EQ(statement.closing.Format(), "0.00");
    // The paid charge and its receipt; the charge due in forty days would make a third row.
    EXPECT_EQ(statement.rows.size(), 2);
}
