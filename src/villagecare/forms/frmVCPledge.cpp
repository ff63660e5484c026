#include "frmVCPledge.h"
#include "core/base/MsgBox.h"
#include "frmVCDonation.h"
#include "villagecare/forms/CollectionScreens.h"
#include "villagecare/mdlVCDonation.h"
#include "villagecare/mdlVCPledge.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/TypingPause.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmVCPledge);

using namespace NamedControls;

namespace {

const QString kExternalDonor = QStringLiteral("(external donor)");

} // namespace

frmVCPledge::frmVCPledge(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCPledge"), QStringLiteral(" VILLAGE CARE - PLEDGES"), parent),
      m_donationHandoff(&frmVCDonation::OpenForPledge)
{
    auto* fraMain = MakeMainFrame();
    auto* fraList = MakeNamed<QGroupBox>(fraMain, "fraList", QStringLiteral(" Pledges "));
    grdPledges = CollectionScreens::MakeGrid(fraList, "grdPledges",
                                             {{QString(), 0},
                                              {QStringLiteral("#"), 500},
                                              {QStringLiteral("Date"), 1200},
                                              {QStringLiteral("Donor"), 2800},
                                              {QStringLiteral("Token"), 1200},
                                              {QStringLiteral("Pledged"), 1400},
                                              {QStringLiteral("Received"), 1400},
                                              {QStringLiteral("Balance"), 1400},
                                              {QStringLiteral("Expected"), 1200},
                                              {QStringLiteral("Status"), 1400}});
    (new QVBoxLayout(fraList))->addWidget(grdPledges);
    connect(grdPledges, &QTableWidget::cellClicked, this, [this](int row, int) { SelectRow(row); });
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(BuildInput(fraMain));
    layout->addWidget(fraList, 1);
    InstallKeys();

    if (!Admit(mdlVCPledge::kViewKey))
        return;
    Caption()->setText(windowTitle().trimmed());
    mdlComboData::Items campaigns;
    QString message;
    if (!mdlVCDonation::LoadCampaignChoices(&campaigns, &message))
        MsgBox(message);
    CollectionScreens::FillChoices(cmbCampaign, campaigns, QStringLiteral("(All Campaigns)"));
    connect(cmbCampaign, &QComboBox::currentIndexChanged, this, &frmVCPledge::LoadGrid);
    CollectionScreens::FillFamilies(cmbFamily, {}, kExternalDonor);
    NewPledge();
    LoadGrid();
}

void frmVCPledge::SetDonationHandoff(std::function<void(int campaignId, int pledgeId)> handoff)
{
    m_donationHandoff = std::move(handoff);
}

void frmVCPledge::closeEvent(QCloseEvent* event)
{
    GuardedForm::closeEvent(event);
    emit Closed();
}

QWidget* frmVCPledge::BuildInput(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraInput", QStringLiteral(" New / Edit Pledge "));
    cmbCampaign = MakeNamed<QComboBox>(frame, "cmbCampaign");
    txtFamilySearch = MakeTextBox(frame, "txtFamilySearch");
    cmbFamily = MakeNamed<QComboBox>(frame, "cmbFamily");
    txtDonorName = MakeTextBox(frame, "txtDonorName");
    txtDonorPhone = MakeTextBox(frame, "txtDonorPhone");
    txtDonorEmail = MakeTextBox(frame, "txtDonorEmail");
    txtPledgeAmount = CollectionScreens::MakeMoneyBox(this, frame, "txtPledgeAmount", QStringLiteral("0.00"));
    dtpPledgeDate = MakeDatePicker(frame, "dtpPledgeDate");
    dtpExpectedDate = MakeDatePicker(frame, "dtpExpectedDate");
    txtNotes = MakeTextBox(frame, "txtNotes");
    auto* cmdSave = MakeButton(frame, "cmdSave", QStringLiteral("SAVE PLEDGE"), true);
    auto* cmdNew = MakeButton(frame, "cmdNew", QStringLiteral("NEW"));
    auto* cmdCancelPledge = MakeButton(frame, "cmdCancelPledge", QStringLiteral("CANCEL PLEDGE"));
    auto* cmdGoDonation = MakeButton(frame, "cmdGoDonation", QStringLiteral("RECORD DONATION FOR THIS PLEDGE"));
    LayOutFieldGrid(frame,
                    {{"Campaign", cmbCampaign},
                     {"Family", txtFamilySearch},
                     {"", cmbFamily},
                     {"Donor", txtDonorName},
                     {"Phone", txtDonorPhone},
                     {"Email", txtDonorEmail},
                     {"Amount", txtPledgeAmount},
                     {"Pledged", dtpPledgeDate},
                     {"Expected", dtpExpectedDate},
                     {"Notes", txtNotes}},
                    {cmdSave, cmdNew, cmdCancelPledge, cmdGoDonation}, 1, 1);
    TypingPause::SearchWhenPaused(txtFamilySearch, [this](const QString& text) {
        CollectionScreens::FillFamilies(cmbFamily, text.trimmed(), kExternalDonor);
    });
    connect(cmdSave, &QPushButton::clicked, this, &frmVCPledge::SavePledge);
    connect(cmdNew, &QPushButton::clicked, this, &frmVCPledge::NewPledge);
    connect(cmdCancelPledge, &QPushButton::clicked, this, &frmVCPledge::CancelPledge);
    connect(cmdGoDonation, &QPushButton::clicked, this, &frmVCPledge::GoDonation);
    return frame;
}

void frmVCPledge::InstallKeys()
{
    PreviewKeys([this](QKeyEvent* e) {
        if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_S)
            SavePledge();
        else if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_N)
            NewPledge();
        else if (e->key() == Qt::Key_F5)
            LoadGrid();
        else
            return false;
        return true;
    });
    CollectionScreens::InstallFamilyKeys(this, cmbFamily);
    for (QLineEdit* box : {txtDonorName, txtDonorPhone, txtDonorEmail, txtNotes})
        InputHelpers::InstallKeyHandler(box, [this](QKeyEvent* e) { return InputHelpers::MoveNextOnEnter(this, e); });
}

void frmVCPledge::LoadGrid()
{
    QList<mdlVCPledge::GridRow> pledges;
    QString message;
    if (!mdlVCPledge::LoadPledgesGrid(CollectionScreens::ComboValue(cmbCampaign), &pledges, &message))
        MsgBox(message);
    QList<QStringList> rows;
    for (const auto& p : pledges)
        rows << QStringList{QString::number(p.pledgeId),
                            QString::number(rows.size() + 1),
                            p.pledgeDate.toString(Qt::ISODate),
                            p.donorName,
                            p.token,
                            p.pledged.Format(),
                            p.received.Format(),
                            (p.pledged - p.received).Format(),
                            p.expectedDate.isValid() ? p.expectedDate.toString(Qt::ISODate) : QString(),
                            p.status};
    CollectionScreens::FillGrid(grdPledges, rows, {5, 6, 7});
}

void frmVCPledge::SelectRow(int row)
{
    const QTableWidgetItem* id = grdPledges->item(row, 0);
    mPledgeID = id ? id->text().toInt() : 0;
    if (mPledgeID == 0)
        return;
    std::optional<mdlVCPledge::Pledge> pledge;
    QString message;
    if (!mdlVCPledge::LoadPledge(mPledgeID, &pledge, &message))
        MsgBox(message);
    if (!pledge)
        return;
    mPledgeCampaignID = pledge->campaignId;
    txtDonorName->setText(pledge->donorName);
    txtDonorPhone->setText(pledge->donorPhone);
    txtDonorEmail->setText(pledge->donorEmail);
    txtNotes->setText(pledge->notes);
    txtPledgeAmount->setText(pledge->amount.ToString(2));
    if (pledge->pledgeDate.isValid())
        dtpPledgeDate->setDate(pledge->pledgeDate);
    if (pledge->expectedDate.isValid())
        dtpExpectedDate->setDate(pledge->expectedDate);
    ComboHelpers::SelectComboByID(cmbFamily, pledge->familyId);
}

void frmVCPledge::NewPledge()
{
    mPledgeID = 0;
    mPledgeCampaignID = 0;
    for (QLineEdit* box : {txtDonorName, txtDonorPhone, txtDonorEmail, txtNotes})
        box->clear();
    txtPledgeAmount->setText(QStringLiteral("0.00"));
    if (cmbFamily->count() > 0)
        cmbFamily->setCurrentIndex(0);
    dtpPledgeDate->setDate(QDate::currentDate());
    dtpExpectedDate->setDate(QDate::currentDate().addMonths(1));
}

void frmVCPledge::SavePledge()
{
    QString message;
    if (!mdlVCWrite::Allowed(mPledgeID == 0 ? mdlVCPledge::kAddKey : mdlVCPledge::kEditKey, &message)) {
        CollectionScreens::Warn(message);
        return;
    }
    if (cmbCampaign->currentIndex() < 0) {
        CollectionScreens::Warn(QStringLiteral("Pick a campaign."));
        return;
    }
    const int campaignId = CollectionScreens::ComboValue(cmbCampaign);
    if (campaignId == 0) {
        CollectionScreens::Warn(QStringLiteral("Pick a specific campaign (not 'All')."));
        return;
    }
    const std::optional<Currency> amount = CollectionScreens::TypedMoney(txtPledgeAmount);
    if (!amount)
        return;
    const mdlVCPledge::Pledge pledge{mPledgeID,
                                     campaignId,
                                     CollectionScreens::ComboValue(cmbFamily),
                                     txtDonorName->text().trimmed(),
                                     txtDonorPhone->text().trimmed(),
                                     txtDonorEmail->text().trimmed(),
                                     *amount,
                                     dtpPledgeDate->date(),
                                     dtpExpectedDate->date(),
                                     txtNotes->text().trimmed()};
    const int saved = mdlVCPledge::SavePledge(pledge, &message);
    if (saved == 0) {
        CollectionScreens::Warn(message);
        return;
    }
    CollectionScreens::Inform(QStringLiteral("Pledge saved."));
    mPledgeID = saved;
    mPledgeCampaignID = campaignId;
    LoadGrid();
}

void frmVCPledge::CancelPledge()
{
    if (mPledgeID == 0) {
        CollectionScreens::Warn(QStringLiteral("Select a pledge first."));
        return;
    }
    QString message;
    if (!mdlVCWrite::Allowed(mdlVCPledge::kCancelKey, &message)) {
        CollectionScreens::Warn(message);
        return;
    }
    const QString reason = InputBox(QStringLiteral("Cancellation reason:"), QStringLiteral("Cancel Pledge"));
    if (reason.trimmed().isEmpty())
        return;
    if (!mdlVCPledge::CancelPledge(mPledgeID, reason, &message)) {
        CollectionScreens::Warn(message);
        return;
    }
    CollectionScreens::Inform(QStringLiteral("Pledge cancelled."));
    LoadGrid();
    NewPledge();
}

void frmVCPledge::GoDonation()
{
    if (mPledgeID == 0) {
        CollectionScreens::Warn(QStringLiteral("Select a pledge first."));
        return;
    }
    if (mPledgeCampaignID > 0)
        m_donationHandoff(mPledgeCampaignID, mPledgeID);
}
