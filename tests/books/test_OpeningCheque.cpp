/*
 * Drives the opening cheque form through its named controls and then reads back what it stored in
 * tbl_Cheque, tbl_Ledger and tbl_AccountHead. A test grants the entry right, opens the form from
 * its menu row, fills the fields, clicks cmdAdd and compares the recorded messages before it looks
 * at the tables. The message recorder keeps everything since its last Clear, so it is cleared just
 * before the step under test. The last test also calls AddOpeningCheque directly with injected
 * statement failures, to show that an entry is written whole or not at all.
 */
#include "ReceiptsFixture.h"
#include "books/mdlOpeningCheque.h"
#include "core/db/mdlDB.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

class OpeningChequeTest : public ReceiptsTest {
protected:
    // Builds the text of a combo entry: name "ACME TRADERS" with id 7 gives "ACME TRADERS [ID:7]".
    // The tests look entries up by this text, so it has to match the form's own format exactly.
    static QString WithId(const QString& name, int id) { return QStringLiteral("%1 [ID:%2]").arg(name).arg(id); }
    // Fills the entry as the user would; an empty text leaves that field alone.
    void Fill(const QString& partyItem, const char* number, const QString& bankItem, const char* amount)
    {
        if (!partyItem.isEmpty())
            Choose("cmbParty", partyItem);
        // Number and amount are passed on even when empty; only the two combos are skipped for an
        // empty string.
        Type("txtChequeNo", QString::fromLatin1(number));
        if (!bankItem.isEmpty())
            Choose("cmbBank", bankItem);
        Type("txtAmount", QString::fromLatin1(amount));
    }
    // A code the tenant has no head for comes back as 0, because toInt turns a null value into 0.
    // The rollback test depends on that.
    int HeadByCode(const char* code) const
    {
        return ExecScalar("SELECT AccountHeadID FROM tbl_AccountHead WHERE TenantID = ? AND AccountCode = ?",
                          {tenant, QString::fromLatin1(code)})
            .toInt();
    }
    int ChequeCount() const { return Count("SELECT COUNT(*) FROM tbl_Cheque WHERE TenantID = ?", {tenant}); }
    int LedgerCount() const { return Count("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ?", {tenant}); }
};

TEST_F(OpeningChequeTest, OpensFromItsMenuRowWithTheEntryRight)
{
    OpenMenuRow("OPENING_CHEQUE");
    EXPECT_EQ(gWorkspaceForm.data(), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied - You don't have permission to enter opening cheques."});

    Grant({"OPENING_CHEQUE_ENTRY"});
    // Drops the denial message, so that the empty check below speaks only of the second opening.
    msgs.Clear();
    OpenMenuRow("OPENING_CHEQUE");
    ASSERT_NE(form.data(), nullptr);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('|').toStdString();
    EXPECT_EQ(form->objectName(), "frmOpeningCheque");
    EXPECT_EQ(form->windowTitle(), " OPENING CHEQUES");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "OPENING CHEQUES");
    EXPECT_EQ(Control<QLabel>("lblTotals")->text(), "Total Receivable: 0.00  |  Total Payable: 0.00");
    EXPECT_EQ(Control<QComboBox>("cmbType")->currentText(), "RECEIVABLE");
    // Index -1 means nothing is preselected: the user has to pick the party.
    EXPECT_EQ(Control<QComboBox>("cmbParty")->currentIndex(), -1);
    EXPECT_GE(Control<QComboBox>("cmbParty")->findText(WithId("ACME TRADERS", party)), 0);
    EXPECT_GE(Control<QComboBox>("cmbBank")->findText(WithId("Bank Account - Main", bankHead)), 0);
    EXPECT_EQ(Control<QTreeWidget>("lvCheques")->columnCount(), 8);
}

TEST_F(OpeningChequeTest, AnIncompleteEntryIsRefusedAndStoresNothing)
{
    Grant({"OPENING_CHEQUE_ENTRY"});
    OpenMenuRow("OPENING_CHEQUE");
    ASSERT_NE(form.data(), nullptr);
    const QString acme = WithId("ACME TRADERS", party);
    const QString bank = WithId("Bank Account - Main", bankHead);
    // Each case spoils one field and keeps the others valid, so the message tells which check
    // refused it. A number of blanks only counts as missing.
    const struct {
        QString partyItem;
        const char* number;
        QString bankItem;
        const char* amount;
        const char* refusal;
    } cases[] = {
        {{}, "CH1", bank, "10", "Please pick a party."},
        {acme, "   ", bank, "10", "Please enter cheque number."},
        {acme, "CH1", {}, "10", "Please pick a bank account."},
        {acme, "CH1", bank, "", "Please enter a valid amount."},
        {acme, "CH1", bank, "abc", "Please enter a valid amount."},
        {acme, "CH1", bank, "0", "Please enter a valid amount."},
        {acme, "CH1", bank, "-5", "Please enter a valid amount."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        // Without the reset, the bank picked for the blank number case would still be selected in
        // the next case, which leaves the bank alone and expects it to be missing.
        Click("cmdClear");
        Fill(c.partyItem, c.number, c.bankItem, c.amount);
        msgs.Clear();
        Click("cmdAdd");
        // Comparing the whole list also proves that one click gives one message, not a refusal for
        // each bad field.
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(c.refusal)});
        EXPECT_EQ(msgs.requests.value(0).icon, MsgIcon::Exclamation);
    }
    // The entry is not refilled after the last case, whose amount was -5, so getting the type
    // message alone shows that the type is checked ahead of the amount.
    Control<QComboBox>("cmbType")->setCurrentIndex(-1);
    msgs.Clear();
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{"Please pick a cheque type (RECEIVABLE / PAYABLE)."});
    EXPECT_EQ(ChequeCount(), 0);

    // Without cash or bank accounts the list offers only its placeholder.
    Exec("UPDATE tbl_PaymentMethod SET IsActive = 0 WHERE TenantID = ?", {tenant});
    // Opened again so that the bank list is loaded after the payment methods were switched off.
    OpenMenuRow("OPENING_CHEQUE");
    ASSERT_NE(form.data(), nullptr);
    // The placeholder is a real selection but carries no [ID:n], so the refusal differs from the
    // one for no selection at all.
    Fill(acme, "CH1", "(No bank accounts found - add in Account Heads)", "10");
    msgs.Clear();
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{"Selected bank is not valid. Please pick from the dropdown."});
    EXPECT_EQ(ChequeCount(), 0);
    EXPECT_EQ(LedgerCount(), 0);
}

TEST_F(OpeningChequeTest, AnEntryWritesTheChequeAndItsHoldingRowsAndIsListed)
{
    Grant({"CHEQUE_DEPOSIT", "CHEQUE_CLEAR", "CHEQUE_RETURN"});
    Grant({"OPENING_CHEQUE_ENTRY"});
    OpenMenuRow("OPENING_CHEQUE");
    ASSERT_NE(form.data(), nullptr);
    const QDate date(2025, 1, 31);
    Fill(WithId("ACME TRADERS", party), " ab12 ", WithId("Bank Account - Main", bankHead), "1000.50");
    Type("txtRemarks", "  from the old books ");
    // A past date lets the checks below tell the cheque's own date from the day of the run.
    Control<QDateEdit>("dtChequeDate")->setDate(date);
    msgs.Clear();
    Click("cmdAdd");
    ASSERT_EQ(msgs.texts, QStringList{"Opening cheque added successfully."});
    const int id = ExecScalar("SELECT MAX(ChequeID) FROM tbl_Cheque WHERE TenantID = ?", {tenant}).toInt();
    // All columns sit in one condition, so a single wrong value turns the count to 0. Number and
    // remarks are stored without their outer blanks, and BankName without the [ID:n] suffix.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque WHERE ChequeID = ? AND ChequeType = 'RECEIVABLE' AND ChequeNo = 'ab12' "
                    "AND ChequeDate = '2025-01-31' AND TxnDate = '2025-01-31' AND BankName = 'Bank Account - Main' "
                    "AND BankAccountHeadID = ? AND PartyID = ? AND Amount = 1000.5 AND Status = 'IN_HAND' "
                    "AND SourceType = 'OPENING' AND SourceID = 0 AND Remarks = 'from the old books' AND BranchID = ?",
                    {id, bankHead, party, branch}),
              1);
    const int inHand = HeadByCode("CHQ_IN_HAND");
    ASSERT_GT(inHand, 0) << "the coded head clearing moves the amount off";
    // The rows read head, debit, credit, narration. A received cheque debits the holding head and
    // credits the party, 1000.50 on both sides.
    EXPECT_EQ(LedgerRows("OPENING_CHEQUE", id),
              (QStringList{QStringLiteral("%1|1000.50|0.00|Opening Receivable Cheque #ab12").arg(inHand),
                           QStringLiteral("%1|0.00|1000.50|Opening Receivable Cheque #ab12").arg(partyHead)}));
    // Both rows carry the cheque's date as LedgerDate, not the day of entry.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefID = ? AND Description = Narration AND LedgerDate = '2025-01-31' "
                    "AND AddedBy = ?",
                    {id, user}),
              2);

    auto* list = Control<QTreeWidget>("lvCheques");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = list->topLevelItem(0);
    EXPECT_EQ((QStringList{row->text(0), row->text(1), row->text(2), row->text(3), row->text(4), row->text(5),
                           row->text(6), row->text(7)}),
              (QStringList{QString::number(id), "RECEIVABLE", "ab12", "Bank Account - Main", "ACME TRADERS", "2025-01-31",
                           "1,000.50", "from the old books"}));
    EXPECT_EQ(Control<QLabel>("lblTotals")->text(), "Total Receivable: 1,000.50  |  Total Payable: 0.00");
    EXPECT_EQ(Control<QComboBox>("cmbType")->currentText(), "RECEIVABLE");
    EXPECT_EQ(Control<QComboBox>("cmbParty")->currentIndex(), -1);
    EXPECT_EQ(Control<QComboBox>("cmbBank")->currentIndex(), -1);
    EXPECT_TRUE(Control<QLineEdit>("txtAmount")->text().isEmpty());
    EXPECT_EQ(Control<QDateEdit>("dtChequeDate")->date(), QDate::currentDate());

    // A payable cheque mirrors the sides: the party is debited 40 and the CHQ_PAYABLE head
    // credited. A cash head is accepted as the account too.
    Choose("cmbType", "PAYABLE");
    Fill(WithId("ACME TRADERS", party), "PY1", WithId("Cash in Hand", cashHead), "40");
    msgs.Clear();
    Click("cmdAdd");
    const int issued = ExecScalar("SELECT MAX(ChequeID) FROM tbl_Cheque WHERE TenantID = ?", {tenant}).toInt();
    const int payable = HeadByCode("CHQ_PAYABLE");
    EXPECT_EQ(LedgerRows("OPENING_CHEQUE", issued),
              (QStringList{QStringLiteral("%1|40.00|0.00|Opening Payable Cheque #PY1").arg(partyHead),
                           QStringLiteral("%1|0.00|40.00|Opening Payable Cheque #PY1").arg(payable)}));
    EXPECT_EQ(Control<QLabel>("lblTotals")->text(), "Total Receivable: 1,000.50  |  Total Payable: 40.00");

    // A cheque that leaves IN_HAND leaves the list.
    QString error;
    // Depositing the receivable takes its 1,000.50 out of the total, while the payable of 40 stays
    // listed.
    ASSERT_TRUE(mdlCheque::DepositCheque(id, QDateTime::currentDateTime(), bankHead, &error));
    OpenMenuRow("OPENING_CHEQUE");
    EXPECT_EQ(Control<QTreeWidget>("lvCheques")->topLevelItemCount(), 1);
    EXPECT_EQ(Control<QLabel>("lblTotals")->text(), "Total Receivable: 0.00  |  Total Payable: 40.00");
}

TEST_F(OpeningChequeTest, APartyWithoutAHeadOrAFailedStatementLeavesNothing)
{
    const int headless = AddParty(QStringLiteral("NO HEAD"), false);
    Grant({"OPENING_CHEQUE_ENTRY"});
    OpenMenuRow("OPENING_CHEQUE");
    ASSERT_NE(form.data(), nullptr);
    Fill(WithId("NO HEAD", headless), "N1", WithId("Bank Account - Main", bankHead), "10");
    msgs.Clear();
    Click("cmdAdd");
    // The user sees two messages in this order: the plain reason first, then the handler's error
    // with the party's id.
    EXPECT_EQ(msgs.texts, (QStringList{"This party has no linked account head. Please check Masters -> Parties.",
                                       QStringLiteral("cmdAdd_Click Error: No account head for party %1").arg(headless)}));
    EXPECT_EQ(Control<QLineEdit>("txtChequeNo")->text(), "N1") << "the entry keeps its values";
    EXPECT_EQ(ChequeCount(), 0);
    EXPECT_EQ(LedgerCount(), 0);
    EXPECT_EQ(HeadByCode("CHQ_IN_HAND"), 0) << "the holding head made on the way went with the rest";

    // A fault at any statement of an entry (the first makes the holding head too).
    const mdlOpeningCheque::Entry entry{.chequeType = mdlCheque::kReceivable,
                                        .partyId = party,
                                        .chequeNo = QStringLiteral("F1"),
                                        .bankAccountHeadId = bankHead,
                                        .bankName = QStringLiteral("Bank Account - Main"),
                                        .amount = Currency::FromUnits(5),
                                        .chequeDate = QDate(2025, 1, 31)};
    // Taken after the refused entry above, with the holding head still absent, so a head left
    // behind by a failed run shows up as one more.
    const int heads = Count("SELECT COUNT(*) FROM tbl_AccountHead");
    // Fails statement 1, then 2 and so on, until the fault lies beyond the last statement. The
    // error count then stays the same, the entry succeeds and the loop ends. With six statements,
    // for example, the seventh run would be the one that succeeds.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        const int errors = gConn.ErrorCount();
        gConn.FailNthStatement(n);
        QString error;
        const int id = mdlOpeningCheque::AddOpeningCheque(entry, &error);
        // Disarmed before anything else is read, since the counting queries below use the same
        // connection and could meet the pending fault.
        gConn.FailNthStatement(0);
        if (gConn.ErrorCount() == errors) {
            EXPECT_GT(id, 0) << error.toStdString();
            // Guards against a loop that ends early: at least five runs must have failed before
            // the one that succeeds.
            EXPECT_GE(n, 6);
            break;
        }
        EXPECT_EQ(id, 0);
        EXPECT_EQ(ChequeCount(), 0);
        EXPECT_EQ(LedgerCount(), 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountHead"), heads);
    }
}

} // namespace
