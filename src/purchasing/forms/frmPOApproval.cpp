#include "frmPOApproval.h"
#include "core/base/MsgBox.h"
#include "help/forms/frmHelp.h"
#include "purchasing/forms/PurchaseFormParts.h"
#include "purchasing/mdlOrderApproval.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmPOApproval);

using namespace NamedControls;

} // namespace

frmPOApproval::frmPOApproval(QWidget* parent)
    : GuardedForm(QStringLiteral("frmPOApproval"), QStringLiteral("PO Approval"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("PO APPROVAL DASHBOARD"),
                                       QStringLiteral("Purchase Orders awaiting your approval. Requires "
                                                      "PURCHASEORDER_APPROVE or ADMIN permission."),
                                       {QColor(153, 102, 0), Qt::white, QColor(255, 224, 176)}));
    auto* top = new QHBoxLayout;
    lblCount = MakeLabel(fraMain, "lblCount", QStringLiteral("0 pending"), 0, true);
    auto* cmdRefresh = MakeButton(fraMain, "cmdRefresh", QStringLiteral("Refresh (F5)"));
    auto* cmdClose = MakeButton(fraMain, "cmdClose", QStringLiteral("Close (Esc)"));
    top->addWidget(lblCount, 1);
    top->addWidget(cmdRefresh);
    top->addWidget(cmdClose);
    layout->addLayout(top);
    lvApprovals = MakeReportList(fraMain, "lvApprovals",
                                 {{QStringLiteral("PO No"), 1800},
                                  {QStringLiteral("PO Date"), 1300},
                                  {QStringLiteral("Supplier"), 4000},
                                  {QStringLiteral("Total"), 2000},
                                  {QStringLiteral("Requested By"), 2500}});
    layout->addWidget(lvApprovals, 1);
    auto* fraActions = MakeNamed<QGroupBox>(fraMain, "fraActions", QStringLiteral("Approve / Reject Selected PO"));
    auto* cmdApprove = MakeButton(fraActions, "cmdApprove", QStringLiteral("APPROVE"), true);
    auto* cmdReject = MakeButton(fraActions, "cmdReject", QStringLiteral("REJECT"), true);
    auto* actions = new QHBoxLayout(fraActions);
    actions->addWidget(cmdApprove);
    actions->addWidget(cmdReject);
    actions->addWidget(MakeLabel(fraActions, "lblHelp",
                                 QStringLiteral("Select a row above + click APPROVE (no reason needed) or REJECT "
                                                "(reason required).")),
                       1);
    layout->addWidget(fraActions);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmPOApproval::LoadApprovalQueue);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdApprove, &QPushButton::clicked, this, &frmPOApproval::ApproveSelected);
    connect(cmdReject, &QPushButton::clicked, this, &frmPOApproval::RejectSelected);
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F1) {
            frmHelp::ShowHelpTopic(QStringLiteral("PO_APPROVAL"));
            return true;
        }
        if (e->key() == Qt::Key_F5) {
            LoadApprovalQueue();
            return true;
        }
        return false;
    });
    if (!Admit(QStringLiteral("PURCHASEORDER_APPROVE")))
        return;
    mdlOrderApproval::EnsureV560PurchaseSchema();
    LoadApprovalQueue();
}

void frmPOApproval::LoadApprovalQueue()
{
    lvApprovals->clear();
    auto rs = mdlOrderApproval::GetPOsPendingApproval();
    if (!rs) {
        lblCount->setText(QStringLiteral("Load failed."));
        return;
    }
    int count = 0;
    for (; !rs->Eof(); rs->MoveNext(), ++count) {
        auto* item = new QTreeWidgetItem(QStringList{
            rs->Text(QStringLiteral("PONo")), rs->Date(QStringLiteral("PODate")).toString(QStringLiteral("yyyy-MM-dd")),
            rs->Text(QStringLiteral("SupplierName")), PurchaseFormParts::MoneyText(rs->Money(QStringLiteral("Total"))),
            rs->Text(QStringLiteral("RequestedByName"))});
        item->setData(0, Qt::UserRole, rs->Int(QStringLiteral("PurchaseOrderID")));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        lvApprovals->addTopLevelItem(item);
    }
    lblCount->setText(QStringLiteral("%1 pending").arg(count));
}

int frmPOApproval::SelectedOrder(QString* poNo)
{
    QTreeWidgetItem* item = lvApprovals->currentItem();
    if (!item || !item->isSelected()) {
        MsgBox(QStringLiteral("Select a PO first."), MsgButtons::OK, MsgIcon::Information);
        return 0;
    }
    *poNo = item->text(0);
    return item->data(0, Qt::UserRole).toInt();
}

void frmPOApproval::ApproveSelected()
{
    QString poNo;
    const int id = SelectedOrder(&poNo);
    if (id == 0
        || MsgBox(QStringLiteral("Approve PO ") + poNo + QStringLiteral("?"), MsgButtons::YesNo, MsgIcon::Question)
               != MsgResult::Yes)
        return;
    QString errorText;
    if (!mdlOrderApproval::ApprovePO(id, &errorText)) {
        MsgBox(QStringLiteral("Approve failed: ") + errorText, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    MsgBox(QStringLiteral("PO approved."), MsgButtons::OK, MsgIcon::Information);
    LoadApprovalQueue();
}

void frmPOApproval::RejectSelected()
{
    QString poNo;
    const int id = SelectedOrder(&poNo);
    if (id == 0)
        return;
    const QString reason = InputBox(QStringLiteral("Reason for rejection (required):"), QStringLiteral("Reject PO"))
                               .trimmed();
    if (reason.isEmpty())
        return;
    QString errorText;
    if (!mdlOrderApproval::RejectPO(id, reason, &errorText)) {
        MsgBox(QStringLiteral("Reject failed: ") + errorText, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    MsgBox(QStringLiteral("PO rejected."), MsgButtons::OK, MsgIcon::Information);
    LoadApprovalQueue();
}
