/*
 * Maintains product barcodes with a searchable list above and an editor below. mEditID and
 * mSelectedProductID hold what the text boxes can't: the barcode being edited, 0 for a new one,
 * and the product it belongs to. EditRow fills both from the list, PickProduct changes just the
 * product, and Clear resets both. Save hands them with the fields to mdlBarcodeRegister, then
 * clears the editor and reloads the list; MarkInactive works on the selected row instead.
 */
#include "frmBarcode.h"
#include "core/base/MsgBox.h"
#include "inventory/mdlBarcodeRegister.h"
#include "inventory/mdlProductBarcode.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/InputHelpers.h"
#include "widgets/SearchPickers.h"
#include "widgets/TextRowsModel.h"
#include "widgets/TypingPause.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

VORN_REGISTER_FORM(frmBarcode);

// The first entry is the default, since Clear selects index 0; reordering the list changes the
// type a new barcode starts with.
const QStringList kBarcodeTypes{"EAN13", "EAN8", "UPC", "CODE128", "CODE39", "QR", "OTHER"};

} // namespace

frmBarcode::frmBarcode(QWidget* parent) : GuardedForm(QStringLiteral("frmBarcode"), QStringLiteral("BARCODE MANAGEMENT"), parent)
{
    QGroupBox* main = MakeMainFrame();
    auto* layout = new QVBoxLayout(main);
    // Widgets here are made without a parent and get one through the layout they are added to. One
    // that is never added would stay without an owner.
    layout->addWidget(NamedControls::MakeNamed<QLabel>(nullptr, "lblSub", QStringLiteral("F3 New | Ctrl+S Save | F5 Refresh | Del Remove | Esc Close | F1 Help")));

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(NamedControls::MakeNamed<QLabel>(nullptr, "lblSearch", QStringLiteral("Search:")));
    txtSearch = NamedControls::MakeNamed<QLineEdit>(nullptr, "txtSearch");
    searchRow->addWidget(txtSearch, 1);
    QPushButton* cmdRefresh = NamedControls::MakeButton(nullptr, "cmdRefresh", QStringLiteral("Refresh (F5)"));
    QPushButton* cmdNew = NamedControls::MakeButton(nullptr, "cmdNew", QStringLiteral("New (F3)"));
    QPushButton* cmdClose = NamedControls::MakeButton(nullptr, "cmdClose", QStringLiteral("Close (Esc)"));
    for (QPushButton* b : {cmdRefresh, cmdNew, cmdClose})
        searchRow->addWidget(b);
    layout->addLayout(searchRow);

    lvBarcodes = TextRows::MakeView(main, "lvBarcodes",
                                    {{QStringLiteral("ID"), 600},
                                     {QStringLiteral("Product Code"), 1300},
                                     {QStringLiteral("Product Name"), 2800},
                                     {QStringLiteral("Barcode"), 2200},
                                     {QStringLiteral("Type"), 1100},
                                     {QStringLiteral("Active"), 800},
                                     {QStringLiteral("Created"), 1500}});
    layout->addWidget(lvBarcodes, 1);
    layout->addWidget(BuildEdit());
    layout->addWidget(NamedControls::MakeNamed<QLabel>(nullptr, "lblFooter", QStringLiteral(
                                             "Double-click a row to edit. Press Del while focused on the list to mark inactive.")));

    TypingPause::SearchWhenPaused(txtSearch, [this](const QString&) { LoadBarcodeList(); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { LoadBarcodeList(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { Clear(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(lvBarcodes, &QTreeView::doubleClicked, this, [this] { EditRow(); });
    PreviewKeys([this](QKeyEvent* e) { return OnKey(e); });

    // A refused user is left with the bare form: no list is read and the editor is not prepared.
    if (!Admit(QStringLiteral("BARCODE_VIEW")))
        return;
    Clear();
    LoadBarcodeList();
    // Comes after Clear, which moves the focus to the product button; in the other order the form
    // would not open on the search box.
    txtSearch->setFocus();
}

QWidget* frmBarcode::BuildEdit()
{
    auto* fraEdit = NamedControls::MakeNamed<QGroupBox>(nullptr, "fraEdit", QStringLiteral("Add / Edit Barcode"));
    auto* grid = new QVBoxLayout(fraEdit);

    auto* productRow = new QHBoxLayout;
    auto* pick = NamedControls::MakeButton(nullptr, "cmdPickProduct", QStringLiteral("Pick Product (F2)..."));
    // Kept as a member because Clear and Save send the focus back to it.
    cmdPickProduct = pick;
    txtProductDisplay = NamedControls::MakeNamed<QLineEdit>(nullptr, "txtProductDisplay");
    // Read-only so that the text can't drift from mSelectedProductID; the two are changed together
    // in PickProduct, EditRow and Clear.
    txtProductDisplay->setReadOnly(true);
    productRow->addWidget(pick);
    productRow->addWidget(txtProductDisplay, 1);
    grid->addLayout(productRow);

    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(NamedControls::MakeNamed<QLabel>(nullptr, "lblBarcodeValue", QStringLiteral("Value *:")));
    txtBarcodeValue = NamedControls::MakeNamed<QLineEdit>(nullptr, "txtBarcodeValue");
    valueRow->addWidget(txtBarcodeValue, 1);
    QPushButton* cmdGenerate = NamedControls::MakeButton(nullptr, "cmdGenerateBarcode", QStringLiteral("Generate"));
    valueRow->addWidget(cmdGenerate);
    valueRow->addWidget(NamedControls::MakeNamed<QLabel>(nullptr, "lblBarcodeType", QStringLiteral("Type:")));
    cboBarcodeType = NamedControls::MakeNamed<QComboBox>(nullptr, "cboBarcodeType");
    cboBarcodeType->addItems(kBarcodeTypes);
    valueRow->addWidget(cboBarcodeType);
    chkActive = NamedControls::MakeNamed<QCheckBox>(nullptr, "chkActive", QStringLiteral("Active"));
    valueRow->addWidget(chkActive);
    grid->addLayout(valueRow);

    auto* buttonRow = new QHBoxLayout;
    QPushButton* cmdSave = NamedControls::MakeButton(nullptr, "cmdSave", QStringLiteral("Save (Ctrl+S)"));
    QPushButton* cmdClear = NamedControls::MakeButton(nullptr, "cmdClear", QStringLiteral("Clear"));
    buttonRow->addWidget(cmdSave);
    buttonRow->addWidget(cmdClear);
    buttonRow->addWidget(NamedControls::MakeNamed<QLabel>(nullptr, "lblHint", QStringLiteral(
                                               "Tip: focus the Value field then scan with a USB barcode reader to auto-fill.")),
                         1);
    grid->addLayout(buttonRow);

    connect(pick, &QPushButton::clicked, this, [this] { PickProduct(); });
    connect(cmdGenerate, &QPushButton::clicked, this, [this] { Generate(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { Clear(); });
    return fraEdit;
}

// Refills the list with the current search text. The id is given twice per row: as a number that
// TextRows::SelectedId can return, and as text for the ID column. The last value is true for an
// inactive barcode.
void frmBarcode::LoadBarcodeList()
{
    QList<mdlBarcodeRegister::BarcodeRow> barcodes;
    QString error;
    const bool read = mdlBarcodeRegister::ListBarcodes(txtSearch->text(), &barcodes, &error);
    QList<TextRowsModel::Row> rows;
    rows.reserve(barcodes.size());
    for (const mdlBarcodeRegister::BarcodeRow& b : barcodes)
        rows.append({b.barcodeID,
                     {QString::number(b.barcodeID), b.productCode, b.productName, b.value, b.type,
                      b.active ? QStringLiteral("Y") : QStringLiteral("N"), b.created},
                     !b.active});
    // The rows are set even after a failed read, so the list shows what was returned, possibly
    // nothing, before the error box opens.
    TextRows::ModelOf(lvBarcodes)->SetRows(std::move(rows));
    if (!read)
        MsgBox(QStringLiteral("Load error: ") + error);
}

// Loads the selected barcode into the editor, after which Save passes its id instead of 0.
void frmBarcode::EditRow()
{
    const int id = TextRows::SelectedId(lvBarcodes);
    if (id <= 0)
        return;
    mEditID = id;
    // The record is read again by id because the list row carries the product's code and name but
    // not its id, which Save needs.
    if (const auto barcode = mdlBarcodeRegister::LoadBarcode(id)) {
        mSelectedProductID = barcode->productID;
        txtProductDisplay->setText(barcode->productCode + QStringLiteral(" - ") + barcode->productName);
        txtBarcodeValue->setText(barcode->value);
        // A stored type that is not among the choices leaves the box as it was.
        if (const int type = cboBarcodeType->findText(barcode->type); type >= 0)
            cboBarcodeType->setCurrentIndex(type);
        chkActive->setChecked(barcode->active);
    }
    txtBarcodeValue->setFocus();
}

// Sets the product for a new barcode or changes it on one being edited; mEditID is left alone, so
// a later Save still goes to the same barcode.
void frmBarcode::PickProduct()
{
    QString code, name;
    Currency price;
    double taxRate = 0;
    const int id = SearchPickers::PickProduct(&code, &name, &price, &taxRate);
    if (id <= 0)
        return;
    mSelectedProductID = id;
    txtProductDisplay->setText(code + QStringLiteral(" - ") + name);
    txtBarcodeValue->setFocus();
}

void frmBarcode::Generate()
{
    const QString next = mdlProductBarcode::GetNextInternalBarcode();
    // With no number to offer, the typed value is kept.
    if (next.isEmpty())
        return;
    // Fills just the box; the barcode is registered when Save runs.
    txtBarcodeValue->setText(next);
    txtBarcodeValue->setFocus();
}

void frmBarcode::Save()
{
    // SaveBarcode wants a place for the id, but it is not needed here because the list is
    // reloaded.
    int id = 0;
    QString message;
    // The checks lie in SaveBarcode, not in this form. A refusal returns before Clear, so the
    // entry stays in place for correction.
    if (!mdlBarcodeRegister::SaveBarcode({mEditID, mSelectedProductID, txtBarcodeValue->text(),
                                          cboBarcodeType->currentText(), chkActive->isChecked()},
                                         &id, &message)) {
        // The message text decides the icon and the focus: "Save error: " at the start gives the
        // critical icon, other refusals the exclamation. Rewording these messages in the module
        // without changing the strings here would quietly lose that.
        const bool failed = message.startsWith(QLatin1String("Save error: "));
        MsgBox(message, MsgButtons::OK, failed ? MsgIcon::Critical : MsgIcon::Exclamation);
        if (message == QLatin1String("Pick a product first."))
            cmdPickProduct->setFocus();
        else if (message == QLatin1String("Barcode value is required."))
            txtBarcodeValue->setFocus();
        return;
    }
    // The search text survives Clear, so a barcode just saved is missing from the list if it does
    // not match the search.
    Clear();
    LoadBarcodeList();
}

// Returns the editor to a new, active barcode. Zeroing mEditID is what separates the next entry
// from the last one edited; otherwise Save would pass the old id again.
void frmBarcode::Clear()
{
    mEditID = 0;
    mSelectedProductID = 0;
    txtProductDisplay->clear();
    txtBarcodeValue->clear();
    cboBarcodeType->setCurrentIndex(0);
    chkActive->setChecked(true);
    cmdPickProduct->setFocus();
}

// Works on the row selected in the list, which need not be the barcode open in the editor. With no
// selection the question is not asked.
void frmBarcode::MarkInactive()
{
    const int id = TextRows::SelectedId(lvBarcodes);
    if (id <= 0 || MsgBox(QStringLiteral("Mark barcode as inactive?"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    QString message;
    if (!mdlBarcodeRegister::DeactivateBarcode(id, &message))
        MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
    // Reloaded after a refusal as well, so the list shows the stored state either way.
    LoadBarcodeList();
}

// Sees keys before the focused widget does. True consumes the key; false lets the widget have it,
// which is why cases that clash with typing check the focus or Ctrl first.
bool frmBarcode::OnKey(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_F1:
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("INVENTORY"));
        return true;
    case Qt::Key_F2:
    case Qt::Key_F3:
        Clear();
        return true;
    case Qt::Key_F4:
        Save();
        return true;
    case Qt::Key_S:
        // A plain S must reach the text box as a letter.
        if (!ctrl)
            return false;
        Save();
        return true;
    case Qt::Key_F5:
        LoadBarcodeList();
        return true;
    case Qt::Key_Delete:
        // With no focused widget the cast gives null, and Del goes on to the selected row as it
        // does from the list.
        if (qobject_cast<QLineEdit*>(focusWidget()))
            return false; // a text box deletes a character
        MarkInactive();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter saves (a scanner ends its value with it), but never from the search box,
        // and a focused button answers it itself.
        if (focusWidget() == txtSearch)
            return true;
        if (qobject_cast<QPushButton*>(focusWidget()))
            return false;
        // A scan into the value field thus saves in one go: the digits fill the box, the closing
        // Enter lands here, and after a good save Clear puts the focus on the product button.
        Save();
        return true;
    default:
        return false;
    }
}
