/*
 * Takes a user from campaign to family to posting, keeping the two choices in mCampaignID and
 * mFamilyID. Both postings run ReadPosting and ReadReceiver to fill a Recipient, hand it to
 * mdlVCReliefDistribution, and end in AfterPosting, which offers the slip, reloads the campaign
 * and drops the family. Postings use the stored ids and not the combos' current entries, so a
 * campaign must have been shown and a family loaded first. Cancelling works on the selected
 * history row and reloads the campaign in the same way.
 */
#include "frmVCReliefDistribution.h"
#include "core/base/MsgBox.h"
#include "print/mdlPrintEngine.h"
#include "print/mdlVillageCarePrintData.h"
#include "villagecare/forms/CollectionScreens.h"
#include "villagecare/mdlVCDispatch.h"
#include "villagecare/mdlVCRelief.h"
#include "villagecare/mdlVCReliefDistribution.h"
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
#include <QTableWidget>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmVCReliefDistribution);

using namespace NamedControls;
using mdlVCReliefDistribution::Recipient;
using mdlVillageCarePrintData::ReliefSlipSource;

namespace {

// These texts serve both when the labels are built and when they are reset, so an unchosen state
// reads the same each time.
const QString kNoReliefCampaignStats = QStringLiteral("Select a relief campaign");
const QString kNoFamilyInfo = QStringLiteral("(no family selected)");

} // namespace

frmVCReliefDistribution::frmVCReliefDistribution(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCReliefDistribution"), QStringLiteral(" VILLAGE CARE - RELIEF DISTRIBUTION"),
                  parent)
{
    // The controls are built before access is checked, since the steps after Admit fill them. The
    // Build methods assign the member pointers that InstallKeys and the loading below use, so they
    // have to run first.
    auto* fraMain = MakeMainFrame();
    auto* left = new QVBoxLayout;
    left->addWidget(BuildCampaign(fraMain));
    left->addWidget(BuildFamily(fraMain));
    left->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(BuildDistribution(fraMain), 1);
    auto* main = new QVBoxLayout(fraMain);
    main->addLayout(top);
    main->addWidget(BuildHistory(fraMain), 1);
    InstallKeys();

    // A refused user gets no data: the return comes before any campaign or family is loaded, and
    // both ids stay 0.
    if (!Admit(mdlVCReliefDistribution::kRecordKey))
        return;
    Caption()->setText(windowTitle().trimmed());
    mdlComboData::Items items;
    QString message;
    if (!mdlVCRelief::LoadReliefCampaignsCombo(&items, &message))
        MsgBox(message);
    CollectionScreens::FillChoices(cmbCampaign, items);
    CollectionScreens::FillPaymentMethods(cmbPaymentMethod);
    // An empty search text fills the family list without a search term; typing in the search box
    // refills it later.
    CollectionScreens::FillFamilies(cmbFamily, {});
    dtpDate->setDate(QDate::currentDate());
    // The first of several campaigns stands in the list, but none counts as chosen until the
    // user chooses; an only campaign is the one there is to choose.
    lblCampaignStats->setText(kNoReliefCampaignStats);
    // Emptied before the single-campaign case below, because ShowCampaign fills the same grid and
    // a later clearing would wipe its rows.
    CollectionScreens::FillGrid(grdHistory, {}, {});
    if (items.size() == 1)
        ShowCampaign();
    // Runs last and touches only the family side, so a campaign shown just above stays chosen. It
    // also gives the amount box its 0.00.
    ResetFamily();
}

// The cast yields null when no form was opened or when it is of another class, and the
// preselection is then skipped.
void frmVCReliefDistribution::OpenForCampaign(int campaignId)
{
    auto* screen = qobject_cast<frmVCReliefDistribution*>(OpenWorkspaceForm(QStringLiteral("frmVCReliefDistribution")));
    if (screen)
        screen->PreselectCampaign(campaignId);
}

QWidget* frmVCReliefDistribution::BuildCampaign(QWidget* parent)
{
    auto* frame =
        CollectionScreens::MakeCampaignFrame(parent, kNoReliefCampaignStats, &cmbCampaign, &lblCampaignStats);
    // Only a choice of the user (or a preselection) shows a campaign, never a refill of the list.
    connect(cmbCampaign, &QComboBox::activated, this, &frmVCReliefDistribution::ShowCampaign);
    return frame;
}

QWidget* frmVCReliefDistribution::BuildFamily(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraFamily", QStringLiteral(" Recipient Family "));
    txtFamilySearch = MakeTextBox(frame, "txtFamilySearch");
    cmbFamily = MakeNamed<QComboBox>(frame, "cmbFamily");
    auto* cmdLoadFamily = MakeButton(frame, "cmdLoadFamily", QStringLiteral("LOAD"));
    auto* cmdResetFamily = MakeButton(frame, "cmdResetFamily", QStringLiteral("RESET"));
    lblFamilyInfo = MakeLabel(frame, "lblFamilyInfo", kNoFamilyInfo);
    lblFamilyInfo->setWordWrap(true);
    auto* search = new QHBoxLayout;
    AddLabelledField(search, frame, "lblFamilySearch", QStringLiteral("Search:"), txtFamilySearch, 1);
    search->addWidget(cmbFamily, 2);
    search->addWidget(cmdLoadFamily);
    search->addWidget(cmdResetFamily);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(search);
    layout->addWidget(lblFamilyInfo);
    // The list is refilled after a pause in typing and not on each keystroke. This changes only
    // the choices on offer: mFamilyID keeps the loaded family until LoadFamily or ResetFamily
    // runs.
    TypingPause::SearchWhenPaused(txtFamilySearch,
                                  [this](const QString& text) { CollectionScreens::FillFamilies(cmbFamily, text.trimmed()); });
    connect(cmdLoadFamily, &QPushButton::clicked, this, &frmVCReliefDistribution::LoadFamily);
    connect(cmdResetFamily, &QPushButton::clicked, this, &frmVCReliefDistribution::ResetFamily);
    return frame;
}

QWidget* frmVCReliefDistribution::BuildDistribution(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraDist", QStringLiteral(" Distribution "));
    dtpDate = MakeDatePicker(frame, "dtpDate");
    cmbPaymentMethod = MakeNamed<QComboBox>(frame, "cmbPaymentMethod");
    // One box serves both postings: money for PostCash, units or quantity for PostGoods. That is
    // why the caption reads "Amount/Units" and each posting passes ReadPosting its own warning
    // text.
    txtAmount = CollectionScreens::MakeMoneyBox(this, frame, "txtAmount", QStringLiteral("0.00"));
    cmbReceivedByMember = MakeNamed<QComboBox>(frame, "cmbReceivedByMember");
    txtReceivedByName = MakeTextBox(frame, "txtReceivedByName");
    txtGoodsDescription = MakeTextBox(frame, "txtGoodsDescription");
    txtReference = MakeTextBox(frame, "txtReference");
    txtRemarks = MakeTextBox(frame, "txtRemarks");
    auto* cmdPostCash = MakeButton(frame, "cmdPostCash", QStringLiteral("POST CASH"), true);
    auto* cmdPostGoods = MakeButton(frame, "cmdPostGoods", QStringLiteral("POST GOODS"), true);
    LayOutFieldGrid(frame,
                    {{"Date", dtpDate},
                     {"Method", cmbPaymentMethod},
                     {"Amount/Units", txtAmount},
                     {"Member", cmbReceivedByMember},
                     {"Or name", txtReceivedByName},
                     {"Goods", txtGoodsDescription},
                     {"Reference", txtReference},
                     {"Remarks", txtRemarks}},
                    {cmdPostCash, cmdPostGoods}, 1, 1);
    connect(cmdPostCash, &QPushButton::clicked, this, &frmVCReliefDistribution::PostCash);
    connect(cmdPostGoods, &QPushButton::clicked, this, &frmVCReliefDistribution::PostGoods);
    return frame;
}

QWidget* frmVCReliefDistribution::BuildHistory(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraHistory", QStringLiteral(" Distributions for selected Campaign "));
    // The first column has no title and zero width; it carries the distribution id that
    // CancelSelected reads back. It must stay at index 0, and the order must match the rows built
    // in ShowCampaign.
    grdHistory = CollectionScreens::MakeGrid(frame, "grdHistory",
                                             {{QString(), 0},
                                              {QStringLiteral("#"), 500},
                                              {QStringLiteral("Date"), 1300},
                                              {QStringLiteral("Token"), 1200},
                                              {QStringLiteral("Family"), 2500},
                                              {QStringLiteral("Amount"), 1400},
                                              {QStringLiteral("Goods"), 2500},
                                              {QStringLiteral("Received By"), 2200},
                                              {QStringLiteral("Payment #"), 1500},
                                              {QStringLiteral("Status"), 1200}});
    auto* cmdCancelDist = MakeButton(frame, "cmdCancelDist", QStringLiteral("CANCEL SELECTED"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdCancelDist);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(grdHistory, 1);
    layout->addLayout(buttons);
    connect(cmdCancelDist, &QPushButton::clicked, this, &frmVCReliefDistribution::CancelSelected);
    return frame;
}

// The handler's result tells whether the key was used: true for Ctrl+S and F5, false for others so
// they go on to the focused control. Modifiers are compared exactly, so Ctrl+Shift+S does not
// post.
void frmVCReliefDistribution::InstallKeys()
{
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() == Qt::Key_S && e->modifiers() == Qt::ControlModifier)
            PostCash();
        else if (e->key() == Qt::Key_F5 && e->modifiers() == Qt::NoModifier) {
            // ShowCampaign adopts whatever entry the combo stands on. Without this test F5 would
            // turn the unchosen first campaign into the chosen one; as it is, F5 does nothing
            // until a campaign has been shown.
            if (mCampaignID != 0)
                ShowCampaign();
        } else
            return false;
        return true;
    });
    InputHelpers::InstallKeyHandler(txtFamilySearch, [this](QKeyEvent* e) {
        if (!InputHelpers::IsEnter(e))
            return false;
        // Enter loads the entry the family combo stands on. With an empty list the key is still
        // consumed, so no "Pick a family." warning appears.
        if (cmbFamily->count() > 0)
            LoadFamily();
        return true;
    });
    CollectionScreens::InstallFamilyKeys(this, cmbFamily);
    for (QLineEdit* box : {txtReceivedByName, txtGoodsDescription, txtReference, txtRemarks})
        InputHelpers::InstallKeyHandler(box, [this](QKeyEvent* e) { return InputHelpers::MoveNextOnEnter(this, e); });
}

// setCurrentIndex does not emit activated, the signal BuildCampaign listens to, so ShowCampaign
// has to be called by hand.
void frmVCReliefDistribution::PreselectCampaign(int campaignId)
{
    const int index = cmbCampaign->findData(campaignId);
    if (index >= 0)
        cmbCampaign->setCurrentIndex(index);
    ShowCampaign();
}

// Makes the combo's entry the chosen campaign and redraws its figures and history. It doubles as
// the refresh after a posting, a cancellation or F5, so those too take the campaign from the
// combo.
void frmVCReliefDistribution::ShowCampaign()
{
    if (cmbCampaign->currentIndex() < 0)
        return;
    mCampaignID = CollectionScreens::ComboValue(cmbCampaign);
    lblCampaignStats->setText(mdlVCRelief::CampaignStatsLine(mCampaignID));
    QList<mdlVCReliefDistribution::GridRow> distributions;
    QString message;
    mdlVCReliefDistribution::LoadDistributionsGrid(mCampaignID, 0, &distributions, &message);
    QList<QStringList> rows;
    // rows.size() + 1 is taken before the row is appended, so the visible numbers run 1, 2, 3 and
    // have nothing to do with the id in the hidden first cell.
    for (const auto& d : distributions)
        rows << QStringList{QString::number(d.distributionId), QString::number(rows.size() + 1),
                            d.date.toString(Qt::ISODate), d.token, d.family, d.amountOrUnits.Format(), d.goods,
                            d.receivedBy, d.paymentNo, d.status};
    // Column 5 is Amount, counted from 0 with the hidden id column included.
    CollectionScreens::FillGrid(grdHistory, rows, {5});
}

// Turns the combo's entry into the loaded family. The info line is asked for with the campaign as
// well as the family, and mCampaignID is still 0 when no campaign has been chosen.
void frmVCReliefDistribution::LoadFamily()
{
    if (cmbFamily->currentIndex() < 0) {
        CollectionScreens::Warn(QStringLiteral("Pick a family."));
        return;
    }
    const int familyId = CollectionScreens::ComboValue(cmbFamily);
    // A value of 0 would mean "none loaded" in mFamilyID, so such an entry leaves the earlier
    // family in place.
    if (familyId == 0)
        return;
    mFamilyID = familyId;
    std::optional<QString> line;
    QString message;
    if (!mdlVCReliefDistribution::FamilyInfoLine(mCampaignID, familyId, &line, &message))
        MsgBox(message);
    if (line)
        lblFamilyInfo->setText(*line);
    mdlComboData::Items members;
    mdlVCReliefDistribution::LoadReceiverChoices(familyId, &members, &message);
    // The extra first entry stands for "no member", which puts the members from index 1 on. With
    // two members the list has indexes 0 to 2, and the line below selects 1. ReadReceiver relies
    // on the same layout.
    CollectionScreens::FillChoices(cmbReceivedByMember, members, QStringLiteral("(use override name below)"));
    // The head (or first member) when there is one; the name box otherwise.
    cmbReceivedByMember->setCurrentIndex(members.isEmpty() ? -1 : 1);
    txtAmount->setFocus();
}

// Sets mFamilyID to 0, so ReadPosting refuses until a family is loaded again. Campaign, date,
// payment method and the family combo's entry are kept, which suits handing out relief to one
// family after another.
void frmVCReliefDistribution::ResetFamily()
{
    mFamilyID = 0;
    lblFamilyInfo->setText(kNoFamilyInfo);
    cmbReceivedByMember->clear();
    for (QLineEdit* box : {txtReceivedByName, txtGoodsDescription, txtReference, txtRemarks, txtFamilySearch})
        box->clear();
    txtAmount->setText(QStringLiteral("0.00"));
}

// Checks in the order permission, campaign, family, amount and stops at the first failure, so one
// warning appears at a time. The outputs are written only after all checks pass. The receiver is
// left to ReadReceiver, because PostGoods checks the goods description in between.
bool frmVCReliefDistribution::ReadPosting(const QString& amountText, Recipient* to, Currency* amount)
{
    QString message;
    if (!mdlVCWrite::Allowed(mdlVCReliefDistribution::kRecordKey, &message)) {
        CollectionScreens::Warn(message);
        return false;
    }
    if (mCampaignID == 0) {
        CollectionScreens::Warn(QStringLiteral("Pick a campaign."));
        return false;
    }
    if (mFamilyID == 0) {
        CollectionScreens::Warn(QStringLiteral("Load a family first."));
        return false;
    }
    const std::optional<Currency> typed = CollectionScreens::TypedMoney(txtAmount);
    if (!typed)
        return false;
    // Currency() is zero, so the 0.00 that ResetFamily puts in the box is refused along with
    // negative amounts.
    if (*typed <= Currency()) {
        CollectionScreens::Warn(amountText);
        txtAmount->setFocus();
        return false;
    }
    *amount = *typed;
    to->campaignId = mCampaignID;
    to->familyId = mFamilyID;
    to->date = dtpDate->date();
    to->remarks = txtRemarks->text().trimmed();
    return true;
}

bool frmVCReliefDistribution::ReadReceiver(Recipient* to)
{
    // A member chosen in the list wins over a typed name.
    if (cmbReceivedByMember->currentIndex() > 0) {
        to->receivedByMemberId = CollectionScreens::ComboValue(cmbReceivedByMember);
        to->receivedBy = cmbReceivedByMember->currentText();
        return true;
    }
    to->receivedByMemberId = 0;
    to->receivedBy = txtReceivedByName->text().trimmed();
    if (!to->receivedBy.isEmpty())
        return true;
    CollectionScreens::Warn(QStringLiteral("Pick a member or enter a recipient name."));
    return false;
}

void frmVCReliefDistribution::PostCash()
{
    mdlVCReliefDistribution::CashDistribution cash;
    // The || stops at the first false, so the receiver is not checked, nor a second warning shown,
    // when the posting data already failed.
    if (!ReadPosting(QStringLiteral("Enter an amount."), &cash.to, &cash.amount) || !ReadReceiver(&cash.to))
        return;
    cash.methodId = CollectionScreens::ComboValue(cmbPaymentMethod);
    cash.reference = txtReference->text().trimmed();
    QString message;
    // AskYesNo is passed as a callback so the posting can put questions to the user without
    // knowing this form. A result of 0 or less means nothing was posted and message says why.
    const int paymentId = mdlVCReliefDistribution::PostDistribution(cash, &CollectionScreens::AskYesNo, &message);
    if (paymentId <= 0) {
        CollectionScreens::Warn(message);
        return;
    }
    // The message is passed on even after success, since it may then carry a note to add to the
    // confirmation. The slip is looked up by payment id here, which the CashPayment source tells
    // the print builder.
    AfterPosting(mdlVCDispatch::WithUnsent(QStringLiteral("Distribution posted. Payment ID %1").arg(paymentId), message),
                 paymentId, ReliefSlipSource::CashPayment);
}

void frmVCReliefDistribution::PostGoods()
{
    mdlVCReliefDistribution::GoodsDistribution goods;
    if (!ReadPosting(QStringLiteral("Enter units / quantity in the Amount field."), &goods.to, &goods.units))
        return;
    goods.description = txtGoodsDescription->text().trimmed();
    if (goods.description.isEmpty()) {
        CollectionScreens::Warn(QStringLiteral("Enter a Goods description."));
        txtGoodsDescription->setFocus();
        return;
    }
    if (!ReadReceiver(&goods.to))
        return;
    QString message;
    // Takes no question callback, unlike the cash posting, and returns a distribution id instead
    // of a payment id. The GoodsDistribution source below must go with that id: the same number
    // read as a payment would point to another record.
    const int distributionId = mdlVCReliefDistribution::PostDistributionGoods(goods, &message);
    if (distributionId <= 0) {
        CollectionScreens::Warn(message);
        return;
    }
    AfterPosting(QStringLiteral("Goods distribution recorded. ID %1\n(No GL entry created.)").arg(distributionId),
                 distributionId, ReliefSlipSource::GoodsDistribution);
}

// The posting is already done when this runs, so answering No to the print question only skips the
// slip. Reloading comes next to bring the new row into the history, and dropping the family last
// means another click on a post button is refused until a family is loaded again.
void frmVCReliefDistribution::AfterPosting(const QString& postedText, int slipId, ReliefSlipSource source)
{
    CollectionScreens::Inform(postedText);
    if (CollectionScreens::AskYesNo(QStringLiteral("Print"), QStringLiteral("Print relief slip now?")))
        mdlPrintEngine::PrintDocument(QStringLiteral("VC_RELIEF"), QStringLiteral("A4"),
                                      mdlVillageCarePrintData::BuildVCReliefSlipPrintData(slipId, source));
    ShowCampaign();
    ResetFamily();
}

void frmVCReliefDistribution::CancelSelected()
{
    const int row = grdHistory->currentRow();
    if (row < 0) {
        CollectionScreens::Warn(QStringLiteral("Click a row in the history grid first."));
        return;
    }
    QString message;
    // Cancelling has its own permission key, kCancelKey, separate from the kRecordKey that opens
    // the screen and allows postings.
    if (!mdlVCWrite::Allowed(mdlVCReliefDistribution::kCancelKey, &message)) {
        CollectionScreens::Warn(message);
        return;
    }
    // Reads the id from the hidden first cell. toInt gives 0 for text that is not a number, and
    // the method then ends without a message.
    const int distributionId = grdHistory->item(row, 0)->text().toInt();
    if (distributionId == 0)
        return;
    // A blank reason ends the cancellation quietly. After that CancelDistribution may still ask
    // through the callback, and the history is reloaded only when it succeeds, so the row shows
    // its new status.
    const QString reason = InputBox(QStringLiteral("Cancellation reason:"), QStringLiteral("Cancel Distribution"));
    if (reason.trimmed().isEmpty())
        return;
    if (!mdlVCReliefDistribution::CancelDistribution(distributionId, reason, &CollectionScreens::AskYesNo, &message)) {
        CollectionScreens::Warn(message);
        return;
    }
    CollectionScreens::Inform(QStringLiteral("Distribution cancelled."));
    ShowCampaign();
}
