/*
 * Drives the budget screen through its real controls and checks what it lists, asks, says and
 * stores. A test creates budgets through the service, opens the screen from its menu row and
 * clicks buttons by object name; message boxes are collected in `msgs`, and input boxes are
 * answered from `msgs.inputs` or, where the questions themselves matter, by a scripted handler.
 * Choosing a budget fills the variance list, while a new date needs a click on SHOW. Saved amounts
 * are read back from the database, so a test covers the path from the typed text to the twelve
 * stored months.
 */
#include "ScreenChecks.h"
#include "services/mdlPermission.h"
#include "schema/mdlSeedBookKeys.h"
#include "test_BudgetFixture.h"
#include "widgets/FormDispatch.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

namespace {

// Answers the screen's input boxes through `answer` and keeps what each asked.
class BudgetInputScript {
public:
    // What one input box showed, kept in the order of asking. A line that is asked again adds
    // another entry.
    struct Asked {
        QString prompt;
        QString title;
        QString proposed;
    };
    // Takes over the program-wide input box handler for the life of the object. The handler holds
    // `this`, so the object has to stay where it was built; an inner block around it ends the
    // takeover early.
    explicit BudgetInputScript(std::function<QString(const Asked&)> answer) : m_answer(std::move(answer))
    {
        m_previous = SetInputBoxHandler([this](const QString& prompt, const QString& title, const QString& proposed,
                                               bool* accepted) {
            // The question is recorded before the answer is worked out, because the answer
            // function is handed the stored entry.
            asked.append({prompt, title, proposed});
            const QString reply = m_answer(asked.last());
            // An empty reply counts as Cancel, so a script cannot press OK on a blank box. The
            // caller may pass no flag.
            if (accepted)
                *accepted = !reply.isEmpty();
            return reply;
        });
    }
    // Puts the earlier handler back. Scripts that overlap must end in reverse order, or a handler
    // of a destroyed script would be left in place.
    ~BudgetInputScript() { SetInputBoxHandler(std::move(m_previous)); }
    QStringList Titles() const
    {
        QStringList titles;
        for (const Asked& a : asked)
            titles << a.title;
        return titles;
    }
    QList<Asked> asked;

private:
    std::function<QString(const Asked&)> m_answer;
    InputBoxHandler m_previous;
};

// Adds access to the screen's controls to the budget fixture. The helpers look controls up at each
// call, so they work on whatever form is open then.
class BudgetScreenTest : public BudgetTest {
protected:
    QComboBox* Budgets() const { return Control<QComboBox>("cmbBudget"); }
    QTreeWidget* Report() const { return Control<QTreeWidget>("lvwReport"); }
    // The row must exist: topLevelItem gives null past the end, so tests check the row count first
    // where it can vary.
    QStringList RowTexts(int row) const
    {
        QStringList texts;
        for (int c = 0; c < Report()->columnCount(); ++c)
            texts << Report()->topLevelItem(row)->text(c);
        return texts;
    }
    // Reads the first column, the cell that carries the tone of the whole line.
    QColor AccountColour(int row) const { return Report()->topLevelItem(row)->foreground(0).color(); }
    // Opens the screen as its menu row does and picks the budget.
    void OpenOn(int budgetId, const QDate& asAt)
    {
        OpenMenuRow("BUDGET_ACTUAL");
        ASSERT_TRUE(form);
        Control<QDateEdit>("dtpAsAtMonth")->setDate(asAt);
        // Index 0 is the placeholder and -1 means the budget is not listed, so both fail here. A
        // failed ASSERT leaves this helper but not the calling test.
        const int index = Budgets()->findData(budgetId);
        ASSERT_GT(index, 0);
        Budgets()->setCurrentIndex(index);
        // Qt sends `activated` for a choice by the user, not for setCurrentIndex, so it is emitted
        // by hand. The date is set earlier because this signal loads the list, and a date changed
        // afterwards would wait for SHOW.
        emit Budgets()->activated(index);
    }
    // Heads "Extra 01" .. of an expense group, so a new budget has many lines.
    void AddExpenseHeads(int count)
    {
        // The number is padded to two digits so that the names sort in number order: \"Extra 02\"
        // comes before \"Extra 10\".
        for (int i = 1; i <= count; ++i)
            AddHead(QStringLiteral("Extra %1").arg(i, 2, 10, QLatin1Char('0')),
                    GroupId(QStringLiteral("Operating Expenses")));
    }
};

} // namespace

TEST_F(BudgetScreenTest, OpensFromItsMenuRowTidyWithItsCaptionColumnsAndEmptyList)
{
    // Created in this order to show that the list puts the newest budget first, at index 1, behind
    // the placeholder.
    const int older = Create(QStringLiteral("OLD"), QDate::currentDate());
    const int newer = Create(QStringLiteral("NEW"), QDate::currentDate());
    NavigateToForm(QStringLiteral("FRMBUDGETACTUAL")); // the toolbar's way
    ASSERT_TRUE(gWorkspaceForm);
    EXPECT_EQ(gWorkspaceForm->objectName(), "frmBudgetActual");
    OpenMenuRow("BUDGET_ACTUAL");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->objectName(), "frmBudgetActual");
    EXPECT_EQ(form->windowTitle(), " BUDGET vs ACTUAL");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "BUDGET vs ACTUAL");
    EXPECT_EQ(Control<QGroupBox>("fraBudgetMgmt")->title(), "  BUDGET");
    EXPECT_EQ(Control<QGroupBox>("fraReport")->title(), "  VARIANCE");
    EXPECT_EQ(Control<QLabel>("lblL1")->text(), "Budget:");
    EXPECT_EQ(Control<QLabel>("lblL2")->text(), "As-At:");
    EXPECT_EQ(Control<QPushButton>("cmdNewBudget")->text(), "NEW BUDGET");
    EXPECT_EQ(Control<QPushButton>("cmdEditLines")->text(), "EDIT BUDGET LINES");
    EXPECT_EQ(Control<QPushButton>("cmdShowVariance")->text(), "SHOW");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    ExpectTidyLayout(form);
    EXPECT_GT(Report()->height(), 400) << "the list takes the room left";

    EXPECT_EQ(Control<QDateEdit>("dtpAsAtMonth")->date(), QDate::currentDate());
    ASSERT_EQ(Budgets()->count(), 3);
    EXPECT_EQ(Budgets()->currentIndex(), 0);
    EXPECT_EQ(Budgets()->itemText(0), "-- Select Budget --");
    EXPECT_EQ(Budgets()->itemData(1).toInt(), newer);
    EXPECT_EQ(Budgets()->itemData(2).toInt(), older);
    QStringList headers;
    for (int c = 0; c < Report()->columnCount(); ++c)
        headers << Report()->headerItem()->text(c);
    EXPECT_EQ(headers, (QStringList{"Account", "Type", "Budget (YTD)", "Actual (YTD)", "Variance", "Var %"}));
    EXPECT_EQ(Report()->topLevelItemCount(), 0);
    // With the placeholder chosen there is no budget to compare, so SHOW must leave the list
    // empty.
    Click("cmdShowVariance");
    EXPECT_EQ(Report()->topLevelItemCount(), 0) << "the placeholder shows nothing";

    // The right is checked at opening: once it is revoked, the same menu row is refused with a
    // single message. Clearing `msgs` first makes the count cover the refusal alone.
    RevokeAll();
    msgs.Clear();
    EXPECT_FALSE(OpenMenuRow("BUDGET_ACTUAL"));
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts[0].startsWith("Access Denied"));
}

TEST_F(BudgetScreenTest, ANewBudgetIsNamedInABoxThatOffersTheFiscalYearLabel)
{
    OpenMenuRow("BUDGET_ACTUAL");
    ASSERT_TRUE(form);
    // The label comes from the same service function as the screen's offer, so the test holds
    // whatever the current date is.
    const QString label = mdlBudget::ProposedName(QDate::currentDate());
    {
        // The empty reply cancels the box. The block ends the script, after which the replies in
        // `msgs.inputs` are used again.
        BudgetInputScript script([](const BudgetInputScript::Asked&) { return QString(); });
        Click("cmdNewBudget");
        ASSERT_EQ(script.asked.size(), 1);
        EXPECT_EQ(script.asked[0].prompt, "Budget name (e.g. FY2025-26 Operating Budget):");
        EXPECT_EQ(script.asked[0].title, "New Budget");
        EXPECT_EQ(script.asked[0].proposed, label);
    }
    EXPECT_TRUE(msgs.texts.isEmpty()) << "cancelling creates nothing and says nothing";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Budget WHERE TenantID = ?", {tenant}), 0);

    msgs.inputs = {QStringLiteral("Main Plan")};
    Click("cmdNewBudget");
    ASSERT_EQ(msgs.requests.size(), 1);
    EXPECT_EQ(msgs.requests[0].text, "Budget created. Click EDIT BUDGET LINES to enter amounts.");
    EXPECT_EQ(msgs.requests[0].icon, MsgIcon::Information);
    ASSERT_EQ(Budgets()->count(), 2);
    EXPECT_EQ(Budgets()->itemText(1), "Main Plan (" + label + ")");
    EXPECT_EQ(Budgets()->currentIndex(), 0) << "listed, not chosen";

    // The key is taken away while the screen is open, so the refusal shows that the right is
    // checked at the click and not just when the form loads.
    DenyWriteKey();
    msgs.Clear();
    msgs.inputs = {QStringLiteral("Refused Plan")};
    Click("cmdNewBudget");
    ASSERT_EQ(msgs.texts, QStringList{mdlPermission::DeniedRight(mdlSeedBookKeys::kBudgetSave)});
    EXPECT_EQ(Budgets()->count(), 2);
}

TEST_F(BudgetScreenTest, AnnualAmountsAreAskedLineByLineInBatchesOfThirty)
{
    // 65 lines cross the batch limit twice, after 30 and 60, and leave a last part of 5.
    AddExpenseHeads(57); // with the eight standard heads: 65 lines
    const int budget = Create(QStringLiteral("BIG"), QDate::currentDate());
    OpenMenuRow("BUDGET_ACTUAL");
    ASSERT_TRUE(form);
    // The placeholder is still chosen here, so the screen must refuse before it asks for any
    // amount.
    Click("cmdEditLines");
    ASSERT_EQ(msgs.texts, QStringList{"Select a budget first"});
    EXPECT_EQ(msgs.requests[0].icon, MsgIcon::Exclamation);

    OpenOn(budget, QDate::currentDate());
    msgs.Clear();
    {
        // One line gets an amount and the other 64 are cancelled. All 65 are still asked, so
        // Cancel skips a line and does not end the walk.
        BudgetInputScript script([](const BudgetInputScript::Asked& a) {
            return a.prompt.startsWith(QStringLiteral("Account: Bank Charges")) ? QStringLiteral("1200") : QString();
        });
        Click("cmdEditLines");
        ASSERT_EQ(script.asked.size(), 65);
        QStringList expected;
        for (int n = 1; n <= 65; ++n)
            expected << QStringLiteral("Budget %1").arg((n - 1) % 30 + 1);
        EXPECT_EQ(script.Titles(), expected);
        EXPECT_TRUE(script.asked[0].prompt.startsWith(QStringLiteral("Account: Bank Charges\r\n")));
        EXPECT_EQ(script.asked[0].proposed, "0");
    }
    // Two questions for 65 lines: none follows the last, partial batch. No answer was scripted,
    // and the walk goes on after each.
    EXPECT_EQ(msgs.texts, (QStringList{"30 accounts done. Continue?", "30 accounts done. Continue?",
                                       "Budget lines saved."}));
    EXPECT_EQ(msgs.requests[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(msgs.requests[0].icon, MsgIcon::Question);
    EXPECT_EQ(LineAmounts(LineId(budget, HeadId(QStringLiteral("Bank Charges")))),
              Months("100.00", "100.00", "1200.00"));

    // No after the 30th line ends the walk: later lines keep their amounts.
    msgs.Clear();
    // A single No is enough, since the walk stops at the first question. What was entered up to
    // then stays saved, and the closing message still appears.
    msgs.answers = {MsgResult::No};
    {
        BudgetInputScript script([](const BudgetInputScript::Asked&) { return QStringLiteral("360"); });
        Click("cmdEditLines");
        EXPECT_EQ(script.asked.size(), 30);
    }
    EXPECT_EQ(msgs.texts, (QStringList{"30 accounts done. Continue?", "Budget lines saved."}));
    // All 30 answered lines now hold 360, including Bank Charges, which had 1200 from the first
    // walk.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_BudgetLine WHERE BudgetID = ? AND AnnualTotal = 360", {budget}), 30);
    // By name the first batch is Bank Charges, Cash Over/Short, Commission Income and Extra 01 to
    // 27, so Staff Salaries was not reached.
    EXPECT_EQ(LineAmounts(LineId(budget, HeadId(QStringLiteral("Staff Salaries")))), Months("0.00", "0.00", "0.00"));
}

TEST_F(BudgetScreenTest, TypedAmountsAreReadWithSeparatorsAndWhatIsNoNumberIsAskedAgain)
{
    const int budget = Create(QStringLiteral("OPS"), QDate::currentDate());
    const int bankCharges = LineId(budget, HeadId(QStringLiteral("Bank Charges")));
    const int commission = LineId(budget, HeadId(QStringLiteral("Commission Income")));
    const int officeLine = LineId(budget, office);
    const int salesLine = LineId(budget, sales);
    SetMonthly(budget, sales, "0.04"); // small but not nothing: accepting the offer keeps it
    OpenOn(budget, QDate::currentDate());
    msgs.Clear();
    // Lines by name: Bank Charges, Cash Over/Short, Commission Income, Office Expenses, Petty Cash Expenses, Sales
    // Revenue, ...
    QStringList replies{"12,000", "", "abc", "12abc", "-600", "1000", ""};
    {
        // Replies are used up in order of asking: \"12,000\" for Bank Charges, blank for Cash
        // Over/Short, then \"abc\", \"12abc\" and \"-600\" for Commission Income, \"1000\" for
        // Office Expenses and blank for Petty Cash Expenses. Sales Revenue takes nothing from the
        // list, and lines after it are cancelled.
        BudgetInputScript script([&replies](const BudgetInputScript::Asked& a) {
            if (a.prompt.startsWith(QStringLiteral("Account: Sales Revenue")))
                return a.proposed; // OK on the offer
            return replies.isEmpty() ? QString() : replies.takeFirst();
        });
        Click("cmdEditLines");
        // Commission income was asked three times, under the same title.
        EXPECT_EQ(script.Titles().mid(0, 6),
                  (QStringList{"Budget 1", "Budget 2", "Budget 3", "Budget 3", "Budget 3", "Budget 4"}));
        // The eighth question is Sales Revenue: five lines before it, one of them asked three
        // times. The offer is the annual amount, 12 x 0.04 = 0.48.
        EXPECT_EQ(script.asked[7].proposed, "0.48");
    }
    // Two refusals and the closing message; the blank replies say nothing.
    ASSERT_EQ(msgs.texts.size(), 3);
    EXPECT_EQ(msgs.texts[0], "\"abc\" is not an amount; nothing was saved for Commission Income. Type a number such "
                             "as 12000 or 12,000.00, or leave the box blank to skip.");
    EXPECT_EQ(msgs.requests[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(msgs.texts[1].startsWith("\"12abc\" is not an amount"));
    EXPECT_EQ(msgs.texts[2], "Budget lines saved.");
    EXPECT_EQ(LineAmounts(bankCharges), Months("1000.00", "1000.00", "12000.00"));
    EXPECT_EQ(LineAmounts(commission), Months("-50.00", "-50.00", "-600.00"));
    // The last month takes the rounding difference so that the months add up to the annual amount:
    // 1000 / 12 gives 83.33, eleven of these make 916.63, and 83.37 remains.
    EXPECT_EQ(LineAmounts(officeLine), Months("83.33", "83.37", "1000.00"));
    EXPECT_EQ(LineAmounts(salesLine), Months("0.04", "0.04", "0.48"));
    // One row for each line given an amount: Bank Charges, Commission Income, Office Expenses and
    // Sales Revenue, the last even though its amount did not change. Skipped lines and refused
    // texts leave no row, nor does SetMonthly, which writes by SQL.
    EXPECT_EQ(AuditRows("tbl_BudgetLine").size(), 4);

    // Without the write key nothing is asked.
    DenyWriteKey();
    msgs.Clear();
    // This script would answer if a box came up, so an empty `asked` proves that the right is
    // checked before the first question.
    BudgetInputScript none([](const BudgetInputScript::Asked&) { return QStringLiteral("5"); });
    Click("cmdEditLines");
    EXPECT_TRUE(none.asked.isEmpty());
    EXPECT_EQ(msgs.texts, QStringList{mdlPermission::DeniedRight(mdlSeedBookKeys::kBudgetSave)});
}

TEST_F(BudgetScreenTest, TheVarianceListColoursEachLineAndEndsWithBoldTotals)
{
    // The start month has to be set before Create for the budget to run from April, which makes 30
    // June its third month.
    SetStartMonth(4);
    const int budget = Create(QStringLiteral("OPS"), {2025, 6, 15});
    SetMonthly(budget, sales, "100");
    SetMonthly(budget, HeadId(QStringLiteral("Commission Income")), "100");
    SetMonthly(budget, office, "1000");
    SetMonthly(budget, HeadId(QStringLiteral("Staff Salaries")), "200");
    Post({sales, "2025-05-01 10:00:00", "0", "450"});
    Post({HeadId(QStringLiteral("Commission Income")), "2025-05-01 10:00:00", "0", "100"});
    Post({office, "2025-05-01 10:00:00", "3750", "0"});
    Post({HeadId(QStringLiteral("Staff Salaries")), "2025-05-01 10:00:00", "500", "0"});
    // Bank Charges has no budget, so this posting alone brings the line into the list.
    Post({HeadId(QStringLiteral("Bank Charges")), "2025-05-01 10:00:00", "25", "0"});

    // Choosing the budget is enough to fill the list; SHOW has not been clicked yet.
    OpenOn(budget, {2025, 6, 30});
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    // Five lines with amounts, a blank row and three totals. Standard heads with neither budget
    // nor postings are left out.
    ASSERT_EQ(Report()->topLevelItemCount(), 9);
    EXPECT_EQ(RowTexts(0), (QStringList{"  Bank Charges", "EXPENSE", "0.00", "25.00", "25.00", "n/a"}));
    EXPECT_EQ(RowTexts(1), (QStringList{"  Office Expenses", "EXPENSE", "3,000.00", "3,750.00", "750.00", "25.00%"}));
    EXPECT_EQ(RowTexts(2), (QStringList{"  Staff Salaries", "EXPENSE", "600.00", "500.00", "-100.00", "-16.67%"}));
    EXPECT_EQ(RowTexts(3), (QStringList{"  Commission Income", "INCOME", "300.00", "100.00", "-200.00", "-66.67%"}));
    EXPECT_EQ(RowTexts(4), (QStringList{"  Sales Revenue", "INCOME", "300.00", "450.00", "150.00", "50.00%"}));
    EXPECT_EQ(RowTexts(5), QStringList(6, QString()));
    // Totals leave the percentage blank. Net profit is income less expenses column by column: 600
    // - 3600 = -3000 for the budget, 550 - 4275 = -3725 for the actuals, and the variance is -725.
    EXPECT_EQ(RowTexts(6), (QStringList{"TOTAL INCOME", "INCOME", "600.00", "550.00", "-50.00", ""}));
    EXPECT_EQ(RowTexts(7), (QStringList{"TOTAL EXPENSES", "EXPENSE", "3,600.00", "4,275.00", "675.00", ""}));
    EXPECT_EQ(RowTexts(8), (QStringList{"NET PROFIT", "", "-3,000.00", "-3,725.00", "-725.00", ""}));

    // Colour follows the tone, not the sign: Staff Salaries at -100.00 is green because less was
    // spent, Commission Income at -200.00 is red because less came in. Bank Charges is red
    // although its percentage is n/a.
    const QColor red(204, 0, 0), green(51, 102, 0), brown(102, 51, 0);
    EXPECT_EQ(AccountColour(0), red);
    EXPECT_EQ(AccountColour(1), red);
    EXPECT_EQ(AccountColour(2), green);
    EXPECT_EQ(AccountColour(3), red);
    EXPECT_EQ(AccountColour(4), green);
    EXPECT_EQ(AccountColour(8), brown);
    EXPECT_EQ(Report()->topLevelItem(1)->foreground(2), Report()->topLevelItem(0)->foreground(5)) << "one cell coloured";
    for (int row = 6; row <= 8; ++row)
        EXPECT_TRUE(Report()->topLevelItem(row)->font(0).bold()) << row;
    EXPECT_FALSE(Report()->topLevelItem(4)->font(0).bold());
    EXPECT_EQ(Report()->topLevelItem(1)->textAlignment(2) & Qt::AlignRight, Qt::AlignRight);

    // A new as-at date waits for SHOW.
    Control<QDateEdit>("dtpAsAtMonth")->setDate({2025, 4, 30});
    // The list still shows three months for a date in April, because changing the date does not
    // reload it.
    EXPECT_EQ(RowTexts(1)[2], "3,000.00");
    Click("cmdShowVariance");
    // One month now counts, and the May postings lie after the as-at date. Bank Charges has
    // neither budget nor actual any more and drops out, so Office Expenses moves up to row 0 with
    // 0 - 1000 = -1000.
    EXPECT_EQ(RowTexts(0), (QStringList{"  Office Expenses", "EXPENSE", "1,000.00", "0.00", "-1,000.00", "-100.00%"}));
}
