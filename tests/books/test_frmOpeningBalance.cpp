/*
 * Tests the opening balance screen, where one entry becomes a pair of ledger rows: the chosen
 * account on one side and Opening Balance Equity on the other. The tests choose an account and a
 * side, type an amount, press the add button, and then check the message, the posted rows, the
 * list and its summary line. A second opening for the same account goes through a question and a
 * reversal, so the order of entries within a test matters. Refused or failed entries must leave
 * the number of ledger rows as it was.
 */
#include "LedgerFixture.h"
#include "core/db/mdlDB.h"
#include "widgets/Workspace.h"
#include "ledger/mdlLedger.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

class OpeningBalanceFormTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        loan = AddHead(QStringLiteral("Bank Loan"), GroupId(QStringLiteral("Liabilities")));
        Grant({"OPENING_BALANCE_ENTRY", "OPENING_BALANCE_POST"});
    }
    // The form is closed before the base fixture is taken down, so it does not outlive what was
    // set up for it.
    void TearDown() override
    {
        CloseWorkspaceForm();
        LedgerTest::TearDown();
    }
    // A row that does not exist gives an empty list, so a comparison with the expected cells fails
    // without stopping the run.
    QStringList RowTexts(int row) const
    {
        QStringList texts;
        const QTreeWidgetItem* item = Control<QTreeWidget>("lvwEntries")->topLevelItem(row);
        for (int column = 0; item && column < item->columnCount(); ++column)
            texts << item->text(column);
        return texts;
    }
    QString Summary() const { return Control<QLabel>("lblSummary")->text(); }
    // Counts ledger rows, not entries: one opening adds two, the account's row and its offset.
    static int Openings() { return Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OPENING_BALANCE'"); }

    int loan = 0;
};

const QString kPosted = QStringLiteral("Opening balance posted.\nDR/CR pair entries created.");

} // namespace

TEST_F(OpeningBalanceFormTest, OpensFromItsMenuRowWithItsCaptionAndLayout)
{
    ASSERT_TRUE(OpenMenuRow("OPENING_BALANCE"));
    EXPECT_EQ(form->objectName(), "frmOpeningBalance");
    EXPECT_EQ(form->windowTitle(), " OPENING BALANCES");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "OPENING BALANCES");
    EXPECT_EQ(Control<QLabel>("lblInfo")->text(),
              "Enter opening balances for your accounts. ASSET accounts are DEBIT (money you have). "
              "LIABILITY/CAPITAL accounts are CREDIT (money owed/invested). "
              "Each entry posts its offset to Opening Balance Equity. "
              "Stock is opened on its own screen (Inventory > Opening Stock): do not enter it again here.");
    EXPECT_EQ(Control<QGroupBox>("fraEntry")->title(), "  ADD ENTRY");
    EXPECT_EQ(Control<QGroupBox>("fraList")->title(), "  POSTED OPENING BALANCES");
    auto* accounts = Control<QComboBox>("cmbAccount");
    EXPECT_EQ(accounts->currentText(), "-- Select Account --");
    EXPECT_EQ(accounts->currentData().toInt(), 0);
    // Index 0 is the placeholder with id 0, so a real account must be found at 1 or later; -1
    // would mean missing.
    EXPECT_GE(accounts->findText("Cash in Hand (Cash & Bank)"), 1);
    EXPECT_EQ(Control<QComboBox>("cmbType")->currentText(), "DR");
    EXPECT_EQ(Control<QComboBox>("cmbType")->count(), 2);
    EXPECT_EQ(Control<QLineEdit>("txtNarration")->text(), "Opening Balance");
    auto* list = Control<QTreeWidget>("lvwEntries");
    EXPECT_EQ(list->headerItem()->text(3), "DR");
    EXPECT_EQ(list->columnCount(), 6);
    EXPECT_EQ(Summary(), "Total DR: 0.00    Total CR: 0.00    Diff (auto-balanced via Opening Equity): 0.00");
    // Every control shows, and the list takes the room the entry frame leaves.
    for (const char* name : {"cmbAccount", "cmbType", "txtAmount", "txtNarration", "cmdAdd", "lblSummary"}) {
        const auto* control = Control<QWidget>(name);
        EXPECT_TRUE(control->isVisible() && control->width() > 20) << name;
    }
    EXPECT_GT(list->height(), form->height() / 3);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    form = nullptr; // the workspace owns it

    CloseWorkspaceForm();
    RevokeAll();
    EXPECT_FALSE(OpenMenuRow("OPENING_BALANCE"));
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied"});
}

TEST_F(OpeningBalanceFormTest, PostsAPairListsBothRowsAndRefusesARepeat)
{
    ASSERT_TRUE(Open("frmOpeningBalance"));
    // A good amount is given while the placeholder is still chosen, so the account is the only
    // thing to refuse.
    Type("txtAmount", "500");
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{"Select an account"});

    Choose("cmbAccount", "Bank Loan (Liabilities)");
    Choose("cmbType", "CR");
    const std::pair<const char*, const char*> refusals[] = {
        {"", "Enter amount"},
        {"abc", "The amount \"abc\" is not a number."},
        {"0", "An amount must be above zero (0 was typed)."},
        {"-5", "An amount cannot be negative (-5 was typed)."}};
    for (const auto& [amount, refusal] : refusals) {
        msgs.Clear();
        Type("txtAmount", QString::fromLatin1(amount));
        Click("cmdAdd");
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(refusal)}) << amount;
        EXPECT_EQ(msgs.requests.value(0).icon, MsgIcon::Exclamation);
    }
    EXPECT_EQ(Openings(), 0);

    Type("txtAmount", "500");
    // A narration of blanks counts as none: the posted row below carries the default text Opening
    // Balance.
    Type("txtNarration", "   ");
    msgs.Clear();
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{kPosted});
    EXPECT_EQ(msgs.requests.value(0).icon, MsgIcon::Information);
    const QString today = QDate::currentDate().toString("dd/MM/yyyy");
    // The offset stands above the account's own row. The loan is credited with 500, so the equity
    // account is debited with 500 and the two columns agree.
    EXPECT_EQ(RowTexts(0), (QStringList{today, "Opening Balance Equity", "EQUITY", "500.00", "", "Opening Balance (offset)"}));
    EXPECT_EQ(RowTexts(1), (QStringList{today, "Bank Loan", "LIABILITY", "", "500.00", "Opening Balance"}));
    EXPECT_EQ(Summary(), "Total DR: 500.00    Total CR: 500.00    Diff (auto-balanced via Opening Equity): 0.00");
    // Posting clears the amount and restores the default narration, but account and side stay as
    // chosen, which is why the repeat below needs no new choice.
    EXPECT_EQ(Control<QLineEdit>("txtAmount")->text(), "");
    EXPECT_EQ(Control<QLineEdit>("txtNarration")->text(), "Opening Balance");
    EXPECT_EQ(Control<QComboBox>("cmbAccount")->currentText(), "Bank Loan (Liabilities)");
    EXPECT_EQ(Control<QComboBox>("cmbType")->currentText(), "CR");

    // The narration keeps the case it is typed in; a repeat of the head is a correction, asked
    // first: the old opening reversed on the day shown, then the new one, nothing deleted.
    auto* narration = Control<QLineEdit>("txtNarration");
    narration->clear();
    narration->setFocus();
    QTest::keyClicks(narration, "Loan b/f");
    EXPECT_EQ(narration->text(), "Loan b/f");
    Type("txtAmount", "20");
    const QString question = QStringLiteral("This account already has an opening balance.\nReverse it on %1 and post "
                                            "this one instead?")
                                 .arg(today);
    msgs.Clear();
    msgs.answers = {MsgResult::No};
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{question});
    EXPECT_EQ(Openings(), 2);
    msgs.Clear();
    msgs.answers = {MsgResult::Yes};
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, (QStringList{question, kPosted}));
    // Two rows were there, the reversal adds two and the new opening two more, which makes 6.
    // Answering No before had left the count at 2.
    EXPECT_EQ(Openings(), 6);
    EXPECT_EQ(Summary(), "Total DR: 20.00    Total CR: 20.00    Diff (auto-balanced via Opening Equity): 0.00")
        << "what stands after the correction, not the 1,000.00 it took back";
    EXPECT_EQ(Control<QComboBox>("cmbAccount")->currentText(), "Bank Loan (Liabilities)");
    // A credit counts as negative here. The loan goes from -500 back to 0 with the reversal and
    // then to -20 with the new opening.
    EXPECT_EQ(mdlLedger::GetAccountBalance(Control<QComboBox>("cmbAccount")->currentData().toInt()), Currency::FromUnits(-20));

    // Without the write key the screen still lists, but posts nothing.
    RevokeAll();
    Grant({"OPENING_BALANCE_ENTRY"});
    Choose("cmbAccount", "Petty Cash (Cash & Bank)");
    Choose("cmbType", "DR");
    Type("txtAmount", "20");
    msgs.Clear();
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied"});
    EXPECT_EQ(Openings(), 6);

    // A failed row is reported once, by the ledger, and nothing is kept.
    Grant({"OPENING_BALANCE_POST"});
    // The posting right (read at each ask), the screen's repeat test, the head's lock, the party test,
    // the equity head, the service's repeat test, the period lock, then the first row.
    gConn.FailNthStatement(8);
    msgs.Clear();
    Click("cmdAdd");
    // Set back to 0 before the checks, because counting the openings runs a statement of its own.
    gConn.FailNthStatement(0);
    EXPECT_EQ(msgs.texts, QStringList{"PostLedger Error: Injected failure"});
    EXPECT_EQ(Openings(), 6);
    EXPECT_EQ(Control<QLineEdit>("txtAmount")->text(), "20");
    EXPECT_EQ(Control<QTreeWidget>("lvwEntries")->topLevelItemCount(), 6);

    QTest::keyClick(Control<QComboBox>("cmbAccount"), Qt::Key_Escape);
    EXPECT_TRUE(form->isHidden()) << "Esc closes the form";
}

TEST_F(OpeningBalanceFormTest, ADateAndAnAmountTypedAreTheOnesPostedWhateverCameBefore)
{
    // Petty Cash also exists under Cash & Bank, so the group in brackets is what tells the two
    // apart in the list. There is one loan per date case, because a second opening on the same
    // head would bring up the correction question.
    for (const char* head : {"Petty Cash", "Loan A", "Loan B", "Loan C"})
        AddHead(QString::fromLatin1(head), GroupId(QStringLiteral("Liabilities")));
    ASSERT_TRUE(Open("frmOpeningBalance"));
    auto* date = Control<QDateEdit>("dtDate");
    auto* amount = Control<QLineEdit>("txtAmount");
    // Amounts: kept as read, or refused with nothing posted.
    Choose("cmbAccount", "Petty Cash (Liabilities)");
    Choose("cmbType", "CR");
    const std::pair<const char*, const char*> refusals[] = {
        {"1,5", "The amount \"1,5\" has a comma that does not separate thousands."},
        {"12.345.6", "The amount \"12.345.6\" is not a number."},
        {"1.234,50", "The amount \"1.234,50\" has a comma that does not separate thousands."},
        {"-5", "An amount cannot be negative (-5 was typed)."}};
    for (const auto& [typed, refusal] : refusals) {
        SCOPED_TRACE(typed);
        amount->clear();
        amount->setFocus();
        QTest::keyClicks(amount, QString::fromLatin1(typed));
        EXPECT_EQ(amount->text(), QString::fromLatin1(typed)) << "nothing dropped from the number";
        msgs.Clear();
        Click("cmdAdd");
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(refusal)});
        EXPECT_EQ(Openings(), 0);
    }
    // Dates: typed whole after whatever key came before.
    const struct {
        const char* head;
        // Keys pressed before the date is typed, so that typing starts from an emptied box, from
        // the beginning, or from a later position.
        QList<QPair<Qt::Key, Qt::KeyboardModifiers>> before;
        const char* typed;
    } cases[] = {
        {"Loan A", {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Backspace, Qt::NoModifier}}, "30/11/2026"},
        {"Loan B", {{Qt::Key_Home, Qt::NoModifier}}, "30112026"},
        {"Loan C", {{Qt::Key_Right, Qt::NoModifier}, {Qt::Key_Right, Qt::NoModifier}}, "2026-11-30"},
    };
    int rows = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        Choose("cmbAccount", QString::fromLatin1(c.head) + " (Liabilities)");
        Choose("cmbType", "CR");
        // The starting date differs from 30 November in both day and month, and November has no
        // 31st, so typing has to get past a day that does not fit the new month.
        date->setDate(QDate(2026, 12, 31));
        date->setFocus();
        for (const auto& [key, modifiers] : c.before)
            QTest::keyClick(date, key, modifiers);
        QTest::keyClicks(date, QString::fromLatin1(c.typed));
        amount->setFocus();
        amount->clear();
        QTest::keyClicks(amount, QStringLiteral("1,234.50"));
        msgs.Clear();
        Click("cmdAdd");
        EXPECT_EQ(msgs.texts, QStringList{kPosted});
        EXPECT_EQ(date->date(), QDate(2026, 11, 30));
        // Just the first ten characters of the stored date are compared, which leaves out a time
        // behind it. The test on Credit picks the loan's row and not its offset, which is a debit.
        // Each case therefore adds one match, and the expected count runs 1, 2, 3.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OPENING_BALANCE' AND "
                        "SUBSTR(CAST(LedgerDate AS TEXT), 1, 10) = '2026-11-30' AND Credit = 1234.5"),
                  rows += 1);
    }
}
