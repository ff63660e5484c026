#include "frmStockAdjust.h"
#include "core/base/MsgBox.h"
#include "services/mdlPermission.h"
#include "widgets/FormLook.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "inventory/mdlStockMovement.h"
#include <QGridLayout>
#include <QKeyEvent>

namespace {

VORN_REGISTER_FORM(frmStockAdjust);

using namespace NamedControls;
using mdlStockAdjustEntry::Mode;

struct ModeLook {
    const char* band;
    QColor colour;
};

ModeLook LookOf(Mode mode, bool generic)
{
    if (generic)
        return {"  STOCK MOVEMENT", QColor(102, 51, 0)};
    switch (mode) {
    case Mode::Out:
        return {"  STOCK OUT (Issue from inventory)", QColor(192, 0, 0)};
    case Mode::Adjust:
        return {"  STOCK ADJUSTMENT (+/-)", QColor(0, 51, 102)};
    case Mode::In:
        break;
    }
    return {"  STOCK IN (Add to inventory)", QColor(0, 128, 0)};
}

} // namespace

frmStockAdjust::frmStockAdjust(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStockAdjust"));
    setWindowTitle(QStringLiteral("Stock Adjustment"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    lblMode = MakeLabel(this, "lblMode", QStringLiteral("  STOCK IN"), 12, true);
    HeaderBand::Fill(lblMode, QColor(102, 51, 0));
    HeaderBand::Colour(lblMode, Qt::white);
    lblProductSelected = MakeLabel(this, "lblProductSelected", QStringLiteral("  (No product selected)"));
    auto* cmdSelectProduct = MakeButton(this, "cmdSelectProduct", QStringLiteral("..."));
    lblCurrentStock = MakeLabel(this, "lblCurrentStock", QStringLiteral("  Current Stock: -"));
    txtQuantity = MakeTextBox(this, "txtQuantity");
    txtQuantity->setText(QStringLiteral("0"));
    txtQuantity->setAlignment(Qt::AlignRight);
    txtUnitCost = MakeTextBox(this, "txtUnitCost");
    txtUnitCost->setText(QStringLiteral("0.00"));
    txtUnitCost->setAlignment(Qt::AlignRight);
    cboDirection = MakeNamed<QComboBox>(this, "cboDirection");
    cboDirection->addItems({QStringLiteral("Stock In (add to inventory)"),
                            QStringLiteral("Stock Out (write-off or issue from inventory)")});
    cboDirection->setCurrentIndex(-1);
    lblHdrDirection = MakeLabel(this, "lblHdrDirection", QStringLiteral("Direction:"));
    cboReason = MakeNamed<QComboBox>(this, "cboReason");
    lblHdrBatch = MakeLabel(this, "lblHdrBatch", QStringLiteral("Batch:"));
    cboBatch = MakeNamed<QComboBox>(this, "cboBatch");
    txtNarration = MakeTextBox(this, "txtNarration");
    txtNarration->setMaxLength(200);
    auto* cmdOK = MakeNamed<QPushButton>(this, "cmdOK", QStringLiteral("&OK (F4)"));
    cmdOK->setDefault(true);
    cmdOK->setStyleSheet(QStringLiteral("background: rgb(0,192,0);"));
    auto* cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("Cancel (Esc)"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblMode, 0, 0, 1, 3);
    grid->addWidget(MakeLabel(this, "lblHdrProduct", QStringLiteral("Product:")), 1, 0);
    grid->addWidget(lblProductSelected, 1, 1);
    grid->addWidget(cmdSelectProduct, 1, 2);
    grid->addWidget(lblCurrentStock, 2, 1, 1, 2);
    grid->addWidget(lblHdrDirection, 3, 0);
    grid->addWidget(cboDirection, 3, 1, 1, 2);
    const struct {
        const char* label;
        const char* caption;
        QWidget* field;
    } fields[] = {{"lblHdrQty", "Quantity:", txtQuantity},
                  {"lblHdrCost", "Unit Cost:", txtUnitCost},
                  {"lblHdrReason", "Reason:", cboReason},
                  {"lblHdrNarration", "Notes:", txtNarration}};
    int row = 4;
    for (const auto& f : fields) {
        grid->addWidget(MakeLabel(this, f.label, QString::fromLatin1(f.caption)), row, 0);
        grid->addWidget(f.field, row++, 1, 1, 2);
        FormLook::InstallFocusHighlight(f.field);
    }
    grid->addWidget(lblHdrBatch, row, 0);
    grid->addWidget(cboBatch, row++, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, row, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row + 1, 1); // opened in the workspace, the spare height stays below the buttons

    InputHelpers::InstallKeyRule(txtQuantity, [](int key, const QString&) { return InputHelpers::FilterDigitKey(key); });
    InputHelpers::InstallKeyRule(txtUnitCost, InputHelpers::FilterNumericKey);
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F1) {
            FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("INVENTORY"));
            return true;
        }
        if (e->key() == Qt::Key_F4) {
            Ok();
            return true;
        }
        return InputHelpers::UpperCaseKeyPress(this, e);
    });
    connect(cboDirection, &QComboBox::currentIndexChanged, this, &frmStockAdjust::ApplyDirection);
    connect(cboReason, &QComboBox::currentIndexChanged, this, &frmStockAdjust::FillBatches);
    connect(cmdSelectProduct, &QPushButton::clicked, this, &frmStockAdjust::SelectProduct);
    connect(cmdOK, &QPushButton::clicked, this, &frmStockAdjust::Ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmStockAdjust::LoadMode(const QString& mode, int productID)
{
    mMode = mode.toUpper();
    mModeSet = true;
    mProductID = productID;
}

void frmStockAdjust::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (mLoaded)
        return;
    mLoaded = true;
    // Opened from the menu, the screen answers to the menu row's key.
    if (!mModeSet && !mdlPermission::IsActionAllowed(QStringLiteral("STOCK_ADJUST"))) {
        FormPrompts::Warn(mdlPermission::DeniedRight(QStringLiteral("STOCK_ADJUST")));
        close();
        return;
    }
    FormLook::ApplyFormStyle(this);
    ApplyMode();
    if (mProductID > 0)
        ShowProduct();
    InputHelpers::FocusFirstControl(this);
}

void frmStockAdjust::ApplyMode()
{
    mEntryMode = mdlStockAdjustEntry::ModeOf(mMode, &mGeneric);
    const ModeLook look = LookOf(mEntryMode, mGeneric);
    lblMode->setText(QString::fromLatin1(look.band));
    HeaderBand::Fill(lblMode, look.colour);
    lblHdrDirection->setVisible(mGeneric);
    cboDirection->setVisible(mGeneric);
    ApplyDirection();
}

// The reasons of the direction; a movement of no chosen direction offers none.
void frmStockAdjust::ApplyDirection()
{
    const bool chosen = !mGeneric || cboDirection->currentIndex() >= 0;
    if (mGeneric && chosen)
        mEntryMode = cboDirection->currentIndex() == 1 ? Mode::Out : Mode::In;
    cboReason->clear();
    if (chosen)
        cboReason->addItems(mdlStockAdjustEntry::Reasons(mEntryMode, false));
    cboReason->setCurrentIndex(cboReason->count() > 0 ? 0 : -1);
    txtUnitCost->setEnabled(mEntryMode == Mode::In);
    FillBatches();
}

// An issue's batches, the first the one first expiry first would take, or for "Expired"
// the expired one; the first choice leaves it to first expiry first.
void frmStockAdjust::FillBatches()
{
    cboBatch->clear();
    const bool issue = mEntryMode == Mode::Out && (!mGeneric || cboDirection->currentIndex() >= 0);
    const QList<mdlStockAdjustEntry::BatchChoice> batches =
        issue && mProductID > 0 ? mdlStockAdjustEntry::Batches(mProductID, cboReason->currentText())
                                : QList<mdlStockAdjustEntry::BatchChoice>();
    lblHdrBatch->setVisible(!batches.isEmpty());
    cboBatch->setVisible(!batches.isEmpty());
    if (batches.isEmpty())
        return;
    cboBatch->addItem(QStringLiteral("(First expiry first)"), QString());
    for (const mdlStockAdjustEntry::BatchChoice& b : batches)
        cboBatch->addItem(QStringLiteral("%1  -  %2 on hand, %3%4")
                              .arg(b.code, mdlStockMovement::QuantityText(b.onHand),
                                   b.expiry.isValid() ? QStringLiteral("expires ") + b.expiry.toString(QStringLiteral("dd/MM/yyyy"))
                                                      : QStringLiteral("no expiry"),
                                   b.expired ? QStringLiteral(" (EXPIRED)") : QString()),
                          b.code);
    const bool expiredFirst = mdlStockAdjustEntry::IsExpiryReason(cboReason->currentText()) && batches.first().expired;
    cboBatch->setCurrentIndex(expiredFirst ? 1 : 0);
}

void frmStockAdjust::ShowProduct()
{
    const std::optional<mdlStockAdjustEntry::ProductInfo> product = mdlStockAdjustEntry::LoadProduct(mProductID);
    if (!product)
        return;
    lblProductSelected->setText(QStringLiteral("  ") + product->code + QStringLiteral(" - ") + product->name);
    txtUnitCost->setText(product->cost.ToString(2));
    lblCurrentStock->setText(QStringLiteral("  Current Stock: ") + mdlStockMovement::QuantityText(product->available)
                             + QStringLiteral(" units"));
    FillBatches();
}

void frmStockAdjust::SelectProduct()
{
    const QString code = InputBox(QStringLiteral("Enter product code:"), QStringLiteral("Select Product"));
    if (code.isEmpty())
        return;
    const int product = mdlStockAdjustEntry::FindProduct(code);
    if (product == 0) {
        FormPrompts::Warn(QStringLiteral("Product not found"));
        return;
    }
    mProductID = product;
    ShowProduct();
}

void frmStockAdjust::Ok()
{
    if (mGeneric && cboDirection->currentIndex() < 0) {
        FormPrompts::Tell(QStringLiteral("Choose Stock In or Stock Out first."));
        cboDirection->setFocus();
        return;
    }
    const mdlStockAdjustEntry::Entry entry{mEntryMode,          mProductID,
                                           txtQuantity->text(), txtUnitCost->text(),
                                           cboReason->currentText(), txtNarration->text(),
                                           cboBatch->currentData().toString()};
    QString refusal;
    if (!mdlStockAdjustEntry::Record(entry, &refusal)) {
        FormPrompts::Tell(refusal);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Stock movement recorded"));
    accept();
}
