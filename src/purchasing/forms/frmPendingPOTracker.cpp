#include "frmPendingPOTracker.h"
#include "core/base/MsgBox.h"
#include "help/forms/frmHelp.h"
#include "purchasing/forms/PurchaseFormParts.h"
#include "purchasing/mdlPendingPOTracker.h"
#include "purchasing/mdlOrderApproval.h"
#include "purchasing/mdlPendingPOsCsv.h"
#include "services/mdlCsvExport.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmPendingPOTracker);

using namespace NamedControls;

void AlignTrackerFigures(QTreeWidgetItem* item, std::initializer_list<int> columns)
{
    for (int column : columns)
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

frmPendingPOTracker::frmPendingPOTracker(QWidget* parent)
    : GuardedForm(QStringLiteral("frmPendingPOTracker"), QStringLiteral("Pending PO Tracker"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("PENDING PO TRACKER"),
                                       QStringLiteral("Purchase Orders with pending qty (not fully received). Click a "
                                                      "PO to see line detail below."),
                                       {QColor(153, 102, 0), Qt::white, QColor(255, 224, 176)}));
    auto* top = new QHBoxLayout;
    lblCount = MakeLabel(fraMain, "lblCount", QStringLiteral("0 pending POs"), 0, true);
    auto* cmdRefresh = MakeButton(fraMain, "cmdRefresh", QStringLiteral("Refresh (F5)"));
    auto* cmdCSV = MakeButton(fraMain, "cmdCSV", QStringLiteral("Export CSV"));
    auto* cmdClose = MakeButton(fraMain, "cmdClose", QStringLiteral("Close (Esc)"));
    top->addWidget(lblCount, 1);
    for (QPushButton* b : {cmdRefresh, cmdCSV, cmdClose})
        top->addWidget(b);
    layout->addLayout(top);
    layout->addWidget(MakeLabel(fraMain, "lblHdr1", QStringLiteral("  PO List (click to see line detail below)")));
    lvPOs = MakeReportList(fraMain, "lvPOs",
                           {{QStringLiteral("PO No"), 1800},
                            {QStringLiteral("PO Date"), 1300},
                            {QStringLiteral("Supplier"), 3500},
                            {QStringLiteral("Status"), 1500},
                            {QStringLiteral("Ordered"), 1200},
                            {QStringLiteral("Received"), 1200},
                            {QStringLiteral("Pending"), 1200},
                            {QStringLiteral("PO Value"), 1500}});
    layout->addWidget(lvPOs, 3);
    layout->addWidget(MakeLabel(fraMain, "lblHdr2", QStringLiteral("  Line Details for selected PO")));
    lvLines = MakeReportList(fraMain, "lvLines",
                             {{QStringLiteral("#"), 600},
                              {QStringLiteral("Code"), 1500},
                              {QStringLiteral("Product"), 5000},
                              {QStringLiteral("Ordered"), 1200},
                              {QStringLiteral("Received"), 1200},
                              {QStringLiteral("Pending"), 1200},
                              {QStringLiteral("Unit Price"), 1300}});
    layout->addWidget(lvLines, 2);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmPendingPOTracker::LoadPendingPOList);
    connect(cmdCSV, &QPushButton::clicked, this, &frmPendingPOTracker::ExportCsv);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(lvPOs, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { LoadPOLineDetail(item ? item->data(0, Qt::UserRole).toInt() : 0); });
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F1)
            frmHelp::ShowHelpTopic(QStringLiteral("PENDING_PO_TRACKER"));
        else if (e->key() == Qt::Key_F5)
            LoadPendingPOList();
        else
            return false;
        return true;
    });
    if (!Admit(QStringLiteral("PURCHASEORDER_VIEW")))
        return;
    mdlOrderApproval::EnsureV560PurchaseSchema();
    LoadPendingPOList();
}

void frmPendingPOTracker::LoadPendingPOList()
{
    using PurchaseFormParts::QuantityText;
    lvPOs->clear();
    lvLines->clear();
    auto rs = mdlPendingPOTracker::GetPendingPOs();
    if (!rs) {
        lblCount->setText(QStringLiteral("Load failed."));
        return;
    }
    int count = 0;
    for (; !rs->Eof(); rs->MoveNext(), ++count) {
        const Currency ordered = rs->Money(QStringLiteral("TotalOrdered"));
        const Currency received = rs->Money(QStringLiteral("TotalReceived"));
        auto* item = new QTreeWidgetItem(QStringList{
            rs->Text(QStringLiteral("PONo")), rs->Date(QStringLiteral("PODate")).toString(QStringLiteral("yyyy-MM-dd")),
            rs->Text(QStringLiteral("SupplierName")), rs->Text(QStringLiteral("Status")), QuantityText(ordered),
            QuantityText(received), QuantityText(ordered - received),
            PurchaseFormParts::MoneyText(rs->Money(QStringLiteral("POValue")))});
        item->setData(0, Qt::UserRole, rs->Int(QStringLiteral("PurchaseOrderID")));
        AlignTrackerFigures(item, {4, 5, 6, 7});
        lvPOs->addTopLevelItem(item);
    }
    lblCount->setText(QStringLiteral("%1 pending PO(s)").arg(count));
}

void frmPendingPOTracker::LoadPOLineDetail(int purchaseOrderID)
{
    using PurchaseFormParts::QuantityText;
    lvLines->clear();
    if (purchaseOrderID == 0)
        return;
    auto rs = mdlPendingPOTracker::GetPendingPOLines(purchaseOrderID);
    if (!rs)
        return;
    for (; !rs->Eof(); rs->MoveNext()) {
        const Currency pending = rs->Money(QStringLiteral("Pending"));
        auto* item = new QTreeWidgetItem(QStringList{
            QString::number(rs->Int(QStringLiteral("LineNumber"))), rs->Text(QStringLiteral("PCode")),
            rs->Text(QStringLiteral("PName")), QuantityText(rs->Money(QStringLiteral("Ordered"))),
            QuantityText(rs->Money(QStringLiteral("Received"))), QuantityText(pending),
            PurchaseFormParts::MoneyText(rs->Money(QStringLiteral("UnitPrice")))});
        AlignTrackerFigures(item, {0, 3, 4, 5, 6});
        if (pending > Currency())
            item->setForeground(0, QColor(0, 136, 204));
        lvLines->addTopLevelItem(item);
    }
}

void frmPendingPOTracker::ExportCsv()
{
    QList<QStringList> shown;
    for (int row = 0; row < lvPOs->topLevelItemCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < lvPOs->columnCount(); ++column)
            texts << lvPOs->topLevelItem(row)->text(column);
        shown << texts;
    }
    mdlCsvExport::ExportAndTell(!shown.isEmpty(), [&shown](QString* error) {
        return mdlPendingPOsCsv::Export(shown, error);
    });
}
