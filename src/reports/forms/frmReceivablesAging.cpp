/*
 * Shows what each customer owes at a cutoff date, split by age, and exports the same figures. The
 * constructor builds the widgets first, because LoadAging reads and writes them, and then fills
 * the list if Admit lets the user in. LoadAging turns the cutoff text into a date, loads m_aging
 * and redraws rows, count and totals from it. ExportCsv works from that stored m_aging, so it
 * follows the last load and not the text now in the cutoff box.
 */
#include "frmReceivablesAging.h"
#include "core/base/MsgBox.h"
#include "services/mdlCsvExport.h"
#include "widgets/FigureBoxes.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include "widgets/TypedWork.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Menu rows and settings name the screen by its stored keyword.
const FormRegistry::Registrar kRegister_ReceivablesAging("frmSalesAgingV557", [] { return new frmReceivablesAging; });

using namespace NamedControls;

const QColor kOverdueName(255, 0, 0);

} // namespace

// The Build calls set txtCutoff, lblCount and lblTotals, which are null until then, so they must
// come before LoadAging.
frmReceivablesAging::frmReceivablesAging(QWidget* parent)
    : GuardedForm(QStringLiteral("frmSalesAgingV557"), QStringLiteral("Sales Aging (Receivables)"), parent)
{
    TypedWork::LeaveUnwatched(this); // its boxes are filters: leaving it loses nothing
    auto* fraMain = MakeMainFrame();
    lvAging = MakeReportList(fraMain, "lvAging");
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(BuildHeader(fraMain));
    layout->addWidget(BuildFilter(fraMain));
    // The stretch of 1 gives the list the spare height; header, filter and totals keep their own.
    layout->addWidget(lvAging, 1);
    layout->addWidget(BuildTotals(fraMain));
    PreviewKeys([this](QKeyEvent* e) { return OnPreviewKey(e); });

    // When admission is refused the form stays without columns, cutoff date or data, since those
    // steps follow the check.
    if (!Admit(QStringLiteral("SALESINVOICE_VIEW")))
        return;
    SetReportColumns(lvAging, {{QStringLiteral("Customer"), 3500},
                               {QStringLiteral("0-30"), 1500},
                               {QStringLiteral("31-60"), 1500},
                               {QStringLiteral("61-90"), 1500},
                               {QStringLiteral("91-120"), 1500},
                               {QStringLiteral("120+"), 1500},
                               {QStringLiteral("Total Outstanding"), 2000}});
    // Column 0 holds the customer name and stays left aligned; the six amount columns sit right,
    // over their figures.
    for (int column = 1; column < lvAging->columnCount(); ++column)
        lvAging->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    // The date is written in the pattern the label asks for, such as 2024-03-05, because LoadAging
    // reads it back from the box as if it had been typed.
    txtCutoff->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    LoadAging();
}

QWidget* frmReceivablesAging::BuildHeader(QWidget* parent)
{
    auto* fraHeader = MakeNamed<QFrame>(parent, "fraHeader");
    auto* header = new QVBoxLayout(fraHeader);
    header->addWidget(MakeLabel(fraHeader, "lblTitle", QStringLiteral("SALES AGING REPORT"), 14, true));
    header->addWidget(MakeLabel(
        fraHeader, "lblSub",
        QStringLiteral("Aged receivables by customer - buckets 0-30 / 31-60 / 61-90 / 91-120 / 120+")));
    return fraHeader;
}

QWidget* frmReceivablesAging::BuildFilter(QWidget* parent)
{
    auto* fraFilter = MakeNamed<QGroupBox>(parent, "fraFilter", QStringLiteral("As Of Date"));
    txtCutoff = MakeTextBox(fraFilter, "txtCutoff");
    txtCutoff->setMaximumWidth(Twips::ToPx(1500));
    auto* cmdLoad = MakeButton(fraFilter, "cmdLoad", QStringLiteral("Load (F5)"), true);
    auto* cmdCSV = MakeButton(fraFilter, "cmdCSV", QStringLiteral("Export CSV"));
    lblCount = MakeLabel(fraFilter, "lblCount", QStringLiteral("0 customers"), 0, true);
    auto* row = new QHBoxLayout(fraFilter);
    AddLabelledField(row, fraFilter, "lblCutLbl", QStringLiteral("Cutoff date (yyyy-mm-dd):"), txtCutoff, 1);
    row->addSpacing(Twips::ToPx(240));
    row->addWidget(cmdLoad);
    row->addWidget(cmdCSV);
    row->addSpacing(Twips::ToPx(480));
    row->addWidget(lblCount, 1);
    connect(cmdLoad, &QPushButton::clicked, this, &frmReceivablesAging::LoadAging);
    connect(cmdCSV, &QPushButton::clicked, this, &frmReceivablesAging::ExportCsv);
    return fraFilter;
}

QWidget* frmReceivablesAging::BuildTotals(QWidget* parent)
{
    auto* fraTotals = MakeNamed<QGroupBox>(parent, "fraTotals", QStringLiteral("Totals"));
    // Stays blank until a load succeeds and writes the totals text.
    lblTotals = MakeLabel(fraTotals, "lblTotals", {}, 0, true);
    auto* cmdClose = MakeButton(fraTotals, "cmdClose", QStringLiteral("Close (Esc)"));
    auto* row = new QHBoxLayout(fraTotals);
    row->addWidget(lblTotals, 1);
    row->addWidget(cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    return fraTotals;
}

void frmReceivablesAging::LoadAging()
{
    const QDate cutoff = mdlReceivablesAging::ReadCutoff(txtCutoff->text());
    // Checked before anything is cleared, so a mistyped date leaves the earlier rows and totals on
    // screen.
    if (!cutoff.isValid()) {
        MsgBox(QStringLiteral("Enter cutoff date (yyyy-mm-dd)."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // Removes the rows but keeps the header item, so headings and their alignment need no second
    // setup.
    lvAging->clear();
    FigureBoxes::ClearFigures(this, {lblTotals});
    QString error;
    if (!mdlReceivablesAging::Load(cutoff, &m_aging, &error)) {
        lblCount->setText(QStringLiteral("Load failed."));
        return;
    }
    // Rows are collected here and handed over in one call, so the tree takes them as one
    // insertion. Until then the items have no parent; addTopLevelItems makes the tree their owner.
    QList<QTreeWidgetItem*> rows;
    rows.reserve(m_aging.customers.size());
    for (const mdlReceivablesAging::CustomerAging& c : m_aging.customers) {
        // Cells go in heading order: name, the buckets from youngest to oldest, then the total.
        // Adding a bucket means adding a column in the constructor too.
        QStringList cells{c.partyName};
        for (const Currency& amount : c.buckets)
            cells << amount.Format();
        cells << c.total.Format();
        auto* row = new QTreeWidgetItem(cells);
        for (int column = 1; column < row->columnCount(); ++column)
            row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        // Colours the name cell alone; the figures keep the normal text colour.
        if (c.HasOver120())
            row->setForeground(0, kOverdueName);
        rows.append(row);
    }
    lvAging->addTopLevelItems(rows);
    lblCount->setText(mdlReceivablesAging::CountText(m_aging));
    lblTotals->setText(mdlReceivablesAging::TotalsText(m_aging));
}

void frmReceivablesAging::ExportCsv()
{
    // The first argument tells the helper whether there is anything to export; the lambda does the
    // writing and reports failure through error.
    mdlCsvExport::ExportAndTell(!m_aging.customers.isEmpty(),
                                [this](QString* error) { return mdlReceivablesAging::ExportCsv(m_aging, error); });
}

bool frmReceivablesAging::OnPreviewKey(QKeyEvent* event)
{
    // True marks the key as dealt with here; false leaves it to the normal key handling.
    switch (event->key()) {
    case Qt::Key_F5:
        LoadAging();
        return true;
    case Qt::Key_F1:
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("SALES_AGING_V557"));
        return true;
    default:
        return false;
    }
}
