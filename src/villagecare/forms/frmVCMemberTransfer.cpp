#include "frmVCMemberTransfer.h"
#include "core/base/MsgBox.h"
#include "villagecare/mdlVCFamilySearch.h"
#include "villagecare/mdlVCMember.h"
#include "villagecare/mdlVCTransferInfo.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/TypingPause.h"
#include "widgets/Workspace.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

VORN_REGISTER_FORM(frmVCMemberTransfer);

using namespace NamedControls;
using FormPrompts::Warn;

const QString kTransferKey = QStringLiteral("VCMEMBER_TRANSFER");

} // namespace

frmVCMemberTransfer::frmVCMemberTransfer(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCMemberTransfer"), QStringLiteral(" VILLAGE CARE - MEMBER TRANSFER"), parent)
{
    auto* fraMain = MakeMainFrame();
    auto* fraHistory = MakeNamed<QGroupBox>(fraMain, "fraHistory", QStringLiteral(" Member Transfer History "));
    lvwHistory = MakeReportList(fraHistory, "lvwHistory",
                                {{QStringLiteral("Date"), 1400},
                                 {QStringLiteral("From Token"), 1500},
                                 {QStringLiteral("To Token"), 1500},
                                 {QStringLiteral("Reason"), 4500},
                                 {QStringLiteral("Approved By"), 1800}});
    (new QVBoxLayout(fraHistory))->addWidget(lvwHistory);

    auto* buttons = new QHBoxLayout;
    auto* cmdTransfer = MakeButton(fraMain, "cmdTransfer", QStringLiteral("EXECUTE TRANSFER"), true);
    auto* cmdClose = MakeButton(fraMain, "cmdClose", QStringLiteral("CLOSE"));
    connect(cmdTransfer, &QPushButton::clicked, this, &frmVCMemberTransfer::ExecuteTransfer);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    buttons->addStretch(1);
    buttons->addWidget(cmdTransfer);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(BuildSource(fraMain));
    layout->addWidget(BuildDestination(fraMain));
    layout->addWidget(fraHistory, 1);
    layout->addLayout(buttons);
    PreviewKeys();

    if (!Admit(kTransferKey))
        return;
    Caption()->setText(QStringLiteral("VILLAGE CARE - MEMBER TRANSFER"));
    dtpTransferDate->setDate(QDate::currentDate());
    LoadDestinationCombo({});
    TypingPause::SearchWhenPaused(txtDestSearch, [this](const QString& text) { LoadDestinationCombo(text.trimmed()); });
}

QWidget* frmVCMemberTransfer::BuildSource(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraSource", QStringLiteral(" From "));
    lblMemberInfo = MakeLabel(frame, "lblMemberInfo", QStringLiteral("(no member selected)"), 0, true);
    lblFromToken = MakeLabel(frame, "lblFromToken");
    lblFromAddress = MakeLabel(frame, "lblFromAddress");
    lblFromMembers = MakeLabel(frame, "lblFromMembers");
    auto* layout = new QVBoxLayout(frame);
    for (QLabel* label : {lblMemberInfo, lblFromToken, lblFromAddress, lblFromMembers}) {
        label->setMinimumHeight(18);
        layout->addWidget(label);
    }
    return frame;
}

QWidget* frmVCMemberTransfer::BuildDestination(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraDest", QStringLiteral(" To "));
    txtDestSearch = MakeTextBox(frame, "txtDestSearch");
    txtDestSearch->setToolTip(QStringLiteral("Type token / name to filter"));
    cmbDestFamily = MakeNamed<QComboBox>(frame, "cmbDestFamily");
    auto* cmdNewFamily = MakeButton(frame, "cmdNewFamily", QStringLiteral("+ Create New Family"));
    cmdNewFamily->setToolTip(QStringLiteral("Opens the family form to register a new family first"));
    connect(cmdNewFamily, &QPushButton::clicked, this, &frmVCMemberTransfer::CreateNewFamily);
    auto* lblNewFamilyHint = MakeLabel(frame, "lblNewFamilyHint",
                                       QStringLiteral("If the destination family doesn't exist yet (e.g. new marriage), "
                                                      "click 'Create New Family' first then return here."));
    dtpTransferDate = MakeDatePicker(frame, "dtpTransferDate");
    txtReason = MakeTextBox(frame, "txtReason");

    auto* pick = new QHBoxLayout;
    AddLabelledField(pick, frame, "lblDestPicker", QStringLiteral("Destination Token / Search:"), txtDestSearch, 1);
    pick->addWidget(cmbDestFamily, 2);
    pick->addWidget(cmdNewFamily);
    auto* details = new QHBoxLayout;
    AddLabelledField(details, frame, "lblTransferDate", QStringLiteral("Transfer Date:"), dtpTransferDate);
    AddLabelledField(details, frame, "lblReason", QStringLiteral("Reason:"), txtReason, 1);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(pick);
    layout->addWidget(lblNewFamilyHint);
    layout->addLayout(details);

    for (QLineEdit* box : {txtDestSearch, txtReason})
        InputHelpers::InstallKeyHandler(box, [this](QKeyEvent* e) { return InputHelpers::MoveNextOnEnter(this, e); });
    InputHelpers::InstallKeyRule(cmbDestFamily, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
    return frame;
}

void frmVCMemberTransfer::LoadForMember(int memberID)
{
    if (memberID == 0)
        return;
    mMemberID = memberID;
    mdlVCTransferInfo::TransferSource source;
    QString error;
    if (!mdlVCTransferInfo::LoadTransferSource(memberID, &source, &error)) {
        if (error.isEmpty())
            Warn(QStringLiteral("Member not found."));
        else
            MsgBox(QStringLiteral("Load Member Error: ") + error);
        return;
    }
    mFromFamilyID = source.familyID;
    lblMemberInfo->setText(QStringLiteral("Member: %1   (NIC: %2   Relation: %3%4)")
                               .arg(source.fullName, source.nic, source.relationToHead,
                                    source.isHead ? QStringLiteral("   [HEAD]") : QString()));
    lblFromToken->setText(QStringLiteral("From: %1   -   %2").arg(source.tokenNo, source.familyName));
    QString address = QStringLiteral("Address: %1   |   %2").arg(source.addressLine, source.areaName);
    if (!source.streetName.isEmpty())
        address += QStringLiteral(" / ") + source.streetName;
    lblFromAddress->setText(address);
    lblFromMembers->setText(QString::number(mdlVCMember::GetActiveMemberCount(mFromFamilyID))
                            + QStringLiteral(" active member(s) currently in source family"));
    LoadTransferHistory();
    LoadDestinationCombo({});
}

void frmVCMemberTransfer::LoadDestinationCombo(const QString& searchText)
{
    cmbDestFamily->clear();
    QList<mdlVCFamilySearch::FamilyHit> rows;
    QString error;
    if (!mdlVCFamilySearch::DestinationFamilies(mFromFamilyID, searchText, &rows, &error)) {
        MsgBox(QStringLiteral("Dest Combo Error: ") + error);
        return;
    }
    for (const mdlVCFamilySearch::FamilyHit& f : rows)
        cmbDestFamily->addItem(f.tokenNo + QStringLiteral(" - ") + f.familyName, f.familyID);
    if (cmbDestFamily->count() > 0)
        cmbDestFamily->setCurrentIndex(0);
}

void frmVCMemberTransfer::LoadTransferHistory()
{
    lvwHistory->clear();
    if (mMemberID == 0)
        return;
    QList<mdlVCTransferInfo::TransferRow> rows;
    QString error;
    mdlVCTransferInfo::LoadTransferHistory(mMemberID, &rows, &error);
    for (const mdlVCTransferInfo::TransferRow& t : rows)
        lvwHistory->addTopLevelItem(new QTreeWidgetItem(
            {t.transferDate.toString(QStringLiteral("yyyy-MM-dd")), t.fromToken, t.toToken, t.reason, t.approvedBy}));
}

void frmVCMemberTransfer::ExecuteTransfer()
{
    if (mMemberID == 0) {
        Warn(QStringLiteral("Open this form from a family - select a member first."));
        return;
    }
    if (!FormPrompts::Allowed(kTransferKey))
        return;
    if (cmbDestFamily->currentIndex() < 0) {
        Warn(QStringLiteral("Select a destination family."));
        return;
    }
    const int toFamilyID = ComboHelpers::GetComboID(cmbDestFamily);
    if (txtReason->text().trimmed().isEmpty()) {
        Warn(QStringLiteral("Please enter a transfer reason."));
        txtReason->setFocus();
        return;
    }
    if (!FormPrompts::Ask(QStringLiteral("Confirm Transfer"), QStringLiteral("Transfer this member to '%1'?\nReason: %2")
                                                                   .arg(cmbDestFamily->currentText(), txtReason->text())))
        return;
    int transferID = 0;
    QString message;
    if (!mdlVCMember::TransferMember(mMemberID, toFamilyID, dtpTransferDate->date(), txtReason->text().trimmed(),
                                     &transferID, &message)) {
        FormPrompts::Tell(message);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Transfer complete."));
    mFromFamilyID = toFamilyID;
    txtReason->clear();
    dtpTransferDate->setDate(QDate::currentDate());
    LoadForMember(mMemberID);
}

void frmVCMemberTransfer::CreateNewFamily()
{
    if (FormPrompts::Ask(QStringLiteral("Create New Family"),
                         QStringLiteral("Open the Family form to register a new family?\n"
                                        "Return here after saving to complete the transfer.")))
        OpenWorkspaceForm(QStringLiteral("frmVCFamily"));
}
