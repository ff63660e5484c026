/*
 * Drives the opening party balance form through its widgets and checks the messages shown, the
 * rows in tbl_Ledger and what the form displays afterwards. The fixture sets up one customer and
 * one supplier, and the tests fill in a party, direction, reference and amount before clicking
 * cmdAdd. Answers to questions are queued in msgs beforehand, and msgs is cleared between steps so
 * that its texts can be compared as a whole list. Later steps build on the rows and form contents
 * left by earlier ones, so their order matters.
 */
#include "LedgerFixture.h"
#include "core/db/mdlDB.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <tuple>

namespace {

// Keeps the two party ids, which the tests need for the combo texts and for RefID. A party and its
// account head differ by the ending A/C, so a check can tell them apart: the list shows the head's
// name, the questions show the party's.
class OpeningPartyBalFormTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        customer = AddParty(QStringLiteral("ACME TRADERS"), AddHead(QStringLiteral("ACME TRADERS A/C"), 0));
        supplier = AddParty(QStringLiteral("GLOBE SUPPLIES"), AddHead(QStringLiteral("GLOBE SUPPLIES A/C"), 0));
        // Makes the second party a supplier only; the question about a receivable for a supplier
        // depends on this.
        Exec("UPDATE tbl_Party SET IsCustomer = 0, IsSupplier = 1 WHERE PartyID = ?", {supplier});
        Grant({"OPENING_BALANCE_ENTRY"});
    }
    void TearDown() override
    {
        // The form is closed first, before the base fixture takes down what it set up.
        CloseWorkspaceForm();
        LedgerTest::TearDown();
    }
    // Gives the text a party has in cmbParty, where the id follows the name: id 7 would read ACME
    // TRADERS [ID:7].
    static QString Item(const char* name, int id) { return QStringLiteral("%1 [ID:%2]").arg(QLatin1String(name)).arg(id); }
    QStringList RowTexts(int row) const
    {
        QStringList texts;
        const QTreeWidgetItem* item = Control<QTreeWidget>("lvOpen")->topLevelItem(row);
        // A missing row gives a null item. The loop then does not run, and the empty list fails
        // the comparison instead of crashing the test.
        for (int column = 0; item && column < item->columnCount(); ++column)
            texts << item->text(column);
        return texts;
    }
    QString Text(const char* box) const { return Control<QLineEdit>(box)->text(); }
    // Counts ledger rows, not entries. A posting writes two rows under this RefType, so two
    // entries give 4, and reversing one of them adds two more.
    static int Openings() { return Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OPENING_PARTY'"); }
    QString Totals() const { return Control<QLabel>("lblTotals")->text(); }

    int customer = 0;
    int supplier = 0;
};

} // namespace

TEST_F(OpeningPartyBalFormTest, OpensFromItsMenuRowWithItsCaption)
{
    ASSERT_TRUE(OpenMenuRow("OPENING_PARTYBAL"));
    EXPECT_EQ(form->objectName(), "frmOpeningPartyBal");
    EXPECT_EQ(form->windowTitle(), " OPENING PARTY BALANCES");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "OPENING PARTY BALANCES");
    EXPECT_EQ(Control<QLabel>("lblHint")->text(),
              "Enter outstanding customer (we are owed) and supplier (we owe) balances when migrating to VORN.");
    EXPECT_EQ(Totals(), "Total Receivable: 0.00  |  Total Payable: 0.00");
    EXPECT_EQ(Control<QComboBox>("cmbDirection")->currentText(), "RECEIVABLE (Customer owes us)");
    auto* parties = Control<QComboBox>("cmbParty");
    ASSERT_EQ(parties->count(), 2);
    EXPECT_EQ(parties->itemText(0), Item("ACME TRADERS", customer));
    EXPECT_EQ(parties->currentIndex(), -1);
    EXPECT_EQ(Control<QDateEdit>("dtDocDate")->date(), QDate::currentDate());
    EXPECT_EQ(Control<QTreeWidget>("lvOpen")->columnCount(), 7);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    form = nullptr; // the workspace owns it

    CloseWorkspaceForm();
    RevokeAll();
    EXPECT_FALSE(OpenMenuRow("OPENING_PARTYBAL"));
    // No message had been shown up to here, so the refusal is the whole list without a Clear.
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied - You don't have permission to enter opening balances."});
}

TEST_F(OpeningPartyBalFormTest, PostsAnEntryAndListsItsPartySide)
{
    ASSERT_TRUE(Open("frmOpeningPartyBal"));
    // Party and amount are both empty at this point; the single message shows that the party is
    // checked first.
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{"Please pick a party."});

    Choose("cmbParty", Item("ACME TRADERS", customer));
    const std::pair<const char*, const char*> refusals[] = {
        {"", "Please enter a valid amount."},
        {"abc", "The amount \"abc\" is not a number."},
        {"1.234,50", "The amount \"1.234,50\" has a comma that does not separate thousands."},
        {"0", "An amount must be above zero (0 was typed)."},
        {"-5", "An amount cannot be negative (-5 was typed)."}};
    // The party is chosen once, before the loop, and has to survive each refusal. If one of them
    // cleared it, the next pass would get the party message instead of the amount message.
    for (const auto& [amount, refusal] : refusals) {
        msgs.Clear();
        Type("txtAmount", QString::fromLatin1(amount));
        Click("cmdAdd");
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(refusal)}) << amount;
    }
    EXPECT_EQ(Openings(), 0);

    Control<QLineEdit>("txtDocRef")->setFocus();
    // Sent as key presses because the capitals are made while typing: inv-1 must arrive as INV-1,
    // the reference that the repeat further down is matched against.
    QTest::keyClicks(Control<QLineEdit>("txtDocRef"), "inv-1");
    EXPECT_EQ(Text("txtDocRef"), "INV-1");
    Type("txtAmount", "1500");
    msgs.Clear();
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{"Opening balance posted successfully."});
    // Of the entry's two rows, the one with the lower LedgerID is the party's side. That is the
    // row the list shows, with its id in column 0.
    const QString ledgerId =
        ExecScalar("SELECT MIN(LedgerID) FROM tbl_Ledger WHERE RefType = 'OPENING_PARTY'").toString();
    EXPECT_EQ(RowTexts(0), (QStringList{ledgerId, "RECEIVABLE", "ACME TRADERS A/C", "INV-1",
                                        QDate::currentDate().toString("yyyy-MM-dd"), "1,500.00",
                                        "Opening Balance for ACME TRADERS"}));
    EXPECT_EQ(Totals(), "Total Receivable: 1,500.00  |  Total Payable: 0.00");
    EXPECT_EQ(Text("txtDocRef"), "");
    EXPECT_EQ(Text("txtAmount"), "");
    EXPECT_EQ(Control<QComboBox>("cmbParty")->currentIndex(), -1);

    // A payable keeps its direction chosen for the next entry.
    Choose("cmbDirection", "PAYABLE (We owe Supplier)");
    Choose("cmbParty", Item("GLOBE SUPPLIES", supplier));
    // This comma separates thousands and is accepted, unlike the one in 1.234,50 above.
    Type("txtAmount", "1,250.75");
    Type("txtNarration", "Bill of March");
    Control<QDateEdit>("dtDocDate")->setDate(QDate(2024, 3, 1));
    msgs.Clear();
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{"Opening balance posted successfully."});
    EXPECT_EQ(Control<QTreeWidget>("lvOpen")->topLevelItemCount(), 2);
    // The payable is on top although its date is the older one, so the rows are not in order of
    // document date. The skipped first cell is the ledger id.
    EXPECT_EQ(RowTexts(0).mid(1), (QStringList{"PAYABLE", "GLOBE SUPPLIES A/C", "", "2024-03-01", "1,250.75",
                                               "Bill of March"}));
    EXPECT_EQ(Totals(), "Total Receivable: 1,500.00  |  Total Payable: 1,250.75");
    EXPECT_EQ(Control<QComboBox>("cmbDirection")->currentIndex(), 1);
    // The earlier opening made 1 March the cut-over day.
    EXPECT_EQ(Control<QDateEdit>("dtDocDate")->date(), QDate(2024, 3, 1));
    // Set back to today because the question expected below names the date in this box.
    Control<QDateEdit>("dtDocDate")->setDate(QDate::currentDate());

    // A repeated reference is a correction, asked first; a failure is reported and the entry
    // stays for another try.
    Control<QComboBox>("cmbDirection")->setCurrentIndex(0);
    Choose("cmbParty", Item("ACME TRADERS", customer));
    Type("txtDocRef", "INV-1");
    Type("txtAmount", "10");
    msgs.Clear();
    msgs.answers = {MsgResult::No};
    Click("cmdAdd");
    const QString question = QStringLiteral("An opening balance with Doc Ref # INV-1 is already posted for this "
                                            "party.\nReverse it on its own day and post this one on %1 instead?")
                                 .arg(QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(msgs.texts, QStringList{question});
    EXPECT_EQ(msgs.requests.value(0).icon, MsgIcon::Question);
    // Still the four rows of the two entries: after No, nothing is reversed and nothing is posted.
    EXPECT_EQ(Openings(), 4);
    // A reference not yet used by this party leads to the other question, about a second opening.
    // Party and amount still stand from the declined try.
    Type("txtDocRef", "INV-2");
    // The number is tied to the statements cmdAdd runs before it writes. Adding or removing a
    // query on that path moves the failure to another statement, and the number has to follow.
    gConn.FailNthStatement(9); // after the party's reads, the reference test and the period lock's read
    msgs.Clear();
    msgs.answers = {MsgResult::Yes};
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, (QStringList{"ACME TRADERS already has an opening balance of 1,500.00 Dr.\nPost another "
                                       "opening for it?",
                                       "cmdAdd_Click Error: Injected failure"}));
    EXPECT_EQ(Text("txtDocRef"), "INV-2");
    EXPECT_EQ(Text("txtAmount"), "10");
    EXPECT_EQ(Openings(), 4);

    Type("txtDocRef", "INV-1"); // still owed, 10 only
    msgs.Clear();
    msgs.answers = {MsgResult::Yes};
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, (QStringList{question, "Opening balance posted successfully."}));
    // The 4 rows from before, 2 that reverse the old INV-1 and 2 for the new entry make 8.
    EXPECT_EQ(Openings(), 8) << "the old opening reversed, the new one posted, nothing deleted";
    // 1,500 less its reversal of 1,500 plus the new 10 leaves 10.00; the supplier's side does not
    // move.
    EXPECT_EQ(Totals(), "Total Receivable: 10.00  |  Total Payable: 1,250.75");
}

// Every party opening in the ledger is listed and counted, the party form's too; a second
// opening, an opening without a reference posted again and one on the side the party's kind
// does not take are each asked first.
TEST_F(OpeningPartyBalFormTest, EveryScreensOpeningIsListedCountedAndAskedAbout)
{
    const int head = ExecScalar("SELECT AccountHeadID FROM tbl_Party WHERE PartyID = ?", {customer}).toInt();
    // Writes a balanced pair, 300 debit on the party's head and 300 credit on equity, under
    // RefType OPENING with the party id as RefID. The form has to list it, but Openings() leaves
    // it out.
    for (const auto& [onHead, debit, credit] : {std::tuple{head, "300", "0"}, {HeadId("Opening Balance Equity"), "0", "300"}})
        Insert("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, LedgerDate, AccountHeadID, Debit, Credit, RefType, "
               "RefID, Narration) VALUES (?, ?, '2024-12-31 00:00:00', '2024-12-31', ?, ?, ?, 'OPENING', ?, "
               "'Opening Balance')",
               {tenant, branch, onHead, QVariant::fromValue(Currency::FromString(debit)),
                QVariant::fromValue(Currency::FromString(credit)), customer},
               "LedgerID");
    // Opened after the rows are in the ledger, because the date, list and totals checked next come
    // from them.
    ASSERT_TRUE(Open("frmOpeningPartyBal"));
    EXPECT_EQ(Control<QDateEdit>("dtDocDate")->date(), QDate(2024, 12, 31)) << "the cut-over day";
    ASSERT_EQ(Control<QTreeWidget>("lvOpen")->topLevelItemCount(), 1);
    EXPECT_EQ(RowTexts(0).mid(1, 2), (QStringList{"RECEIVABLE", "ACME TRADERS A/C"}));
    EXPECT_EQ(Totals(), "Total Receivable: 300.00  |  Total Payable: 0.00");

    const QString again = QStringLiteral("An opening balance without a Doc Ref # is already posted for this party.\n"
                                         "Reverse it on its own day and post this one on 31/12/2024 instead?");
    const QString posted = QStringLiteral("Opening balance posted successfully.");
    // The steps run in this order on one form and one ledger. Correcting the supplier's own
    // opening takes the count from 2 to 6, two reversing rows and two new ones. Correcting the
    // OPENING pair takes it only from 6 to 8, because its reversing rows are not filed under
    // OPENING_PARTY.
    const struct {
        const char* what;
        // Index in cmbDirection: 0 is receivable, 1 is payable.
        int direction;
        int party;
        const char* refNo;
        const char* amount;
        // One answer for each question, in the order asked; the closing success message takes
        // none.
        QList<MsgResult> answers;
        QStringList texts;
        int openings; // this screen's rows afterwards
    } steps[] = {
        {"a second opening, declined", 0, customer, "INV-9", "50", {MsgResult::No},
         {"ACME TRADERS already has an opening balance of 300.00 Dr.\nPost another opening for it?"}, 0},
        {"a payable for a customer only, declined", 1, customer, "INV-9", "40", {MsgResult::Yes, MsgResult::No},
         {"ACME TRADERS already has an opening balance of 300.00 Dr.\nPost another opening for it?",
          "ACME TRADERS is a customer, not a supplier.\nPost a payable opening for it?"}, 0},
        {"a receivable for a supplier only, taken", 0, supplier, "", "70", {MsgResult::Yes},
         {"GLOBE SUPPLIES is a supplier, not a customer.\nPost a receivable opening for it?", posted}, 2},
        {"the same opening without a reference, corrected", 1, supplier, "", "20", {MsgResult::Yes}, {again, posted}, 6},
        {"the party form's opening, corrected", 0, customer, "", "250", {MsgResult::Yes}, {again, posted}, 8},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        Control<QComboBox>("cmbDirection")->setCurrentIndex(step.direction);
        Choose("cmbParty", step.party == customer ? Item("ACME TRADERS", customer) : Item("GLOBE SUPPLIES", supplier));
        Type("txtDocRef", QString::fromLatin1(step.refNo));
        Type("txtAmount", QString::fromLatin1(step.amount));
        msgs.Clear();
        msgs.answers = {step.answers.cbegin(), step.answers.cend()};
        Click("cmdAdd");
        EXPECT_EQ(msgs.texts, step.texts);
        EXPECT_EQ(Openings(), step.openings);
    }
    // The party form's rows are taken back on their own day, under their own reference.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OPENING' AND RefID = ? AND LedgerDate = ?",
                    {customer, db::DateText(QDate(2024, 12, 31))}),
              4);
    // Receivable is 300 - 300 + 250 for the customer and 70 - 70 for the supplier; payable is the
    // 20 that replaced the 70.
    EXPECT_EQ(Totals(), "Total Receivable: 250.00  |  Total Payable: 20.00");
}
