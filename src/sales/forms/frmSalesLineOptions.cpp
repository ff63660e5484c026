/*
 * Lets the user choose unit, quantity, variant and serial for one sales line and hands the choices
 * back in public fields. The first showEvent runs Load, which fills the three lists according to
 * the product's flags. While the user picks, ShowConversion rewrites a label and nothing else;
 * Confirm is the one place that stores the choices. The lists share a convention: entry 0 stands
 * for "none" or the base unit, so an index above 0 is a real pick.
 */
#include "frmSalesLineOptions.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "sales/mdlSalesLineOptions.h"
#include "widgets/BoxAmounts.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QKeyEvent>
#include <QTimer>

namespace {

VORN_REGISTER_FORM(frmSalesLineOptions);

using namespace NamedControls;
namespace opt = mdlSalesLineOptions;

// Entry 0 carries the id 0 and the choices follow with their own ids as item data, which
// ShowConversion and Confirm read back through currentData. Clearing first keeps a second fill
// from adding to the old entries.
void FillOptionCombo(QComboBox* combo, const QString& first, const QList<opt::Choice>& choices)
{
    combo->clear();
    combo->addItem(first, 0);
    for (const opt::Choice& choice : choices)
        combo->addItem(choice.text, choice.id);
}

// A list the product may not use stays disabled with nothing selected.
void FillFeatureList(QComboBox* combo, QLabel* info, bool used, const QString& first, const QList<opt::Choice>& choices,
                     const QString& countText, const QString& unusedText)
{
    FillOptionCombo(combo, first, choices);
    combo->setEnabled(used);
    // Has to come after the filling, because a combo box selects the first item added to it when
    // empty. Index -1 fails the "above 0" tests in Confirm, so an unused list gives no variant or
    // serial.
    combo->setCurrentIndex(used ? 0 : -1);
    // The count leaves out the "none" entry: with three variants the list has four entries and the
    // label says "3 variant(s)".
    info->setText(used ? countText.arg(choices.size()) : unusedText);
}

QGroupBox* TintedFrame(QWidget* parent, const char* name, const QString& caption, const QColor& colour)
{
    auto* frame = MakeNamed<QGroupBox>(parent, name, caption);
    HeaderBand::Fill(frame, colour);
    return frame;
}

} // namespace

frmSalesLineOptions::frmSalesLineOptions(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSalesLineOptions"));
    setWindowTitle(QStringLiteral("Sales Line Options"));
    auto* layout = new QVBoxLayout(this);
    const QColor band(0, 51, 102);
    QFrame* header = HeaderBand::Make(this, QStringLiteral("Line Options - UOM / Variant / Serial"), {},
                                      {band, Qt::white, QColor(176, 224, 255)});
    lblProduct = MakeLabel(header, "lblProduct", QStringLiteral("Product: (none)"));
    HeaderBand::Colour(lblProduct, QColor(176, 224, 255));
    // The band is made with an empty subtitle, whose label is hidden so that lblProduct can take
    // its place. The label is found by its object name and used without a null test, so
    // HeaderBand::Make must go on creating one named lblSub.
    header->findChild<QLabel*>(QStringLiteral("lblSub"))->hide();
    header->layout()->addWidget(lblProduct);
    layout->addWidget(header);

    auto* fraUOM = TintedFrame(this, "fraUOM", QStringLiteral("  UOM (Unit of Measure)  "), QColor(255, 247, 240));
    cboUOM = MakeNamed<QComboBox>(fraUOM, "cboUOM");
    txtUOMQty = MakeEntryBox(fraUOM, "txtUOMQty", QStringLiteral("1"));
    lblConversion = MakeLabel(fraUOM, "lblConversion", QStringLiteral("(no UOMs registered)"));
    // The conversion on a line of its own: its text changes with the unit, and beside the
    // quantity it moved the box from under the pointer.
    auto* uomLines = new QVBoxLayout(fraUOM);
    auto* uomRow = new QHBoxLayout;
    AddLabelledField(uomRow, fraUOM, "lblUOM", QStringLiteral("UOM:"), cboUOM, 2);
    AddLabelledField(uomRow, fraUOM, "lblUOMQty", QStringLiteral("Qty:"), txtUOMQty, 1);
    uomLines->addLayout(uomRow);
    uomLines->addWidget(lblConversion);
    layout->addWidget(fraUOM);

    // Variant and serial have the same layout, so one loop builds both from this table. The last
    // two fields point at the member pointers that the loop fills in.
    struct ChoiceRow {
        const char *frame, *caption, *label, *labelText, *combo, *info, *infoText;
        QColor colour;
        QComboBox** comboOut;
        QLabel** infoOut;
    };
    const ChoiceRow rows[] = {
        {"fraVariant", "  Variant (Color/Size/etc)  ", "lblVariant", "Variant:", "cboVariant", "lblVariantInfo",
         "(no variants)", QColor(235, 255, 255), &cboVariant, &lblVariantInfo},
        {"fraSerial", "  Serial Number  ", "lblSerial", "Serial:", "cboSerial", "lblSerialInfo", "(not serial-tracked)",
         QColor(240, 240, 255), &cboSerial, &lblSerialInfo}};
    for (const ChoiceRow& r : rows) {
        auto* frame = TintedFrame(this, r.frame, QString::fromLatin1(r.caption), r.colour);
        *r.comboOut = MakeNamed<QComboBox>(frame, r.combo);
        *r.infoOut = MakeLabel(frame, r.info, QString::fromLatin1(r.infoText));
        auto* row = new QHBoxLayout(frame);
        AddLabelledField(row, frame, r.label, QString::fromLatin1(r.labelText), *r.comboOut, 3);
        row->addWidget(*r.infoOut, 1);
        layout->addWidget(frame);
    }

    auto* buttons = new QHBoxLayout;
    auto* cmdOK = MakeButton(this, "cmdOK", QStringLiteral("OK (Ctrl+S)"), true);
    auto* cmdClear = MakeButton(this, "cmdClear", QStringLiteral("Clear Options"));
    auto* cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("Cancel (Esc)"));
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClear);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    layout->addWidget(MakeLabel(this, "lblHint",
                                QStringLiteral("Picks here apply to the current sales invoice line. Click OK to "
                                               "confirm, or Cancel to keep the line as-is.")));
    FormLook::ApplyFormStyle(this);
    // Comes after the loop above, since cboVariant and cboSerial are null until it has run.
    for (QWidget* input : {static_cast<QWidget*>(cboUOM), static_cast<QWidget*>(cboVariant),
                           static_cast<QWidget*>(cboSerial)})
        FormLook::InstallFocusHighlight(input);

    // Both signals fire for the user's actions and not for values set by code. Load can therefore
    // fill the boxes without overwriting the hint from LoadUOMs, and ClearOptions has to call
    // ShowConversion itself.
    connect(cboUOM, qOverload<int>(&QComboBox::activated), this, [this] { ShowConversion(); });
    connect(txtUOMQty, &QLineEdit::textEdited, this, [this] { ShowConversion(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmSalesLineOptions::Confirm);
    connect(cmdClear, &QPushButton::clicked, this, &frmSalesLineOptions::ClearOptions);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Cancel, Esc and closing the window all end in rejected. Lowering the flag here matters when
    // a dialog that was confirmed once is shown again, because showEvent resets it just the first
    // time.
    connect(this, &QDialog::rejected, this, [this] { mConfirmed = false; });
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        // The Ctrl test lets a plain S through to the box or list being typed in.
        if (e->key() == Qt::Key_S && e->modifiers().testFlag(Qt::ControlModifier)) {
            Confirm();
            return true;
        }
        if (e->key() == Qt::Key_F1) {
            // Over this dialog the help opens in a window of its own; the invoice stays open.
            FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("SALES"));
            return true;
        }
        return InputHelpers::UpperCaseKeyPress(this, e);
    });
}

void frmSalesLineOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can get more than one show event, for example after being hidden and shown again.
    // Loading once keeps the user's picks, but it also means that a product id changed after the
    // first show isn't picked up.
    if (m_loaded)
        return;
    // Raised before the message box below, so another show event while that is open neither warns
    // again nor loads.
    m_loaded = true;
    mConfirmed = false;
    if (mProductID == 0) {
        MsgBox(QStringLiteral("No product selected."), MsgButtons::OK, MsgIcon::Exclamation);
        // The show is still in progress here, so the reject is queued and runs once control is
        // back in the event loop. The caller then finds mConfirmed false.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    Load();
}

void frmSalesLineOptions::Load()
{
    lblProduct->setText(QStringLiteral("Product: ") + mProductDisplay + QStringLiteral("  [ID %1]").arg(mProductID));
    // Starts from the line's own quantity, whereas ClearOptions puts the box back to 1.
    txtUOMQty->setText(mQuantityText);
    LoadUOMs();
    LoadVariants();
    LoadSerials();
}

void frmSalesLineOptions::LoadUOMs()
{
    const bool multi = opt::ReadFlags(mProductID).multiUom;
    // Units are asked for only when the product allows several; otherwise the list holds just the
    // base unit.
    const QList<opt::Choice> units = multi ? opt::Units(mProductID) : QList<opt::Choice>{};
    FillOptionCombo(cboUOM, QStringLiteral("(base unit - default)"), units);
    cboUOM->setCurrentIndex(0);
    // Unlike the variant and serial lists, a disabled unit list keeps entry 0 selected, since each
    // product has at least its base unit.
    cboUOM->setEnabled(multi);
    // Three cases: several units not allowed, allowed but none entered, and allowed with some on
    // hand. Two units give "2 alternate UOM(s) available. Pick one to convert."
    if (!multi)
        lblConversion->setText(QStringLiteral("(this product uses base unit only)"));
    else if (units.isEmpty())
        lblConversion->setText(QStringLiteral("(no alternate UOMs - F7 on Product form to add)"));
    else
        lblConversion->setText(QStringLiteral("%1 alternate UOM(s) available. Pick one to convert.").arg(units.size()));
}

void frmSalesLineOptions::LoadVariants()
{
    // Each loader reads the flags for itself, so none of them depends on another having run first.
    const bool has = opt::ReadFlags(mProductID).hasVariants;
    FillFeatureList(cboVariant, lblVariantInfo, has, QStringLiteral("(no variant)"),
                    has ? opt::Variants(mProductID) : QList<opt::Choice>{}, QStringLiteral("%1 variant(s)"),
                    QStringLiteral("(not a variant product)"));
}

void frmSalesLineOptions::LoadSerials()
{
    const bool tracked = opt::ReadFlags(mProductID).serialTracked;
    // For a product without serial tracking no serials are read; the list is disabled and Confirm
    // hands back an empty serial number.
    FillFeatureList(cboSerial, lblSerialInfo, tracked, QStringLiteral("(no serial - pick one if required)"),
                    tracked ? opt::Serials(mProductID) : QList<opt::Choice>{}, QStringLiteral("%1 available serial(s)"),
                    QStringLiteral("(not serial-tracked)"));
}

void frmSalesLineOptions::ShowConversion()
{
    // Covers the base unit at index 0 as well as a list with nothing selected, at -1; neither has
    // a unit record to read.
    if (cboUOM->currentIndex() <= 0) {
        lblConversion->setText(QStringLiteral("(base unit)"));
        return;
    }
    const opt::Unit unit = opt::ReadUnit(cboUOM->currentData().toInt());
    const std::optional<Currency> quantity = TypedAmount::Whole(txtUOMQty->text());
    // A quantity that can't be read, such as a half-typed one, blanks the label without a message;
    // Confirm is where the user is told.
    lblConversion->setText(quantity ? opt::ConversionText(quantity->ToDouble(), unit.factor) : QString());
}

void frmSalesLineOptions::Confirm()
{
    BoxAmounts typed(TypedAmount::Separators::Kept, TypedAmount::Sign::AboveZero);
    const Currency quantity = typed(txtUOMQty);
    // A refused quantity ends the call before any result is stored, and the dialog stays open for
    // a correction.
    if (typed.Refused(QStringLiteral("Please enter a valid quantity.")))
        return;
    mUOMQuantity = quantity.ToDouble();
    // The base unit is reported as an empty code with factor 1, so a caller can multiply by the
    // factor in either case.
    if (cboUOM->currentIndex() <= 0) {
        mUOMCode.clear();
        mUOMConversionFactor = 1;
    } else {
        // Quantity and factor are handed over separately and not multiplied: 3 of a unit with
        // factor 12 gives mUOMQuantity 3 and mUOMConversionFactor 12.
        const opt::Unit unit = opt::ReadUnit(cboUOM->currentData().toInt());
        mUOMCode = unit.code;
        mUOMConversionFactor = unit.factor;
    }
    // One test governs id and description, so the two can't disagree; results of an earlier
    // confirmation are overwritten even when nothing is picked now.
    const bool variant = cboVariant->currentIndex() > 0;
    mVariantID = variant ? cboVariant->currentData().toInt() : 0;
    mVariantDescription = variant ? cboVariant->currentText() : QString();
    // The serial is handed back as the text shown in the list, not as the id stored with it.
    mSerialNumber = cboSerial->currentIndex() > 0 ? cboSerial->currentText() : QString();
    // Raised before accept, so that whoever reacts to the dialog closing already sees it.
    mConfirmed = true;
    accept();
}

void frmSalesLineOptions::ClearOptions()
{
    for (QComboBox* combo : {cboUOM, cboVariant, cboSerial})
        if (combo->count() > 0 && combo->isEnabled())
            combo->setCurrentIndex(0);
    txtUOMQty->setText(QStringLiteral("1"));
    // Setting the values above sends neither activated nor textEdited, so the label has to be
    // brought up to date here. The dialog stays open, and the caller gets nothing of this until
    // Confirm.
    ShowConversion();
}
