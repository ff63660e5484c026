/*
 * Shows the balance sheet in two lists and keeps a copy of it for printing. The constructor builds
 * the filter and both sides, and after Start has admitted the user it sets the columns and runs
 * the first load. LoadBalanceSheet empties everything shown, reads one sheet through
 * mdlBalanceSheet and turns it into rows, totals and a verdict. Only a completed load sets the
 * stored copy, and Print works from that copy alone.
 */
#include "frmBalanceSheet.h"
#include "core/base/MsgBox.h"
#include "widgets/FigureBoxes.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTreeWidget>

VORN_REGISTER_FORM(frmBalanceSheet);

namespace {

enum class BsRowLook { Plain, Total, Heading };

// An amount of nullopt leaves the second cell empty, as for the EQUITY heading, whereas a zero
// amount is still formatted. Total and Heading rows are bold, and a Heading also has a blue label.
void AddBsRow(QTreeWidget* list, const QString& label, const std::optional<Currency>& amount,
              BsRowLook look = BsRowLook::Plain)
{
    auto* row = new QTreeWidgetItem(QStringList{label, amount ? amount->Format() : QString()});
    row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    if (look != BsRowLook::Plain) {
        QFont font = list->font();
        font.setBold(true);
        row->setFont(0, font);
        row->setFont(1, font);
    }
    if (look == BsRowLook::Heading)
        row->setForeground(0, QColor(0, 0, 255));
    // The row was created without a parent; from here the list owns it and deletes it on clear().
    list->addTopLevelItem(row);
}

} // namespace

frmBalanceSheet::frmBalanceSheet(QWidget* parent)
    : frmStatementForm(QStringLiteral("frmBalanceSheet"), QStringLiteral(" BALANCE SHEET"),
                       QStringLiteral("  AS AT DATE"), parent)
{
    using namespace NamedControls;
    dtpAsAt = MakeDatePicker(fraFilter, "dtpAsAt", QDate::currentDate());
    auto* cmdLoad = MakeButton(fraFilter, "cmdLoad", QStringLiteral("LOAD (F9)"));
    auto* cmdPrint = MakeButton(fraFilter, "cmdPrint", QStringLiteral("PRINT"));
    lblBalanceCheck = MakeLabel(fraFilter, "lblBalanceCheck", {}, 0, true);
    auto* filters = new QHBoxLayout(fraFilter);
    AddLabelledField(filters, fraFilter, "lblL1", QStringLiteral("Date:"), dtpAsAt);
    filters->addWidget(cmdLoad);
    filters->addWidget(cmdPrint);
    filters->addSpacing(Twips::ToPx(240));
    filters->addWidget(lblBalanceCheck, 1);

    auto* sides = new QHBoxLayout;
    // Makes one framed list and adds it to the row with stretch 1, so both sides share the width
    // equally. It captures locals by reference and is usable only within this constructor.
    auto side = [&](const char* frameName, const QString& title, const char* listName) {
        auto* frame = MakeNamed<QGroupBox>(fraMain, frameName, title);
        auto* list = MakeReportList(frame, listName);
        (new QVBoxLayout(frame))->addWidget(list);
        sides->addWidget(frame, 1);
        return list;
    };
    lvwAssets = side("fraAssets", QStringLiteral("  ASSETS"), "lvwAssets");
    lvwLiabEq = side("fraLiabEq", QStringLiteral("  LIABILITIES + EQUITY"), "lvwLiabEq");
    body->addLayout(sides, 1);

    connect(cmdLoad, &QPushButton::clicked, this, &frmBalanceSheet::LoadBalanceSheet);
    connect(cmdPrint, &QPushButton::clicked, this, &frmBalanceSheet::Print);
    // F9 does the same as the LOAD button and is reported as handled; other keys return false.
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F9)
            return false;
        LoadBalanceSheet();
        return true;
    });
    // When Start returns false the lists keep no columns and nothing is read.
    if (!Start(QStringLiteral("BALANCE_SHEET_VIEW"), QStringLiteral("Access Denied")))
        return;
    Caption()->setText(QStringLiteral("BALANCE SHEET"));
    for (QTreeWidget* list : {lvwAssets, lvwLiabEq}) {
        SetReportColumns(list, {{QStringLiteral("Account"), 4500}, {QStringLiteral("Amount"), 1500}});
        list->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    LoadBalanceSheet();
}

void frmBalanceSheet::LoadBalanceSheet()
{
    lvwAssets->clear();
    lvwLiabEq->clear();
    FigureBoxes::ClearFigures(this, {lblBalanceCheck});
    // Dropped before the read, so after a failed load PRINT has no earlier sheet to fall back on.
    loaded.reset();
    mdlBalanceSheet::BalanceSheet sheet;
    QString error;
    if (!mdlBalanceSheet::LoadBalanceSheet(dtpAsAt->date(), &sheet, &error)) {
        MsgBox(QStringLiteral("Load error: ") + error);
        return;
    }
    for (const mdlBalanceSheet::Line& line : sheet.assets)
        AddBsRow(lvwAssets, line.label, line.amount);
    AddBsRow(lvwAssets, QStringLiteral("TOTAL ASSETS"), sheet.totalAssets, BsRowLook::Total);
    for (const mdlBalanceSheet::Line& line : sheet.liabilities)
        AddBsRow(lvwLiabEq, line.label, line.amount);
    AddBsRow(lvwLiabEq, QStringLiteral("TOTAL LIABILITIES"), sheet.totalLiabilities, BsRowLook::Total);
    // Computed once and used twice: as TOTAL EQUITY and within the last total. With liabilities of
    // 600 and equity of 400, the closing row shows 1000, to be compared with TOTAL ASSETS.
    const Currency equity = mdlBalanceSheet::TotalEquity(sheet);
    AddBsRow(lvwLiabEq, QStringLiteral("EQUITY"), std::nullopt, BsRowLook::Heading);
    AddBsRow(lvwLiabEq, QStringLiteral("Capital / Equity Accounts"), sheet.equityAccounts);
    AddBsRow(lvwLiabEq, QStringLiteral("Retained Earnings (Net Profit)"), sheet.retainedEarnings);
    AddBsRow(lvwLiabEq, QStringLiteral("TOTAL EQUITY"), equity, BsRowLook::Total);
    AddBsRow(lvwLiabEq, QStringLiteral("TOTAL LIABILITIES + EQUITY"), equity + sheet.totalLiabilities,
             BsRowLook::Total);
    lblBalanceCheck->setText(sheet.verdict);
    // Green when the sheet balances, red when it does not; the text and the flag both come from
    // the loaded sheet.
    SetTextColour(lblBalanceCheck, sheet.balanced ? QColor(51, 102, 0) : QColor(204, 0, 0));
    // Stored last, once the rows are complete. Changing the date afterwards does not alter what
    // Print uses until the next load.
    loaded = sheet;
}

void frmBalanceSheet::Print()
{
    if (CheckLoaded(loaded.has_value()))
        mdlBalanceSheet::PrintBalanceSheet(*loaded);
}
