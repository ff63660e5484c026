/*
 * Drives the register of ticket memos, the screen that pays them and the commission register, and
 * compares widgets, messages and tables. Memos come either from typing into the register or from a
 * direct call to mdlTicketADM, which lets a test prepare or change data without the screen
 * knowing. The payment tests load the list, tick rows and press cmdPay, then read the memo status
 * and the TKT_ADM_PAY ledger rows. The helpers that read a list by column work on the list named
 * in listName, so it is set before they are called.
 */
#include "KeptBoxes.h"
#include "ScreenChecks.h"
#include "TicketScreenFixture.h"
#include "widgets/Workspace.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlTicketADM.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

class ADMScreenTest : public TicketScreenTest {
protected:
    void SetUp() override
    {
        // Google Test calls only this override, so the base set-up has to be called by hand.
        TicketScreenTest::SetUp();
        Grant({QStringLiteral("TICKET_ADM_VIEW")});
    }

public:
    void EnterMemo(const QString& ref, const QString& amount) const
    {
        // The memo type and date are left as they stand, so a test that needs others sets them
        // itself before saving.
        Type("txtRefNumber", ref);
        Type("txtAmount", amount);
        Choose("cmbSupplier", QStringLiteral("SKY CONSOLIDATOR"));
        Type("txtReason", QStringLiteral("Fare difference"));
    }
    int Memo(const char* amount, const QDate& date, const QString& ref) const
    {
        // An ID of 0 asks for a new memo, and the save writes the new ID back into it.
        int id = 0;
        QString message;
        // EXPECT and not ASSERT, because the fatal form returns without a value and cannot be used
        // in a function that returns int.
        EXPECT_TRUE(mdlTicketADM::SaveTicketADM(id, {.admType = QStringLiteral("ADM"), .refNumber = ref, .admDate = date,
                                                     .amount = Amt(amount), .supplierPartyID = supplier},
                                                message))
            << message.toStdString();
        return id;
    }
    static QString MemoField(int id, const char* column)
    {
        // The column name goes into the text because only values can be bound.
        return ExecScalar(QStringLiteral("SELECT %1 FROM tbl_TicketADM WHERE ADMID = ?").arg(QLatin1String(column)), {id}).toString();
    }
    // Changing the check state raises the list's itemChanged signal, as a click on the box does.
    // The row must exist, since topLevelItem gives null for one out of range.
    static void Tick(QTreeWidget* list, int row) { list->topLevelItem(row)->setCheckState(0, Qt::Checked); }
};

TEST_F(ADMScreenTest, AMemoTypedWithSeparatorsIsSavedPostedAndListed)
{
    ASSERT_TRUE(OpenScreen("TICKET_ADM"));
    ExpectTidyLayout(form);
    // Small letters and a thousands separator on purpose: the reference is stored as ADM-901 and
    // the amount as 1250, not as the 1 before the comma.
    EnterMemo(QStringLiteral("adm-901"), QStringLiteral("1,250.00"));
    Click("cmdSave");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("ADM saved successfully."))) << msgs.texts.join(u'|').toStdString();
    const int adm = Count("SELECT MAX(ADMID) FROM tbl_TicketADM");
    EXPECT_EQ(MemoField(adm, "RefNumber"), QStringLiteral("ADM-901"));
    const QList<Row> rows = Rows(QStringLiteral("TKT_ADM"), adm);
    // One debit and one credit of the same amount, the credit carrying the supplier.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].debit, Amt("1250"));
    EXPECT_EQ(rows[1].credit, Amt("1250"));
    EXPECT_EQ(rows[1].party, supplier);
    listName = "lvwEntries";
    EXPECT_EQ(ColumnTexts(3), QStringList{QStringLiteral("ADM-901")});
    EXPECT_EQ(Text("lblTotals"), QStringLiteral("Total ADM: 1,250.00   |   Total ACM: 0.00"));
    EXPECT_EQ(Text("txtAmount"), QStringLiteral("0.00")); // ready for the next memo
}

// A memo just saved is listed whatever the filter showed: a day outside its window or a type
// it left out widen it, and the saved row is the one selected.
TEST_F(ADMScreenTest, AMemoJustSavedIsListedWhateverTheFilterShowed)
{
    ASSERT_TRUE(OpenScreen("TICKET_ADM"));
    listName = "lvwEntries";
    const QDate today = QDate::currentDate();
    // The first memo lies 40 days back, before a window of the last 5 days, so the start must
    // move. The second lies 3 days ahead, so the end must move, while the ADM filter already fits
    // and stays. The third falls inside the window but is an ACM under the ADM filter, which has
    // to go back to ALL.
    const struct {
        const char* ref;
        int type;   // 0 ADM, 1 ACM
        int filter; // 0 ALL, 1 ADM only, 2 ACM only
        QDate from, to, date;
        int filterAfter;
    } cases[] = {
        {"ADM-OLD", 0, 0, today.addDays(-5), today, today.addDays(-40), 0},
        {"ADM-LATER", 0, 1, today.addDays(-5), today, today.addDays(3), 1},
        {"ACM-HIDDEN", 1, 1, today.addDays(-5), today, today, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ref);
        Control<QComboBox>("cmbFilterType")->setCurrentIndex(c.filter);
        Control<QDateEdit>("dtpFrom")->setDate(c.from);
        Control<QDateEdit>("dtpTo")->setDate(c.to);
        // Applies the narrow filter before the memo is saved, so the list has really been drawn
        // without room for it.
        Click("cmdFilter");
        Control<QComboBox>("cmbType")->setCurrentIndex(c.type);
        EnterMemo(QString::fromLatin1(c.ref), QStringLiteral("100"));
        // Set on every round, because the three cases share one screen and EnterMemo does not
        // touch the date.
        Control<QDateEdit>("dtpADMDate")->setDate(c.date);
        Click("cmdSave");
        // Asks for the reference among others, since memos of earlier rounds may be listed as
        // well.
        EXPECT_TRUE(ColumnTexts(3).contains(QString::fromLatin1(c.ref))) << ColumnTexts(3).join(u'|').toStdString();
        QTreeWidgetItem* selected = ListOf("lvwEntries")->currentItem();
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->text(3), QString::fromLatin1(c.ref));
        EXPECT_EQ(Control<QComboBox>("cmbFilterType")->currentIndex(), c.filterAfter);
        // The window must take in the memo's day; how much further it reaches is left open.
        EXPECT_LE(Control<QDateEdit>("dtpFrom")->date(), c.date);
        EXPECT_GE(Control<QDateEdit>("dtpTo")->date(), c.date);
    }
}

// A memo saved late last month is still listed when the register opens early in this one.
TEST_F(ADMScreenTest, TheRegisterOpensOnLastMonthsMemosToo)
{
    ASSERT_TRUE(OpenScreen("TICKET_ADM"));
    const QDate today = QDate::currentDate();
    // Four days before the first of this month always falls in the month before: from 1 March of a
    // common year it gives 25 February.
    const QDate lastMonthsEnd = QDate(today.year(), today.month(), 1).addDays(-4);
    EnterMemo(QStringLiteral("ADM-DEC"), QStringLiteral("100"));
    Control<QDateEdit>("dtpADMDate")->setDate(lastMonthsEnd);
    Click("cmdSave");
    // The save may have widened the filter of this screen, so only a newly opened one shows the
    // window the register starts with.
    CloseWorkspaceForm();
    ASSERT_TRUE(OpenScreen("TICKET_ADM"));
    listName = "lvwEntries";
    EXPECT_EQ(Control<QDateEdit>("dtpFrom")->date(), QDate(today.year(), today.month(), 1).addMonths(-1));
    // An exact match, so the memo is listed, and listed once, without a press on the filter
    // button.
    EXPECT_EQ(ColumnTexts(3), QStringList{QStringLiteral("ADM-DEC")});
}

TEST_F(ADMScreenTest, BadEntriesAreRefusedWithTheFieldFocused)
{
    // Each row has a single bad field, so the message and the focused box can be laid to that
    // field. Blanks count as no reference, an empty amount counts as zero, and "45,50" is refused
    // rather than read as 4550 or 45.50.
    const struct {
        const char* ref;
        const char* amount;
        const char* message;
        const char* focus;
    } cases[] = {
        {"   ", "100", "Reference number required", "txtRefNumber"},
        {"R-1", "0.00", "Amount must be greater than zero", "txtAmount"},
        {"R-1", "", "Amount must be greater than zero", "txtAmount"},
        // A text that is no number says why.
        {"R-1", "12abc", "The amount \"12abc\" is not a number. Type a point before the decimals, as in 2.5 or "
                         "1,250.50.", "txtAmount"},
        {"R-1", "45,50", "The amount \"45,50\" has a comma that does not separate thousands. Type a point before "
                         "the decimals, as in 2.5 or 1,250.50.", "txtAmount"},
    };
    ASSERT_TRUE(OpenScreen("TICKET_ADM"));
    for (const auto& c : cases) {
        // Cleared each round, so the exact comparison below also proves that one refusal gives one
        // message.
        msgs.Clear();
        EnterMemo(QString::fromLatin1(c.ref), QString::fromLatin1(c.amount));
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(c.message)}) << c.ref << "/" << c.amount;
        // Compares the widget itself, so the clerk can type the correction at once.
        EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>(c.focus)) << c.amount;
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketADM"), 0);
}

TEST_F(ADMScreenTest, AReopenedUnpaidMemoShowsEveryFieldAndIsPostedAgain)
{
    const int other = AddParty(QStringLiteral("BLUE SKIES"));
    Exec("UPDATE tbl_Party SET IsSupplier = 1 WHERE PartyID = ?", {other});
    // Saved before the screen opens, so that the list the screen starts with already holds it as
    // its first row.
    const int adm = Memo("300", QDate::currentDate(), QStringLiteral("R-5"));
    ASSERT_TRUE(OpenScreen("TICKET_ADM"));
    QTreeWidgetItem* row = ListOf("lvwEntries")->topLevelItem(0);
    ASSERT_NE(row, nullptr);
    // The signal is raised directly, which spares the test from finding the row's place on the
    // screen for a mouse event.
    emit ListOf("lvwEntries")->itemDoubleClicked(row, 1);
    EXPECT_EQ(Text("cmbSupplier"), QStringLiteral("SKY CONSOLIDATOR"));
    EXPECT_EQ(Text("txtAmount"), QStringLiteral("300.00"));
    Type("txtAmount", QStringLiteral("350"));
    Choose("cmbSupplier", QStringLiteral("BLUE SKIES"));
    Click("cmdSave");
    // Still one memo: saving after reopening rewrites the record instead of adding a second.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketADM"), 1);
    EXPECT_EQ(MemoField(adm, "SupplierPartyID").toInt(), other);
    const QList<Row> rows = Rows(QStringLiteral("TKT_ADM"), adm);
    // Two rows and not four: the posting of 300 to the first supplier is replaced by the one of
    // 350 to the other.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].credit, Amt("350"));
    EXPECT_EQ(rows[1].party, other);
}

TEST_F(ADMScreenTest, TickedMemosArePaidOldestFirstTheirWholeBalance)
{
    // The newer memo is saved first, so an order by ID would put it on top and fail the check for
    // R-OLD.
    const int newer = Memo("250.50", QDate(2026, 2, 10), QStringLiteral("R-NEW"));
    const int older = Memo("100", QDate(2026, 1, 10), QStringLiteral("R-OLD"));
    ASSERT_TRUE(OpenScreen("TICKET_ADM_PAY"));
    ExpectTidyLayout(form);
    EXPECT_FALSE(Enabled("cmdPay"));
    Click("cmdLoad");
    QTreeWidget* list = ListOf("lvwADMs");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("R-OLD"));
    // The two balances together, 250.50 and 100.
    EXPECT_EQ(Text("lblOutstanding"), QStringLiteral("Outstanding: 350.50"));
    // Ticked from the bottom up, so the order of payment checked below cannot come from the order
    // of the ticks.
    Tick(list, 1);
    Tick(list, 0);
    EXPECT_EQ(Text("lblSelectedCount"), QStringLiteral("Selected: 2 ADM(s)"));
    EXPECT_EQ(Text("lblSelectedAmount"), QStringLiteral("Amount to Pay: 350.50"));
    Choose("cmbMethod", QStringLiteral("Bank Transfer"));
    // Typed in small letters; the ledger narration below shows it as TT-1.
    Type("txtReference", QStringLiteral("tt-1"));
    msgs.Clear();
    Click("cmdPay");
    EXPECT_EQ(msgs.texts, (QStringList{QStringLiteral("Pay 350.50 for 2 ADM(s)?"), QStringLiteral("2 ADM(s) paid successfully."),
                                       QStringLiteral("No outstanding ADMs.")}));
    EXPECT_EQ(MemoField(older, "Status"), QStringLiteral("PAID"));
    EXPECT_EQ(MemoField(newer, "Status"), QStringLiteral("PAID"));
    // Ledger IDs grow as rows are posted, so the lower first ID shows which memo was paid first.
    EXPECT_LT(Count("SELECT MIN(LedgerID) FROM tbl_Ledger WHERE RefType = 'TKT_ADM_PAY' AND RefID = ?", {older}),
              Count("SELECT MIN(LedgerID) FROM tbl_Ledger WHERE RefType = 'TKT_ADM_PAY' AND RefID = ?", {newer}));
    EXPECT_EQ(Rows(QStringLiteral("TKT_ADM_PAY"), newer)[0].narration, QStringLiteral("Pay ADM R-NEW - TT-1"));
    EXPECT_EQ(Text("txtReference"), QString());
}

TEST_F(ADMScreenTest, AMemoPaidMeanwhileIsListedAmongTheFailures)
{
    const int first = Memo("100", QDate(2026, 1, 10), QStringLiteral("R-1"));
    const int second = Memo("200", QDate(2026, 1, 11), QStringLiteral("R-2"));
    ASSERT_TRUE(OpenScreen("TICKET_ADM_PAY"));
    Click("cmdLoad");
    Tick(ListOf("lvwADMs"), 0);
    Tick(ListOf("lvwADMs"), 1);
    QString message;
    // Pays 40 of the first memo after the screen has loaded it with 100. The screen then tries to
    // pay the whole 100 against the 60 that is left.
    ASSERT_TRUE(mdlTicketADM::PayTicketADM(first, cash, QDate(2026, 2, 1), {}, Amt("40"), message)) << message.toStdString();
    msgs.Clear();
    Click("cmdPay");
    // The question comes first and the summary second; more messages may follow, so the size is
    // checked only from below.
    ASSERT_GE(msgs.texts.size(), 2);
    EXPECT_EQ(msgs.texts[1], QStringLiteral("1 succeeded. Failures:\r\nADM %1: Payment exceeds outstanding ADM amount 60.00\r\n").arg(first));
    EXPECT_EQ(MemoField(first, "PaidAmount").toDouble(), 40.0);
    // The refusal of the first memo does not hold back the second, which is paid in the same run.
    EXPECT_EQ(MemoField(second, "Status"), QStringLiteral("PAID"));
    EXPECT_EQ(ListOf("lvwADMs")->topLevelItemCount(), 1); // what is left of the first
}

// The server gone at any statement of the payment: the ticks, method and reference stay, to pay again.
TEST_F(ADMScreenTest, APaymentCutOffByTheServerGoingAwayKeepsTheTicksAndTheReference)
{
    const int memo = Memo("100", QDate(2026, 1, 10), QStringLiteral("R-1"));
    // Left unticked, so the check after each lost connection can tell kept ticks from a list
    // ticked as a whole.
    Memo("70", QDate(2026, 1, 11), QStringLiteral("R-2"));
    ASSERT_TRUE(OpenScreen("TICKET_ADM_PAY"));
    Click("cmdLoad");
    Tick(ListOf("lvwADMs"), 0);
    Choose("cmbMethod", QStringLiteral("Bank Transfer"));
    Type("txtReference", QStringLiteral("TT-9"));
    // Whether the payment was saved is read from the memo's status in the table, because the
    // screen may not have learnt the outcome when the connection breaks.
    PressWithServerLostAtEachStatement(
        msgs, {.press = [&] { Click("cmdPay"); },
               .saved = [&] { return MemoField(memo, "Status") == QLatin1String("PAID"); },
               .expectKept = [&] {
                   QTreeWidget* list = ListOf("lvwADMs");
                   // Inside a lambda ASSERT leaves only the lambda, which is enough to keep the
                   // two row reads below from null items.
                   ASSERT_EQ(list->topLevelItemCount(), 2);
                   EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
                   EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Unchecked);
                   EXPECT_EQ(Control<QComboBox>("cmbMethod")->currentText(), "Bank Transfer");
                   EXPECT_EQ(Text("txtReference"), "TT-9");
               },
               .asked = {QStringLiteral("Pay 100.00 for 1 ADM(s)?")}});
    Click("cmdLoad"); // the server may have gone only at the list's reload
    // R-2 was never ticked, so it is the one row that stays.
    EXPECT_EQ(ListOf("lvwADMs")->topLevelItemCount(), 1) << "paid, the memo leaves the list";
}

TEST_F(ADMScreenTest, APaymentNeedsAMethodAndATick)
{
    Memo("100", QDate(2026, 1, 10), QStringLiteral("R-1"));
    ASSERT_TRUE(OpenScreen("TICKET_ADM_PAY"));
    Click("cmdLoad");
    // Index -1 takes away the choice of method, so that a tick alone is tried first.
    Control<QComboBox>("cmbMethod")->setCurrentIndex(-1);
    Tick(ListOf("lvwADMs"), 0);
    msgs.Clear();
    Click("cmdPay");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Select payment method")});
    Choose("cmbMethod", QStringLiteral("Cash"));
    // The reverse case: a method is chosen but nothing is ticked, and the button itself is
    // disabled instead of a message being shown.
    ListOf("lvwADMs")->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(Enabled("cmdPay"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'TKT_ADM_PAY'"), 0);
}

} // namespace

// The commission register's dates are date boxes, and "Earned" is all that was earned: owed
// or paid, the cancelled left out.
TEST_F(ADMScreenTest, TheCommissionRegisterEarnedIsWhatWasEarned)
{
    Grant({QStringLiteral("COMMISSION_VIEW")});
    const int agent = AddParty(QStringLiteral("AGENT ONE"));
    const QDate today = QDate::currentDate();
    // All three are earned today. Pending 50 and paid 20 make the 70.00 earned, and the cancelled
    // 7 counts in none of the totals.
    for (const auto& [amount, status] : {std::pair{"50", "PENDING"}, std::pair{"20", "PAID"}, std::pair{"7", "CANCELLED"}})
        Exec("INSERT INTO tbl_Commission (TenantID, PartyID, SourceType, SourceID, CommissionAmount, Status, EarnedDate) "
             "VALUES (?, ?, 'TICKET', 1, ?, ?, ?)",
             {tenant, agent, QString::fromLatin1(amount), QString::fromLatin1(status), db::DateText(today)});
    ASSERT_TRUE(OpenScreen("COMMISSION_MGT"));
    ASSERT_NE(Control<QDateEdit>("dtpFrom"), nullptr);
    // The register opens on the year so far, from 1 January to today.
    EXPECT_EQ(Control<QDateEdit>("dtpFrom")->date(), QDate(today.year(), 1, 1));
    EXPECT_EQ(Control<QDateEdit>("dtpTo")->date(), today);
    EXPECT_EQ(Text("lblTotEarned"), QStringLiteral("Earned: 70.00"));
    EXPECT_EQ(Text("lblTotPending"), QStringLiteral("Pending: 50.00"));
    EXPECT_EQ(Text("lblTotPaid"), QStringLiteral("Paid: 20.00"));
    // Ending the window yesterday leaves out all three commissions, which shows that the date box
    // really limits the sum.
    Control<QDateEdit>("dtpTo")->setDate(today.addDays(-1));
    Click("cmdLoad");
    EXPECT_EQ(Text("lblTotEarned"), QStringLiteral("Earned: 0.00"));
}
