/*
 * Edits the tenant's loyalty configuration and tiers, and runs the expiry of points on demand.
 * Values pass as texts in both directions: the boxes go to mdlLoyaltyAdmin as typed, and it
 * reports back with a success flag and a message. A click on a tier fills the editor and sets
 * mTierID, which Update and Delete need and Add ignores; 0 means that no tier is picked. Tier
 * writes all end in AfterTierWrite, which on success reloads the list and resets the editor, so a
 * picked id does not outlive the write it was used for.
 */
#include "frmLoyaltyAdmin.h"
#include "pricing/mdlLoyaltyAdmin.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/StoppableProgress.h"
#include <QCheckBox>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmLoyaltyAdmin);

using namespace NamedControls;

} // namespace

frmLoyaltyAdmin::frmLoyaltyAdmin(QWidget* parent)
    : GuardedForm(QStringLiteral("frmLoyaltyAdmin"), QStringLiteral("Loyalty Setup"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("LOYALTY SETUP"),
                                       QStringLiteral("Configure earn rate, point value, tiers, expiry and redemption limits."),
                                       {QColor(0, 51, 102), Qt::white, QColor(176, 224, 255)}));
    layout->addWidget(BuildConfigPanel(fraMain));
    layout->addWidget(BuildTierPanel(fraMain), 1);
    AddCloseRow(layout, fraMain);
    CloseOnEscape();
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return InputHelpers::HandleEnterAsTab(this, e); });

    // When the user is refused, the tables are not prepared and nothing is loaded; the boxes keep
    // the texts they were built with.
    if (!Admit(QStringLiteral("PARTY_EDIT")))
        return;
    // Comes before the two loads because they read the loyalty data.
    mdlLoyaltyAdmin::PrepareTables();
    LoadLoyaltyConfig();
    LoadLoyaltyTiers();
    txtSpendPerPoint->setFocus();
}

QWidget* frmLoyaltyAdmin::BuildConfigPanel(QWidget* parent)
{
    auto* fraConfig = MakeNamed<QGroupBox>(parent, "fraConfig", QStringLiteral("Global Loyalty Config"));
    HeaderBand::Fill(fraConfig, QColor(255, 247, 240));
    chkEnabled = MakeNamed<QCheckBox>(fraConfig, "chkEnabled", QStringLiteral("Loyalty enabled (master switch)"));
    chkEnabled->setChecked(true);
    // These starting texts stay in the boxes when LoadLoyaltyConfig finds no stored configuration,
    // and Save Config would then write them as they stand.
    txtSpendPerPoint = MakeEntryBox(fraConfig, "txtSpendPerPoint", QStringLiteral("100"));
    txtPointValue = MakeEntryBox(fraConfig, "txtPointValue", QStringLiteral("1"));
    txtMinInvoice = MakeEntryBox(fraConfig, "txtMinInvoice", QStringLiteral("0"));
    txtMinRedeem = MakeEntryBox(fraConfig, "txtMinRedeem", QStringLiteral("100"));
    txtMaxRedeemPct = MakeEntryBox(fraConfig, "txtMaxRedeemPct", QStringLiteral("50"));
    auto* cmdSaveConfig = MakeButton(fraConfig, "cmdSaveConfig", QStringLiteral("Save Config"), true);
    auto* grid = new QGridLayout(fraConfig);
    grid->addWidget(chkEnabled, 0, 0, 1, 2);
    const QList<std::pair<const char*, QLineEdit*>> fields = {{"Spend per point:", txtSpendPerPoint},
                                                              {"1 point value (currency):", txtPointValue},
                                                              {"Min invoice to earn:", txtMinInvoice},
                                                              {"Min points to redeem:", txtMinRedeem},
                                                              {"Max redeem % per invoice:", txtMaxRedeemPct}};
    // Lays out three label and box pairs to a row, beneath the check box in row 0. The last field,
    // i = 4, gets row 1 + 4 / 3 = 2 and column (4 % 3) * 2 = 2, with its box in column 3.
    for (int i = 0; i < fields.size(); ++i) {
        const int row = 1 + i / 3;
        const int column = (i % 3) * 2;
        grid->addWidget(new QLabel(QString::fromLatin1(fields.at(i).first), fraConfig), row, column);
        grid->addWidget(fields.at(i).second, row, column + 1);
    }
    // This cell is free only while there are at most five fields. A sixth, i = 5, would put its
    // box in row 2, column 5 as well.
    grid->addWidget(cmdSaveConfig, 2, 5);
    connect(cmdSaveConfig, &QPushButton::clicked, this, &frmLoyaltyAdmin::SaveConfig);
    return fraConfig;
}

QWidget* frmLoyaltyAdmin::BuildTierPanel(QWidget* parent)
{
    auto* fraTiers = MakeNamed<QGroupBox>(parent, "fraTiers", QStringLiteral("Tiers"));
    HeaderBand::Fill(fraTiers, QColor(230, 251, 255));
    lvTiers = MakeReportList(fraTiers, "lvTiers",
                             {{QStringLiteral("Tier Name"), 2200}, {QStringLiteral("Level"), 900},
                              {QStringLiteral("Min Spend (12mo)"), 2000}, {QStringLiteral("Multiplier"), 1300},
                              {QStringLiteral("Expiry (mo)"), 1300}, {QStringLiteral("Grace (mo)"), 1300}});
    // itemClicked also fires for the row that is already current, so the same tier can be picked
    // again after Clear. A signal for a changed current row would stay silent there.
    connect(lvTiers, &QTreeWidget::itemClicked, this, &frmLoyaltyAdmin::PickTier);
    // The starting texts of these six boxes are repeated in ClearTierEditor; change both together.
    txtTierName = MakeEntryBox(fraTiers, "txtTierName", {});
    txtTierLevel = MakeEntryBox(fraTiers, "txtTierLevel", QStringLiteral("1"));
    txtMinSpend = MakeEntryBox(fraTiers, "txtMinSpend", QStringLiteral("0"));
    txtMultiplier = MakeEntryBox(fraTiers, "txtMultiplier", QStringLiteral("1"));
    txtExpiry = MakeEntryBox(fraTiers, "txtExpiry", QStringLiteral("12"));
    txtGrace = MakeEntryBox(fraTiers, "txtGrace", QStringLiteral("3"));
    auto* editor = new QWidget(fraTiers);
    auto* cmdAddTier = MakeButton(editor, "cmdAddTier", QStringLiteral("Add"), true);
    auto* cmdUpdateTier = MakeButton(editor, "cmdUpdateTier", QStringLiteral("Update"));
    auto* cmdDeleteTier = MakeButton(editor, "cmdDeleteTier", QStringLiteral("Delete"));
    auto* cmdClearTier = MakeButton(editor, "cmdClearTier", QStringLiteral("Clear"));
    // Stands among the tier buttons but does not depend on the picked tier: RunExpiry never looks
    // at mTierID.
    auto* cmdRunExpire = MakeButton(editor, "cmdRunExpire", QStringLiteral("Run Expiry Now"));
    // The boxes were created under fraTiers and move here to the editor widget, whose grid holds
    // them together with the buttons.
    for (QLineEdit* box : {txtTierName, txtTierLevel, txtMinSpend, txtMultiplier, txtExpiry, txtGrace})
        box->setParent(editor);
    LayOutFieldGrid(editor,
                    {{"Tier Name:", txtTierName}, {"Level:", txtTierLevel}, {"Min Spend (12mo):", txtMinSpend},
                     {"Multiplier:", txtMultiplier}, {"Expiry (months):", txtExpiry}, {"Grace (months):", txtGrace}},
                    {cmdAddTier, cmdUpdateTier, cmdDeleteTier, cmdClearTier, cmdRunExpire}, 1, 1);
    auto* layout = new QHBoxLayout(fraTiers);
    layout->addWidget(lvTiers, 3);
    layout->addWidget(editor, 2);
    connect(cmdAddTier, &QPushButton::clicked, this, &frmLoyaltyAdmin::AddTier);
    connect(cmdUpdateTier, &QPushButton::clicked, this, &frmLoyaltyAdmin::UpdateTier);
    connect(cmdDeleteTier, &QPushButton::clicked, this, &frmLoyaltyAdmin::DeactivateTier);
    connect(cmdClearTier, &QPushButton::clicked, this, &frmLoyaltyAdmin::ClearTierEditor);
    connect(cmdRunExpire, &QPushButton::clicked, this, &frmLoyaltyAdmin::RunExpiry);
    return fraTiers;
}

// With no stored configuration the method leaves the boxes as they are instead of blanking them.
void frmLoyaltyAdmin::LoadLoyaltyConfig()
{
    const std::optional<mdlLoyaltyAdmin::ConfigTexts> config = mdlLoyaltyAdmin::LoadConfig();
    if (!config)
        return;
    chkEnabled->setChecked(config->enabled);
    txtSpendPerPoint->setText(config->spendPerPoint);
    txtPointValue->setText(config->pointValue);
    txtMinInvoice->setText(config->minInvoice);
    txtMinRedeem->setText(config->minRedeem);
    txtMaxRedeemPct->setText(config->maxRedeemPct);
}

void frmLoyaltyAdmin::LoadLoyaltyTiers()
{
    lvTiers->clear();
    QList<mdlLoyaltyAdmin::TierRow> tiers;
    QString error;
    mdlLoyaltyAdmin::ListTiers(&tiers, &error);
    for (const mdlLoyaltyAdmin::TierRow& t : tiers) {
        // The column order here is relied on twice: by the headings in BuildTierPanel and by
        // PickTier, which reads the texts back by index. A new or moved column has to be changed
        // in all three places.
        auto* item = new QTreeWidgetItem(QStringList{t.name, t.level, t.minSpend, t.multiplier, t.expiry, t.grace});
        item->setData(0, Qt::UserRole, t.tierID);
        // Columns 1 to 5 hold numbers and are aligned right; the name in column 0 stays left.
        for (int column = 1; column < 6; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        lvTiers->addTopLevelItem(item);
    }
}

// Fills the editor from the row's own texts, without reading the tier again, so it shows the
// values as of the last LoadLoyaltyTiers.
void frmLoyaltyAdmin::PickTier()
{
    const QTreeWidgetItem* item = lvTiers->currentItem();
    if (!item)
        return;
    mTierID = item->data(0, Qt::UserRole).toInt();
    txtTierName->setText(item->text(0));
    txtTierLevel->setText(item->text(1));
    // Thousands separators are taken out so that the box holds a plain number: "25,000" becomes
    // "25000". The text is a copy, so the list keeps its commas.
    txtMinSpend->setText(item->text(2).remove(QLatin1Char(',')));
    txtMultiplier->setText(item->text(3));
    txtExpiry->setText(item->text(4));
    txtGrace->setText(item->text(5));
}

void frmLoyaltyAdmin::SaveConfig()
{
    QString message;
    // The braces fill the structure by position, and five of the six values are strings. Swapping
    // two of them would still compile and save a value under the wrong setting.
    if (mdlLoyaltyAdmin::SaveConfig({chkEnabled->isChecked(), txtSpendPerPoint->text(), txtPointValue->text(),
                                     txtMinInvoice->text(), txtMinRedeem->text(), txtMaxRedeemPct->text()},
                                    &message))
        FormPrompts::Inform(QStringLiteral("Config saved."));
    else
        FormPrompts::Tell(message);
}

// Gathers the six boxes by position, untrimmed and unparsed; Add and Update share it so that both
// send the same fields in the same order.
mdlLoyaltyAdmin::TierTexts frmLoyaltyAdmin::TypedTier() const
{
    return {txtTierName->text(), txtTierLevel->text(), txtMinSpend->text(),
            txtMultiplier->text(), txtExpiry->text(), txtGrace->text()};
}

void frmLoyaltyAdmin::AddTier()
{
    QString message;
    // The write runs as an argument of the call, so it is finished before AfterTierWrite starts.
    // message is passed by reference and therefore already holds the refusal text; passed by
    // value, it might be copied before the write had filled it.
    AfterTierWrite(mdlLoyaltyAdmin::AddTier(TypedTier(), &message), message);
}

void frmLoyaltyAdmin::UpdateTier()
{
    // Without a picked tier there is no id to update, so the user is asked to select one and the
    // typed texts stay.
    if (mTierID == 0) {
        FormPrompts::Inform(QStringLiteral("Select a tier first."));
        return;
    }
    QString message;
    AfterTierWrite(mdlLoyaltyAdmin::UpdateTier(mTierID, TypedTier(), &message), message);
}

// The Delete button leads here. The tier is deactivated, after a question that is asked only once
// a tier is known to be picked.
void frmLoyaltyAdmin::DeactivateTier()
{
    if (mTierID == 0) {
        FormPrompts::Inform(QStringLiteral("Select a tier first."));
        return;
    }
    if (!FormPrompts::Ask({}, QStringLiteral("Deactivate this tier?")))
        return;
    QString message;
    AfterTierWrite(mdlLoyaltyAdmin::DeactivateTier(mTierID, &message), message);
}

void frmLoyaltyAdmin::RunExpiry()
{
    QString message;
    StoppableProgress progress(this, QStringLiteral("Expiring points..."));
    // The job reports its progress through the callback, which hands the result of Step back to
    // it. A run the user stops still counts as successful, so failure is tested first and
    // Stopped() then tells a partial run from a complete one.
    if (!mdlLoyaltyAdmin::RunExpiry(&message, [&progress](int done, int total) { return progress.Step(done, total); }))
        FormPrompts::Tell(message);
    else if (progress.Stopped())
        FormPrompts::Inform(QStringLiteral("Expiry stopped. Customers not reached keep their points until the next run."));
    else
        FormPrompts::Inform(QStringLiteral("Expiry job complete."));
}

void frmLoyaltyAdmin::AfterTierWrite(bool written, const QString& message)
{
    // After a refusal mTierID and the boxes are left untouched, so the user can correct the entry
    // and press the same button again.
    if (!written) {
        FormPrompts::Tell(message);
        return;
    }
    LoadLoyaltyTiers();
    ClearTierEditor();
}

void frmLoyaltyAdmin::ClearTierEditor()
{
    // Forgetting the id matters as much as resetting the boxes: otherwise the next Update would
    // write these starting values over the tier picked before.
    mTierID = 0;
    txtTierName->clear();
    txtTierLevel->setText(QStringLiteral("1"));
    txtMinSpend->setText(QStringLiteral("0"));
    txtMultiplier->setText(QStringLiteral("1"));
    txtExpiry->setText(QStringLiteral("12"));
    txtGrace->setText(QStringLiteral("3"));
}
