/*
 * Compares income, expenses and net profit of two freely chosen periods, account by account. The
 * constructor builds the date fields, lets Start decide on access, fills in the default periods
 * and loads. LoadComparison reads both periods in a single call and hands each section to
 * AddSection. Account, total and net rows all pass through AddFigures, so their variance and
 * percentage are worked out the same way.
 */
#include "frmComparativePL.h"
#include "core/base/MsgBox.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include <QGridLayout>
#include <QLocale>
#include <QTreeWidget>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmComparativePL);

const QColor kComparisonHeaderColour(85, 85, 85);

// Uses English month names regardless of the system locale, for example "01-Apr-2025 to
// 30-Apr-2025".
QString ComparisonPeriodText(const QDate& from, const QDate& to)
{
    const QLocale english(QLocale::English);
    return english.toString(from, QStringLiteral("dd-MMM-yyyy")) + QStringLiteral(" to ")
        + english.toString(to, QStringLiteral("dd-MMM-yyyy"));
}

} // namespace

frmComparativePL::frmComparativePL(QWidget* parent)
    : frmStatementListForm(QStringLiteral("frmComparativePL"), QStringLiteral(" COMPARATIVE P&L"),
                           QStringLiteral("  COMPARE 2 PERIODS"), QStringLiteral("  COMPARISON"),
                           {{QStringLiteral("Category"), 4500},
                            {QStringLiteral("Period 1"), 2200},
                            {QStringLiteral("Period 2"), 2200},
                            {QStringLiteral("Variance"), 2000},
                            {QStringLiteral("Variance %"), 1500}},
                           1, parent)
{
    BuildFilter();
    connect(cmdLoad, &QPushButton::clicked, this, &frmComparativePL::LoadComparison);
    PreviewKeys();

    // On refusal the date fields keep their initial values and no comparison is read.
    if (!Start(QStringLiteral("COMPARATIVE_PL_VIEW"), QStringLiteral("Access Denied")))
        return;
    Caption()->setText(QStringLiteral("COMPARATIVE PROFIT & LOSS"));
    const mdlComparativePL::Periods periods = mdlComparativePL::DefaultPeriods(QDate::currentDate());
    dtpP1From->setDate(periods.first.from);
    dtpP1To->setDate(periods.first.to);
    dtpP2From->setDate(periods.second.from);
    dtpP2To->setDate(periods.second.to);
    LoadComparison();
}

void frmComparativePL::BuildFilter()
{
    dtpP1From = MakeDatePicker(fraFilter, "dtpP1From");
    dtpP1To = MakeDatePicker(fraFilter, "dtpP1To");
    dtpP2From = MakeDatePicker(fraFilter, "dtpP2From");
    dtpP2To = MakeDatePicker(fraFilter, "dtpP2To");
    cmdLoad = MakeButton(fraFilter, "cmdLoad", QStringLiteral("COMPARE"), true);
    cmdLoad->setMinimumWidth(Twips::ToPx(1500));

    auto* grid = new QGridLayout(fraFilter);
    grid->addWidget(MakeLabel(fraFilter, "lblP1", QStringLiteral("Period 1:")), 0, 0);
    grid->addWidget(dtpP1From, 0, 1);
    grid->addWidget(MakeLabel(fraFilter, "lblP1To", QStringLiteral("to")), 0, 2);
    grid->addWidget(dtpP1To, 0, 3);
    grid->addWidget(MakeLabel(fraFilter, "lblP2", QStringLiteral("Period 2:")), 1, 0);
    grid->addWidget(dtpP2From, 1, 1);
    grid->addWidget(MakeLabel(fraFilter, "lblP2To", QStringLiteral("to")), 1, 2);
    grid->addWidget(dtpP2To, 1, 3);
    // The button spans both period rows. Column 5 holds no widget and takes the spare width, which
    // keeps the fields together on the left.
    grid->addWidget(cmdLoad, 0, 4, 2, 1);
    grid->setColumnStretch(5, 1);
}

void frmComparativePL::LoadComparison()
{
    lvwReport->clear();
    // This row goes in before the read, so after a failed load the list still shows which periods
    // were asked for. The empty first cell puts the two texts under "Period 1" and "Period 2".
    AddRow({QString(), ComparisonPeriodText(dtpP1From->date(), dtpP1To->date()),
            ComparisonPeriodText(dtpP2From->date(), dtpP2To->date())},
           {.bold = true, .colour = kComparisonHeaderColour});
    mdlComparativePL::Comparison comparison;
    QString error;
    // Both periods go to the module as they stand in the fields; this form does not check their
    // order or whether they overlap.
    if (!mdlComparativePL::LoadComparison({dtpP1From->date(), dtpP1To->date()}, {dtpP2From->date(), dtpP2To->date()},
                                          &comparison, &error)) {
        MsgBox(QStringLiteral("Load error: ") + error);
        return;
    }
    AddSection(QStringLiteral("INCOME"), QStringLiteral("TOTAL INCOME"), comparison.income);
    AddSection(QStringLiteral("EXPENSES"), QStringLiteral("TOTAL EXPENSES"), comparison.expenses);
    AddBlankRow();
    // The net pair comes from the comparison itself, and its variance is taken from that pair like
    // that of any other row.
    AddFigures(QStringLiteral("NET PROFIT / (LOSS)"), comparison.Net(), {.bold = true, .colour = kHeadingColour});
    WidenToText(); // the header row's periods are wider than an amount
}

// Starts with its own blank row, which separates it from whatever stands above. The total is the
// section's own figure, not a sum of the rows added here, and a section without accounts still
// shows its caption and total.
void frmComparativePL::AddSection(const QString& caption, const QString& totalCaption,
                                  const mdlComparativePL::Section& section)
{
    AddBlankRow();
    AddRow({caption}, {.bold = true, .colour = kHeadingColour});
    // The two leading spaces indent the accounts below their section caption.
    for (const mdlComparativePL::AccountLine& account : section.accounts)
        AddFigures(QStringLiteral("  ") + account.name, account.amounts, {});
    AddFigures(totalCaption, section.total, {.bold = true, .colour = kHeadingColour});
}

// Takes the two amounts as one pair, so the variance and the percentage in a row always belong to
// the amounts beside them.
void frmComparativePL::AddFigures(const QString& label, const mdlComparativePL::Pair& amounts, const RowLook& look)
{
    AddRow({label, amounts.first.Format(), amounts.second.Format(), amounts.Variance().Format(),
            mdlComparativePL::VariancePercent(amounts)},
           look);
}
