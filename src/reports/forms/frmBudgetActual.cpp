/*
 * Lets the user create budgets, type annual amounts and compare a budget with actual figures. The
 * selected entry of cmbBudget drives both editing and comparison; its first entry is a placeholder
 * that stands for no budget. NewBudget refills that combo, while EditLines walks through the
 * budget's lines with one input box each and then reloads the comparison. LoadVariance rebuilds
 * the list from mdlBudgetActual: account rows first, then a blank row and three totals. Reads and
 * writes go through the mdl modules, and this form holds no copy of the figures.
 */
#include "frmBudgetActual.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "reports/mdlBudget.h"
#include "reports/mdlBudgetActual.h"
#include "schema/mdlSeedBookKeys.h"
#include "services/mdlPermission.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using namespace NamedControls;
using mdlBookResult::Report;

VORN_REGISTER_FORM(frmBudgetActual);

// The question in EditLines spells out "30" in its text, so a new value here needs a new text
// there.
constexpr int kBudgetBatch = 30; // lines asked before "Continue?"
const QColor kBudgetUnfavourable(204, 0, 0);
const QColor kBudgetFavourable(51, 102, 0);
const QColor kBudgetNetProfit(102, 51, 0);

// The order must match the headings in SetupVarianceColumns and the cells in AddAmountRow.
// BaColPercent has to stay last, as the alignment loops end at it and AddBlankRow derives the
// number of cells from it.
enum BudgetColumn { BaColAccount, BaColType, BaColBudget, BaColActual, BaColVariance, BaColPercent };

QColor BudgetToneColour(mdlBudgetActual::Tone tone)
{
    switch (tone) {
    case mdlBudgetActual::Tone::Favourable: return kBudgetFavourable;
    case mdlBudgetActual::Tone::Unfavourable: return kBudgetUnfavourable;
    case mdlBudgetActual::Tone::Plain: break;
    }
    // A default QColor is invalid, which AddVarianceRow reads as "leave the normal text colour".
    return {};
}

} // namespace

frmBudgetActual::frmBudgetActual(QWidget* parent)
    : GuardedForm(QStringLiteral("frmBudgetActual"), QStringLiteral(" BUDGET vs ACTUAL"), parent)
{
    fraMain = MakeMainFrame();
    BuildBudgetFrame();
    fraReport = MakeNamed<QGroupBox>(fraMain, "fraReport", QStringLiteral("  VARIANCE"));
    lvwReport = MakeReportList(fraReport, "lvwReport");
    (new QVBoxLayout(fraReport))->addWidget(lvwReport);
    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(fraBudgetMgmt);
    main->addWidget(fraReport, 1);

    connect(cmdNewBudget, &QPushButton::clicked, this, &frmBudgetActual::NewBudget);
    connect(cmdEditLines, &QPushButton::clicked, this, &frmBudgetActual::EditLines);
    connect(cmdShowVariance, &QPushButton::clicked, this, &frmBudgetActual::LoadVariance);
    // A chosen budget shows at once; a new as-at date waits for SHOW.
    connect(cmbBudget, &QComboBox::activated, this, &frmBudgetActual::LoadVariance);
    PreviewKeys();

    // Comes after the widgets and connections are complete, because Load fills the combo and the
    // date.
    Load();
}

void frmBudgetActual::BuildBudgetFrame()
{
    fraBudgetMgmt = MakeNamed<QGroupBox>(fraMain, "fraBudgetMgmt", QStringLiteral("  BUDGET"));
    cmbBudget = MakeNamed<QComboBox>(fraBudgetMgmt, "cmbBudget");
    cmdNewBudget = MakeButton(fraBudgetMgmt, "cmdNewBudget", QStringLiteral("NEW BUDGET"), true);
    cmdEditLines = MakeButton(fraBudgetMgmt, "cmdEditLines", QStringLiteral("EDIT BUDGET LINES"), true);
    dtpAsAtMonth = MakeDatePicker(fraBudgetMgmt, "dtpAsAtMonth");
    cmdShowVariance = MakeButton(fraBudgetMgmt, "cmdShowVariance", QStringLiteral("SHOW"), true);

    auto* row = new QHBoxLayout(fraBudgetMgmt);
    AddLabelledField(row, fraBudgetMgmt, "lblL1", QStringLiteral("Budget:"), cmbBudget, 3);
    row->addWidget(cmdNewBudget);
    row->addWidget(cmdEditLines);
    row->addSpacing(Twips::ToPx(300));
    AddLabelledField(row, fraBudgetMgmt, "lblL2", QStringLiteral("As-At:"), dtpAsAtMonth, 1);
    row->addWidget(cmdShowVariance);
    row->addStretch(1);
}

void frmBudgetActual::Load()
{
    // A refusal leaves the list without its columns and the combo without entries.
    if (!Admit(QStringLiteral("BUDGET_VIEW")))
        return;
    Caption()->setText(QStringLiteral("BUDGET vs ACTUAL"));
    SetupVarianceColumns();
    LoadBudgetCombo();
    dtpAsAtMonth->setDate(QDate::currentDate());
}

// Rebuilds the choices and ends on the placeholder, so after NewBudget a budget has to be picked
// again.
void frmBudgetActual::LoadBudgetCombo()
{
    cmbBudget->clear();
    // Id 0 marks "no budget"; EditLines and LoadVariance both test for it.
    cmbBudget->addItem(QStringLiteral("-- Select Budget --"), 0);
    mdlComboData::Items budgets;
    QString ignored; // a list that cannot be read keeps what was added
    mdlBudget::ListBudgets(&budgets, &ignored);
    for (const mdlComboData::Item& budget : budgets)
        cmbBudget->addItem(budget.text, budget.id);
    // Setting the index in code does not emit activated, so this does not start a variance load.
    cmbBudget->setCurrentIndex(0);
}

void frmBudgetActual::NewBudget()
{
    const QDate today = QDate::currentDate();
    const QString name = InputBox(QStringLiteral("Budget name (e.g. FY2025-26 Operating Budget):"),
                                  QStringLiteral("New Budget"), mdlBudget::ProposedName(today));
    // Cancelling and confirming an empty name both end here, with nothing created.
    if (name.isEmpty())
        return;
    if (!Report(mdlBudget::CreateBudget(name, today), QStringLiteral("New budget error: ")))
        return;
    MsgBox(QStringLiteral("Budget created. Click EDIT BUDGET LINES to enter amounts."), MsgButtons::OK,
           MsgIcon::Information);
    LoadBudgetCombo();
}

void frmBudgetActual::EditLines()
{
    // Index 0 is the placeholder and -1 an empty combo; both give 0 without asking for an id.
    const int budgetId = cmbBudget->currentIndex() > 0 ? ComboHelpers::GetComboID(cmbBudget) : 0;
    if (budgetId == 0) {
        MsgBox(QStringLiteral("Select a budget first"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // Refused before any question is asked, not at the first answer.
    if (!mdlPermission::IsActionAllowed(mdlSeedBookKeys::kBudgetSave)) {
        MsgBox(mdlPermission::DeniedRight(mdlSeedBookKeys::kBudgetSave), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    QList<mdlBudget::EntryLine> lines;
    QString error;
    if (!mdlBudget::LoadEntryLines(budgetId, &lines, &error)) {
        MsgBox(QStringLiteral("Edit error: ") + error);
        return;
    }
    // Counts within the current batch, not over the whole budget. It appears in the input box
    // title.
    int position = 0;
    for (const mdlBudget::EntryLine& line : lines) {
        ++position;
        // False means a save did not succeed. The walk stops without the closing message or the
        // reload; answers given before that were already passed to SaveAnnualAmount one by one.
        if (!AskAnnualAmount(budgetId, line, position))
            return;
        // With 65 lines the question comes after the 30th and the 60th. The count then restarts,
        // so the 31st line is titled "Budget 1" again. Answering No leaves the loop but still
        // reaches the closing message and the reload, since the amounts entered so far have been
        // saved.
        if (position == kBudgetBatch) {
            if (MsgBox(QStringLiteral("30 accounts done. Continue?"), MsgButtons::YesNo, MsgIcon::Question)
                == MsgResult::No)
                break;
            position = 0;
        }
    }
    MsgBox(QStringLiteral("Budget lines saved."), MsgButtons::OK, MsgIcon::Information);
    // Brings the comparison in line with the amounts just typed.
    LoadVariance();
}

bool frmBudgetActual::AskAnnualAmount(int budgetId, const mdlBudget::EntryLine& line, int position)
{
    const QString title = QStringLiteral("Budget %1").arg(position);
    // Only an unreadable reply goes round again, with the same line and title. A blank reply or a
    // number leaves the loop, the number with the result of its save.
    for (;;) {
        const QString reply = InputBox(mdlBudget::EntryPrompt(line), title, mdlBudget::ProposedAnnual(line));
        if (reply.isEmpty())
            return true; // skipped, also when cancelled
        // The whole reply must be a number: "12,000" is 12000, "12abc" is refused.
        if (const std::optional<Currency> annual = TypedAmount::Whole(reply))
            return Report(mdlBudget::SaveAnnualAmount(budgetId, line.lineId, *annual), QStringLiteral("Edit error: "));
        MsgBox(QStringLiteral("\"%1\" is not an amount; nothing was saved for %2. Type a number such as 12000 or "
                              "12,000.00, or leave the box blank to skip.")
                   .arg(reply, line.accountName),
               MsgButtons::OK, MsgIcon::Exclamation);
    }
}

void frmBudgetActual::SetupVarianceColumns()
{
    SetReportColumns(lvwReport, {{QStringLiteral("Account"), 4500},
                                 {QStringLiteral("Type"), 1200},
                                 {QStringLiteral("Budget (YTD)"), 2000},
                                 {QStringLiteral("Actual (YTD)"), 2000},
                                 {QStringLiteral("Variance"), 1700},
                                 {QStringLiteral("Var %"), 1200}});
    // Columns 2 to 5 hold numbers, so their headings are right-aligned like the cells below them.
    for (int column = BaColBudget; column <= BaColPercent; ++column)
        lvwReport->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

void frmBudgetActual::LoadVariance()
{
    // Cleared before any check, so choosing the placeholder or failing to load leaves an empty
    // list and not the rows of another budget.
    lvwReport->clear();
    const int budgetId = cmbBudget->currentIndex() > 0 ? ComboHelpers::GetComboID(cmbBudget) : 0;
    if (budgetId == 0)
        return;
    mdlBudgetActual::Comparison comparison;
    QString error;
    if (!mdlBudgetActual::LoadComparison(budgetId, dtpAsAtMonth->date(), &comparison, &error)) {
        MsgBox(QStringLiteral("Variance load error: ") + error);
        return;
    }
    // A comparison that was not found ends quietly, with no rows and no message.
    if (!comparison.found)
        return;
    for (const mdlBudgetActual::Line& line : comparison.lines)
        AddVarianceRow(line);
    AddBlankRow();
    const mdlBudgetActual::Totals& t = comparison.totals;
    AddTotalRow(QStringLiteral("TOTAL INCOME"), QStringLiteral("INCOME"), t.incomeBudget, t.incomeActual);
    AddTotalRow(QStringLiteral("TOTAL EXPENSES"), QStringLiteral("EXPENSE"), t.expenseBudget, t.expenseActual);
    // Net profit is income less expense in each column. Budgeted 1000 and 700 against actual 1200
    // and 650 give 300 and 550, and the row's variance is then 250.
    AddTotalRow(QStringLiteral("NET PROFIT"), QString(), t.incomeBudget - t.expenseBudget,
                t.incomeActual - t.expenseActual);
    // Takes the last row, so it must directly follow the NET PROFIT call; a row added in between
    // would be coloured instead.
    lvwReport->topLevelItem(lvwReport->topLevelItemCount() - 1)->setForeground(BaColAccount, kBudgetNetProfit);
}

// The colour depends on the line's nature as well as its variance, so the same variance need not
// have the same colour on two lines. Only the account name is coloured.
void frmBudgetActual::AddVarianceRow(const mdlBudgetActual::Line& line)
{
    QTreeWidgetItem* item =
        AddAmountRow(QStringLiteral("  ") + line.accountName, line.groupType, line.budget, line.actual,
                     mdlBudgetActual::VariancePercentText(line.budget, line.Variance()));
    if (const QColor colour = BudgetToneColour(mdlBudgetActual::ToneOf(line.nature, line.Variance()));
        colour.isValid())
        item->setForeground(BaColAccount, colour);
}

// Variance is actual minus budget: 500 budgeted and 620 actual show 120, and 380 actual shows
// -120. The percentage arrives as finished text, because total rows leave it blank.
QTreeWidgetItem* frmBudgetActual::AddAmountRow(const QString& account, const QString& type, const Currency& budget,
                                               const Currency& actual, const QString& percent)
{
    auto* item = new QTreeWidgetItem(
        QStringList{account, type, budget.Format(), actual.Format(), (actual - budget).Format(), percent});
    for (int column = BaColBudget; column <= BaColPercent; ++column)
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    lvwReport->addTopLevelItem(item);
    return item;
}

void frmBudgetActual::AddBlankRow()
{
    // BaColPercent + 1 is 6, one empty cell for each column.
    lvwReport->addTopLevelItem(new QTreeWidgetItem(QStringList(BaColPercent + 1, QString())));
}

// Total rows carry no percentage, and only their account cell is bold.
void frmBudgetActual::AddTotalRow(const QString& account, const QString& type, const Currency& budget,
                                  const Currency& actual)
{
    QTreeWidgetItem* item = AddAmountRow(account, type, budget, actual, QString());
    QFont bold = item->font(BaColAccount);
    bold.setBold(true);
    item->setFont(BaColAccount, bold);
}
