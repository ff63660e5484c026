#include "frmVCDonationCampaign.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "frmVCDonation.h"
#include "villagecare/mdlVCDonation.h"
#include "widgets/CollectionScreens.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/Workspace.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmVCDonationCampaign);

using namespace NamedControls;

namespace {

const QStringList kCampaignTypes{QStringLiteral("GENERAL"), QStringLiteral("EID"),     QStringLiteral("ZAKAT"),
                                 QStringLiteral("SADAQAH"), QStringLiteral("PROJECT"), QStringLiteral("EMERGENCY"),
                                 QStringLiteral("OTHER")};
const QStringList kStatusFilters{QStringLiteral("ACTIVE"), QStringLiteral("DRAFT"), QStringLiteral("CLOSED"),
                                 QStringLiteral("CANCELLED"), QStringLiteral("ALL")};

} // namespace

frmVCDonationCampaign::frmVCDonationCampaign(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCDonationCampaign"), QStringLiteral(" VILLAGE CARE - DONATION CAMPAIGNS"), parent)
{
    auto* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(BuildInput(fraMain));
    layout->addWidget(BuildList(fraMain), 1);
    PreviewKeys([this](QKeyEvent* e) { return OnKey(e); });

    if (!Admit(mdlVCDonation::kViewKey, QStringLiteral("Access Denied.")))
        return;
    Caption()->setText(windowTitle().trimmed());
    cmbType->addItems(kCampaignTypes);
    cmbStatusFilter->addItems(kStatusFilters);
    connect(cmbStatusFilter, &QComboBox::currentIndexChanged, this, &frmVCDonationCampaign::LoadList);
    NewCampaign();
    LoadList();
}

QWidget* frmVCDonationCampaign::BuildInput(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraInput", QStringLiteral(" Campaign Details "));
    txtName = MakeTextBox(frame, "txtName");
    txtCode = MakeTextBox(frame, "txtCode");
    cmbType = MakeNamed<QComboBox>(frame, "cmbType");
    txtTarget = CollectionScreens::MakeNumberBox(this, frame, "txtTarget", QStringLiteral("0.00"));
    dtpStart = MakeDatePicker(frame, "dtpStart");
    dtpEnd = MakeDatePicker(frame, "dtpEnd");
    chkAnonymous = MakeNamed<QCheckBox>(frame, "chkAnonymous", QStringLiteral("Allow anonymous donations"));
    txtNotes = MakeTextBox(frame, "txtNotes");
    auto* cmdSave = MakeButton(frame, "cmdSave", QStringLiteral("SAVE"), true);
    auto* cmdNew = MakeButton(frame, "cmdNew", QStringLiteral("NEW"));
    auto* cmdClose = MakeButton(frame, "cmdClose", QStringLiteral("CLOSE CAMPAIGN"));
    auto* cmdViewDonations = MakeButton(frame, "cmdViewDonations", QStringLiteral("VIEW DONATIONS"));
    LayOutFieldGrid(frame,
                    {{"Name", txtName},
                     {"Code", txtCode},
                     {"Type", cmbType},
                     {"Target", txtTarget},
                     {"Start", dtpStart},
                     {"End", dtpEnd},
                     {"Notes", txtNotes},
                     {"", chkAnonymous}},
                    {cmdSave, cmdNew, cmdClose, cmdViewDonations}, 2, 1);
    for (QLineEdit* box : {txtName, txtCode, txtNotes})
        InputHelpers::InstallKeyHandler(box, [this](QKeyEvent* e) { return InputHelpers::MoveNextOnEnter(this, e); });
    InputHelpers::InstallKeyRule(cmbType, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
    connect(cmdSave, &QPushButton::clicked, this, &frmVCDonationCampaign::SaveCampaign);
    connect(cmdNew, &QPushButton::clicked, this, &frmVCDonationCampaign::NewCampaign);
    connect(cmdClose, &QPushButton::clicked, this, &frmVCDonationCampaign::CloseCampaign);
    connect(cmdViewDonations, &QPushButton::clicked, this, &frmVCDonationCampaign::ViewDonations);
    return frame;
}

QWidget* frmVCDonationCampaign::BuildList(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraList", QStringLiteral(" Campaigns "));
    cmbStatusFilter = MakeNamed<QComboBox>(frame, "cmbStatusFilter");
    auto* cmdRefresh = MakeButton(frame, "cmdRefresh", QStringLiteral("REFRESH"));
    lvwData = MakeReportList(frame, "lvwData",
                             {{QStringLiteral("ID"), 0},
                              {QStringLiteral("Name"), 3200},
                              {QStringLiteral("Code"), 1100},
                              {QStringLiteral("Type"), 1300},
                              {QStringLiteral("Target"), 1400},
                              {QStringLiteral("Pledged"), 1400},
                              {QStringLiteral("Received"), 1400},
                              {QStringLiteral("End"), 1200},
                              {QStringLiteral("Status"), 1300}});
    for (const int column : {4, 5, 6})
        lvwData->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    auto* filter = new QHBoxLayout;
    AddLabelledField(filter, frame, "lblStatusFilter", QStringLiteral("Status:"), cmbStatusFilter);
    filter->addWidget(cmdRefresh);
    filter->addStretch(1);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(filter);
    layout->addWidget(lvwData, 1);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmVCDonationCampaign::LoadList);
    connect(lvwData, &QTreeWidget::itemClicked, this, &frmVCDonationCampaign::SelectRow);
    return frame;
}

bool frmVCDonationCampaign::OnKey(QKeyEvent* event)
{
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_S)
        SaveCampaign();
    else if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_N)
        NewCampaign();
    else if (event->key() == Qt::Key_F5)
        LoadList();
    else
        return false;
    return true;
}

void frmVCDonationCampaign::LoadList()
{
    lvwData->clear();
    QList<mdlVCDonation::ListRow> rows;
    QString message;
    if (!mdlVCDonation::LoadDonationCampaigns(cmbStatusFilter->currentText(), &rows, &message))
        MsgBox(message);
    for (const auto& r : rows)
        CollectionScreens::AddListRow(lvwData,
                                      {QString::number(r.campaignId), r.name, r.code, r.type, r.target.Format(),
                                       r.pledged.Format(), r.received.Format(),
                                       r.endDate.isValid() ? r.endDate.toString(Qt::ISODate) : QStringLiteral("open"),
                                       r.status},
                                      {4, 5, 6});
}

void frmVCDonationCampaign::SelectRow()
{
    QTreeWidgetItem* item = lvwData->currentItem();
    mCampaignID = item ? item->text(0).toInt() : 0;
    if (mCampaignID == 0)
        return;
    std::optional<mdlVCDonation::Campaign> campaign;
    QString message;
    if (!mdlVCDonation::LoadCampaign(mCampaignID, &campaign, &message))
        MsgBox(message);
    if (!campaign)
        return;
    txtName->setText(campaign->name);
    txtCode->setText(campaign->code);
    txtNotes->setText(campaign->notes);
    txtTarget->setText(campaign->target.ToString(2));
    chkAnonymous->setChecked(campaign->allowAnonymous);
    if (campaign->startDate.isValid())
        dtpStart->setDate(campaign->startDate);
    dtpEnd->setDate(campaign->endDate.isValid() ? campaign->endDate : dtpStart->date());
    if (const int type = cmbType->findText(campaign->type, Qt::MatchExactly | Qt::MatchCaseSensitive); type >= 0)
        cmbType->setCurrentIndex(type);
}

void frmVCDonationCampaign::NewCampaign()
{
    mCampaignID = 0;
    txtName->clear();
    txtCode->clear();
    txtNotes->clear();
    txtTarget->setText(QStringLiteral("0.00"));
    chkAnonymous->setChecked(true);
    cmbType->setCurrentIndex(0);
    dtpStart->setDate(QDate::currentDate());
    dtpEnd->setDate(QDate::currentDate().addMonths(3));
}

void frmVCDonationCampaign::SaveCampaign()
{
    QString message;
    if (!mdlVCWrite::Allowed(mCampaignID == 0 ? mdlVCDonation::kAddKey : mdlVCDonation::kEditKey, &message)) {
        CollectionScreens::Warn(message);
        return;
    }
    // An end on or before the start is no end at all.
    const QDate end = dtpStart->date() >= dtpEnd->date() ? QDate() : dtpEnd->date();
    const mdlVCDonation::Campaign campaign{mCampaignID,
                                           txtName->text().trimmed(),
                                           txtCode->text().trimmed(),
                                           cmbType->currentText(),
                                           CollectionScreens::TypedMoney(txtTarget),
                                           dtpStart->date(),
                                           end,
                                           chkAnonymous->isChecked(),
                                           txtNotes->text().trimmed()};
    mdlVCDonation::SaveResult result;
    if (!mdlVCDonation::SaveDonationCampaign(campaign, &result, &message)) {
        CollectionScreens::Warn(message);
        return;
    }
    mCampaignID = result.campaignId;
    CollectionScreens::Inform(result.anchorsMade
                                  ? QStringLiteral("Campaign saved.\nIncome account & system party were auto-created.")
                                  : QStringLiteral("Campaign saved."));
    LoadList();
}

void frmVCDonationCampaign::CloseCampaign()
{
    if (mCampaignID == 0) {
        CollectionScreens::Warn(QStringLiteral("Select a campaign first."));
        return;
    }
    QString message;
    if (!mdlVCWrite::Allowed(mdlVCDonation::kManageKey, &message)) {
        CollectionScreens::Warn(message);
        return;
    }
    const QString answer = InputBox(QStringLiteral("1 = CLOSED (normal end)\n2 = CANCELLED (abort)\nEnter:"),
                                    QStringLiteral("Close Campaign"), QStringLiteral("1"));
    if (answer.trimmed().isEmpty())
        return;
    const Currency choice = TypedAmount::Leading(answer);
    if (choice != Currency::FromUnits(1) && choice != Currency::FromUnits(2)) {
        CollectionScreens::Warn(QStringLiteral("Invalid."));
        return;
    }
    const QString reason = InputBox(QStringLiteral("Reason:"), QStringLiteral("Close Campaign"));
    if (!mdlVCDonation::CloseDonationCampaign(mCampaignID, choice == Currency::FromUnits(1) ? QStringLiteral("CLOSED")
                                                                       : QStringLiteral("CANCELLED"),
                                              reason, &message)) {
        CollectionScreens::Warn(message);
        return;
    }
    CollectionScreens::Inform(QStringLiteral("Status updated."));
    LoadList();
}

void frmVCDonationCampaign::ViewDonations()
{
    if (mCampaignID == 0) {
        CollectionScreens::Warn(QStringLiteral("Select a campaign first."));
        return;
    }
    frmVCDonation::OpenForCampaign(mCampaignID);
}
