/*
 * Supplies the relief-specific half of a campaign screen whose frame, shared boxes and list come
 * from frmVCCampaignBase. The constructor makes four extra inputs and hands them to Build along
 * with the captions, types and columns; the overrides then list, show, clear and save through
 * mdlVCRelief. The shared inputs and mCampaignID belong to the base, so SaveCampaign reads both
 * halves into one record. Nothing is cached here: each override works from the widgets or from a
 * fresh load.
 */
#include "frmVCReliefCampaign.h"
#include "core/base/MsgBox.h"
#include "frmVCReliefDistribution.h"
#include "villagecare/forms/CollectionScreens.h"
#include "villagecare/mdlVCRelief.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

VORN_REGISTER_FORM(frmVCReliefCampaign);

frmVCReliefCampaign::frmVCReliefCampaign(QWidget* parent)
    : frmVCCampaignBase(QStringLiteral("frmVCReliefCampaign"), QStringLiteral(" VILLAGE CARE - RELIEF CAMPAIGNS"),
                        mdlVCRelief::kReliefKind, parent)
{
    // The four own inputs must exist before Build, which receives their pointers as arguments;
    // passed earlier they would still be null.
    txtBudget = CollectionScreens::MakeMoneyBox(this, this, "txtBudget", QStringLiteral("0.00"));
    cmbDistType = NamedControls::MakeNamed<QComboBox>(this, "cmbDistType");
    cmbDistType->addItems({QStringLiteral("CASH"), QStringLiteral("GOODS"), QStringLiteral("COUPON")});
    InputHelpers::InstallKeyRule(cmbDistType, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
    txtMaxPerFamily = CollectionScreens::MakeMoneyBox(this, this, "txtMaxPerFamily", QStringLiteral("0.00"));
    chkRequireEligibility = NamedControls::MakeNamed<QCheckBox>(
        this, "chkRequireEligibility", QStringLiteral("Require eligibility (Active / Suspended families only)"));
    // The columns are matched by position with the string lists ListRows makes, so a column added,
    // removed or moved here needs the same change there. rightColumns counts from 0 with the ID
    // included: 5 is Budget and 6 is Distributed. The ID column has width 0 but still holds the
    // campaign's number.
    Build({.inputCaption = QStringLiteral(" Relief Campaign Details "),
           .listCaption = QStringLiteral(" Relief Campaigns "),
           .viewButton = "cmdViewDistributions",
           .viewCaption = QStringLiteral("VIEW DISTRIBUTIONS"),
           .types = {QStringLiteral("RAMADAN"), QStringLiteral("EID"), QStringLiteral("EMERGENCY"),
                     QStringLiteral("EDUCATIONAL"), QStringLiteral("MEDICAL"), QStringLiteral("OTHER")},
           .columns = {{QStringLiteral("ID"), 0},
                       {QStringLiteral("Name"), 3200},
                       {QStringLiteral("Code"), 1100},
                       {QStringLiteral("Type"), 1300},
                       {QStringLiteral("Dist"), 1000},
                       {QStringLiteral("Budget"), 1500},
                       {QStringLiteral("Distributed"), 1500},
                       {QStringLiteral("End"), 1200},
                       {QStringLiteral("Status"), 1300}},
           .rightColumns = {5, 6},
           .closePrompt = QStringLiteral("1 = CLOSED\n2 = CANCELLED\nEnter:"),
           .viewKey = mdlVCRelief::kViewKey},
          {"Budget", txtBudget}, {{"Dist Type", cmbDistType}, {"Max/Family", txtMaxPerFamily}}, chkRequireEligibility);
}

// Appends to rows without clearing it first, and returns the loader's result only after copying
// whatever campaigns it delivered. A campaign with no valid end date is listed as "open".
bool frmVCReliefCampaign::ListRows(const QString& statusFilter, QList<QStringList>* rows, QString* message)
{
    QList<mdlVCRelief::ListRow> campaigns;
    const bool ok = mdlVCRelief::LoadReliefCampaigns(statusFilter, &campaigns, message);
    for (const auto& r : campaigns)
        *rows << QStringList{QString::number(r.campaignId),
                             r.name,
                             r.code,
                             r.reliefType,
                             r.distributionType,
                             r.budget.Format(),
                             mdlVCRelief::FormatTotal(r.distributed),
                             r.endDate.isValid() ? r.endDate.toString(Qt::ISODate) : QStringLiteral("open"),
                             r.status};
    return ok;
}

// Loads the record afresh by id instead of reading the list row, because the list lacks the notes,
// start date, maximum per family and eligibility flag.
void frmVCReliefCampaign::ShowCampaign(int campaignId)
{
    std::optional<mdlVCRelief::Campaign> campaign;
    QString status;
    QString message;
    if (!mdlVCRelief::LoadReliefCampaign(campaignId, &campaign, &status, &message))
        MsgBox(message);
    // Tested apart from the load result: a load can succeed and still yield no campaign, and
    // dereferencing the empty optional below would be undefined. The panel then stays as it was.
    if (!campaign)
        return;
    ShowShared(campaign->name, campaign->code, campaign->reliefType, campaign->notes, campaign->startDate,
               campaign->endDate);
    txtBudget->setText(campaign->budget.ToString(2));
    txtMaxPerFamily->setText(campaign->maxPerFamily.ToString(2));
    chkRequireEligibility->setChecked(campaign->requireEligibility);
    // findText gives -1 when no entry matches exactly, and setCurrentIndex(-1) would blank the
    // combo, so the index is applied only when found.
    if (const int index = cmbDistType->findText(campaign->distributionType, Qt::MatchExactly | Qt::MatchCaseSensitive);
        index >= 0)
        cmbDistType->setCurrentIndex(index);
}

// Puts the four own inputs back to the values for a new campaign: zero amounts, eligibility
// required, and the first distribution type, CASH.
void frmVCReliefCampaign::ClearOwnFields()
{
    txtBudget->setText(QStringLiteral("0.00"));
    txtMaxPerFamily->setText(QStringLiteral("0.00"));
    chkRequireEligibility->setChecked(true);
    cmbDistType->setCurrentIndex(0);
}

bool frmVCReliefCampaign::SaveCampaign(const QDate& end, mdlVCCampaignStore::SaveResult* result, QString* message)
{
    // The second box is read only when the first held a usable amount, so one attempt brings at
    // most one complaint. An empty "most" therefore stands for a failure in either box, and past
    // the check both optionals can be dereferenced.
    const std::optional<Currency> budget = CollectionScreens::TypedMoney(txtBudget);
    const std::optional<Currency> most = budget ? CollectionScreens::TypedMoney(txtMaxPerFamily) : std::nullopt;
    if (!most) {
        // An empty message with a false result means the user has already been warned; text left
        // here could be shown as a second warning.
        message->clear(); // told already
        return false;
    }
    // The record is filled by position, so the order of these values must follow the fields of the
    // structure SaveReliefCampaign takes. The end date comes in as a parameter, while the start
    // date is read from the picker.
    return mdlVCRelief::SaveReliefCampaign({mCampaignID, txtName->text().trimmed(), txtCode->text().trimmed(),
                                            cmbType->currentText(), *budget, dtpStart->date(), end,
                                            cmbDistType->currentText(), *most,
                                            chkRequireEligibility->isChecked(), txtNotes->text().trimmed()},
                                           result, message);
}

QString frmVCReliefCampaign::SavedText(bool anchorsMade) const
{
    // The note only when the save made them: an edit that found both makes nothing.
    return anchorsMade ? QStringLiteral("Relief campaign saved.\nExpense account & system party were auto-created.")
                       : QStringLiteral("Relief campaign saved.");
}

void frmVCReliefCampaign::OpenRecordScreen(int campaignId)
{
    frmVCReliefDistribution::OpenForCampaign(campaignId);
}
