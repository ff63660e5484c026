/*
 * Builds the filter row, the grid and the footer of the trial balance, and fills them on request.
 * LoadTrialBalance clears the earlier result, reads the period through mdlTrialBalance, writes the
 * grid, the six figures and the verdict, and keeps the result in loaded. Print works from loaded,
 * while the preview collects its texts from the grid and the figure boxes. The handlers use the
 * controls without null tests, so the constructor creates them all before it connects the buttons.
 */
#include "frmTrialBalance.h"
#include "core/base/MsgBox.h"
#include "widgets/FigureBoxes.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>

VORN_REGISTER_FORM(frmTrialBalance);

frmTrialBalance::frmTrialBalance(QWidget* parent)
    : frmStatementForm(QStringLiteral("frmTrialBalance"), QStringLiteral("TRIAL BALANCE"), {},
                       parent)
{
    using namespace NamedControls;
    const QDate today = QDate::currentDate();
    // The period defaults to the month so far: on 17 May, 1 May to 17 May.
    dtpFrom = MakeDatePicker(fraFilter, "dtpFrom", QDate(today.year(), today.month(), 1));
    dtpTo = MakeDatePicker(fraFilter, "dtpTo", today);
    chkShowZero = MakeNamed<QCheckBox>(fraFilter, "chkShowZero", QStringLiteral("Show Zero "));
    auto* cmdLoad = MakeButton(fraFilter, "cmdLoad", QStringLiteral("LOAD"));
    auto* cmdPrint = MakeButton(fraFilter, "cmdPrint", QStringLiteral("PRINT"));
    auto* cmdPreview = MakeButton(fraFilter, "cmdPreview", QStringLiteral("PREVIEW"));
    auto* filters = new QHBoxLayout(fraFilter);
    AddLabelledField(filters, fraFilter, "lblFrom", QStringLiteral("Date  From"), dtpFrom);
    AddLabelledField(filters, fraFilter, "lblTo", QStringLiteral("Date To"), dtpTo);
    filters->addWidget(chkShowZero);
    filters->addWidget(cmdLoad);
    filters->addWidget(cmdPrint);
    filters->addWidget(cmdPreview);
    filters->addStretch(1);

    // The ID column has width 0, so the head's number is in the grid's data without taking room.
    // LoadTrialBalance fills its cells in this column order.
    grdTB = MakeGrid(fraMain, "grdTB",
                     {{QStringLiteral("ID"), 0},
                      {QStringLiteral("Account"), 3600},
                      {QStringLiteral("B/F Debit"), 1500, true},
                      {QStringLiteral("B/F Credit"), 1500, true},
                      {QStringLiteral("Debit"), 1500, true},
                      {QStringLiteral("Credit"), 1500, true},
                      {QStringLiteral("Closing Debit"), 1500, true},
                      {QStringLiteral("Closing Credit"), 1500, true}});
    body->addWidget(grdTB, 1);
    auto* totals = new QHBoxLayout;
    // The verdict stands on the screen: a box after every load stops the accountant each time.
    lblVerdict = MakeLabel(fraMain, "lblVerdict", {}, 0, true);
    // Measured from this wording plus 8 pixels, so the label, created empty, already has its room
    // before the first load.
    lblVerdict->setMinimumWidth(lblVerdict->fontMetrics().horizontalAdvance(QStringLiteral("Trial Balance NOT Balanced")) + 8);
    totals->addWidget(lblVerdict);
    totals->addStretch(1);
    // Debits above credits, so six figures of millions read whole on a narrow screen.
    auto* figures = new QGridLayout;
    totals->addLayout(figures);
    // Gives each figure its own horizontal layout: row 0 takes debits, row 1 credits, and columns
    // 0 to 2 brought forward, period and closing.
    const auto cell = [figures](int row, int column) {
        auto* layout = new QHBoxLayout;
        figures->addLayout(layout, row, column);
        return layout;
    };
    txtBroughtForwardDr = AddFigure(cell(0, 0), fraMain, "lblBroughtForwardDr", QStringLiteral("B/F Debit"),
                                    "txtBroughtForwardDr");
    txtTotalDr = AddFigure(cell(0, 1), fraMain, "lblTotalDr", QStringLiteral("Total Debit"), "txtTotalDr");
    txtClosingDr = AddFigure(cell(0, 2), fraMain, "lblClosingDr", QStringLiteral("Closing Debit"), "txtClosingDr");
    txtBroughtForwardCr = AddFigure(cell(1, 0), fraMain, "lblBroughtForwardCr", QStringLiteral("B/F Credit"),
                                    "txtBroughtForwardCr");
    txtTotalCr = AddFigure(cell(1, 1), fraMain, "lblTotalCr", QStringLiteral("Total Credit"), "txtTotalCr");
    txtClosingCr = AddFigure(cell(1, 2), fraMain, "lblClosingCr", QStringLiteral("Closing Credit"), "txtClosingCr");
    // Each credit figure stands under its debit one.
    for (const auto& [debitLabel, creditLabel] : {std::pair{"lblBroughtForwardDr", "lblBroughtForwardCr"},
                                                  std::pair{"lblTotalDr", "lblTotalCr"},
                                                  std::pair{"lblClosingDr", "lblClosingCr"}}) {
        // The lookup goes by object name, so these strings have to match those passed to AddFigure
        // above. findChild gives null for an unknown name, and the result is used at once.
        auto* above = fraMain->findChild<QLabel*>(QString::fromLatin1(debitLabel));
        auto* below = fraMain->findChild<QLabel*>(QString::fromLatin1(creditLabel));
        // The wider caption sets both widths: 70 and 76 both become 76, so the boxes behind them
        // line up.
        const int width = std::max(above->sizeHint().width(), below->sizeHint().width());
        above->setMinimumWidth(width);
        below->setMinimumWidth(width);
    }
    body->addLayout(totals);

    connect(cmdLoad, &QPushButton::clicked, this, &frmTrialBalance::LoadTrialBalance);
    connect(cmdPrint, &QPushButton::clicked, this, &frmTrialBalance::Print);
    connect(cmdPreview, &QPushButton::clicked, this, [this] {
        // The inner lambda reads the grid and the boxes when it is called, not when the button is
        // wired, so it picks up the latest load.
        ShowPreview(QStringLiteral("TRIAL_BALANCE"), [this] {
            return mdlReportPages::ScreenReport{
                GridRows(grdTB), dtpFrom->date(), dtpTo->date(), {}, txtTotalDr->text(), txtTotalCr->text(), {}, {},
                {txtBroughtForwardDr->text(), txtBroughtForwardCr->text(), txtTotalDr->text(), txtTotalCr->text(),
                 txtClosingDr->text(), txtClosingCr->text()}};
        });
    });
    PreviewKeys([this](QKeyEvent* e) { return InputHelpers::HandleFormShortcuts(this, e); });
    Start(QStringLiteral("TRIALBALANCE_VIEW"));
}

void frmTrialBalance::LoadTrialBalance()
{
    // Cleared before the read, so that after a failure neither the grid nor Print offers the
    // former period's figures.
    loaded.reset();
    FillGrid(grdTB, {});
    FigureBoxes::ClearFigures(this, {lblVerdict});
    mdlTrialBalance::TrialBalance tb;
    QString error;
    if (!mdlTrialBalance::LoadTrialBalance(dtpFrom->date(), dtpTo->date(), chkShowZero->isChecked(), &tb, &error)) {
        MsgBox(QStringLiteral("LoadTrialBalance Error : ") + error);
        return;
    }
    QList<QStringList> rows;
    for (const mdlTrialBalance::Line& line : tb.lines) {
        // A single balance becomes a debit and a credit cell. The period's own debit and credit
        // are not netted and go in as they are.
        const auto bf = mdlTrialBalance::Sides::Of(line.broughtForward);
        const auto closing = mdlTrialBalance::Sides::Of(line.Closing());
        rows << QStringList{QString::number(line.accountHeadId), line.accountName, bf.debit.Format(),
                            bf.credit.Format(), line.debit.Format(), line.credit.Format(), closing.debit.Format(),
                            closing.credit.Format()};
    }
    FillGrid(grdTB, rows);
    const struct {
        QLineEdit* debitBox;
        Currency debit;
        QLineEdit* creditBox;
        Currency credit;
    } figures[] = {{txtBroughtForwardDr, tb.broughtForward.debit, txtBroughtForwardCr, tb.broughtForward.credit},
                   {txtTotalDr, tb.totalDebit, txtTotalCr, tb.totalCredit},
                   {txtClosingDr, tb.closing.debit, txtClosingCr, tb.closing.credit}};
    for (const auto& f : figures) {
        f.debitBox->setText(f.debit.Format());
        f.creditBox->setText(f.credit.Format());
        // The larger minimum wins for both boxes, 90 and 120 giving 120 twice, so that debit and
        // credit stay aligned.
        const int width = std::max(f.debitBox->minimumWidth(), f.creditBox->minimumWidth());
        f.debitBox->setMinimumWidth(width);
        f.creditBox->setMinimumWidth(width);
    }
    // Set only after a successful read; until then Print has nothing to work on.
    loaded = tb;
    const bool balanced = mdlTrialBalance::IsBalanced(tb);
    lblVerdict->setText(mdlTrialBalance::Verdict(tb));
    SetTextColour(lblVerdict, balanced ? QColor(51, 102, 0) : QColor(178, 26, 26));
    // Books that do not balance are told at once.
    if (!balanced)
        MsgBox(mdlTrialBalance::Verdict(tb), MsgButtons::OK, MsgIcon::Exclamation);
}

void frmTrialBalance::Print()
{
    // The optional is tested before it is opened, and a load without lines counts as nothing
    // loaded. Printing uses the stored result, so filters changed after LOAD have no effect on it.
    if (CheckLoaded(loaded && !loaded->lines.isEmpty()))
        mdlTrialBalance::PrintTrialBalance(*loaded);
}
