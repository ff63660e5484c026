/*
 * Takes one donation from entry to posting and keeps the campaign's totals, history and open
 * pledges in step with it. mCampaignID is the shared state: CampaignChanged sets it from the list,
 * RebuildPledges and PostDonation read it, and Reset puts it back to 0. Selections made in code do
 * not raise the signals that user choices do, so the preselecting methods call the follow-up steps
 * themselves. After a successful posting the campaign is reloaded and only part of the entry is
 * cleared, while Reset empties the donor and history too.
 */
#include "frmVCDonation.h"
#include "core/base/MsgBox.h"
#include "print/mdlPrintEngine.h"
#include "print/mdlVillageCarePrintData.h"
#include "villagecare/forms/CollectionScreens.h"
#include "villagecare/mdlVCDispatch.h"
#include "villagecare/mdlVCDonation.h"
#include "villagecare/mdlVCDonationPosting.h"
#include "villagecare/mdlVCPledge.h"
#include "villagecare/mdlVCUtils.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/TypingPause.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmVCDonation);

using namespace NamedControls;

namespace {

// Shown when the form is built and again by Reset, whenever no campaign is loaded.
const QString kNoCampaignStats = QStringLiteral("Select a campaign");

} // namespace

// All controls are built and wired before the view right is tested; the lists are filled only once
// it is granted. Reset comes last because it selects in the campaign list and rebuilds the pledge
// list, which needs the family list in place.
frmVCDonation::frmVCDonation(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCDonation"), QStringLiteral(" VILLAGE CARE - RECORD DONATION"), parent)
{
    auto* fraMain = MakeMainFrame();
    auto* fraHistory = MakeNamed<QGroupBox>(fraMain, "fraHistory", QStringLiteral(" Donations for selected Campaign "));
    grdHistory = CollectionScreens::MakeGrid(fraHistory, "grdHistory",
                                             {{QStringLiteral("#"), 500},
                                              {QStringLiteral("Date"), 1300},
                                              {QStringLiteral("Donor"), 3000},
                                              {QStringLiteral("Token"), 1300},
                                              {QStringLiteral("Amount"), 1500},
                                              {QStringLiteral("Receipt #"), 1800},
                                              {QStringLiteral("Campaign"), 4200}});
    (new QVBoxLayout(fraHistory))->addWidget(grdHistory);
    auto* cmdPost = MakeButton(fraMain, "cmdPost", QStringLiteral("POST DONATION"), true);
    auto* cmdReset = MakeButton(fraMain, "cmdReset", QStringLiteral("RESET"));
    connect(cmdPost, &QPushButton::clicked, this, &frmVCDonation::PostDonation);
    connect(cmdReset, &QPushButton::clicked, this, &frmVCDonation::Reset);
    auto* left = new QVBoxLayout;
    left->addWidget(BuildCampaign(fraMain));
    left->addWidget(BuildDonor(fraMain));
    auto* right = new QVBoxLayout;
    right->addWidget(BuildPayment(fraMain));
    right->addWidget(BuildExtra(fraMain));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPost);
    buttons->addWidget(cmdReset);
    right->addLayout(buttons);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right, 1);
    auto* main = new QVBoxLayout(fraMain);
    main->addLayout(top);
    main->addWidget(fraHistory, 1);
    InstallKeys();

    if (!Admit(mdlVCDonationPosting::kRecordKey))
        return;
    Caption()->setText(windowTitle().trimmed());
    mdlComboData::Items items;
    QString message;
    // A failed load is reported but does not stop the form: the campaign list is then filled with
    // whatever items came back.
    if (!mdlVCDonation::LoadCampaignChoices(&items, &message))
        MsgBox(message);
    CollectionScreens::FillChoices(cmbCampaign, items);
    CollectionScreens::FillPaymentMethods(cmbPaymentMethod);
    CollectionScreens::FillFamilies(cmbFamily, {});
    dtpDate->setDate(QDate::currentDate());
    Reset();
}

void frmVCDonation::OpenForCampaign(int campaignId)
{
    OpenForPledge(campaignId, 0);
}

// The campaign goes first because the pledge list is built from mCampaignID; choosing the pledge
// before it would search the wrong list. With a pledgeId of 0 only the campaign is chosen, which
// is how OpenForCampaign uses this method.
void frmVCDonation::OpenForPledge(int campaignId, int pledgeId)
{
    // The form is opened by its name, and the cast gives null when no form opened or another type
    // came back, so nothing is preselected then.
    auto* donation = qobject_cast<frmVCDonation*>(OpenWorkspaceForm(QStringLiteral("frmVCDonation")));
    if (!donation)
        return;
    donation->PreselectCampaign(campaignId);
    if (pledgeId > 0)
        donation->PreselectPledge(pledgeId);
}

// Copies the pledge's donor into the entry, then selects the pledge itself. The order matters:
// RebuildPledges reads the donor option and the chosen family, so both must be set before the list
// is built and searched. A pledge that can't be loaded leaves the entry as it was, with a warning
// only when there is a message to show.
void frmVCDonation::PreselectPledge(int pledgeId)
{
    std::optional<mdlVCPledge::Pledge> pledge;
    QString message;
    if (!mdlVCPledge::LoadPledge(pledgeId, &pledge, &message) || !pledge) {
        if (!message.isEmpty())
            CollectionScreens::Warn(message);
        return;
    }
    const bool family = pledge->familyId > 0;
    (family ? optFamily : optExternal)->setChecked(true);
    // setChecked does not emit clicked, so the boxes are enabled and disabled by hand here.
    ApplyDonorMode();
    // A family missing from the filled list is added by name, so that findData below finds it and
    // the posting gets its ID.
    if (family && cmbFamily->findData(pledge->familyId) < 0)
        cmbFamily->addItem(mdlVCDonationPosting::FamilyDonorName(pledge->familyId), pledge->familyId);
    if (family)
        cmbFamily->setCurrentIndex(cmbFamily->findData(pledge->familyId));
    // The pledge's own donor name wins. Only a family pledge without one falls back to the
    // family's name; an external pledge without a name leaves the box empty.
    txtDonorName->setText(!pledge->donorName.isEmpty() || !family ? pledge->donorName
                                                                  : mdlVCDonationPosting::FamilyDonorName(pledge->familyId));
    txtDonorPhone->setText(pledge->donorPhone);
    RebuildPledges();
    // A pledge that is not among the open ones gives -1 from findData, which is raised to 0, the
    // "No pledge" entry. PostDonation reads that entry as no link.
    cmbLinkedPledge->setCurrentIndex(std::max(0, cmbLinkedPledge->findData(pledgeId)));
}

QWidget* frmVCDonation::BuildCampaign(QWidget* parent)
{
    auto* frame = CollectionScreens::MakeCampaignFrame(parent, kNoCampaignStats, &cmbCampaign, &lblCampaignStats);
    // Only a choice of the user (or a preselection) loads a campaign, never a refill of the list.
    connect(cmbCampaign, &QComboBox::activated, this, &frmVCDonation::CampaignChanged);
    return frame;
}

QWidget* frmVCDonation::BuildDonor(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraDonor", QStringLiteral(" Donor "));
    optFamily = MakeNamed<QRadioButton>(frame, "optFamily", QStringLiteral("From a family"));
    optExternal = MakeNamed<QRadioButton>(frame, "optExternal", QStringLiteral("External / individual"));
    optAnonymous = MakeNamed<QRadioButton>(frame, "optAnonymous", QStringLiteral("Anonymous"));
    txtFamilySearch = MakeTextBox(frame, "txtFamilySearch");
    cmbFamily = MakeNamed<QComboBox>(frame, "cmbFamily");
    txtDonorName = MakeTextBox(frame, "txtDonorName");
    txtDonorPhone = MakeTextBox(frame, "txtDonorPhone");
    auto* modes = new QHBoxLayout;
    for (QRadioButton* option : {optFamily, optExternal, optAnonymous}) {
        modes->addWidget(option);
        // clicked fires for the user's clicks and not for setChecked, so PreselectPledge and Reset
        // call ApplyDonorMode themselves.
        connect(option, &QRadioButton::clicked, this, &frmVCDonation::ApplyDonorMode);
    }
    modes->addStretch(1);
    auto* search = new QHBoxLayout;
    AddLabelledField(search, frame, "lblFamilySearch", QStringLiteral("Search"), txtFamilySearch, 1);
    search->addWidget(cmbFamily, 2);
    auto* donor = new QHBoxLayout;
    AddLabelledField(donor, frame, "lblDonorName", QStringLiteral("Donor Name"), txtDonorName, 2);
    AddLabelledField(donor, frame, "lblDonorPhone", QStringLiteral("Phone"), txtDonorPhone, 1);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(modes);
    layout->addLayout(search);
    layout->addLayout(donor);
    // Refilling the family list can change the current family without an activated signal, so the
    // pledges are rebuilt explicitly to match the family now shown.
    TypingPause::SearchWhenPaused(txtFamilySearch, [this](const QString& text) {
        CollectionScreens::FillFamilies(cmbFamily, text.trimmed());
        RebuildPledges();
    });
    connect(cmbFamily, &QComboBox::activated, this, &frmVCDonation::RebuildPledges);
    return frame;
}

QWidget* frmVCDonation::BuildPayment(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraPayment", QStringLiteral(" Donation "));
    dtpDate = MakeDatePicker(frame, "dtpDate");
    cmbPaymentMethod = MakeNamed<QComboBox>(frame, "cmbPaymentMethod");
    txtAmount = CollectionScreens::MakeMoneyBox(this, frame, "txtAmount", QStringLiteral("0.00"));
    auto* row = new QHBoxLayout(frame);
    AddLabelledField(row, frame, "lblDate", QStringLiteral("Date"), dtpDate, 1);
    AddLabelledField(row, frame, "lblPayMethod", QStringLiteral("Method"), cmbPaymentMethod, 1);
    AddLabelledField(row, frame, "lblAmount", QStringLiteral("Amount"), txtAmount, 1);
    return frame;
}

QWidget* frmVCDonation::BuildExtra(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraExtra", QStringLiteral(" Receipt / Remarks / Pledge Link "));
    cmbLinkedPledge = MakeNamed<QComboBox>(frame, "cmbLinkedPledge");
    txtReference = MakeTextBox(frame, "txtReference");
    txtRemarks = MakeTextBox(frame, "txtRemarks");
    auto* pledge = new QHBoxLayout;
    AddLabelledField(pledge, frame, "lblLinkedPledge", QStringLiteral("Pledge:"), cmbLinkedPledge, 1);
    auto* texts = new QHBoxLayout;
    AddLabelledField(texts, frame, "lblReference", QStringLiteral("Reference"), txtReference, 1);
    AddLabelledField(texts, frame, "lblRemarks", QStringLiteral("Remarks"), txtRemarks, 2);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(pledge);
    layout->addLayout(texts);
    return frame;
}

void frmVCDonation::InstallKeys()
{
    PreviewKeys([this](QKeyEvent* e) {
        // The modifiers must be exactly Ctrl, so Ctrl+Shift+S does not post. Returning false
        // leaves the key to its normal handling.
        if (e->key() != Qt::Key_S || e->modifiers() != Qt::ControlModifier)
            return false;
        PostDonation();
        return true;
    });
    // Keys pressed in the family list can change the family too, so this path is given the same
    // pledge rebuild as a choice by mouse.
    CollectionScreens::InstallFamilyKeys(this, cmbFamily, [this] { RebuildPledges(); });
    for (QLineEdit* box : {txtDonorName, txtDonorPhone, txtReference, txtRemarks})
        InputHelpers::InstallKeyHandler(box, [this](QKeyEvent* e) { return InputHelpers::MoveNextOnEnter(this, e); });
}

void frmVCDonation::PreselectCampaign(int campaignId)
{
    const int index = cmbCampaign->findData(campaignId);
    if (index >= 0)
        cmbCampaign->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so the campaign is loaded by a direct call. It also
    // runs when the ID was not found, loading the entry that stayed selected.
    CampaignChanged();
}

// Makes the selected campaign the current one and redraws all that depends on it: the totals line,
// the donation history and the pledge choices. mCampaignID is set before the reads, as each of
// them takes it. An empty list, with index -1, changes nothing.
void frmVCDonation::CampaignChanged()
{
    if (cmbCampaign->currentIndex() < 0)
        return;
    mCampaignID = CollectionScreens::ComboValue(cmbCampaign);
    const Currency received = mdlVCDonation::GetCampaignDonatedTotal(mCampaignID);
    const Currency pledged = mdlVCDonation::GetCampaignPledgedTotal(mCampaignID);
    std::optional<mdlVCDonation::Campaign> campaign;
    QString message;
    mdlVCDonation::LoadCampaign(mCampaignID, &campaign, &message);
    // A campaign that could not be loaded counts as having a zero target, which also leaves out
    // the percentage below.
    const Currency target = campaign ? campaign->target : Currency();
    QString stats = QStringLiteral("Target %1    Pledged %2    Received %3")
                        .arg(mdlVCUtils::WholeUnitsText(target), mdlVCUtils::WholeUnitsText(pledged),
                             mdlVCUtils::WholeUnitsText(received));
    // The test avoids a division by zero for campaigns without a target. With 2,500 received
    // toward 10,000 the line ends in "(25.0% of target)"; the figure may pass 100.
    if (target > Currency())
        stats += QStringLiteral("    (%1% of target)")
                     .arg(QString::number(received.ToDouble() / target.ToDouble() * 100.0, 'f', 1));
    lblCampaignStats->setText(stats);
    QList<mdlVCDonationPosting::GridRow> donations;
    mdlVCDonationPosting::LoadDonationsGrid(mCampaignID, 0, &donations, &message);
    QList<QStringList> rows;
    // rows.size() is read before the new row is appended, so the first row is numbered 1. The
    // cells follow the column order given to MakeGrid in the constructor, where index 4 is Amount.
    for (const auto& d : donations)
        rows << QStringList{QString::number(rows.size() + 1), d.date.toString(Qt::ISODate), d.donor, d.token,
                            d.amount.Format(), d.receiptNo, d.campaign};
    CollectionScreens::FillGrid(grdHistory, rows, {4});
    RebuildPledges();
}

// Family 0 is passed when the donor is not a family or none is selected. The list is filled again
// from the start, so any call drops the pledge chosen before; PreselectPledge therefore selects
// its pledge after this.
void frmVCDonation::RebuildPledges()
{
    const int familyId =
        optFamily->isChecked() && cmbFamily->currentIndex() >= 0 ? CollectionScreens::ComboValue(cmbFamily) : 0;
    mdlComboData::Items items;
    mdlVCPledge::LoadOpenPledgeChoices(mCampaignID, familyId, &items);
    // Linking a pledge is always the user's choice.
    CollectionScreens::FillChoices(cmbLinkedPledge, items, QStringLiteral("-- No pledge (one-off donation) --"));
}

// Brings the donor boxes in line with the three options. Anonymous also clears name and phone, so
// neither can reach the posting; the family boxes are only disabled and keep their contents. The
// name box stays open for a family, since a typed name takes precedence over the family's own.
void frmVCDonation::ApplyDonorMode()
{
    const bool family = optFamily->isChecked();
    const bool anonymous = optAnonymous->isChecked();
    cmbFamily->setEnabled(family);
    txtFamilySearch->setEnabled(family);
    if (anonymous) {
        txtDonorName->clear();
        txtDonorPhone->clear();
    }
    txtDonorName->setEnabled(!anonymous);
    txtDonorPhone->setEnabled(!anonymous);
    if (optExternal->isChecked())
        txtDonorName->setFocus();
}

// Checks run from the cheapest to the posting itself, and each one that fails returns with the
// entry untouched, so the user can correct it and post again. The right is tested here as well as
// at opening, because Ctrl+S and the button both arrive straight at this method.
void frmVCDonation::PostDonation()
{
    QString message;
    if (!mdlVCWrite::Allowed(mdlVCDonationPosting::kRecordKey, &message)) {
        CollectionScreens::Warn(message);
        return;
    }
    if (mCampaignID == 0) {
        CollectionScreens::Warn(QStringLiteral("Pick a campaign."));
        return;
    }
    mdlVCDonationPosting::Donation d;
    d.campaignId = mCampaignID;
    d.methodId = CollectionScreens::ComboValue(cmbPaymentMethod);
    const std::optional<Currency> amount = CollectionScreens::TypedMoney(txtAmount);
    // No warning is raised here when the text gives no amount; zero and negative amounts parse and
    // are refused below with their own message.
    if (!amount)
        return;
    d.amount = *amount;
    if (d.amount <= Currency()) {
        CollectionScreens::Warn(QStringLiteral("Enter an amount."));
        txtAmount->setFocus();
        return;
    }
    d.anonymous = optAnonymous->isChecked();
    // The family list may still hold a selection while another donor option is on, so the option
    // is tested before the ID is taken.
    d.familyId = optFamily->isChecked() && cmbFamily->currentIndex() >= 0 ? CollectionScreens::ComboValue(cmbFamily) : 0;
    d.donorName = txtDonorName->text().trimmed();
    // Anonymous overrides whatever the name box holds. Otherwise a typed name stands, and a blank
    // one is replaced by the family's name when a family is chosen. An external donor with no name
    // goes to the posting blank.
    if (d.anonymous)
        d.donorName = QStringLiteral("Anonymous");
    else if (d.donorName.isEmpty() && d.familyId > 0)
        d.donorName = mdlVCDonationPosting::FamilyDonorName(d.familyId);
    // Index 0 is the "No pledge" entry, so only a later index carries a pledge ID.
    d.pledgeId = cmbLinkedPledge->currentIndex() > 0 ? CollectionScreens::ComboValue(cmbLinkedPledge) : 0;
    d.donorPhone = txtDonorPhone->text().trimmed();
    d.date = dtpDate->date();
    d.notes = txtRemarks->text().trimmed();
    d.reference = txtReference->text().trimmed();
    // AskYesNo is handed over so that the posting can put questions to the user. A result of zero
    // or less means nothing to confirm, and the message tells why.
    const int receiptId = mdlVCDonationPosting::PostDonation(d, &CollectionScreens::AskYesNo, &message);
    if (receiptId <= 0) {
        CollectionScreens::Warn(message);
        return;
    }
    CollectionScreens::Inform(
        mdlVCDispatch::WithUnsent(QStringLiteral("Donation recorded. Receipt ID %1").arg(receiptId), message));
    // The question comes after the posting has succeeded, so declining to print does not affect
    // the recorded donation.
    if (CollectionScreens::AskYesNo(QStringLiteral("Print"), QStringLiteral("Print donation receipt now?")))
        mdlPrintEngine::PrintDocument(QStringLiteral("VC_DONATION"), QStringLiteral("A4"),
                                      mdlVillageCarePrintData::BuildVCDonationPrintData(receiptId));
    // Reloads the totals and history so they include the new donation.
    CampaignChanged();
    ClearEntry();
}

// Campaign, donor, date and payment method stay, so several donations can be entered in a row. The
// pledges are read again because the last posting may have settled one.
void frmVCDonation::ClearEntry()
{
    txtAmount->setText(QStringLiteral("0.00"));
    txtReference->clear();
    txtRemarks->clear();
    RebuildPledges();
}

void frmVCDonation::Reset()
{
    // Zeroed before ClearEntry runs, because the pledge rebuild in it reads this value. Until a
    // campaign is chosen or preselected, PostDonation answers "Pick a campaign."
    mCampaignID = 0;
    // Selecting in code does not load the campaign; an empty list gets -1, no selection.
    cmbCampaign->setCurrentIndex(cmbCampaign->count() > 0 ? 0 : -1);
    lblCampaignStats->setText(kNoCampaignStats);
    optFamily->setChecked(true);
    ApplyDonorMode();
    txtFamilySearch->clear();
    txtDonorName->clear();
    txtDonorPhone->clear();
    ClearEntry();
    CollectionScreens::FillGrid(grdHistory, {}, {});
}
