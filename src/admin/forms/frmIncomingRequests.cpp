#include "frmIncomingRequests.h"
#include "fraPortalPayments.h"
#include "admin/mdlIncomingRequest.h"
#include "core/base/MsgBox.h"
#include "services/mdlPermission.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QKeyEvent>
#include <QLocale>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
using namespace NamedControls;
VORN_REGISTER_FORM(frmIncomingRequests);

enum RequestColumn { ReqColId, ReqColDate, ReqColParty, ReqColModule, ReqColType, ReqColSubject, ReqColPriority,
                     ReqColStatus };
} // namespace

frmIncomingRequests::frmIncomingRequests(QWidget* parent)
    : GuardedForm(QStringLiteral("frmIncomingRequests"), QStringLiteral(" INCOMING PARTY REQUESTS"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* fraFilter = MakeNamed<QGroupBox>(fraMain, "fraFilter");
    cmbStatus = MakeChoice(fraFilter, "cmbStatus",
                           {"ALL", "PENDING", "IN_PROGRESS", "APPROVED", "REJECTED", "RESOLVED"});
    cmbModule = MakeChoice(fraFilter, "cmbModule", {"ALL", "SUPPORT", "TICKETING", "POS", "ACCOUNTS", "CRM"});
    cmdLoad = MakeButton(fraFilter, "cmdLoad", QStringLiteral("LOAD"), true);
    auto* row = new QHBoxLayout(fraFilter);
    AddLabelledField(row, fraFilter, "lblStatus", QStringLiteral("Status:"), cmbStatus, 1);
    AddLabelledField(row, fraFilter, "lblModule", QStringLiteral("Module:"), cmbModule, 1);
    row->addWidget(cmdLoad);
    row->addWidget(MakeLabel(fraFilter, "lblInfo", QStringLiteral("Double-click row to APPROVE / REJECT")), 2);

    auto* fraList = MakeNamed<QGroupBox>(fraMain, "fraList", QStringLiteral("  REQUESTS"));
    lvwRequests = MakeReportList(fraList, "lvwRequests",
                                 {{QStringLiteral("ID"), 800}, {QStringLiteral("Date"), 1500},
                                  {QStringLiteral("Party"), 2400}, {QStringLiteral("Module"), 1300},
                                  {QStringLiteral("Type"), 1500}, {QStringLiteral("Subject"), 3000},
                                  {QStringLiteral("Priority"), 1100}, {QStringLiteral("Status"), 1400}});
    (new QVBoxLayout(fraList))->addWidget(lvwRequests);
    fraPayments = new fraPortalPayments(fraMain);
    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(fraFilter);
    main->addWidget(fraList, 2);
    main->addWidget(fraPayments, 1);

    connect(cmdLoad, &QPushButton::clicked, this, &frmIncomingRequests::LoadIncomingRequests);
    connect(lvwRequests, &QTreeWidget::itemDoubleClicked, this, &frmIncomingRequests::ReviewRequest);
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F5)
            return false;
        LoadIncomingRequests();
        return true;
    });

    if (!Admit(QStringLiteral("INCOMING_REQUEST_VIEW")))
        return;
    cmbStatus->setCurrentIndex(1);
    cmbModule->setCurrentIndex(0);
    LoadIncomingRequests();
}

void frmIncomingRequests::LoadIncomingRequests()
{
    fraPayments->LoadPayments();
    lvwRequests->clear();
    const QDateTime now = QDateTime::currentDateTime();
    for (const mdlIncomingRequest::RequestRow& r :
         mdlIncomingRequest::ListRequests(cmbStatus->currentText(), cmbModule->currentText()))
        new QTreeWidgetItem(lvwRequests,
                            QStringList{QString::number(r.id),
                             QLocale::c().toString(r.created.isValid() ? r.created : now, QStringLiteral("dd-MMM-yyyy")),
                             r.partyName, r.moduleKey, r.requestType, r.subject, r.priority, r.status});
}

void frmIncomingRequests::ReviewRequest()
{
    const QTreeWidgetItem* row = lvwRequests->currentItem();
    if (!row)
        return;
    const int id = row->text(ReqColId).toInt();
    if (!mdlIncomingRequest::IsOpenStatus(row->text(ReqColStatus))) {
        ShowRequestDetails(id);
        return;
    }
    const MsgResult answer = MsgBox(QStringLiteral("Request #%1\r\nSubject: %2\r\nParty: %3\r\n\r\nYES = Approve\r\n"
                                                   "NO = Reject\r\nCANCEL = View details only")
                                        .arg(id)
                                        .arg(row->text(ReqColSubject), row->text(ReqColParty)),
                                    MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Review Request"));
    if (answer == MsgResult::Yes || answer == MsgResult::No)
        DecideRequest(id, answer == MsgResult::Yes);
    else
        ShowRequestDetails(id);
}

void frmIncomingRequests::ShowRequestDetails(int requestId)
{
    if (const std::optional<QString> details = mdlIncomingRequest::RequestDetails(requestId))
        MsgBox(*details, MsgButtons::OK, MsgIcon::Information, QStringLiteral("Request Details"));
}

void frmIncomingRequests::DecideRequest(int requestId, bool approve)
{
    if (!mdlPermission::IsActionAllowed(approve ? QStringLiteral("INCOMING_REQUEST_APPROVE")
                                                : QStringLiteral("INCOMING_REQUEST_REJECT"))) {
        MsgBox(QStringLiteral("Access Denied"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    bool accepted = false;
    const std::pair<int, bool> decided{requestId, approve};
    const QString typed = m_untakenNotes.value(decided);
    const QString notes = approve
        ? InputBox(QStringLiteral("Approval notes (optional):"), QStringLiteral("Approve Request"), typed, &accepted)
        : InputBox(QStringLiteral("Reason for rejection:"), QStringLiteral("Reject Request"), typed, &accepted);
    // Dismissing the prompt abandons the decision.
    if (approve && !accepted)
        return;
    const QString decision = approve ? QStringLiteral("APPROVED") : QStringLiteral("REJECTED");
    QString message;
    if (!mdlIncomingRequest::Decide(requestId, decision, notes, &message)) {
        m_untakenNotes.insert(decided, notes);
        MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
        LoadIncomingRequests();
        return;
    }
    m_untakenNotes.remove(decided);
    MsgBox(QStringLiteral("Request %1\r\nParty will be notified.").arg(decision), MsgButtons::OK, MsgIcon::Information);
    LoadIncomingRequests();
}
