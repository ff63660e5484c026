/*
 * Checks the cheque register screen, from its list and totals to the moves a cheque can make:
 * deposit, clear, return, cancel and import. Cheques are mostly registered through mdlCheque, then
 * moved by selecting a row and clicking a button, with msgs holding the queued inputs and answers
 * and recording the messages shown. Results are compared in the message texts, the list and
 * tbl_Cheque. Since the moves change a cheque's status, the steps of the long test build on one
 * another and cannot be reordered freely.
 */
#include "ReceiptsFixture.h"
#include "books/forms/frmChequeRegister.h"
#include "books/mdlOpeningCheque.h"
#include "core/db/mdlDB.h"
#include "receipts/mdlCheque.h"
#include "schema/mdlSeedBookKeys.h"
#include "widgets/Workspace.h"
#include <QDateEdit>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

namespace {

class ChequeRegisterFormTest : public ReceiptsTest {
protected:
    // The rights for the five buttons. The view right is not among them, so tests grant it beside
    // these.
    const QStringList writeKeys{mdlSeedBookKeys::kChequeDeposit, mdlSeedBookKeys::kChequeClear,
                                mdlSeedBookKeys::kChequeReturn, mdlSeedBookKeys::kChequeCancel,
                                mdlSeedBookKeys::kChequeImport};

    // Registers a cheque without a receipt or payment form behind it. Units are whole currency
    // units, so 100 shows as 100.00, and an empty date is accepted. The returned ChequeID is what
    // Status and the hidden column 0 are compared with.
    int Cheque(const char* number, const QString& type, const char* source, const QDate& date, int units) const
    {
        return mdlCheque::RegisterCheque({.chequeType = type,
                                          .chequeNo = QString::fromLatin1(number),
                                          .chequeDate = date,
                                          .bankName = QStringLiteral("City Bank"),
                                          .partyId = party,
                                          .amount = Currency::FromUnits(units),
                                          .sourceType = QString::fromLatin1(source),
                                          .sourceId = 1});
    }
    QTreeWidget* Cheques() const { return Control<QTreeWidget>("lvwCheques"); }
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int i = 0; i < Cheques()->topLevelItemCount(); ++i)
            texts << Cheques()->topLevelItem(i)->text(column);
        return texts;
    }
    // Finds the row by its cheque number in column 2. ASSERT leaves this helper alone, not the
    // calling test, so after a failure the caller goes on with the old selection.
    void Select(const char* number) const
    {
        const auto found = Cheques()->findItems(QString::fromLatin1(number), Qt::MatchExactly, 2);
        ASSERT_FALSE(found.isEmpty()) << number;
        Cheques()->setCurrentItem(found.first());
    }
    // Reads the status from the table, so a stale list cannot hide a move that failed or happened
    // wrongly.
    static QString Status(int id) { return ExecScalar("SELECT Status FROM tbl_Cheque WHERE ChequeID = ?", {id}).toString(); }
    // The English locale is fixed so that month names do not depend on the machine.
    static QString Shown(const QDate& date) { return QLocale(QLocale::English).toString(date, "dd-MMM-yyyy"); }
};

TEST_F(ChequeRegisterFormTest, OpensFromItsMenuRowWithTheViewRight)
{
    // First without the right: the message appears and no form is put in the workspace.
    OpenMenuRow("CHEQUE_REGISTER");
    EXPECT_EQ(gWorkspaceForm.data(), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied"});

    Grant({"CHEQUE_REGISTER_VIEW"});
    msgs.Clear();
    OpenMenuRow("CHEQUE_REGISTER");
    ASSERT_NE(form.data(), nullptr);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('|').toStdString();
    EXPECT_EQ(form->objectName(), "frmChequeRegister");
    EXPECT_EQ(form->windowTitle(), " CHEQUE REGISTER");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "CHEQUE REGISTER");
    EXPECT_EQ(Control<QLabel>("lblStats")->text(), "In Hand: 0.00    Deposited: 0.00    Cleared: 0.00    Returned: 0.00");
    EXPECT_EQ(Cheques()->columnCount(), 10);
    EXPECT_TRUE(Cheques()->isColumnHidden(0));
    EXPECT_EQ(Control<QDateEdit>("dtpFrom")->date(), frmChequeRegister::DefaultFromDate(QDate::currentDate()));
    // The default is the first day of the month before. January 2025 goes back over the year's end
    // to 1 December 2024, and 15 March gives 1 February.
    EXPECT_EQ(frmChequeRegister::DefaultFromDate(QDate(2025, 1, 15)), QDate(2024, 12, 1));
    EXPECT_EQ(frmChequeRegister::DefaultFromDate(QDate(2025, 3, 15)), QDate(2025, 2, 1));

    PressKey(Qt::Key_Escape);
    EXPECT_TRUE(form.isNull() || !form->isVisible());
}

TEST_F(ChequeRegisterFormTest, ListsTheChosenChequesNewestFirstWithTheirTotals)
{
    // These rights are for the moves made through mdlCheque below; the view right follows just
    // before the form is opened.
    Grant({"CHEQUE_DEPOSIT", "CHEQUE_CLEAR", "CHEQUE_RETURN"});
    const QDate today = QDate::currentDate();
    const int inHand = Cheque("R1", mdlCheque::kReceivable, "RECEIPT", today, 100);
    const int paid = Cheque("P1", mdlCheque::kPayable, "PAYMENT", today, 200);
    const int bounced = Cheque("R2", mdlCheque::kReceivable, "RECEIPT", today.addDays(-1), 300);
    // Three months old, so before the default From date; the wider range further down brings it
    // in.
    Cheque("OLD", mdlCheque::kReceivable, "RECEIPT", today.addMonths(-3), 400);
    Cheque("NODATE", mdlCheque::kReceivable, "RECEIPT", {}, 500);
    QString error;
    ASSERT_TRUE(mdlCheque::DepositCheque(paid, QDateTime::currentDateTime(), bankHead, &error));
    // Cleared first and returned afterwards, so it must count as returned and no longer as
    // cleared.
    ASSERT_TRUE(mdlCheque::ClearCheque(bounced, bankHead, QDateTime::currentDateTime(), &error));
    ASSERT_TRUE(mdlCheque::ReturnCheque(bounced, QDateTime::currentDateTime(), QStringLiteral("x"), &error));
    Grant({"CHEQUE_REGISTER_VIEW"});
    OpenMenuRow("CHEQUE_REGISTER");
    ASSERT_NE(form.data(), nullptr);
    // R2 is dated a day before the other two and still comes first: the order follows
    // registration, the highest ChequeID first, and not the cheque's date.
    EXPECT_EQ(Column(0), (QStringList{QString::number(bounced), QString::number(paid), QString::number(inHand)}));
    const QTreeWidgetItem* row = Cheques()->topLevelItem(0);
    EXPECT_EQ(row->text(1), "RECEIVABLE");
    EXPECT_EQ(row->text(3), Shown(today.addDays(-1)));
    EXPECT_EQ(row->text(4), "ACME TRADERS");
    EXPECT_EQ(row->text(5), "City Bank");
    EXPECT_EQ(row->text(6), "300.00");
    EXPECT_EQ(row->text(7), "RETURNED");
    // R2 was cleared without a deposit, so its deposit date is empty; P1, one row below, shows
    // today's.
    EXPECT_EQ(row->text(8), "");
    EXPECT_EQ(row->text(9), "RT: " + Shown(today));
    EXPECT_EQ(Cheques()->topLevelItem(1)->text(8), Shown(today));
    // Each of the three listed cheques counts once, under its present status. OLD and NODATE are
    // not in the list and add nothing to the totals.
    EXPECT_EQ(Control<QLabel>("lblStats")->text(),
              "In Hand: 100.00    Deposited: 200.00    Cleared: 0.00    Returned: 300.00");

    Choose("cmbType", "PAYABLE");
    Click("cmdLoad");
    EXPECT_EQ(Column(2), QStringList{"P1"});
    // The totals follow the filter: with payables alone, the 100 in hand and the 300 returned are
    // gone.
    EXPECT_EQ(Control<QLabel>("lblStats")->text(), "In Hand: 0.00    Deposited: 200.00    Cleared: 0.00    Returned: 0.00");
    Choose("cmbType", "ALL");
    Choose("cmbStatus", "IN_HAND");
    // Four months back takes in OLD, which is three months old, while NODATE stays out of even
    // this wide range.
    Control<QDateEdit>("dtpFrom")->setDate(today.addMonths(-4));
    PressKey(Qt::Key_F9);
    EXPECT_EQ(Column(2), (QStringList{"OLD", "R1"})) << "a cheque without a date never shows";

    // A cheque issued and not yet presented is not the business's in hand.
    Cheque("P2", mdlCheque::kPayable, "PAYMENT", today, 70);
    PressKey(Qt::Key_F9);
    EXPECT_EQ(Column(2), (QStringList{"P2", "OLD", "R1"}));
    // 100 + 400 = 500. P2 is IN_HAND and listed, but as a payable its 70 is left out.
    EXPECT_TRUE(Control<QLabel>("lblStats")->text().startsWith("In Hand: 500.00 ")) << "R1 and OLD";
}

TEST_F(ChequeRegisterFormTest, MovesTheSelectedChequeWithTheAnswersGiven)
{
    // Needed for AddOpeningCheque, which sets up the one cheque here whose clearing posts to the
    // ledger.
    Grant({"OPENING_CHEQUE_ENTRY"});
    const QDate today = QDate::currentDate();
    const int receipt = Cheque("R1", mdlCheque::kReceivable, "RECEIPT", today, 100);
    const int payment = Cheque("P1", mdlCheque::kPayable, "PAYMENT", today, 40);
    QString error;
    const int opening = mdlOpeningCheque::AddOpeningCheque({.chequeType = mdlCheque::kReceivable,
                                                            .partyId = party,
                                                            .chequeNo = QStringLiteral("O1"),
                                                            .bankAccountHeadId = bankHead,
                                                            .bankName = QStringLiteral("Bank Account - Main"),
                                                            .amount = Currency::FromUnits(70),
                                                            .chequeDate = today},
                                                           &error);
    ASSERT_GT(opening, 0) << error.toStdString();
    Grant(QStringList{"CHEQUE_REGISTER_VIEW"} + writeKeys);
    OpenMenuRow("CHEQUE_REGISTER");
    ASSERT_NE(form.data(), nullptr);

    msgs.Clear();
    // No row has been selected yet, so the click ends with a message before a bank is asked for.
    Click("cmdDeposit");
    EXPECT_EQ(msgs.texts, QStringList{"Select a cheque"});

    Select("R1");
    msgs.Clear();
    // The answer to the bank picker. Entry 1 is bankHead, as the stored DepositBankAccountHeadID
    // confirms below.
    msgs.inputs = {"1"};
    Click("cmdDeposit");
    // The question was answered with yes although no answer was queued; a test that wants No has
    // to queue it.
    EXPECT_EQ(msgs.texts, (QStringList{"Mark cheque R1 as DEPOSITED to selected bank?", "Cheque marked as deposited."}));
    EXPECT_EQ(Status(receipt), "DEPOSITED");
    EXPECT_EQ(ExecScalar("SELECT DepositBankAccountHeadID FROM tbl_Cheque WHERE ChequeID = ?", {receipt}).toInt(), bankHead);
    // Selected again, since the deposit has refreshed the list.
    Select("R1");
    msgs.Clear();
    Click("cmdDeposit");
    // The status is checked before the bank picker, so no input is needed here.
    EXPECT_EQ(msgs.texts, QStringList{"Only IN_HAND cheques can be deposited"});

    // A receipt's cheque clears without rows; the opening cheque posts its clearing.
    msgs.Clear();
    msgs.inputs = {"1"};
    // R1 is still selected after the refused deposit and goes from DEPOSITED to CLEARED.
    Click("cmdClear");
    EXPECT_EQ(msgs.texts, (QStringList{"Mark RECEIVABLE cheque as CLEARED?\n\nThis posts: DR Bank Account - Main / CR "
                                       "Cheques in Hand\nBank balance will increase.",
                                       "Cheque marked as cleared."}));
    Select("O1");
    msgs.Clear();
    msgs.inputs = {"1"};
    Click("cmdClear");
    // O1 is cleared straight from IN_HAND. The longer message goes with the two ledger rows, one
    // debit and one credit, that the next line counts.
    EXPECT_EQ(msgs.texts.value(1), "Cheque marked as cleared. Ledger entries posted.");
    EXPECT_EQ(LedgerRows("CHQ_CLEAR", opening).size(), 2);
    Select("O1");
    msgs.Clear();
    Click("cmdClear");
    EXPECT_EQ(msgs.texts, QStringList{"Already cleared"});

    // A blank reason ends the return quietly; No to the question too.
    msgs.Clear();
    msgs.inputs = {"  "};
    Click("cmdReturn");
    // A valid reason and day this time, so that No to the question is the one thing that stops the
    // return.
    msgs.inputs = {"Stop", today.toString("dd/MM/yyyy")};
    msgs.answers = {MsgResult::No};
    Click("cmdReturn");
    EXPECT_EQ(Status(opening), "CLEARED");
    msgs.Clear();
    // February has no 31st, so the day is refused before the question is put.
    msgs.inputs = {"Insufficient funds", "31/02/2026"};
    Click("cmdReturn");
    EXPECT_EQ(msgs.texts, QStringList{"Enter the day as dd/MM/yyyy"});
    msgs.Clear();
    msgs.inputs = {"Insufficient funds", today.toString("dd/MM/yyyy")};
    Click("cmdReturn");
    // The question carries a warning and its icon because O1 was cleared, and the return undoes
    // what the clearing posted.
    EXPECT_EQ(msgs.texts, (QStringList{"Mark cheque O1 as RETURNED?\n\nWarning: This cheque was already cleared. Ledger "
                                       "entries will be reversed.",
                                       "Cheque marked as returned."}));
    EXPECT_EQ(msgs.requests.value(0).icon, MsgIcon::Exclamation);
    EXPECT_EQ(Status(opening), "RETURNED");
    // Looks the row up by its number, since the position of O1 in the list is of no interest here.
    EXPECT_EQ(Column(9).value(Column(2).indexOf("O1")), "RT: " + Shown(today));

    Select("P1");
    msgs.Clear();
    // The reason for the cancellation. P1 has not been moved so far and can still be cancelled.
    msgs.inputs = {"Lost in post"};
    Click("cmdCancelChq");
    EXPECT_EQ(msgs.texts, (QStringList{"Cancel cheque P1?", "Cheque cancelled."}));
    EXPECT_EQ(Status(payment), "CANCELLED");
    Select("R1");
    msgs.Clear();
    msgs.inputs = {"oops"};
    Click("cmdCancelChq");
    // R1 was cleared above. The question is still asked; the refusal comes from the attempt itself
    // and is shown with its reason.
    EXPECT_EQ(msgs.texts.value(1), "Cancel failed: Cannot cancel a CLEARED cheque - use Return instead");
    EXPECT_EQ(msgs.requests.value(1).icon, MsgIcon::Critical);
}

TEST_F(ChequeRegisterFormTest, EachMoveNeedsItsOwnRight)
{
    const int id = Cheque("R1", mdlCheque::kReceivable, "RECEIPT", QDate::currentDate(), 100);
    Grant({"CHEQUE_REGISTER_VIEW"});
    OpenMenuRow("CHEQUE_REGISTER");
    ASSERT_NE(form.data(), nullptr);
    Select("R1");
    for (const char* button : {"cmdDeposit", "cmdClear", "cmdReturn", "cmdCancelChq", "cmdImport"}) {
        msgs.Clear();
        // With an input ready, a missing check would let the move run on and show in the messages
        // or the status.
        msgs.inputs = {"1"};
        Click(button);
        EXPECT_EQ(msgs.texts, QStringList{"Access Denied"}) << button;
    }
    EXPECT_EQ(Status(id), "IN_HAND");
}

TEST_F(ChequeRegisterFormTest, TheBankPickerTakesOnlyANumberOnItsList)
{
    const int id = Cheque("R1", mdlCheque::kReceivable, "RECEIPT", QDate::currentDate(), 100);
    Grant(QStringList{"CHEQUE_REGISTER_VIEW"} + writeKeys);
    OpenMenuRow("CHEQUE_REGISTER");
    ASSERT_NE(form.data(), nullptr);
    // The list has two banks, so 0 lies below it and 3 above it, and "abc" holds no number at all.
    for (const char* answer : {"0", "3", "abc"}) {
        Select("R1");
        msgs.Clear();
        msgs.inputs = {answer};
        Click("cmdDeposit");
        EXPECT_EQ(msgs.texts, QStringList{"Invalid selection"}) << answer;
    }
    msgs.Clear();
    // With no input queued the picker counts as cancelled, which ends the deposit without a
    // message.
    Click("cmdDeposit"); // Cancel
    EXPECT_TRUE(msgs.texts.isEmpty());
    // 1.6 is rounded to 2, the second entry, which is cashHead. Cutting it off would have chosen
    // bankHead.
    msgs.inputs = {"1.6 please"};
    Click("cmdDeposit");
    EXPECT_EQ(ExecScalar("SELECT DepositBankAccountHeadID FROM tbl_Cheque WHERE ChequeID = ?", {id}).toInt(), cashHead)
        << "the leading number, to the nearest whole one";

    // The picker's accounts depend on active payment methods, so switching these off leaves it
    // empty, and the clearing stops with the status unchanged.
    Exec("UPDATE tbl_PaymentMethod SET IsActive = 0 WHERE TenantID = ?", {tenant});
    Select("R1");
    msgs.Clear();
    Click("cmdClear");
    EXPECT_EQ(msgs.texts, QStringList{"No bank accounts found. Create one in Account Heads first."});
    EXPECT_EQ(Status(id), "DEPOSITED");
}

TEST_F(ChequeRegisterFormTest, ImportSaysHowManyChequesItBroughtIn)
{
    // Writes a receipt with a cheque line directly into the tables, so its cheque exists only as
    // attributes and not yet in tbl_Cheque. The date is passed as text, which allows one that
    // cannot be read.
    const auto untracked = [&](const char* number, const char* chequeDate) {
        const int receipt = Insert("INSERT INTO tbl_Receipt (TenantID, ReceiptNo, ReceiptDate, PartyID) "
                                   "VALUES (?, ?, '2025-04-10 12:00:00', ?)",
                                   {tenant, QString::fromLatin1(number), party}, "ReceiptID");
        const int line = Insert("INSERT INTO tbl_ReceiptDetail (ReceiptID, PaymentMethodID, Amount) VALUES (?, ?, 15)",
                                {receipt, cheque}, "ReceiptDetailID");
        // The line id is bound twice, once for each of the two attribute rows.
        Exec("INSERT INTO tbl_ReceiptDetailAttribute (ReceiptDetailID, AttributeKey, AttributeValue) "
             "VALUES (?, 'CHEQUE_NO', 'IMP1'), (?, 'CHEQUE_DATE', ?)",
             {line, line, QString::fromLatin1(chequeDate)});
    };
    untracked("R-1", "2025-04-11");
    Grant(QStringList{"CHEQUE_REGISTER_VIEW"} + writeKeys);
    OpenMenuRow("CHEQUE_REGISTER");
    ASSERT_NE(form.data(), nullptr);
    // The imported cheque is dated 11 April 2025; without this earlier From date it would be
    // imported but not listed.
    Control<QDateEdit>("dtpFrom")->setDate(QDate(2025, 4, 1));
    msgs.Clear();
    Click("cmdImport");
    EXPECT_EQ(msgs.texts, (QStringList{"Import existing cheque transactions from Receipts and Payments?\n"
                                       "This is safe to run multiple times - duplicates are skipped.",
                                       "Import complete: 1 cheque(s) imported. Cheque list refreshed."}));
    EXPECT_EQ(Column(2), QStringList{"IMP1"});
    msgs.Clear();
    Click("cmdImport");
    // The first run has already registered IMP1, so the second finds nothing new.
    EXPECT_EQ(msgs.texts.value(1), "Import complete: 0 cheque(s) imported. Cheque list refreshed.");

    untracked("R-2", "someday");
    msgs.Clear();
    Click("cmdImport");
    // R-1 is already in and R-2 cannot be read, hence 0 before the error. The message names the
    // receipt and repeats the text that is not a date.
    EXPECT_EQ(msgs.texts.value(1), "Import stopped: 0 cheque(s) imported before the error. Cheque list refreshed.\n"
                                   "Receipt R-2: the cheque date \"someday\" is not a date");
    msgs.Clear();
    msgs.answers = {MsgResult::No};
    Click("cmdImport");
    // After No, the question is the only message: no import and no report.
    EXPECT_EQ(msgs.texts.size(), 1);
}

} // namespace
