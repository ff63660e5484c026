/*
 * Shows one product's customer prices and quantity breaks in two lists, and sends each addition or
 * removal straight to mdlProductPricing. The constructor only builds and wires the controls; the
 * first showEvent reads the product id the caller has set by then and fills the form. After a
 * write the list concerned is read again, so the form keeps no unsaved rules of its own. Each list
 * row carries its rule's id as item data, which is how a removal finds its record. Switching the
 * product keeps the same dialog and reloads it for the new mProductID.
 */
#include "frmProductPricing.h"
#include "core/base/MsgBox.h"
#include "inventory/forms/ProductPick.h"
#include "pricing/mdlProductPricing.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include "widgets/Twips.h"
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmProductPricing);

// The operation's string argument is ignored: the product is not taken from it, and the form is
// handed to the launcher by name.
const FormRegistry::OperationRegistrar kLaunchCustPrice("LaunchCustPrice", [](const QString&) {
    return ProductPick::LaunchEditor(QStringLiteral("frmProductPricing"));
});

using namespace NamedControls;

// Stands alone in the combo when there are no customers. It is added with id 0, so an attempt to
// add a price then passes 0 as the customer.
const QString kNoCustomers = QStringLiteral("(no customers found - add via Party Master)");
// Item data role on column 0: FillRules stores the rule's id under it and RemoveSelected reads it
// back.
constexpr int kRowKey = Qt::UserRole;

// Widths are in twips (1440 to the inch) and become pixels when the list is built. `right` ends up
// as the header's alignment, from which the rows take theirs.
struct ListColumn {
    const char* title;
    int twips;
    bool right;
};

// The header keeps each column's alignment, so FillRules needs only the list itself to align its
// cells the same way.
QTreeWidget* RuleList(QWidget* parent, const char* name, std::initializer_list<ListColumn> columns)
{
    auto* list = MakeNamed<QTreeWidget>(parent, name);
    list->setRootIsDecorated(false);
    QStringList titles;
    for (const ListColumn& c : columns)
        titles << QString::fromLatin1(c.title);
    list->setHeaderLabels(titles);
    int i = 0;
    for (const ListColumn& c : columns) {
        list->setColumnWidth(i, Twips::ToPx(c.twips));
        if (c.right)
            list->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        ++i;
    }
    return list;
}

// Adds the rows read so far, each keyed by its id; a failed read shows `failure` and its error.
void FillRules(QTreeWidget* list, const std::optional<QList<mdlProductPricing::RuleRow>>& rows, const QString& error,
               const QString& failure)
{
    // Cleared before the result is looked at, so after a failed read the list is empty instead of
    // still showing the previous product's rules.
    list->clear();
    if (!rows) {
        MsgBox(failure + error);
        return;
    }
    for (const mdlProductPricing::RuleRow& row : *rows) {
        auto* item = new QTreeWidgetItem(list, row.cells);
        item->setData(0, kRowKey, row.id);
        // Alignment in a QTreeWidget belongs to each cell, not to the column, so it is copied from
        // the header for every row.
        for (int i = 0; i < row.cells.size(); ++i)
            if (list->headerItem()->textAlignment(i) & Qt::AlignRight)
                item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
}

QGroupBox* RuleFrame(QWidget* parent, const char* name, const QString& caption, const QColor& colour)
{
    auto* frame = MakeNamed<QGroupBox>(parent, name, caption);
    HeaderBand::Fill(frame, colour);
    return frame;
}

// A refused entry warns (and puts the focus back where `focusMessage` points); a failed
// statement is a save error.
void ShowRefusal(const QString& error, const QString& focusMessage, QWidget* focusTarget)
{
    // Refusals are told from database errors by comparing the whole text with the module's
    // constants. A refusal returned with a prefix or other wording would fall through and be shown
    // as a save error.
    if (error == focusMessage || error == mdlProductPricing::kPriceOrDiscount
        || error == mdlProductPricing::kDiscountRange) {
        MsgBox(error, MsgButtons::OK, MsgIcon::Exclamation);
        // The two price and discount refusals leave the focus where it is; only `focusMessage`
        // belongs to a single control.
        if (error == focusMessage)
            focusTarget->setFocus();
        return;
    }
    MsgBox(QStringLiteral("Save error: ") + error, MsgButtons::OK, MsgIcon::Critical);
}

} // namespace

frmProductPricing::frmProductPricing(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmProductPricing"));
    setWindowTitle(QStringLiteral("Product Pricing Rules"));
    setModal(true);
    auto* page = new QVBoxLayout(this);
    page->addWidget(
        HeaderBand::Make(this, QStringLiteral("PRODUCT PRICING RULES"), {}, {QColor(0, 51, 102), Qt::white, {}}));
    auto* productRow = new QHBoxLayout;
    lblProductInfo = MakeLabel(this, "lblProductInfo", QStringLiteral("Product: -"), 0, true);
    QPushButton* cmdChangeProduct = MakeButton(this, "cmdChangeProduct", QStringLiteral("Change Product (F9)"));
    productRow->addWidget(lblProductInfo, 1);
    productRow->addWidget(cmdChangeProduct);
    page->addLayout(productRow);
    // Both frames get stretch 1, so they share the spare height equally while the rows around them
    // keep their own.
    page->addWidget(BuildCustomerFrame(), 1);
    page->addWidget(BuildQuantityFrame(), 1);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    QPushButton* cmdClose = MakeButton(this, "cmdClose", QStringLiteral("Close (Esc)"));
    closeRow->addWidget(cmdClose);
    page->addLayout(closeRow);

    connect(cmdChangeProduct, &QPushButton::clicked, this, [this] { ChangeProduct(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Keys go through HandleKey first, and its result says whether the key has been dealt with.
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return HandleKey(e); });
}

// Sets cboCustomer, the two entry boxes and lvCust. It has to run in the constructor, because
// showEvent, HandleKey and the load methods use these pointers without a null check.
QWidget* frmProductPricing::BuildCustomerFrame()
{
    QGroupBox* fraCust =
        RuleFrame(this, "fraCust", QStringLiteral("Customer-Specific Pricing"), QColor(255, 247, 240));
    auto* layout = new QVBoxLayout(fraCust);
    auto* entry = new QHBoxLayout;
    cboCustomer = MakeNamed<QComboBox>(fraCust, "cboCustomer");
    txtCustPrice = MakeTextBox(fraCust, "txtCustPrice");
    txtCustDisc = MakeTextBox(fraCust, "txtCustDisc");
    QPushButton* cmdAddCust = MakeButton(fraCust, "cmdAddCust", QStringLiteral("Add"));
    AddLabelledField(entry, fraCust, "lblCustomer", QStringLiteral("Customer:"), cboCustomer, 3);
    AddLabelledField(entry, fraCust, "lblCustPrice", QStringLiteral("Sp. Price:"), txtCustPrice, 1);
    AddLabelledField(entry, fraCust, "lblCustDisc", QStringLiteral("Disc %:"), txtCustDisc, 1);
    entry->addWidget(cmdAddCust);
    layout->addLayout(entry);
    layout->addWidget(MakeLabel(fraCust, "lblCustHint",
                                QStringLiteral("Enter either a SPECIAL PRICE or a DISCOUNT % (not both)")));
    // Cells are placed by position, so the columns must stay in the order in which
    // mdlProductPricing::CustomerPrices fills RuleRow::cells.
    lvCust = RuleList(fraCust, "lvCust",
                      {{"Customer", 3500, false}, {"Special Price", 1500, true}, {"Discount %", 1300, true},
                       {"Notes", 2500, false}, {"Created", 1500, false}});
    layout->addWidget(lvCust, 1);
    QPushButton* cmdRemoveCust = MakeButton(fraCust, "cmdRemoveCust", QStringLiteral("Remove Selected"));
    layout->addWidget(cmdRemoveCust, 0, Qt::AlignRight);
    connect(cmdAddCust, &QPushButton::clicked, this, [this] { AddCustomerPrice(); });
    // The list and the flag belong together: `true` makes RemoveSelected treat the id as a
    // customer price. Paired with the other list, the same number would name a different kind of
    // rule.
    connect(cmdRemoveCust, &QPushButton::clicked, this,
            [this] { RemoveSelected(lvCust, QStringLiteral("Remove this pricing rule?"), true); });
    return fraCust;
}

QWidget* frmProductPricing::BuildQuantityFrame()
{
    QGroupBox* fraQty = RuleFrame(this, "fraQty", QStringLiteral("Quantity-Break Pricing"), QColor(224, 240, 248));
    auto* layout = new QVBoxLayout(fraQty);
    auto* entry = new QHBoxLayout;
    txtQtyMin = MakeTextBox(fraQty, "txtQtyMin");
    txtQtyPrice = MakeTextBox(fraQty, "txtQtyPrice");
    txtQtyDisc = MakeTextBox(fraQty, "txtQtyDisc");
    QPushButton* cmdAddQty = MakeButton(fraQty, "cmdAddQty", QStringLiteral("Add"));
    AddLabelledField(entry, fraQty, "lblQtyMin", QStringLiteral("Min Qty:"), txtQtyMin, 1);
    AddLabelledField(entry, fraQty, "lblQtyPrice", QStringLiteral("Sp. Price:"), txtQtyPrice, 1);
    AddLabelledField(entry, fraQty, "lblQtyDisc", QStringLiteral("Disc %:"), txtQtyDisc, 1);
    entry->addWidget(cmdAddQty);
    layout->addLayout(entry);
    lvQty = RuleList(fraQty, "lvQty",
                     {{"Min Quantity", 1700, false}, {"Special Price", 1700, true}, {"Discount %", 1500, true},
                      {"Created", 1700, false}});
    layout->addWidget(lvQty, 1);
    QPushButton* cmdRemoveQty = MakeButton(fraQty, "cmdRemoveQty", QStringLiteral("Remove Selected"));
    layout->addWidget(cmdRemoveQty, 0, Qt::AlignRight);
    connect(cmdAddQty, &QPushButton::clicked, this, [this] { AddQuantityBreak(); });
    // Here `false` goes with lvQty, so the id is removed as a quantity break.
    connect(cmdRemoveQty, &QPushButton::clicked, this,
            [this] { RemoveSelected(lvQty, QStringLiteral("Remove this quantity break?"), false); });
    return fraQty;
}

// Returns true for a key it has used. F4 counts only while the customer combo has the focus;
// elsewhere it returns false and the key is left to the control. Keys without a case of their own
// go to MoveNextOnEnter.
bool frmProductPricing::HandleKey(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F9:
        ChangeProduct();
        return true;
    case Qt::Key_F1:
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("INVENTORY"));
        return true;
    case Qt::Key_F4:
        if (!cboCustomer->hasFocus())
            return false;
        SearchPickers::PickPartyIntoCombo(cboCustomer, QStringLiteral("CUSTOMER"));
        return true;
    default:
        return InputHelpers::MoveNextOnEnter(this, e);
    }
}

// Loading waits for the show event because mProductID is set after construction. A dialog can be
// shown more than once, so m_loaded limits the work to the first time.
void frmProductPricing::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    // Set before the message box below, which runs its own event loop; a further show event
    // arriving meanwhile then returns at once.
    m_loaded = true;
    if (mProductID == 0) {
        MsgBox(QStringLiteral("No product selected."), MsgButtons::OK, MsgIcon::Exclamation);
        // Queued because exec() starts the dialog's event loop only after the show has returned.
        // The reject then runs inside that loop and ends it.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    const Currency price = mdlProductPricing::SellingPrice(mProductID);
    lblProductInfo->setText(QStringLiteral("Product: ") + mProductName + QStringLiteral("   |   Selling Price: ")
                            + price.Format());
    // The selling price is only a starting value to edit; a successful add clears the box again.
    txtCustPrice->setText(price.ToString(2));
    txtQtyPrice->setText(price.ToString(2));
    LoadCustomerCombo();
    LoadCustomerPrices();
    LoadQuantityBreaks();
    InputHelpers::FocusFirstControl(this);
}

void frmProductPricing::LoadCustomerCombo()
{
    cboCustomer->clear();
    for (const mdlProductPricing::Customer& c : mdlProductPricing::Customers())
        cboCustomer->addItem(c.name, c.partyId);
    // Keeps at least one entry in the combo, so index 0 below is valid even without customers.
    if (cboCustomer->count() == 0)
        cboCustomer->addItem(kNoCustomers, 0);
    cboCustomer->setCurrentIndex(0);
}

// The optional result separates a failed read from a product without rules: the first shows the
// error, the second just leaves the list empty.
void frmProductPricing::LoadCustomerPrices()
{
    QString error;
    const auto rows = mdlProductPricing::CustomerPrices(mProductID, &error);
    FillRules(lvCust, rows, error, QStringLiteral("Load cust pricing error: "));
}

void frmProductPricing::LoadQuantityBreaks()
{
    QString error;
    const auto rows = mdlProductPricing::QuantityBreaks(mProductID, &error);
    FillRules(lvQty, rows, error, QStringLiteral("Load qty break error: "));
}

// Passes the texts on as typed; parsing and checking are left to mdlProductPricing. On success the
// boxes are cleared and the list is read again. On failure the entries stay so they can be
// corrected, and a missing customer brings the focus back to the combo.
void frmProductPricing::AddCustomerPrice()
{
    QString error;
    if (mdlProductPricing::AddCustomerPrice(mProductID, cboCustomer->currentData().toInt(), txtCustPrice->text(),
                                            txtCustDisc->text(), &error)) {
        txtCustPrice->clear();
        txtCustDisc->clear();
        LoadCustomerPrices();
        return;
    }
    ShowRefusal(error, mdlProductPricing::kSelectCustomer, cboCustomer);
}

// Takes the same course as AddCustomerPrice, with the minimum quantity as the field that gets the
// focus back.
void frmProductPricing::AddQuantityBreak()
{
    QString error;
    if (mdlProductPricing::AddQuantityBreak(mProductID, txtQtyMin->text(), txtQtyPrice->text(), txtQtyDisc->text(),
                                            &error)) {
        txtQtyMin->clear();
        txtQtyPrice->clear();
        txtQtyDisc->clear();
        LoadQuantityBreaks();
        return;
    }
    ShowRefusal(error, mdlProductPricing::kMinQuantity, txtQtyMin);
}

// Serves both lists. `customerPrice` chooses the delete call as well as the list to reload, so it
// must match `list`.
void frmProductPricing::RemoveSelected(QTreeWidget* list, const QString& question, bool customerPrice)
{
    const QTreeWidgetItem* item = list->currentItem();
    if (!item) {
        MsgBox(QStringLiteral("Select a row to remove."), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    // The id is copied before the reload below, which clears the list and deletes the object
    // `item` points to.
    const int id = item->data(0, kRowKey).toInt();
    QString error;
    const bool removed = customerPrice ? mdlProductPricing::RemoveCustomerPrice(id, &error)
                                       : mdlProductPricing::RemoveQuantityBreak(id, &error);
    if (!removed)
        MsgBox(QStringLiteral("Save error: ") + error, MsgButtons::OK, MsgIcon::Critical);
    // Reloads after a failure too, so the list shows what is stored now, for instance when the
    // rule had already been removed elsewhere.
    if (customerPrice)
        LoadCustomerPrices();
    else
        LoadQuantityBreaks();
}

// SwitchProduct receives the id, the name and the label by pointer. When it returns false nothing
// is reloaded; otherwise both lists are read for the new id, and the combo goes back to its first
// customer.
void frmProductPricing::ChangeProduct()
{
    if (!ProductPick::SwitchProduct(&mProductID, &mProductName, lblProductInfo))
        return;
    LoadCustomerPrices();
    LoadQuantityBreaks();
    LoadCustomerCombo();
    InputHelpers::FocusFirstControl(this);
}
