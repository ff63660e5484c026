/*
 * Edits one product record and is the starting point for its batches, units, prices and other
 * details. mCurrentProductID decides the mode: 0 is a new record, a larger value a stored one.
 * LoadProduct fills the fields, ReadTyped collects them again as typed text, and SaveProduct acts
 * on the outcome that mdlProductMaster returns; ReadTyped also serves the check for unsaved
 * changes. Most keys press the matching button, and m_commands, set while the buttons are built,
 * decides which buttons are offered. The product dialogs opened from here are given the product's
 * id, so they need a saved record.
 */
#include "frmProduct.h"
#include "fraProductList.h"
#include "fraProductPanels.h"
#include "core/base/MsgBox.h"
#include "core/db/Currency.h"
#include "inventory/mdlCatalogMaster.h"
#include "inventory/mdlProduct.h"
#include "inventory/mdlProductBarcode.h"
#include "inventory/mdlProductMaster.h"
#include "widgets/ComboHelpers.h"
#include "widgets/CustomFieldsDialog.h"
#include "widgets/FormLook.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/LookOnlyNote.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include "widgets/Workspace.h"
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>

using namespace NamedControls;

namespace {

VORN_REGISTER_FORM(frmProduct);

constexpr int kProductDescriptionLength = 500;

// Shows a stored name in a drop-down of active masters: selected when listed, else added
// as it is (id 0), so a save writes back what was stored.
void ShowStoredMasterChoice(QComboBox* combo, const QString& stored)
{
    // The comparison ignores case, so a stored Box selects a listed BOX. An empty stored name,
    // where the list has no blank entry, adds one, so the field shows blank instead of the first
    // master.
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).compare(stored, Qt::CaseInsensitive) == 0) {
            combo->setCurrentIndex(i);
            return;
        }
    combo->addItem(stored, 0);
    combo->setCurrentIndex(combo->count() - 1);
}

QString ProductFixedText(const db::Recordset& rs, const char* field, int decimals)
{
    // Rounds to the same number of decimals as it prints: callers pass 2 for prices and the tax
    // rate, and 0 for the stock levels.
    return Currency::FromVariant(rs.Value(QString::fromLatin1(field))).Round(decimals).ToString(decimals);
}

} // namespace

frmProduct::frmProduct(QWidget* parent) : GuardedForm(QStringLiteral("frmProduct"), QStringLiteral(" PRODUCT MASTER"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    QFrame* header = HeaderBand::Make(fraMain, QStringLiteral("PRODUCT MASTER"), mdlProductMaster::KeyLegend(),
                                      {QColor(153, 102, 0), Qt::white, QColor(255, 224, 176)});
    lblSub = header->findChild<QLabel*>(QStringLiteral("lblSub"));
    layout->addWidget(header);
    auto* middle = new QHBoxLayout;
    middle->addWidget(BuildRecordFrame(fraMain), 3);
    middle->addWidget(BuildButtonFrame(fraMain), 1);
    m_list = new fraProductList(fraMain);
    middle->addWidget(m_list, 3);
    connect(m_list, &fraProductList::productChosen, this, &frmProduct::ChooseListedProduct);
    // BuildButtonFrame fills m_commands, so this must come after it. Either right, to add or to
    // edit, is enough for changing the picture.
    m_list->OfferPictureChange(m_commands.add || m_commands.edit);
    layout->addLayout(middle);
    m_panels = new fraProductPanels(fraMain);
    layout->addWidget(m_panels, 1);
    PreviewKeys([this](QKeyEvent* e) { return OnKey(e); });

    // All parts of the form must exist by now, because ClearProductForm writes to the fields, the
    // list, the panels and the summary label. A user who is not admitted stops here, before the
    // drop-downs and the product list are loaded.
    if (!Admit(QStringLiteral("PRODUCT_VIEW")))
        return;
    LoadCategoryCombo();
    LoadUnitCombo();
    ClearProductForm();
    m_list->LoadProductList();
}

QWidget* frmProduct::BuildRecordFrame(QWidget* parent)
{
    auto* fraTop = MakeNamed<QGroupBox>(parent, "fraTop", QStringLiteral("PRODUCT DETAILS"));
    txtProductCode = MakeTextBox(fraTop, "txtProductCode");
    txtProductCode->setMaxLength(50);
    txtProductName = MakeTextBox(fraTop, "txtProductName");
    txtProductName->setMaxLength(255);
    cboCategory = MakeNamed<QComboBox>(fraTop, "cboCategory");
    txtSubCategory = MakeTextBox(fraTop, "txtSubCategory");
    txtSubCategory->setMaxLength(100);
    txtManufacturer = MakeTextBox(fraTop, "txtManufacturer");
    txtManufacturer->setMaxLength(100);
    cboUOM = MakeNamed<QComboBox>(fraTop, "cboUOM");
    txtDescription = MakeNamed<QPlainTextEdit>(fraTop, "txtDescription");
    txtDescription->setFixedHeight(txtDescription->fontMetrics().lineSpacing() * 3 + 12);
    // QPlainTextEdit has no length limit of its own, so the text is cut after the change: 620
    // pasted characters leave the first 500. setPlainText raises textChanged again, but 500 is not
    // above the limit, so the second pass does nothing.
    connect(txtDescription, &QPlainTextEdit::textChanged, this, [this] {
        if (txtDescription->toPlainText().size() > kProductDescriptionLength)
            txtDescription->setPlainText(txtDescription->toPlainText().left(kProductDescriptionLength));
    });
    txtPurchasePrice = MakeTextBox(fraTop, "txtPurchasePrice");
    txtSalesPrice = MakeTextBox(fraTop, "txtSalesPrice");
    txtReorderLevel = MakeTextBox(fraTop, "txtReorderLevel");
    txtMinStock = MakeTextBox(fraTop, "txtMinStock");
    txtMaxStock = MakeTextBox(fraTop, "txtMaxStock");
    txtTaxRate = MakeTextBox(fraTop, "txtTaxRate");
    chkBatchEnabled = MakeNamed<QCheckBox>(fraTop, "chkBatchEnabled", QStringLiteral("Track Batches"));
    chkSerialEnabled = MakeNamed<QCheckBox>(fraTop, "chkSerialEnabled", QStringLiteral("Track Serials"));
    chkHasExpiry = MakeNamed<QCheckBox>(fraTop, "chkHasExpiry", QStringLiteral("Has Expiry"));
    // Shows the stored state; only Delete deactivates a product.
    chkActive = MakeNamed<QCheckBox>(fraTop, "chkActive", QStringLiteral("Active"));
    chkActive->setEnabled(false);

    // The levels are whole numbers: a fraction typed reaches the save, which refuses it.
    for (QLineEdit* box : {txtPurchasePrice, txtSalesPrice, txtTaxRate, txtReorderLevel, txtMinStock, txtMaxStock}) {
        box->setAlignment(Qt::AlignRight);
        InputHelpers::InstallKeyRule(box, InputHelpers::FilterNumericKey);
    }
    for (QWidget* field : std::initializer_list<QWidget*>{txtProductCode, txtProductName, cboCategory, txtSubCategory,
                                                         txtManufacturer, cboUOM, txtPurchasePrice, txtSalesPrice,
                                                         txtReorderLevel, txtMinStock, txtMaxStock, txtTaxRate})
        FormLook::InstallFocusHighlight(field);
    for (QComboBox* list : {cboCategory, cboUOM})
        InputHelpers::InstallKeyRule(list, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
    // Leaving the code box is the moment to notice a code already in use, before the rest of the
    // record is typed.
    InputHelpers::InstallFocusHandler(txtProductCode, [this](bool focused) {
        if (!focused)
            CheckExistingProductCode();
    });
    // Enter in the description moves on instead of starting a line.
    InputHelpers::InstallKeyHandler(txtDescription,
                                    [this](QKeyEvent* e) { return InputHelpers::MoveNextOnEnter(this, e); });

    auto* grid = new QGridLayout(fraTop);
    // The grid holds up to two pairs of label and field in a row: the label takes column 0 or 2
    // and the field the column to its right. A span of 3 from column 0 stretches the field over
    // columns 1 to 3, as for the code and the name.
    const auto place = [&](const char* labelName, const QString& caption, QWidget* control, int row, int column,
                           int span = 1) {
        grid->addWidget(MakeLabel(fraTop, labelName, caption), row, column);
        grid->addWidget(control, row, column + 1, 1, span);
    };
    place("lblProductCode", QStringLiteral("Product Code:"), txtProductCode, 0, 0, 3);
    place("lblProductName", QStringLiteral("Product Name:"), txtProductName, 1, 0, 3);
    place("lblCategory", QStringLiteral("Category:"), cboCategory, 2, 0);
    place("lblSubCategory", QStringLiteral("Sub-Cat:"), txtSubCategory, 2, 2);
    place("lblManufacturer", QStringLiteral("Manufacturer:"), txtManufacturer, 3, 0);
    place("lblUOM", QStringLiteral("UOM:"), cboUOM, 3, 2);
    place("lblDescription", QStringLiteral("Description:"), txtDescription, 4, 0, 3);
    place("lblPurchasePrice", QStringLiteral("Purchase Price:"), txtPurchasePrice, 5, 0);
    place("lblSalesPrice", QStringLiteral("Sales Price:"), txtSalesPrice, 5, 2);
    place("lblReorderLevel", QStringLiteral("Reorder Lvl:"), txtReorderLevel, 6, 0);
    place("lblMinStock", QStringLiteral("Min Stock:"), txtMinStock, 6, 2);
    place("lblTaxRate", QStringLiteral("Tax Rate %:"), txtTaxRate, 7, 0);
    place("lblMaxStock", QStringLiteral("Max Stock:"), txtMaxStock, 7, 2);
    // The cost is shown only to a role that may see margins, as at the till.
    if (!mdlProductMaster::MayReadCost()) {
        // The box stays part of the form though hidden: ReadTyped still reads it. Its label is
        // found by object name, so the place call that creates it must have run before.
        txtPurchasePrice->hide();
        findChild<QLabel*>(QStringLiteral("lblPurchasePrice"))->hide();
    }
    // The ticks share one row, so the fields keep the frame's width for their captions.
    auto* tracking = new QHBoxLayout;
    for (QCheckBox* box : {chkBatchEnabled, chkSerialEnabled, chkHasExpiry, chkActive})
        tracking->addWidget(box);
    tracking->addStretch(1);
    grid->addLayout(tracking, 8, 0, 1, 4);
    // Spare width goes to the two field columns, while the label columns keep the width of their
    // captions.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return fraTop;
}

QWidget* frmProduct::BuildButtonFrame(QWidget* parent)
{
    auto* fraButtons = MakeNamed<QGroupBox>(parent, "fraButtons");
    auto* grid = new QGridLayout(fraButtons);
    // The row and column only set where a button stands. The object name matters beyond this
    // function: OfferCommands and Press find buttons by it, so a renamed button must be renamed
    // there too.
    const auto button = [&](const char* name, const QString& caption, int row, int column, auto action) {
        QPushButton* b = MakeButton(fraButtons, name, caption);
        grid->addWidget(b, row, column);
        connect(b, &QPushButton::clicked, this, action);
    };
    // Tab order follows creation: New, Save, Delete, Barcodes, Close, then the editors.
    button("cmdNew", QStringLiteral("&New (F2)"), 0, 0, [this] { ClearProductForm(); });
    button("cmdSave", QStringLiteral("&Save (F4)"), 1, 0, [this] { SaveProduct(); });
    button("cmdDelete", QStringLiteral("&Delete (F8)"), 2, 0, [this] { DeleteProduct(); });
    button("cmdBarcodes", QStringLiteral("&Barcodes"), 3, 1, [this] { AddBarcode(); });
    button("cmdClose", QStringLiteral("&Close (Esc)"), 11, 1, [this] { close(); });
    // The actions below capture this text by value, because they run on clicks that come after
    // this function has returned.
    const QString saveFirst = QStringLiteral("Save the product first.");
    button("cmdUOMs", QStringLiteral("UOMs (F7)"), 0, 1, [this] {
        OpenProductDialog("frmProductUOM", QStringLiteral("Save the product first before managing its UOMs."));
    });
    button("cmdBatches", QStringLiteral("Batches (F9)"), 5, 1, [this] { OpenProductBatches(); });
    button("cmdVariants", QStringLiteral("Variants (F11)"), 1, 1,
           [this, saveFirst] { OpenProductDialog("frmProductVariant", saveFirst); });
    button("cmdCustPricing", QStringLiteral("Cust Pricing (F12)"), 2, 1,
           [this, saveFirst] { OpenProductDialog("frmProductPricing", saveFirst); });
    // This one needs no saved product, since the form it opens is not handed any.
    button("cmdOpeningStock", QStringLiteral("Op. Stock"), 4, 1,
           [] { OpenWorkspaceForm(QStringLiteral("frmOpeningStockEntry")); });
    button("cmdInfoHub", QStringLiteral("Info Hub (F6)"), 6, 1, [this] { OpenProductInfo(); });
    button("cmdCustomFields", QStringLiteral("Custom Fields"), 7, 1, [this] { OpenCustomFields(); });
    button("cmdSubstitutes", QStringLiteral("Substitutes"), 8, 1,
           [this, saveFirst] { OpenProductDialog("frmProductSubstitute", saveFirst); });
    button("cmdFreeIssue", QStringLiteral("Free Issue"), 9, 1,
           [this, saveFirst] { OpenProductDialog("frmProductFreeIssue", saveFirst); });
    button("cmdPolicies", QStringLiteral("Policies"), 10, 1,
           [this, saveFirst] { OpenProductDialog("frmProductPolicy", saveFirst); });
    OfferCommands(fraButtons, grid);
    grid->setRowStretch(13, 1);
    return fraButtons;
}

// A role is shown only the commands it may do; one that may change no product is told so.
void frmProduct::OfferCommands(QWidget* fraButtons, QGridLayout* grid)
{
    // Kept in a member because the constructor and the F10 key ask it later.
    m_commands = mdlProductMaster::OfferedCommands();
    const bool edits = m_commands.edit;
    // Save serves both adding and editing, so either right shows it, while the barcode, unit,
    // pricing and similar editors need the edit right. Close and Info Hub are not in the table and
    // so stay visible for every role. A name listed here must match a button already created,
    // because the loop uses the found pointer directly.
    const struct {
        const char* button;
        bool offered;
    } commands[] = {{"cmdNew", m_commands.add},         {"cmdSave", m_commands.add || edits},
                    {"cmdDelete", m_commands.remove},   {"cmdOpeningStock", m_commands.openingStock},
                    {"cmdBatches", m_commands.batches}, {"cmdBarcodes", edits},
                    {"cmdUOMs", edits},                 {"cmdVariants", edits},
                    {"cmdCustPricing", edits},          {"cmdCustomFields", edits},
                    {"cmdSubstitutes", edits},          {"cmdFreeIssue", edits},
                    {"cmdPolicies", edits}};
    for (const auto& c : commands)
        fraButtons->findChild<QPushButton*>(QString::fromLatin1(c.button))->setVisible(c.offered);
    // Row 12 lies just under Close in row 11. A role that may add but not edit does not get the
    // note.
    if (!m_commands.add && !edits)
        grid->addWidget(LookOnlyNote::ForRight(fraButtons, QStringLiteral("PRODUCT_EDIT")), 12, 0, 1, 2);
}

// A key does what its button does, and nothing where the button is not offered.
void frmProduct::Press(const char* button)
{
    QPushButton* b = findChild<QPushButton*>(QString::fromLatin1(button));
    // isHidden tells whether the button itself was hidden, as OfferCommands does; isVisible would
    // also be false while the form around it is not on screen.
    if (!b->isHidden())
        b->click();
}

void frmProduct::LoadCategoryCombo()
{
    QString error; // a failed fill leaves the list empty
    // Clearing also removes an entry that ShowStoredMasterChoice added for an earlier product.
    cboCategory->clear();
    ComboHelpers::FillCombo(cboCategory, mdlCatalogMaster::ActiveCategorySource(), {}, &error);
}

void frmProduct::LoadUnitCombo()
{
    QString error;
    cboUOM->clear();
    ComboHelpers::FillCombo(cboUOM, mdlCatalogMaster::ActiveUnitSource(), {}, &error);
}

// The panels' tab buttons follow the current product; what they show stays until the
// next click or load.
void frmProduct::SetCurrentProduct(int productID)
{
    // Clearing, loading and saving all set the id through here, so the panels do not stay tied to
    // the former product.
    mCurrentProductID = productID;
    m_panels->SetProduct(productID);
}

void frmProduct::ClearProductForm()
{
    // Comes first because the summary further down is read for the current id. With 0 here,
    // ReadTyped hands the next save no existing product.
    SetCurrentProduct(0);
    for (QLineEdit* box : {txtProductCode, txtProductName, txtSubCategory, txtManufacturer})
        box->clear();
    txtDescription->clear();
    for (QLineEdit* box : {txtPurchasePrice, txtSalesPrice, txtTaxRate})
        box->setText(QStringLiteral("0.00"));
    // The starting levels rise from minimum 5 through reorder 10 to maximum 100, so an untouched
    // new record holds them in a sensible order.
    txtReorderLevel->setText(QStringLiteral("10"));
    txtMinStock->setText(QStringLiteral("5"));
    txtMaxStock->setText(QStringLiteral("100"));
    for (QCheckBox* box : {chkBatchEnabled, chkSerialEnabled, chkHasExpiry})
        box->setChecked(false);
    chkActive->setChecked(true);
    m_list->ShowStoredPicture({});
    ShowProductSummary();
    KeepAsUnchanged();
}

void frmProduct::LoadProduct(int productID)
{
    // There are three results. No value is a failed read and leaves the form as it was; an empty
    // record set means the product was not found and gives a blank new record; otherwise the row
    // fills the fields.
    const std::optional<db::Recordset> rs = mdlProduct::GetProduct(productID);
    if (!rs) {
        MsgBox(QStringLiteral("LoadProduct Error: ") + QStringLiteral("the product could not be read"));
        return;
    }
    if (rs->Eof()) {
        ClearProductForm();
        return;
    }
    SetCurrentProduct(productID);
    txtProductCode->setText(rs->Text(QStringLiteral("ProductCode")));
    txtProductName->setText(rs->Text(QStringLiteral("ProductName")));
    txtSubCategory->setText(rs->Text(QStringLiteral("SubCategory")));
    txtManufacturer->setText(rs->Text(QStringLiteral("Manufacturer")));
    txtDescription->setPlainText(rs->Text(QStringLiteral("Description")));
    // A role that may not see the cost gets an empty text, so the figure is not held even in the
    // hidden box.
    txtPurchasePrice->setText(mdlProductMaster::MayReadCost() ? ProductFixedText(*rs, "PurchasePrice", 2) : QString());
    txtSalesPrice->setText(ProductFixedText(*rs, "SalesPrice", 2));
    txtTaxRate->setText(ProductFixedText(*rs, "TaxRate", 2));
    txtReorderLevel->setText(ProductFixedText(*rs, "ReorderLevel", 0));
    txtMinStock->setText(ProductFixedText(*rs, "MinStock", 0));
    txtMaxStock->setText(ProductFixedText(*rs, "MaxStock", 0));
    chkBatchEnabled->setChecked(rs->Bool(QStringLiteral("IsBatchEnabled")));
    chkSerialEnabled->setChecked(rs->Bool(QStringLiteral("IsSerialEnabled")));
    chkHasExpiry->setChecked(rs->Bool(QStringLiteral("HasExpiry")));
    chkActive->setChecked(rs->Bool(QStringLiteral("IsActive"), true));
    // Fresh lists, so a value kept for the previous product does not linger.
    LoadCategoryCombo();
    LoadUnitCombo();
    // Runs after the refill, because clearing the lists would lose the choice. The match is by
    // name, as the product row supplies its category and unit as text.
    ShowStoredMasterChoice(cboCategory, rs->Text(QStringLiteral("Category")));
    ShowStoredMasterChoice(cboUOM, rs->Text(QStringLiteral("UnitOfMeasure")));
    m_list->ShowStoredPicture(rs->Text(QStringLiteral("ImagePath")));
    ShowProductSummary();
    // SetCurrentProduct has told the panels which product is current but leaves their content
    // alone, so this call replaces what was shown for the previous one.
    m_panels->ShowInlineTab(QStringLiteral("UOMS"));
    KeepAsUnchanged();
}

void frmProduct::ShowProductSummary()
{
    // Also runs with id 0, when the form has been cleared. The date is passed in, so the summary
    // is for the day on which it is shown.
    lblSub->setText(mdlProductMaster::SummaryLine(mCurrentProductID, QDate::currentDate()));
}

mdlProductMaster::TypedProduct frmProduct::ReadTyped() const
{
    // The texts are passed on as typed, without trimming or conversion, so a bad number is found
    // by the save and comes back as BadNumber. Category and unit go by their displayed name. A new
    // field has to be read here, or both the save and the check for unsaved changes would miss it.
    mdlProductMaster::TypedProduct typed;
    typed.productID = mCurrentProductID;
    typed.productCode = txtProductCode->text();
    typed.productName = txtProductName->text();
    typed.description = txtDescription->toPlainText();
    typed.category = cboCategory->currentText();
    typed.subCategory = txtSubCategory->text();
    typed.manufacturer = txtManufacturer->text();
    typed.unitOfMeasure = cboUOM->currentText();
    typed.purchasePrice = txtPurchasePrice->text();
    typed.salesPrice = txtSalesPrice->text();
    typed.reorderLevel = txtReorderLevel->text();
    typed.minStock = txtMinStock->text();
    typed.maxStock = txtMaxStock->text();
    typed.taxRate = txtTaxRate->text();
    typed.isBatchEnabled = chkBatchEnabled->isChecked();
    typed.isSerialEnabled = chkSerialEnabled->isChecked();
    typed.hasExpiry = chkHasExpiry->isChecked();
    // The stored path and a newly picked file travel side by side; after a save, the path to show
    // comes back in outcome.imagePath.
    typed.imagePath = m_list->StoredPicture();
    typed.newPictureFile = m_list->NewPictureFile();
    return typed;
}

void frmProduct::SaveProduct()
{
    const mdlProductMaster::TypedProduct typed = ReadTyped();
    const mdlProductMaster::SaveOutcome outcome = mdlProductMaster::SaveTypedProduct(typed);
    using Problem = mdlProductMaster::Problem;
    // A problem ends the save inside the switch, with the same record still open and the typed
    // fields kept, except that the code may be replaced by the one in the outcome. Only None
    // reaches the steps that follow.
    switch (outcome.problem) {
    case Problem::None:
        break;
    case Problem::BadNumber:
        MsgBox(outcome.message);
        return;
    case Problem::CodeRequired:
    case Problem::CodeInUse:
        // The box shows the code as the save judged it, and the focus goes there because that is
        // the field to correct.
        txtProductCode->setText(outcome.productCode);
        FormPrompts::Warn(outcome.message);
        txtProductCode->setFocus();
        return;
    case Problem::NotSaved:
        txtProductCode->setText(outcome.productCode); // a drawn number is kept for the next try
        if (!outcome.message.isEmpty())
            MsgBox(outcome.message);
        return;
    case Problem::NoRight:
        FormPrompts::Warn(outcome.message);
        return;
    }
    txtProductCode->setText(outcome.productCode);
    FormPrompts::Inform(QStringLiteral("Product saved successfully"));
    // A new product gets its id here, so saving again is for the same record: if the id was 0 and
    // 57 came back, the next ReadTyped sends 57. From now on the dialogs that require a saved
    // product open as well.
    SetCurrentProduct(outcome.productID);
    m_list->ShowStoredPicture(outcome.imagePath);
    // Loaded again so that the list reflects a product just added or renamed.
    m_list->LoadProductList();
    KeepAsUnchanged();
}

void frmProduct::CheckExistingProductCode()
{
    const QString code = txtProductCode->text().trimmed();
    // The check is for new records. A loaded product would find its own code and offer to load
    // itself again.
    if (code.isEmpty() || mCurrentProductID > 0)
        return;
    // An id of 0 or less means the code is free and no question is asked. On Yes the stored
    // product replaces what was typed; on No the typed fields stay, and the save can still answer
    // CodeInUse.
    const int id = mdlProductMaster::ProductIdByCode(code);
    if (id > 0
        && MsgBox(QStringLiteral("Product code '%1' already exists. Load it for editing?").arg(code), MsgButtons::YesNo,
                  MsgIcon::Question, QStringLiteral("Existing Product"))
            == MsgResult::Yes)
        LoadProduct(id);
}

// Edits not saved yet are dropped only when the user says so.
void frmProduct::ChooseListedProduct(int productID)
{
    // The question is reached only when the fields differ from the snapshot; any answer but Yes
    // leaves the current product on screen.
    if (ReadTyped() != m_snapshot
        && MsgBox(QStringLiteral("Discard the unsaved changes to this product?"), MsgButtons::YesNo, MsgIcon::Question)
            != MsgResult::Yes)
        return;
    LoadProduct(productID);
}

void frmProduct::DeleteProduct()
{
    if (mCurrentProductID == 0)
        return;
    // The right is asked for at the moment of deleting, separately from the button's visibility,
    // which was settled when the form was built.
    if (!mdlProductMaster::MayDelete()) {
        FormPrompts::Warn(QStringLiteral("You don't have permission to delete products"));
        return;
    }
    if (MsgBox(QStringLiteral("Delete this product?"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    if (!mdlProductMaster::DeleteProduct(mCurrentProductID))
        return; // told why; the product is still there
    FormPrompts::Inform(QStringLiteral("Product deleted"));
    // The id returns to 0, so a later save no longer refers to the deleted product.
    ClearProductForm();
}

void frmProduct::AddBarcode()
{
    if (mCurrentProductID == 0) {
        FormPrompts::Warn(QStringLiteral("Save product first before adding barcodes"));
        return;
    }
    // Input of nothing but spaces is trimmed to empty and ends the action without a message.
    const QString value = InputBox(QStringLiteral("Enter barcode for this product:"), QStringLiteral("Add Barcode")).trimmed();
    if (value.isEmpty())
        return;
    // Success is a returned value above 0; with anything else this method adds no message of its
    // own.
    if (mdlProductBarcode::SaveBarcode(mCurrentProductID, value, QStringLiteral("EAN13")) > 0)
        FormPrompts::Inform(QStringLiteral("Barcode added"));
}

void frmProduct::PickCategoryIntoCombo()
{
    QString name;
    const int id = SearchPickers::PickCategory(&name);
    if (id <= 0)
        return;
    // The list is refilled before selecting, so a category that the old entries lacked can be
    // found by its id.
    LoadCategoryCombo();
    ComboHelpers::SetComboByID(cboCategory, id);
    txtSubCategory->setFocus();
}

void frmProduct::PickSubCategoryIntoField()
{
    // The look-up works within one category and needs its id, where 0 counts as none chosen. The
    // picked sub-category itself is kept as plain text, without an id.
    const int categoryID = ComboHelpers::GetComboID(cboCategory);
    if (categoryID == 0) {
        FormPrompts::Warn(QStringLiteral("Please select a Category first."));
        cboCategory->setFocus();
        return;
    }
    QString name;
    if (SearchPickers::PickSubCategory(categoryID, &name) <= 0)
        return;
    txtSubCategory->setText(name);
    txtManufacturer->setFocus();
}

void frmProduct::PickUnitIntoCombo()
{
    QString name;
    QString code;
    const int id = SearchPickers::PickUnit(&name, &code);
    if (id <= 0)
        return;
    // The same order as for the category: refill first, then select by id.
    LoadUnitCombo();
    ComboHelpers::SetComboByID(cboUOM, id);
    txtDescription->setFocus();
}

// F2 and Ctrl+N in the category, sub-category and unit fields open their look-ups
// (F2 there does not start a new record).
bool frmProduct::OnLookupKey(QKeyEvent* e)
{
    // The modifiers must match exactly, so neither Shift+F2 nor Ctrl+Shift+N opens a look-up.
    const bool f2 = e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier;
    const bool ctrlN = e->key() == Qt::Key_N && e->modifiers() == Qt::ControlModifier;
    if (!f2 && !ctrlN)
        return false;
    QWidget* field = focusWidget();
    if (field == cboCategory) {
        if (f2)
            PickCategoryIntoCombo();
        else
            ComboHelpers::PromptNewCategory(cboCategory);
    } else if (field == txtSubCategory) {
        PickSubCategoryIntoField();
    } else if (field == cboUOM) {
        PickUnitIntoCombo();
    } else {
        // In other fields the key is given back, and OnKey goes on to treat F2 as the start of a
        // new record.
        return false;
    }
    return true;
}

bool frmProduct::OnKey(QKeyEvent* e)
{
    // The look-ups must come first: once the switch below is reached, F2 in the category field
    // would clear the form instead of opening the search.
    if (OnLookupKey(e) || InputHelpers::HandleEnterAsTab(this, e))
        return true;
    if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_S) {
        Press("cmdSave");
        return true;
    }
    // After Ctrl+S, only keys without modifiers count. Alt+F4, for one, is passed on here and does
    // not save the product as plain F4 does.
    if (e->modifiers() != Qt::NoModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_F1:
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("INVENTORY"));
        return true;
    case Qt::Key_F2:
    case Qt::Key_F3:
        ClearProductForm();
        return true;
    case Qt::Key_F4:
        Press("cmdSave");
        return true;
    case Qt::Key_F6:
        Press("cmdInfoHub");
        return true;
    case Qt::Key_F7:
        Press("cmdUOMs");
        return true;
    case Qt::Key_F8:
        Press("cmdDelete");
        return true;
    case Qt::Key_F9:
        Press("cmdBatches");
        return true;
    // No button on this form stands for F10, so the edit right is checked here instead of in
    // Press. The key counts as handled even when nothing opens.
    case Qt::Key_F10:
        if (m_commands.edit)
            OpenProductDialog("frmProductPriceSettings", QStringLiteral("Save the product first."));
        return true;
    case Qt::Key_F11:
        Press("cmdVariants");
        return true;
    case Qt::Key_F12:
        Press("cmdCustPricing");
        return true;
    case Qt::Key_Delete:
        // In a text box the key edits the text.
        if (qobject_cast<QLineEdit*>(focusWidget()) || qobject_cast<QPlainTextEdit*>(focusWidget()))
            return false;
        Press("cmdDelete");
        return true;
    // Keys not listed are reported as not handled, so they can go on to the focused control.
    default:
        return false;
    }
}

QString frmProduct::ProductName() const
{
    return txtProductName->text().trimmed();
}

bool frmProduct::RequireSavedProduct(const QString& notSavedText)
{
    // An id above 0 marks a stored product. Otherwise the user is told why, and false lets the
    // caller simply return.
    if (mCurrentProductID > 0)
        return true;
    FormPrompts::Inform(notSavedText);
    return false;
}

// The editors take the product as the properties mProductID and mProductName.
void frmProduct::OpenProductDialog(const char* formName, const QString& notSavedText)
{
    if (!RequireSavedProduct(notSavedText))
        return;
    const QString name = QString::fromLatin1(formName);
    // Setting properties by name lets one function serve all these editors without their headers.
    // The name passed is the one now in the box, which may hold an edit not saved yet.
    const bool shown = FormRegistry::ShowDialog(name, this, [this](QWidget* dialog) {
        dialog->setProperty("mProductID", mCurrentProductID);
        dialog->setProperty("mProductName", ProductName());
    });
    if (!shown)
        MsgBox(QStringLiteral("Form not registered : ") + name);
}

void frmProduct::OpenProductBatches()
{
    if (!RequireSavedProduct(QStringLiteral("Save the product first.")))
        return;
    // Code A10 and name Soap give the title A10 - Soap, taken from the boxes as they stand, with
    // outer spaces removed.
    const QString display = txtProductCode->text().trimmed() + QStringLiteral(" - ") + ProductName();
    const bool shown = FormRegistry::ShowDialog(QStringLiteral("frmBatchEntry"), this, [&](QWidget* dialog) {
        // The call goes by name through Qt's meta-object system, so this form needs no header of
        // that dialog. LoadForProduct must stay invokable there with an int and a QString, because
        // a mismatch shows up only at run time, not in the build.
        QMetaObject::invokeMethod(dialog, "LoadForProduct", Q_ARG(int, mCurrentProductID), Q_ARG(QString, display));
    });
    if (!shown)
        MsgBox(QStringLiteral("Form not registered : frmBatchEntry"));
}

void frmProduct::OpenProductInfo()
{
    if (!RequireSavedProduct(QStringLiteral("Save the product first.")))
        return;
    // Opening a workspace form passes nothing but its name, so the id is left in that form's state
    // beforehand. Reversing the two lines would open the form before the id is there.
    FormRegistry::State(QStringLiteral("frmProductInfo")).insert(QStringLiteral("mProductID"), mCurrentProductID);
    OpenWorkspaceForm(QStringLiteral("frmProductInfo"));
}

void frmProduct::OpenCustomFields()
{
    // Custom field values are addressed by the kind PRODUCT together with the product's id, which
    // is why a record still at id 0 is turned away first.
    if (RequireSavedProduct(QStringLiteral("Save the product first.")))
        CustomFieldsDialog::ShowCustomFields(QStringLiteral("PRODUCT"), mCurrentProductID, this);
}
