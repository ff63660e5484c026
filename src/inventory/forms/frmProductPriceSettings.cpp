/*
 * Shows a product's current prices and edits the rules applied to them when goods are received.
 * The dialog is built with placeholders, and the first show fills them from the product ID and
 * name, which must be set by then. Saving sends the three switches and the margin text to
 * mdlProductPriceSettings and closes on success. The new prices themselves are not calculated
 * here.
 */
#include "frmProductPriceSettings.h"
#include "core/base/MsgBox.h"
#include "inventory/mdlProductPriceSettings.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>

namespace {

VORN_REGISTER_FORM(frmProductPriceSettings);

using namespace NamedControls;

const QColor kCurrentBack(255, 247, 240);

} // namespace

// The texts set here are more than decoration: they stay on screen if the settings are not found.
frmProductPriceSettings::frmProductPriceSettings(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmProductPriceSettings"));
    setWindowTitle(QStringLiteral("Product Price Settings"));
    setModal(true);
    auto* page = new QVBoxLayout(this);
    page->addWidget(HeaderBand::Make(this, QStringLiteral("Auto-Update Rules"),
                                     QStringLiteral("What happens when this product is purchased again?"),
                                     {QColor(0, 51, 102), Qt::white, QColor(176, 224, 255)}));
    lblProductInfo = MakeLabel(this, "lblProductInfo", QStringLiteral("Product: (none)"), 0, true);
    page->addWidget(lblProductInfo);

    auto* fraCurrent = MakeNamed<QGroupBox>(this, "fraCurrent", QStringLiteral("Current values"));
    HeaderBand::Fill(fraCurrent, kCurrentBack);
    auto* current = new QVBoxLayout(fraCurrent);
    lblCurPurch = MakeLabel(fraCurrent, "lblCurPurch", QStringLiteral("Purchase Price: -"));
    lblCurSale = MakeLabel(fraCurrent, "lblCurSale", QStringLiteral("Sales Price: -"));
    lblCurAvg = MakeLabel(fraCurrent, "lblCurAvg", QStringLiteral("Avg Cost: -"));
    lblCurMargin = MakeLabel(fraCurrent, "lblCurMargin", QStringLiteral("Current margin: -%"));
    lblCurLastPurch = MakeLabel(fraCurrent, "lblCurLastPurch", QStringLiteral("Last purchase: -"));
    for (QLabel* label : {lblCurPurch, lblCurSale, lblCurAvg, lblCurMargin, lblCurLastPurch})
        current->addWidget(label);
    page->addWidget(fraCurrent);

    auto* fraRules =
        MakeNamed<QGroupBox>(this, "fraRules", QStringLiteral("Rules - applied automatically when GRN is posted"));
    auto* rules = new QVBoxLayout(fraRules);
    chkAutoCost = MakeNamed<QCheckBox>(fraRules, "chkAutoCost", QStringLiteral("Update purchase price to latest GRN cost"));
    chkAutoAvg = MakeNamed<QCheckBox>(fraRules, "chkAutoAvg", QStringLiteral("Recompute weighted average cost"));
    chkAutoSell = MakeNamed<QCheckBox>(fraRules, "chkAutoSell", QStringLiteral("Auto-bump selling price using margin %"));
    for (QCheckBox* box : {chkAutoCost, chkAutoAvg, chkAutoSell})
        rules->addWidget(box);
    auto* marginRow = new QHBoxLayout;
    marginRow->addWidget(
        MakeLabel(fraRules, "lblMarginNote", QStringLiteral("Margin % (used only if auto-bump is enabled):")));
    txtMargin = MakeTextBox(fraRules, "txtMargin");
    txtMargin->setText(QStringLiteral("0"));
    marginRow->addWidget(txtMargin);
    marginRow->addWidget(MakeLabel(fraRules, "lblMarginPct", QStringLiteral("%")));
    marginRow->addStretch(1);
    rules->addLayout(marginRow);
    // The example fixes how the percentage is meant: it is added to the cost, 100 + 100 * 30 / 100
    // = 130.00. Read as a share of the sell price, the same 30% would give 142.86.
    rules->addWidget(
        MakeLabel(fraRules, "lblExample", QStringLiteral("Example: cost 100, margin 30%, sell price -> 130.00")));
    page->addWidget(fraRules);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeLabel(this, "lblHint", QStringLiteral("F4 Save   Esc Cancel   F1 Help")));
    buttons->addStretch(1);
    QPushButton* cmdSave = MakeButton(this, "cmdSave", QStringLiteral("Save (F4)"), true);
    QPushButton* cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("Cancel (Esc)"));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    page->addLayout(buttons);

    connect(cmdSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) {
        // Ctrl is tested as a bit, so Ctrl+S also counts with a further modifier held. A plain S
        // falls through to the margin box.
        if (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier))) {
            Save();
            return true;
        }
        if (e->key() == Qt::Key_F1) {
            FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("INVENTORY"));
            return true;
        }
        return false;
    });
}

// Loads on the first show only, so that showing the dialog again keeps unsaved changes.
void frmProductPriceSettings::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    // Set before the message and the load, so a show event arriving during either does not start
    // them again.
    m_loaded = true;
    if (mProductID == 0) {
        MsgBox(QStringLiteral("No product selected."), MsgButtons::OK, MsgIcon::Exclamation);
        // The dialog is still in the middle of being shown. Queuing the call lets showEvent finish
        // and closes the dialog once the event loop runs.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    lblProductInfo->setText(QStringLiteral("Product: %1 (ID %2)").arg(mProductName).arg(mProductID));
    LoadCurrentValues();
    txtMargin->setFocus();
}

// Fills the read-only figures and the editable rules from one read, so both come from the same
// state of the product.
void frmProductPriceSettings::LoadCurrentValues()
{
    const mdlProductPriceSettings::Settings s = mdlProductPriceSettings::LoadSettings(mProductID);
    // Nothing found leaves the dashes, three unticked boxes and a margin of 0.
    if (!s.found)
        return;
    lblCurPurch->setText(QStringLiteral("Purchase Price: ") + s.purchasePrice.Format());
    lblCurSale->setText(QStringLiteral("Sales Price: ") + s.salesPrice.Format());
    lblCurAvg->setText(QStringLiteral("Avg Cost: ") + s.averageCost.Format());
    // MarginText gives "-" when it has no percentage to show, and the sign is then left off: "25"
    // becomes "25%", but "-" stays "-".
    const QString margin = mdlProductPriceSettings::MarginText(s.purchasePrice, s.salesPrice);
    lblCurMargin->setText(QStringLiteral("Current margin: ") + margin
                          + (margin == QLatin1String("-") ? QString() : QStringLiteral("%")));
    // An empty date stands for a product never purchased, and the last price is then left out too.
    lblCurLastPurch->setText(s.lastPurchaseDate.isEmpty()
                                 ? QStringLiteral("Last purchase: (never)")
                                 : QStringLiteral("Last purchase: ") + s.lastPurchaseDate + QStringLiteral(" @ ")
                                       + s.lastPurchasePrice.Format());
    chkAutoCost->setChecked(s.autoCost);
    chkAutoAvg->setChecked(s.autoAvgCost);
    chkAutoSell->setChecked(s.autoSellingPrice);
    // Shown with two decimals, so a stored 30 appears as 30.00.
    txtMargin->setText(s.marginPct.ToString(2));
}

// The margin goes over as typed; SaveSettings judges it and reports back through the error text.
// Both kinds of failure leave the dialog open with its input.
void frmProductPriceSettings::Save()
{
    QString error;
    if (mdlProductPriceSettings::SaveSettings(mProductID, chkAutoCost->isChecked(), chkAutoAvg->isChecked(),
                                              chkAutoSell->isChecked(), txtMargin->text(), &error)) {
        MsgBox(QStringLiteral("Settings saved."), MsgButtons::OK, MsgIcon::Information);
        accept();
        return;
    }
    // A margin out of range is the user's to correct, so it gets a milder icon and the focus
    // returns to the box. The case is recognised by its text, so SaveSettings has to return
    // kMarginRange unaltered; with anything added it would be shown as a save error.
    if (error == mdlProductPriceSettings::kMarginRange) {
        MsgBox(error, MsgButtons::OK, MsgIcon::Exclamation);
        txtMargin->setFocus();
        return;
    }
    MsgBox(QStringLiteral("Save error: ") + error, MsgButtons::OK, MsgIcon::Critical);
}
