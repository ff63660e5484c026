#include "frmSettlementStandalone.h"
#include "frmTicketFormParts.h"
#include "core/base/MsgBox.h"
#include "frmTicketSettlement.h"
#include "ticketing/mdlTicketInvoiceRead.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmSettlementStandalone);

} // namespace

frmSettlementStandalone::frmSettlementStandalone(QWidget* parent)
    : GuardedForm(QStringLiteral("frmSettlementStandalone"), QStringLiteral(" SETTLEMENT"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* fraFilter = MakeNamed<QGroupBox>(fraMain, "fraFilter", QStringLiteral("  FILTER UNSETTLED INVOICES"));
    cmbCustomer = MakeNamed<QComboBox>(fraFilter, "cmbCustomer");
    dtpFrom = MakeDatePicker(fraFilter, "dtpFrom");
    dtpTo = MakeDatePicker(fraFilter, "dtpTo");
    auto* cmdLoad = MakeButton(fraFilter, "cmdLoad", QStringLiteral("LOAD (F9)"), true);
    auto* filterRow = new QHBoxLayout(fraFilter);
    AddLabelledField(filterRow, fraFilter, "lblCustomer", QStringLiteral("Customer:"), cmbCustomer, 2);
    AddLabelledField(filterRow, fraFilter, "lblFrom", QStringLiteral("From:"), dtpFrom);
    AddLabelledField(filterRow, fraFilter, "lblTo", QStringLiteral("To:"), dtpTo);
    filterRow->addWidget(cmdLoad);
    filterRow->addStretch(1);

    auto* fraList = MakeNamed<QGroupBox>(fraMain, "fraList", QStringLiteral("  UNSETTLED INVOICES (Double-click to settle)"));
    lvwInvoices = MakeReportList(fraList, "lvwInvoices",
                                 {{QStringLiteral("InvID"), 0},
                                  {QStringLiteral("Invoice No"), 1500},
                                  {QStringLiteral("Date"), 1100},
                                  {QStringLiteral("Customer"), 3000},
                                  {QStringLiteral("Items"), 800},
                                  {QStringLiteral("Total"), 1500},
                                  {QStringLiteral("Settled"), 1500},
                                  {QStringLiteral("Balance"), 1500},
                                  {QStringLiteral("Status"), 1200}});
    (new QVBoxLayout(fraList))->addWidget(lvwInvoices);

    auto* fraActions = MakeNamed<QFrame>(fraMain, "fraActions");
    auto* cmdSettle = MakeButton(fraActions, "cmdSettle", QStringLiteral("SETTLE SELECTED"), true);
    auto* cmdClose = MakeButton(fraActions, "cmdClose", QStringLiteral("CLOSE (Esc)"));
    lblTotals = MakeLabel(fraActions, "lblTotals", QStringLiteral("0 invoice(s) | Total outstanding: 0.00"), 0, true);
    auto* actionRow = new QHBoxLayout(fraActions);
    actionRow->addWidget(cmdSettle);
    actionRow->addWidget(cmdClose);
    actionRow->addStretch(1);
    actionRow->addWidget(lblTotals);

    auto* page = new QVBoxLayout(fraMain);
    page->addWidget(fraFilter);
    page->addWidget(fraList, 1);
    page->addWidget(fraActions);

    connect(cmdLoad, &QPushButton::clicked, this, &frmSettlementStandalone::LoadUnsettledInvoices);
    connect(cmdSettle, &QPushButton::clicked, this, &frmSettlementStandalone::OpenSettlementForSelected);
    connect(lvwInvoices, &QTreeWidget::itemDoubleClicked, this, &frmSettlementStandalone::OpenSettlementForSelected);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys([this](QKeyEvent* e) { return OnPreviewKey(e); });

    if (!Admit(QStringLiteral("SETTLEMENT_VIEW")))
        return;
    Caption()->setText(QStringLiteral("SETTLEMENT"));
    LoadCustomers();
    const QDate today = QDate::currentDate();
    dtpFrom->setDate(QDate(today.year(), today.month(), 1).addMonths(-1));
    dtpTo->setDate(today);
    LoadUnsettledInvoices();
}

void frmSettlementStandalone::LoadCustomers()
{
    TicketFormParts::FillItems(cmbCustomer, mdlTicketInvoiceRead::ListParties(mdlTicketInvoiceRead::PartyRole::Customer),
                               QStringLiteral("-- ALL --"));
}

void frmSettlementStandalone::LoadUnsettledInvoices()
{
    lvwInvoices->clear();
    QList<mdlTicketInvoiceRead::Outstanding> invoices;
    QString error;
    const bool read = mdlTicketInvoiceRead::ListOutstanding(dtpFrom->date(), dtpTo->date(),
                                                            cmbCustomer->currentData().toInt(), &invoices, &error);
    Currency outstanding;
    for (const mdlTicketInvoiceRead::Outstanding& invoice : invoices) {
        auto* row = new QTreeWidgetItem(
            lvwInvoices, {QString::number(invoice.invoiceID), invoice.documentNo,
                          invoice.documentDate.toString(QStringLiteral("dd/MM/yyyy")), invoice.customerName,
                          QString::number(invoice.items), invoice.total.Format(),
                          invoice.Paid().Format(), invoice.Balance().Format(), invoice.status});
        for (int column : {4, 5, 6, 7})
            row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        outstanding += invoice.Balance();
    }
    lblTotals->setText(QString::number(invoices.size()) + QStringLiteral(" invoice(s) | Total outstanding: ")
                       + outstanding.Format());
    if (!read)
        MsgBox(QStringLiteral("Load invoices error: ") + error);
}

void frmSettlementStandalone::OpenSettlementForSelected()
{
    QTreeWidgetItem* row = lvwInvoices->currentItem();
    if (!row) {
        FormPrompts::Warn(QStringLiteral("Select an invoice"));
        return;
    }
    const int invoiceID = row->text(0).toInt();
    if (invoiceID <= 0)
        return;
    frmTicketSettlement::ShowFor(invoiceID, this);
    LoadUnsettledInvoices();
}

bool frmSettlementStandalone::OnPreviewKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F9) {
        LoadUnsettledInvoices();
        return true;
    }
    if (focusWidget() != cmbCustomer)
        return false;
    if (event->key() == Qt::Key_F4) {
        SearchPickers::PickPartyIntoCombo(cmbCustomer, QStringLiteral("CUSTOMER"));
        return true;
    }
    return InputHelpers::MoveNextOnEnter(this, event);
}
