// The statement windows as the menu opens them.
#include "FakePartySearch.h"
#include "NoTemplateText.h"
#include "ReportFixture.h"
#include "ScreenChecks.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include "widgets/TextRowsModel.h"

namespace {

// The helpers look controls up by object name in the window a test has open, so OpenMenuRow comes
// first in each test that reads a figure.
class StatementFormTest : public ReportTest {
public:
    void Period(const char* from, const char* to) const
    {
        Control<QDateEdit>("dtpFrom")->setDate(Day(from));
        Control<QDateEdit>("dtpTo")->setDate(Day(to));
    }
    // A figure may sit in a line edit or a label, so the edit is tried first with a plain
    // findChild, which gives null quietly. With neither present the result is a null QString,
    // which compares equal to an empty one: a test for a cleared figure must first have seen it
    // filled.
    QString Text(const char* name) const
    {
        if (auto* box = form->findChild<QLineEdit*>(QString::fromLatin1(name)))
            return box->text();
        auto* label = Control<QLabel>(name);
        return label ? label->text() : QString();
    }
    // The texts of a list's column, row by row.
    QStringList GridColumn(const char* grid, int column) const
    {
        QStringList texts;
        // Serves both kinds of list these windows use: a table widget with its own items, or a
        // tree view over a TextRowsModel.
        if (auto* table = form->findChild<QTableWidget*>(QString::fromLatin1(grid))) {
            for (int r = 0; r < table->rowCount(); ++r)
                texts << (table->item(r, column) ? table->item(r, column)->text() : QString());
            return texts;
        }
        const TextRowsModel* rows = TextRows::ModelOf(Control<QTreeView>(grid));
        for (int r = 0; rows && r < rows->rowCount(); ++r)
            texts << rows->index(r, column).data().toString();
        return texts;
    }
    // Joins name and amount, so a heading without an amount ends in the separator, as in "EQUITY =
    // ".
    QStringList ListRows(const char* list) const
    {
        QStringList rows;
        auto* l = Control<QTreeWidget>(list);
        for (int i = 0; l && i < l->topLevelItemCount(); ++i)
            rows << l->topLevelItem(i)->text(0) + QStringLiteral(" = ") + l->topLevelItem(i)->text(1);
        return rows;
    }
    // Two rows in the last second of March balance at 1,000 each side; one in the first second of
    // April is a debit of 5 with no credit. The times catch a period end that drops its last day
    // or takes in the next midnight, and the lone debit leaves a period that includes April 1
    // unbalanced.
    void Posted() const
    {
        Post({cash, "2024-03-31 23:59:59", "1000"});
        Post({sales, "2024-03-31 23:59:59", "0", "1000"});
        Post({office, "2024-04-01 00:00:00", "5"});
    }
};

} // namespace

TEST_F(StatementFormTest, TheTrialBalanceOpensFromItsMenuRowAndLoadsOnlyOnLoad)
{
    Posted();
    Grant({"TRIALBALANCE_VIEW"});
    form = OpenMenuRow("TRIAL_BALANCE");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->objectName(), "frmTrialBalance");
    EXPECT_EQ(Text("lblFormCaption"), "TRIAL BALANCE");
    const QDate today = QDate::currentDate();
    EXPECT_EQ(Control<QDateEdit>("dtpFrom")->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(Control<QDateEdit>("dtpTo")->date(), today);
    // An unloaded grid has one blank row, not zero rows, hence a list holding one empty text.
    EXPECT_EQ(GridColumn("grdTB", 1), QStringList{""}) << "nothing loads before LOAD";
    ExpectTidyLayout(form);

    Click("cmdPrint");
    EXPECT_EQ(msgs.texts, QStringList{"No data to print. Please LOAD first."});
    msgs.Clear();

    // To counts as a whole day: the rows at 23:59:59 on the 31st are in, the one at midnight is
    // out.
    Period("2024-03-01", "2024-03-31");
    Click("cmdLoad");
    EXPECT_EQ(msgs.texts, QStringList{}) << "a balanced load asks nothing";
    EXPECT_EQ(Text("lblVerdict"), "Trial Balance Balanced");
    EXPECT_EQ(GridColumn("grdTB", 1), (QStringList{"Cash in Hand", "Sales Revenue"}));
    // Columns 4 and 5 hold the period's debits and credits, 6 and 7 the closing ones; with nothing
    // before March the two pairs agree.
    EXPECT_EQ(GridColumn("grdTB", 4), (QStringList{"1,000.00", "0.00"}));
    EXPECT_EQ(GridColumn("grdTB", 5), (QStringList{"0.00", "1,000.00"}));
    EXPECT_EQ(GridColumn("grdTB", 6), (QStringList{"1,000.00", "0.00"}));
    EXPECT_EQ(GridColumn("grdTB", 7), (QStringList{"0.00", "1,000.00"}));
    EXPECT_EQ(Text("txtTotalDr"), "1,000.00");
    EXPECT_EQ(Text("txtTotalCr"), "1,000.00");
    EXPECT_EQ(Text("txtClosingDr"), "1,000.00");
    EXPECT_EQ(Text("txtClosingCr"), "1,000.00");
    msgs.Clear();
    // Now that rows are loaded, printing gets past the check for data and stops at the missing
    // template instead.
    Click("cmdPrint");
    EXPECT_EQ(msgs.texts, QStringList{NoTemplateText("TRIAL_BALANCE")});

    Period("2024-04-01", "2024-04-01");
    Click("cmdLoad");
    // Brought forward is 1,000 on both sides, and the period adds a debit of 5: 1,005 against
    // 1,000. The print message above was not cleared, so just the last text is compared.
    EXPECT_EQ(msgs.texts.last(), "Trial Balance NOT Balanced");
    EXPECT_EQ(Text("lblVerdict"), "Trial Balance NOT Balanced");
    EXPECT_EQ(GridColumn("grdTB", 1), (QStringList{"Cash in Hand", "Office Expenses", "Retained Earnings"}))
        << "March's balances brought forward, its sales as retained earnings: April opens the fiscal year";
    EXPECT_EQ(GridColumn("grdTB", 2), (QStringList{"1,000.00", "0.00", "0.00"}));
    EXPECT_EQ(GridColumn("grdTB", 3), (QStringList{"0.00", "0.00", "1,000.00"}));
    EXPECT_EQ(Text("txtBroughtForwardDr"), "1,000.00");
    EXPECT_EQ(Text("txtBroughtForwardCr"), "1,000.00");

    Period("2024-05-01", "2024-04-01");
    Click("cmdLoad");
    EXPECT_EQ(GridColumn("grdTB", 1), QStringList{""}) << "From after To is an empty period";
    EXPECT_EQ(Text("txtTotalDr"), "0.00");
    msgs.Clear();
    Click("cmdPrint");
    EXPECT_EQ(msgs.texts, QStringList{"No data to print. Please LOAD first."});
}

TEST_F(StatementFormTest, TheLedgerStatementOpensFromItsMenuRowAndShowsTheClosingSide)
{
    const int head = AddHead(QStringLiteral("ACME"), GroupId(QStringLiteral("PARTY RECEIVABLE")));
    const int acme = AddParty(QStringLiteral("ACME"), head);
    const int supplier = AddParty(QStringLiteral("ZENITH"), AddHead(QStringLiteral("ZENITH"), GroupId("PARTY PAYABLE")));
    Exec("UPDATE tbl_Party SET PartyType = 'CUSTOMER' WHERE PartyID = ?", {acme});
    Exec("UPDATE tbl_Party SET PartyType = 'SUPPLIER' WHERE PartyID = ?", {supplier});
    Post({head, "2024-03-10 09:00:00", "1000", "0", "SALESINVOICE", 5, "Invoice 5"});
    Post({head, "2024-03-31 18:00:00", "0", "1500", "RECEIPT", 9, "Receipt 9"});
    // Just the receipt gets a document number. The invoice row keeps none and has to show an empty
    // cell, and the receipt's id 9 must not appear in its place.
    Exec("UPDATE tbl_Ledger SET RefNo = 'RCT-2024-00009' WHERE RefType = 'RECEIPT'");
    Grant({"LEDGERSTATEMENT_VIEW"});

    form = OpenMenuRow("LEDGER_STATEMENT");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), " LEDGER STATEMENT");
    EXPECT_EQ(Text("lblFormCaption"), "LEDGER STATEMENT");
    auto* types = Control<QComboBox>("cmbPartyType");
    EXPECT_EQ(types->currentText(), "ALL");
    EXPECT_EQ(types->count(), 5);
    // A party is found by the party search of the type chosen, never by a list of every party.
    auto* party = Control<QLineEdit>("txtParty");
    EXPECT_EQ(party->text(), "-- ALL PARTIES --");
    EXPECT_TRUE(party->isReadOnly());
    ExpectTidyLayout(form);

    Click("cmdPrint");
    EXPECT_EQ(msgs.texts, QStringList{"No data to print. Please LOAD first."});
    msgs.Clear();

    // Puts a fake in place of the party search, answering with chosenId and chosenName and noting
    // the type it was asked for. The factory it replaced is kept and has to go back through
    // Restore; the checks in between are EXPECT, which do not leave the test early.
    const FormRegistry::Factory search = FakePartySearch::Register();
    FakePartySearch::chosenId = supplier;
    FakePartySearch::chosenName = QStringLiteral("ZENITH");
    Choose("cmbPartyType", "SUPPLIER");
    Click("cmdSelectCustomer");
    EXPECT_EQ(FakePartySearch::askedType, "SUPPLIER");
    EXPECT_EQ(party->text(), "ZENITH");
    FakePartySearch::chosenId = acme;
    FakePartySearch::chosenName = QStringLiteral("ACME");
    Choose("cmbPartyType", "CUSTOMER");
    EXPECT_EQ(party->text(), "-- ALL PARTIES --") << "another type of party chooses every party again";
    Click("cmdSelectCustomer");
    EXPECT_EQ(FakePartySearch::askedType, "CUSTOMER");
    FakePartySearch::Restore(search);
    Period("2024-03-01", "2024-03-31");
    CtrlKey(Qt::Key_L);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(GridColumn("grdLedger", 2), (QStringList{"Invoice 5", "Receipt 9"}));
    EXPECT_EQ(GridColumn("grdLedger", 1).value(1), "31-03-2024");
    EXPECT_EQ(GridColumn("grdLedger", 4), (QStringList{"", "RCT-2024-00009"})) << "the document's number, not an id";
    EXPECT_EQ(Text("txtTotalDr"), "1,000.00");
    EXPECT_EQ(Text("txtTotalCr"), "1,500.00");
    // The balance has no sign: 1,000 - 1,500 = -500 shows as 500.00, and the label beside it
    // carries the side, green for Cr and red for Dr.
    EXPECT_EQ(Text("txtClosingBal"), "500.00");
    EXPECT_EQ(Text("lblClosingType"), "Cr");
    EXPECT_EQ(Control<QLabel>("lblClosingType")->palette().color(QPalette::WindowText), QColor(0, 128, 0));

    // A month without rows still brings forward what stood before it, as its first row.
    Period("2024-04-01", "2024-04-30");
    Click("cmdLoad");
    EXPECT_EQ(msgs.texts, QStringList{"No ledger entries found for the selected period."});
    EXPECT_EQ(GridColumn("grdLedger", 2), QStringList{"Balance brought forward"});
    EXPECT_EQ(GridColumn("grdLedger", 6), QStringList{"500.00"});
    // Totals take in the period's own entries alone; the 500 brought forward counts toward the
    // closing balance but not here.
    EXPECT_EQ(Text("txtTotalCr"), "0.00");
    EXPECT_EQ(Text("txtClosingBal"), "500.00");
    EXPECT_EQ(Text("lblClosingType"), "Cr");
    // February lies before the first entry. A closing balance of exactly zero is shown on the Dr
    // side, in red.
    Period("2024-02-01", "2024-02-29");
    Click("cmdLoad");
    EXPECT_EQ(Text("txtClosingBal"), "0.00");
    EXPECT_EQ(Text("lblClosingType"), "Dr");
    EXPECT_EQ(Control<QLabel>("lblClosingType")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(StatementFormTest, ALedgerStatementWithAPreselectedPartyLoadsItAtOnce)
{
    const int head = AddHead(QStringLiteral("ACME"), GroupId(QStringLiteral("PARTY RECEIVABLE")));
    const int acme = AddParty(QStringLiteral("ACME"), head);
    // Posted now, so it falls inside the window's default period, the first of the month through
    // today.
    Post({head, db::NowText(), "75"});
    Grant({"LEDGERSTATEMENT_VIEW"});
    form = OpenMenuRow("LEDGER_STATEMENT");
    ASSERT_TRUE(form);
    // Setting the property on the open window is enough: it picks the party and loads, with no
    // click on Load.
    form->setProperty("PreselectPartyID", acme);
    EXPECT_EQ(Text("txtParty"), "ACME");
    EXPECT_EQ(Text("txtTotalDr"), "75.00");
    // Another tenant's party is not shown: every party stays chosen.
    const int theirs = AddParty(QStringLiteral("THEIRS"), head, AddTenant("OTHERCO"));
    // Lets go of ACME first, so that the text checked below tells of the other tenant's party and
    // not of the earlier choice.
    Click("cmdClearFilter");
    form->setProperty("PreselectPartyID", theirs);
    EXPECT_EQ(Text("txtParty"), "-- ALL PARTIES --");
}

TEST_F(StatementFormTest, TheBalanceSheetOpensFromItsMenuRowLoaded)
{
    Posted();
    // A credit of 300 to capital and a debit of 300 to the bank keep March balanced. Assets become
    // 300 + 1,000 = 1,300, matched by 300 of capital and the 1,000 of sales, shown as retained
    // earnings.
    Post({capital, "2024-03-01 09:00:00", "0", "300"});
    Post({bank, "2024-03-01 09:00:00", "300"});
    Grant({"BALANCE_SHEET_VIEW"});
    form = OpenMenuRow("BALANCE_SHEET");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->objectName(), "frmBalanceSheet");
    EXPECT_EQ(form->windowTitle(), " BALANCE SHEET");
    EXPECT_EQ(Text("lblFormCaption"), "BALANCE SHEET");
    EXPECT_EQ(Control<QDateEdit>("dtpAsAt")->date(), QDate::currentDate());
    ExpectTidyLayout(form);
    // As of today the lone April debit is included and the two sides differ by 5, yet opening must
    // raise no message.
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();

    Control<QDateEdit>("dtpAsAt")->setDate(Day("2024-03-31"));
    // The key goes to the date box and not the window, so F9 has to work while the user is still
    // in that field.
    QTest::keyClick(Control<QDateEdit>("dtpAsAt"), Qt::Key_F9);
    EXPECT_EQ(ListRows("lvwAssets"),
              (QStringList{"Bank Account - Main = 300.00", "Cash in Hand = 1,000.00", "TOTAL ASSETS = 1,300.00"}));
    EXPECT_EQ(ListRows("lvwLiabEq"),
              (QStringList{"TOTAL LIABILITIES = 0.00", "EQUITY = ", "Capital / Equity Accounts = 300.00",
                           "Retained Earnings (Net Profit) = 1,000.00", "TOTAL EQUITY = 1,300.00",
                           "TOTAL LIABILITIES + EQUITY = 1,300.00"}));
    EXPECT_EQ(Text("lblBalanceCheck"), "BALANCED  |  Total: 1,300.00");
    EXPECT_TRUE(Control<QTreeWidget>("lvwAssets")->topLevelItem(2)->font(0).bold());
    Click("cmdPrint");
    EXPECT_EQ(msgs.texts, QStringList{NoTemplateText("BALANCE_SHEET")});
}

TEST_F(StatementFormTest, EachStatementIsRefusedWithoutItsOwnViewRight)
{
    Grant({"RECEIPT_VIEW"});
    struct Case {
        const char* menuForm;
        const char* refusal;
    };
    const Case cases[] = {
        {"TRIAL_BALANCE", "Access Denied: This needs the right \"Trial Balance View\" (TRIALBALANCE_VIEW). No role holds it yet."},
        {"LEDGER_STATEMENT", "Access Denied: This needs the right \"Ledger Statement View\" (LEDGERSTATEMENT_VIEW). No role holds it yet."},
        {"BALANCE_SHEET", "Access Denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuForm);
        msgs.Clear();
        EXPECT_FALSE(OpenMenuRow(c.menuForm));
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(c.refusal)});
        EXPECT_EQ(msgs.requests.value(0).icon, MsgIcon::Exclamation);
    }
    SignInSuper();
    msgs.Clear();
    form = OpenMenuRow("TRIAL_BALANCE");
    EXPECT_TRUE(form) << "the system administrator always passes";
}

// A report's boxes are its filters: what is typed there is no work to lose on leaving.
TEST_F(StatementFormTest, AStatementsTypedFiltersAreNoWorkToLose)
{
    Grant({"LEDGERSTATEMENT_VIEW", "TRIALBALANCE_VIEW"});
    for (const char* menuRow : {"LEDGER_STATEMENT", "TRIAL_BALANCE"}) {
        SCOPED_TRACE(menuRow);
        form = OpenMenuRow(menuRow);
        ASSERT_TRUE(form);
        ExpectFilterLeavesQuietly(form, form->findChild<QDateEdit*>(), msgs);
        form = nullptr;
    }
}

// A load that fails (the server stopped) shows none of the figures of the load before it, under
// the new dates.
TEST_F(StatementFormTest, AFailedLoadShowsNoFigureOfTheLoadBefore)
{
    Posted();
    Grant({"TRIALBALANCE_VIEW", "LEDGERSTATEMENT_VIEW", "BALANCE_SHEET_VIEW", "CASH_FLOW_VIEW"});
    // The controls that must be filled after a good load and blank after a failed one. A figure
    // added to one of these windows is covered once it is named in this table.
    const struct {
        const char* menuRow;
        QList<const char*> figures;
    } screens[] = {
        {"TRIAL_BALANCE",
         {"txtBroughtForwardDr", "txtBroughtForwardCr", "txtTotalDr", "txtTotalCr", "txtClosingDr", "txtClosingCr",
          "lblVerdict"}},
        {"LEDGER_STATEMENT", {"txtTotalDr", "txtTotalCr", "txtClosingBal", "lblClosingType"}},
        {"BALANCE_SHEET", {"lblBalanceCheck"}},
        {"CASH_FLOW", {"lblSummary"}},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.menuRow);
        form = OpenMenuRow(screen.menuRow);
        ASSERT_TRUE(form);
        // The balance sheet has dtpAsAt in place of a period, so each date box not named dtpFrom
        // gets the end date. March 1 to April 30 covers the three rows of Posted.
        for (auto* date : form->findChildren<QDateEdit*>())
            date->setDate(date->objectName() == QStringLiteral("dtpFrom") ? Day("2024-03-01") : Day("2024-04-30"));
        Click("cmdLoad");
        // Seeing each figure filled first gives the later check its meaning: a blank would
        // otherwise also come from a wrong control name.
        for (const char* figure : screen.figures)
            EXPECT_FALSE(Text(figure).isEmpty()) << figure;
        msgs.Clear();
        // Taken as a copy while the connection is up, for reopening it at the end of the round.
        const db::ConnectionSettings settings = gConn.Settings();
        gConn.LoseServerForTest();
        // Each screen's load is a new action of the user's, told the lost server anew.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
        QCoreApplication::sendEvent(form, &press);
        Click("cmdLoad");
        EXPECT_EQ(msgs.texts.size(), 1);
        EXPECT_TRUE(msgs.texts.value(0).contains(db::DatabaseUnreachableText())) << msgs.texts.value(0).toStdString();
        // Blank, not 0.00: an empty but successful load shows zeros, so a zero here would pass for
        // a result.
        for (const char* figure : screen.figures)
            EXPECT_EQ(Text(figure), QString()) << figure;
        ASSERT_TRUE(gConn.Open(settings));
        msgs.Clear();
        form = nullptr;
    }
}
