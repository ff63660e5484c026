/*
 * Builds the screen for a ledger statement over a date range, loads it and hands it on for preview
 * or print. A load empties the grid, the figures and the stored statement first and stores the new
 * one last, so a failed load leaves nothing behind to print. Print works from that stored
 * statement, while the preview reads the grid, pickers and boxes as they stand. Another form can
 * drive the same load by setting PreselectPartyID, which chooses the party before loading.
 */
#include "frmLedgerStatement.h"
#include "core/base/MsgBox.h"
#include "ledger/mdlLedgerLookup.h"
#include "widgets/FigureBoxes.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/PartyFilterBox.h"
#include "widgets/Twips.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include "widgets/TextRowsModel.h"
#include <QKeyEvent>
#include <QTreeView>

VORN_REGISTER_FORM(frmLedgerStatement);

frmLedgerStatement::frmLedgerStatement(QWidget* parent)
    : frmStatementForm(QStringLiteral("frmLedgerStatement"), QStringLiteral(" LEDGER STATEMENT"),
                       {}, parent)
{
    using namespace NamedControls;
    // One reading of the clock serves both pickers, so they cannot land in different months around
    // midnight. Opened on 17 March, the form offers 1 March to 17 March.
    const QDate today = QDate::currentDate();
    dtpFrom = MakeDatePicker(fraFilter, "dtpFrom", QDate(today.year(), today.month(), 1));
    dtpTo = MakeDatePicker(fraFilter, "dtpTo", today);
    cmbPartyType = MakeChoice(fraFilter, "cmbPartyType", mdlLedgerStatement::PartyTypes());
    // The parties are searched as the user types, never listed whole.
    party = new PartyFilterBox(fraFilter, "txtParty", {}, QStringLiteral("-- ALL PARTIES --"));
    auto* cmdLoad = MakeButton(fraFilter, "cmdLoad", QStringLiteral("LOAD"));
    auto* cmdPrint = MakeButton(fraFilter, "cmdPrint", QStringLiteral("PRINT"));
    auto* cmdPreview = MakeButton(fraFilter, "cmdPreview", QStringLiteral("PREVIEW"));
    auto* filters = new QGridLayout(fraFilter);
    filters->addWidget(MakeLabel(fraFilter, "lblFrom", QStringLiteral("Date From")), 0, 0);
    filters->addWidget(dtpFrom, 0, 1);
    filters->addWidget(MakeLabel(fraFilter, "lblTo", QStringLiteral("Date To")), 0, 2);
    filters->addWidget(dtpTo, 0, 3, Qt::AlignLeft);
    filters->addWidget(cmdLoad, 0, 4);
    filters->addWidget(MakeLabel(fraFilter, "lblPartyType", QStringLiteral("Party Type")), 1, 0);
    filters->addWidget(cmbPartyType, 1, 1);
    filters->addWidget(MakeLabel(fraFilter, "lblParty", QStringLiteral("Party")), 1, 2);
    filters->addWidget(party, 1, 3);
    filters->addWidget(cmdPrint, 1, 4);
    filters->addWidget(cmdPreview, 1, 5);
    // The widgets end at column 5; the empty column 6 takes the spare width and keeps them packed
    // to the left.
    filters->setColumnStretch(6, 1);

    grdLedger = TextRows::MakeView(fraMain, "grdLedger",
                                   {{QStringLiteral("ID"), 700},
                                    {QStringLiteral("Date"), 1500},
                                    {QStringLiteral("Narration"), 5000},
                                    {QStringLiteral("Ref Type"), 2000},
                                    {QStringLiteral("Ref No"), 1500},
                                    {QStringLiteral("Debit"), 1800, Qt::AlignRight},
                                    {QStringLiteral("Credit"), 1800, Qt::AlignRight}});
    grdLedger->setColumnHidden(0, true);
    body->addWidget(grdLedger, 1);
    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    txtTotalDr = AddFigure(totals, fraMain, "lblTotalDr", QStringLiteral("Total Dr"), "txtTotalDr");
    txtTotalCr = AddFigure(totals, fraMain, "lblTotalCr", QStringLiteral("Total Cr"), "txtTotalCr");
    txtClosingBal = AddFigure(totals, fraMain, "lblClosingBal", QStringLiteral("Closing Balance"), "txtClosingBal");
    lblClosingType = MakeLabel(fraMain, "lblClosingType", {}, 0, true);
    // The label has no text until a load, so the minimum width holds its place in the totals row.
    lblClosingType->setMinimumWidth(Twips::ToPx(400));
    totals->addWidget(lblClosingType);
    body->addLayout(totals);

    connect(cmdLoad, &QPushButton::clicked, this, &frmLedgerStatement::LoadLedgerStatement);
    connect(cmdPrint, &QPushButton::clicked, this, &frmLedgerStatement::Print);
    connect(cmdPreview, &QPushButton::clicked, this, [this] {
        ShowPreview(QStringLiteral("LEDGER_STATEMENT"), [this] {
            return mdlReportPages::ScreenReport{GridRows(grdLedger), dtpFrom->date(), dtpTo->date(),
                                                party->Box()->text(), txtTotalDr->text(), txtTotalCr->text(),
                                                txtClosingBal->text(), lblClosingType->text()};
        });
    });
    // activated fires on the user's choice and not when code sets the index. The first entry
    // passes an empty type instead of its own text.
    connect(cmbPartyType, &QComboBox::activated, this, [this] {
        party->SetPartyType(cmbPartyType->currentIndex() > 0 ? cmbPartyType->currentText() : QString());
    });
    InputHelpers::InstallKeyRule(cmbPartyType,
                                 [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
    FormLook::InstallFocusHighlight(cmbPartyType);
    PreviewKeys([this](QKeyEvent* e) {
        // The modifiers must equal Ctrl exactly, so Ctrl+Shift+L is passed on as unhandled.
        if (e->modifiers() != Qt::ControlModifier)
            return false;
        if (e->key() == Qt::Key_L)
            LoadLedgerStatement();
        else if (e->key() == Qt::Key_P)
            Print();
        else
            return false;
        return true;
    });
    Start(QStringLiteral("LEDGERSTATEMENT_VIEW"));
}

void frmLedgerStatement::SetPreselectPartyID(int partyId)
{
    // Stored before the checks, so the property reads back what was set even when nothing is
    // loaded. Zero or a negative id is kept but leaves the chosen party and the grid alone.
    preselectPartyId = partyId;
    if (partyId <= 0 || !IsLoaded())
        return;
    // Another tenant's party leaves every party chosen.
    const QString name = mdlLedgerLookup::GetPartyName(partyId);
    if (!name.isEmpty())
        party->Choose(partyId, name);
    LoadLedgerStatement();
}

void frmLedgerStatement::LoadLedgerStatement()
{
    loaded.reset();
    TextRowsModel* rows = TextRows::ModelOf(grdLedger);
    rows->SetRows({});
    FigureBoxes::ClearFigures(this, {lblClosingType});
    mdlLedgerStatement::Statement statement;
    QString error;
    if (!mdlLedgerStatement::LoadLedgerStatement(party->PartyId(), dtpFrom->date(), dtpTo->date(),
                                                 &statement, &error)) {
        MsgBox(QStringLiteral("LoadLedgerStatement Error : ") + error);
        return;
    }
    // What was owed before the period opens it, so the closing is the ledger's balance.
    const qsizetype first = statement.opening.IsZero() ? 0 : 1;
    // The sign of the opening picks its column: 250 appears under Debit, while -120 appears as 120
    // under Credit. The cells follow the order of the grid's columns, the hidden ID first.
    const TextRowsModel::Row broughtForward{
        .texts = {{}, statement.from.toString(QStringLiteral("dd-MM-yyyy")), mdlLedgerStatement::BroughtForwardText(), {},
                  {}, statement.opening > Currency() ? statement.opening.Format() : QString(),
                  statement.opening < Currency() ? (-statement.opening).Format() : QString()}};
    // The rows are read as the list shows them.
    rows->SetRows(RowsOnDemand<TextRowsModel::Row>(
        statement.lines.size() + first, [lines = statement.lines, first, broughtForward](qsizetype index) {
            if (index < first)
                return broughtForward;
            const mdlLedgerStatement::Line line = lines.at(index - first);
            return TextRowsModel::Row{.id = static_cast<int>(line.ledgerId),
                                      .texts = {QString::number(line.ledgerId),
                                                line.entryDate.toString(QStringLiteral("dd-MM-yyyy")), line.narration,
                                                // The document's number, never the row's internal id.
                                                line.refType, line.refNo, line.debit.Format(),
                                                line.credit.Format()}};
        }));
    txtTotalDr->setText(statement.totalDebit.Format());
    txtTotalCr->setText(statement.totalCredit.Format());
    const Currency closing = mdlLedgerStatement::Closing(statement);
    // The box shows the size of the balance without its sign; the label beside it carries the
    // side. A closing of -75 shows as 75 with the label in green. Zero does not count as credit,
    // so it takes the red.
    txtClosingBal->setText((closing < Currency() ? -closing : closing).Format());
    const bool credit = closing < Currency();
    lblClosingType->setText(mdlLedgerStatement::ClosingSide(statement));
    SetTextColour(lblClosingType, credit ? QColor(0, 128, 0) : QColor(255, 0, 0));
    loaded = statement;
    // Comes after the statement is stored: a period without lines but with an opening still shows
    // its brought-forward row and can be printed.
    if (statement.lines.isEmpty())
        MsgBox(QStringLiteral("No ledger entries found for the selected period."));
}

void frmLedgerStatement::Print()
{
    // The test of loaded stands first because the reads behind it need a value. The statement goes
    // to the printer as it was loaded, so filters changed since then do not alter the printout.
    if (CheckLoaded(loaded && (!loaded->lines.isEmpty() || !loaded->opening.IsZero())))
        mdlLedgerStatement::PrintLedgerStatement(*loaded);
}
