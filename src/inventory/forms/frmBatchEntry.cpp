/*
 * Collects the fields of a new batch in a dialog and hands them as one Entry to
 * mdlBatchEntry::SaveBatch, which accepts or refuses them. The pickers keep ids in mProductID and
 * mSupplierID while the read-only boxes hold just the display text, so Save sends the ids and not
 * those texts. A refusal leaves the dialog open for correction; a successful save closes it with
 * accept(), while Cancel and Esc close it with reject().
 */
#include "frmBatchEntry.h"
#include "inventory/forms/ProductPick.h"
#include "inventory/mdlBatchEntry.h"
#include "widgets/BoxAmounts.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include <QCheckBox>
#include <QKeyEvent>

namespace {

// frmBatchList opens this dialog by the text "frmBatchEntry", so a new class name has to be
// carried over to that string as well.
VORN_REGISTER_FORM(frmBatchEntry);

using namespace NamedControls;

} // namespace

frmBatchEntry::frmBatchEntry(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBatchEntry"));
    setWindowTitle(QStringLiteral("New Batch"));
    auto* layout = new QVBoxLayout(this);
    QFrame* band = HeaderBand::Make(this, QStringLiteral("REGISTER NEW BATCH"), {}, {QColor(0, 51, 102), Qt::white, {}});
    band->findChild<QLabel*>(QStringLiteral("lblSub"))->hide();
    layout->addWidget(band);
    layout->addWidget(MakeLabel(this, "lblHint", QStringLiteral("F2 Pick Product   F3 Pick Supplier   F4 Save   Esc Cancel")));
    txtProduct = MakeEntryBox(this, "txtProduct");
    // Read-only because the text merely shows what mProductID stands for; typing here would change
    // the display and leave the id behind.
    txtProduct->setReadOnly(true);
    auto* cmdPickProduct = MakeButton(this, "cmdPickProduct", QStringLiteral("F2"));
    txtBatchCode = MakeEntryBox(this, "txtBatchCode");
    chkExpiryDate = MakeNamed<QCheckBox>(this, "chkExpiryDate", QStringLiteral("Has Expiry"));
    // A date picker holds a date at all times, so the tick beside it decides whether the date
    // counts. Expiry starts unticked: the date a year ahead is a suggestion and is not sent until
    // the box is ticked. The manufacturing date starts ticked, so today is sent unless the user
    // unticks it.
    dtpExpiryDate = MakeDatePicker(this, "dtpExpiryDate", QDate::currentDate().addYears(1));
    chkMfgDate = MakeNamed<QCheckBox>(this, "chkMfgDate", QStringLiteral("Has Mfg date"));
    chkMfgDate->setChecked(true);
    dtpMfgDate = MakeDatePicker(this, "dtpMfgDate", QDate::currentDate());
    txtUnitCost = MakeEntryBox(this, "txtUnitCost", QStringLiteral("0.00"));
    txtInitialQty = MakeEntryBox(this, "txtInitialQty", QStringLiteral("0"));
    txtSupplier = MakeEntryBox(this, "txtSupplier");
    txtSupplier->setReadOnly(true);
    auto* cmdPickSupplier = MakeButton(this, "cmdPickSupplier", QStringLiteral("F3"));
    txtNotes = MakeEntryBox(this, "txtNotes");
    // Both boxes start with a zero figure; selecting it on focus lets the first digit typed
    // replace it instead of joining it.
    for (QLineEdit* box : {txtUnitCost, txtInitialQty})
        InputHelpers::SelectAllOnFocus(box);

    auto* grid = new QGridLayout;
    // One entry per grid row, in display order. Tab order comes from the order in which the
    // widgets were created above, so moving a row here does not move it for the keyboard.
    const struct {
        const char* label;
        const char* caption;
        QWidget* field;
        QWidget* extra;
    } rows[] = {{"lblProduct", "Product *", txtProduct, cmdPickProduct},
                {"lblBatchCode", "Batch Code *", txtBatchCode, nullptr},
                {"lblExpiryDate", "Expiry Date", dtpExpiryDate, chkExpiryDate},
                {"lblMfgDate", "Mfg Date", dtpMfgDate, chkMfgDate},
                {"lblUnitCost", "Unit Cost", txtUnitCost, nullptr},
                {"lblInitialQty", "Initial Qty *", txtInitialQty, nullptr},
                {"lblSupplier", "Supplier", txtSupplier, cmdPickSupplier},
                {"lblNotes", "Notes", txtNotes, nullptr}};
    int row = 0;
    for (const auto& r : rows) {
        grid->addWidget(MakeLabel(this, r.label, QString::fromLatin1(r.caption)), row, 0);
        grid->addWidget(r.field, row, 1);
        if (r.extra)
            grid->addWidget(r.extra, row, 2);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    auto* cmdSave = MakeButton(this, "cmdSave", QStringLiteral("Save (F4)"), true);
    auto* cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("Cancel (Esc)"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(cmdPickProduct, &QPushButton::clicked, this, &frmBatchEntry::PickProduct);
    connect(cmdPickSupplier, &QPushButton::clicked, this, &frmBatchEntry::PickSupplier);
    connect(cmdSave, &QPushButton::clicked, this, &frmBatchEntry::Save);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) {
        // Compares the modifiers for equality: Ctrl+S saves, Ctrl+Shift+S does not. S has no case
        // in the switch, so it leaves through default and is tested after it.
        const bool ctrlS = e->key() == Qt::Key_S && e->modifiers() == Qt::ControlModifier;
        switch (e->key()) {
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_F1:
            FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("INVENTORY"));
            return true;
        case Qt::Key_F2:
            PickProduct();
            return true;
        case Qt::Key_F3:
            PickSupplier();
            return true;
        case Qt::Key_F4:
            Save();
            return true;
        default:
            break;
        }
        if (ctrlS) {
            Save();
            return true;
        }
        // Enter handling gets the key only when the upper-casing did not take it; a false from
        // both lets the key go on to the focused control.
        return InputHelpers::UpperCaseKeyPress(this, e) || InputHelpers::MoveNextOnEnter(this, e);
    });
}

// Sets the id and its display text together and checks neither; the caller must pass a matching
// pair. Being invokable, it can also be called by name on a dialog held as a plain QDialog.
void frmBatchEntry::LoadForProduct(int productID, const QString& display)
{
    mProductID = productID;
    txtProduct->setText(display);
}

void frmBatchEntry::PickProduct()
{
    QString display;
    const int product = ProductPick::PickProductForLauncher(&display);
    // An id of zero or less means nothing was picked, and the product chosen before stays in
    // place.
    if (product <= 0)
        return;
    mProductID = product;
    txtProduct->setText(display);
}

void frmBatchEntry::PickSupplier()
{
    QString name;
    const int supplier = SearchPickers::PickParty(QStringLiteral("SUPPLIER"), &name);
    if (supplier <= 0)
        return;
    mSupplierID = supplier;
    txtSupplier->setText(name);
}

void frmBatchEntry::Save()
{
    BoxAmounts typed; // the sign is the service's to refuse
    // Both amounts go through the check before the one test of Refused(), and a refusal ends the
    // save before the service is called.
    typed(txtInitialQty);
    typed(txtUnitCost);
    if (typed.Refused())
        return;
    mdlBatchEntry::Entry entry;
    // Required fields are not tested here: with no product picked, 0 is sent, and an empty code is
    // sent as it is. SaveBatch answers through field and message.
    entry.productID = mProductID;
    entry.code = txtBatchCode->text();
    // Without the tick the entry keeps its default expiry, whatever date the picker shows.
    if (chkExpiryDate->isChecked())
        entry.expiry = dtpExpiryDate->date();
    if (chkMfgDate->isChecked())
        entry.manufactured = dtpMfgDate->date();
    entry.unitCost = txtUnitCost->text();
    entry.initialQty = txtInitialQty->text();
    entry.supplierID = mSupplierID;
    entry.notes = txtNotes->text();
    mdlBatchEntry::Field field = mdlBatchEntry::Field::None;
    QString message;
    const bool saved = mdlBatchEntry::SaveBatch(&entry, &field, &message);
    // SaveBatch gets the entry by pointer and may change its code, so the box is refreshed before
    // the result is looked at and shows the entry's code after a refusal too.
    txtBatchCode->setText(entry.code);
    if (!saved) {
        FormPrompts::Warn(message);
        // Puts the cursor in the box the refusal is about; Field::None leaves the focus where it
        // was.
        switch (field) {
        case mdlBatchEntry::Field::Product:
            txtProduct->setFocus();
            break;
        case mdlBatchEntry::Field::Code:
            txtBatchCode->setFocus();
            break;
        case mdlBatchEntry::Field::Quantity:
            txtInitialQty->setFocus();
            break;
        case mdlBatchEntry::Field::None:
            break;
        }
        return;
    }
    FormPrompts::Inform(QStringLiteral("Batch saved successfully."));
    accept();
}
