/*
 * Supplies what is particular to donation campaigns, a target amount and the anonymous option, to
 * a shared campaign screen. The constructor hands the base its captions, columns, types and two
 * extra fields through Build, and the overrides then move data between mdlVCDonation and those
 * fields. The row built in ListRows and the column list in the constructor must keep the same
 * order.
 */
#include "frmVCDonationCampaign.h"
#include "core/base/MsgBox.h"
#include "frmVCDonation.h"
#include "villagecare/forms/CollectionScreens.h"
#include "villagecare/mdlVCDonation.h"
#include "widgets/FormRegistry.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

VORN_REGISTER_FORM(frmVCDonationCampaign);

frmVCDonationCampaign::frmVCDonationCampaign(QWidget* parent)
    : frmVCCampaignBase(QStringLiteral("frmVCDonationCampaign"), QStringLiteral(" VILLAGE CARE - DONATION CAMPAIGNS"),
                        mdlVCDonation::kDonationKind, parent)
{
    // Both fields are made before Build because they are passed into it to be placed on the panel.
    txtTarget = CollectionScreens::MakeMoneyBox(this, this, "txtTarget", QStringLiteral("0.00"));
    chkAnonymous =
        NamedControls::MakeNamed<QCheckBox>(this, "chkAnonymous", QStringLiteral("Allow anonymous donations"));
    // The positions in rightColumns count from 0, so 4, 5 and 6 are Target, Pledged and Received.
    // Inserting a column before them means shifting these numbers and the cells in ListRows
    // together.
    Build({.inputCaption = QStringLiteral(" Campaign Details "),
           .listCaption = QStringLiteral(" Campaigns "),
           .viewButton = "cmdViewDonations",
           .viewCaption = QStringLiteral("VIEW DONATIONS"),
           .types = {QStringLiteral("GENERAL"), QStringLiteral("EID"), QStringLiteral("ZAKAT"), QStringLiteral("SADAQAH"),
                     QStringLiteral("PROJECT"), QStringLiteral("EMERGENCY"), QStringLiteral("OTHER")},
           .columns = {{QStringLiteral("ID"), 0},
                       {QStringLiteral("Name"), 3200},
                       {QStringLiteral("Code"), 1100},
                       {QStringLiteral("Type"), 1300},
                       {QStringLiteral("Target"), 1400},
                       {QStringLiteral("Pledged"), 1400},
                       {QStringLiteral("Received"), 1400},
                       {QStringLiteral("End"), 1200},
                       {QStringLiteral("Status"), 1300}},
           .rightColumns = {4, 5, 6},
           .closePrompt = QStringLiteral("1 = CLOSED (normal end)\n2 = CANCELLED (abort)\nEnter:"),
           .viewKey = mdlVCDonation::kViewKey},
          {"Target", txtTarget}, {}, chkAnonymous);
}

// Appends to the given rows without clearing them, and returns the load's result with its message
// for the caller to report. A campaign without a valid end date shows "open" in the End column.
bool frmVCDonationCampaign::ListRows(const QString& statusFilter, QList<QStringList>* rows, QString* message)
{
    QList<mdlVCDonation::ListRow> campaigns;
    const bool ok = mdlVCDonation::LoadDonationCampaigns(statusFilter, &campaigns, message);
    for (const auto& r : campaigns)
        *rows << QStringList{QString::number(r.campaignId), r.name, r.code, r.type, r.target.Format(),
                             r.pledged.Format(), r.received.Format(),
                             r.endDate.isValid() ? r.endDate.toString(Qt::ISODate) : QStringLiteral("open"), r.status};
    return ok;
}

// A failed load shows its message, and a campaign that is absent leaves the panel as it was. Name,
// code, type, notes and dates go through the base; only the two fields made here are set directly.
void frmVCDonationCampaign::ShowCampaign(int campaignId)
{
    std::optional<mdlVCDonation::Campaign> campaign;
    QString message;
    if (!mdlVCDonation::LoadCampaign(campaignId, &campaign, &message))
        MsgBox(message);
    if (!campaign)
        return;
    ShowShared(campaign->name, campaign->code, campaign->type, campaign->notes, campaign->startDate, campaign->endDate);
    txtTarget->setText(campaign->target.ToString(2));
    chkAnonymous->setChecked(campaign->allowAnonymous);
}

// A new campaign starts with no target and with anonymous donations allowed.
void frmVCDonationCampaign::ClearOwnFields()
{
    txtTarget->setText(QStringLiteral("0.00"));
    chkAnonymous->setChecked(true);
}

// The initializer fills the campaign by position, so its values must stay in the order of the
// struct's members. The end date comes from the caller, while the start date is read from the box.
bool frmVCDonationCampaign::SaveCampaign(const QDate& end, mdlVCCampaignStore::SaveResult* result, QString* message)
{
    const std::optional<Currency> target = CollectionScreens::TypedMoney(txtTarget);
    if (!target) {
        // An empty message with a false result keeps the caller from being handed a stale text for
        // an error the user has already seen.
        message->clear(); // told already
        return false;
    }
    return mdlVCDonation::SaveDonationCampaign({mCampaignID, txtName->text().trimmed(), txtCode->text().trimmed(),
                                                cmbType->currentText(), *target,
                                                dtpStart->date(), end, chkAnonymous->isChecked(),
                                                txtNotes->text().trimmed()},
                                               result, message);
}

// The longer text is for a save that also created the campaign's income account and system party.
QString frmVCDonationCampaign::SavedText(bool anchorsMade) const
{
    return anchorsMade ? QStringLiteral("Campaign saved.\nIncome account & system party were auto-created.")
                       : QStringLiteral("Campaign saved.");
}

void frmVCDonationCampaign::OpenRecordScreen(int campaignId)
{
    frmVCDonation::OpenForCampaign(campaignId);
}
