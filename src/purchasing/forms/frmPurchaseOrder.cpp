/*
 * Builds the purchase order entry screen and keeps the order being edited in memory. A picked or
 * looked-up product leaves its id in mLineProductID; AddLine joins that id with the line boxes
 * into an entry of mLines, and FillLines redraws the grid and the totals from the list. mLines and
 * mLineNumbers run in parallel, so a change to one has to be made to the other before FillLines
 * runs. The stored order is reached only through the commands wired to the buttons, which read
 * these same fields.
 */
#include "frmPurchaseOrder.h"
#include "core/base/MsgBox.h"
#include "help/forms/frmHelp.h"
#include "inventory/mdlProduct.h"
#include "inventory/mdlProductHints.h"
#include "purchasing/forms/PurchaseFormParts.h"
#include "purchasing/mdlLastPurchaseHint.h"
#include "services/mdlPermission.h"
#include "widgets/BoxAmounts.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include <QKeyEvent>
#include <QTreeWidget>
#include <limits>

namespace {

// The order list opens this form by its name as a string, "frmPurchaseOrder", so a renamed class
// would need that call changed too; the compiler does not link the two.
VORN_REGISTER_FORM(frmPurchaseOrder);

using namespace NamedControls;
using PurchaseFormParts::MoneyText;
using PurchaseFormParts::RateText;

// Compares in upper case, so "Draft" and "DRAFT" get the same colour.
QColor OrderStatusColour(const QString& status)
{
    const QString upper = status.toUpper();
    if (upper == QLatin1String("DRAFT"))
        return {0, 128, 0};
    if (upper == QLatin1String("APPROVED"))
        return {0, 100, 200};
    if (upper == QLatin1String("RECEIVED"))
        return {128, 0, 128};
    if (upper == QLatin1String("CANCELLED"))
        return {192, 0, 0};
    // A default QColor is not valid, so isValid() can tell a status without a colour of its own
    // from one that has one.
    return {};
}

// Hands back the box it was given, so a call can wrap MakeEntryBox within a single assignment.
QLineEdit* RightAligned(QLineEdit* box)
{
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

// The Build calls and MakeReportList create the controls that ClearOrder writes to, lvLines and
// the total labels among them, so ClearOrder has to come last.
frmPurchaseOrder::frmPurchaseOrder(QWidget* parent)
    : GuardedForm(QStringLiteral("frmPurchaseOrder"), QStringLiteral(" PURCHASE ORDER"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("PURCHASE ORDER"),
                                       QStringLiteral("Create & approve purchase orders with delivery & payment terms"),
                                       {QColor(153, 102, 0), Qt::white, QColor(255, 224, 176)}));
    layout->addWidget(BuildHeader(fraMain));
    layout->addWidget(BuildLineEntry(fraMain));
    lvLines = MakeReportList(fraMain, "lvLines",
                             {{QStringLiteral("#"), 500},
                              {QStringLiteral("Code"), 1200},
                              {QStringLiteral("Product"), 4500},
                              {QStringLiteral("Qty"), 800},
                              {QStringLiteral("Cost"), 1200},
                              {QStringLiteral("Disc%"), 800},
                              {QStringLiteral("Tax%"), 800},
                              {QStringLiteral("Tax Amt"), 1200},
                              {QStringLiteral("Total"), 1500}});
    layout->addWidget(lvLines, 1);
    layout->addWidget(BuildTotals(fraMain));
    layout->addWidget(BuildButtons(fraMain));
    PreviewKeys([this](QKeyEvent* e) { return HandleKey(e); });
    // When Admit returns false the controls exist, but none of them has been given the defaults of
    // a new order.
    if (!Admit(QStringLiteral("PURCHASEORDER_VIEW")))
        return;
    ClearOrder();
}

QWidget* frmPurchaseOrder::BuildHeader(QWidget* parent)
{
    auto* fraHdr = MakeNamed<QFrame>(parent, "fraHdr");
    txtPONo = MakeEntryBox(fraHdr, "txtPONo");
    dtpPODate = MakeDatePicker(fraHdr, "dtpPODate");
    dtpRequiredDate = MakeDatePicker(fraHdr, "dtpRequiredDate");
    txtSupplierName = MakeEntryBox(fraHdr, "txtSupplierName");
    auto* cmdSelectSupplier = MakeButton(fraHdr, "cmdSelectSupplier", QStringLiteral("..."));
    txtDeliveryTerms = MakeEntryBox(fraHdr, "txtDeliveryTerms");
    // setMaxLength also cuts text set from code, so the limit holds for what LoadPO puts in the
    // box as well as for typing.
    txtDeliveryTerms->setMaxLength(100);
    txtPaymentTerms = MakeEntryBox(fraHdr, "txtPaymentTerms");
    txtPaymentTerms->setMaxLength(100);
    txtNotes = MakeEntryBox(fraHdr, "txtNotes");
    txtNotes->setMaxLength(500);
    lblStatus = MakeLabel(fraHdr, "lblStatus", {}, 0, true);
    auto* grid = new QGridLayout(fraHdr);
    // Puts the caption in the given column and its control in the next one: place(1, 3, ...) sets
    // the label in column 3 and the delivery box in column 4. Calls on the same row must leave
    // room for both.
    const auto place = [&](int row, int column, const char* name, const QString& caption, QWidget* control) {
        grid->addWidget(MakeLabel(fraHdr, name, caption), row, column);
        grid->addWidget(control, row, column + 1);
    };
    place(0, 0, "lblPONo", QStringLiteral("PO #:"), txtPONo);
    place(0, 2, "lblPODate", QStringLiteral("PO Date:"), dtpPODate);
    place(0, 4, "lblRequired", QStringLiteral("Required:"), dtpRequiredDate);
    grid->addWidget(lblStatus, 0, 6);
    place(1, 0, "lblSupplier", QStringLiteral("Supplier:"), txtSupplierName);
    grid->addWidget(cmdSelectSupplier, 1, 2);
    place(1, 3, "lblDelivery", QStringLiteral("Delivery:"), txtDeliveryTerms);
    place(1, 5, "lblPayment", QStringLiteral("Payment:"), txtPaymentTerms);
    place(2, 0, "lblNotes", QStringLiteral("Notes:"), txtNotes);
    // place gave the notes box the single cell at row 2, column 1. It is taken out and put back
    // with a span of six columns, 1 to 6, so it runs on below the supplier, delivery and payment
    // boxes.
    grid->removeWidget(txtNotes);
    grid->addWidget(txtNotes, 2, 1, 1, 6);
    // Columns 1, 4 and 6 hold the supplier, delivery and payment boxes and share the spare width
    // 2:1:1. The other columns have no stretch and stay close to their natural width.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(4, 1);
    grid->setColumnStretch(6, 1);
    connect(cmdSelectSupplier, &QPushButton::clicked, this, &frmPurchaseOrder::SelectSupplier);
    return fraHdr;
}

QWidget* frmPurchaseOrder::BuildLineEntry(QWidget* parent)
{
    auto* fraLine = MakeNamed<QFrame>(parent, "fraLine");
    txtLineProduct = MakeEntryBox(fraLine, "txtLineProduct");
    auto* cmdSelectProduct = MakeButton(fraLine, "cmdSelectProduct", QStringLiteral("..."));
    txtLineQty = RightAligned(MakeEntryBox(fraLine, "txtLineQty"));
    txtLinePrice = RightAligned(MakeEntryBox(fraLine, "txtLinePrice"));
    txtLineDisc = RightAligned(MakeEntryBox(fraLine, "txtLineDisc"));
    txtLineTax = RightAligned(MakeEntryBox(fraLine, "txtLineTax"));
    // These rules act on keys as they are typed. AddLine still parses the text of all four boxes,
    // so it does not depend on them.
    InputHelpers::InstallKeyRule(txtLineQty, InputHelpers::FilterNumericKey);
    for (QLineEdit* box : {txtLinePrice, txtLineDisc, txtLineTax})
        InputHelpers::InstallKeyRule(box, InputHelpers::FilterNumericKey);
    auto* cmdAddLine = MakeButton(fraLine, "cmdAddLine", QStringLiteral("Add Line (F4)"), true);
    auto* cmdRemoveLine = MakeButton(fraLine, "cmdRemoveLine", QStringLiteral("Remove (Del)"));
    lblLastPurchase = MakeLabel(fraLine, "lblLastPurchase");
    auto* page = new QVBoxLayout(fraLine);
    auto* row = new QHBoxLayout;
    AddLabelledField(row, fraLine, "lblLineProduct", QStringLiteral("Product:"), txtLineProduct, 4);
    row->addWidget(cmdSelectProduct);
    AddLabelledField(row, fraLine, "lblLineQty", QStringLiteral("Qty:"), txtLineQty, 1);
    AddLabelledField(row, fraLine, "lblLinePrice", QStringLiteral("Cost:"), txtLinePrice, 1);
    AddLabelledField(row, fraLine, "lblLineDisc", QStringLiteral("Disc%:"), txtLineDisc, 1);
    AddLabelledField(row, fraLine, "lblLineTax", QStringLiteral("Tax%:"), txtLineTax, 1);
    row->addWidget(cmdAddLine);
    row->addWidget(cmdRemoveLine);
    page->addLayout(row);
    page->addWidget(lblLastPurchase);
    connect(cmdSelectProduct, &QPushButton::clicked, this, &frmPurchaseOrder::SelectProduct);
    connect(cmdAddLine, &QPushButton::clicked, this, &frmPurchaseOrder::AddLine);
    connect(cmdRemoveLine, &QPushButton::clicked, this, &frmPurchaseOrder::RemoveLine);
    return fraLine;
}

QWidget* frmPurchaseOrder::BuildTotals(QWidget* parent)
{
    auto* fraTotals = MakeNamed<QFrame>(parent, "fraTotals");
    auto* row = new QHBoxLayout(fraTotals);
    row->addStretch(1);
    // Makes one caption and value pair and returns the value label, which RecalcTotals writes to
    // later. The order of the four calls is the order on screen, and the stretch added before them
    // pushes the group to the right.
    const auto total = [&](const char* captionName, const QString& caption, const char* valueName) {
        QLabel* value = MakeLabel(fraTotals, valueName, QStringLiteral("0.00"), 0, true);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(110);
        AddLabelledField(row, fraTotals, captionName, caption, value);
        return value;
    };
    lblSubTotalValue = total("lblSubTotal", QStringLiteral("Sub-Total:"), "lblSubTotalValue");
    lblDiscValue = total("lblDisc", QStringLiteral("Discount:"), "lblDiscValue");
    lblTaxValue = total("lblTax", QStringLiteral("Tax:"), "lblTaxValue");
    lblTotalValue = total("lblTotal", QStringLiteral("TOTAL:"), "lblTotalValue");
    return fraTotals;
}

QWidget* frmPurchaseOrder::BuildButtons(QWidget* parent)
{
    auto* fraButtons = MakeNamed<QFrame>(parent, "fraButtons");
    auto* row = new QHBoxLayout(fraButtons);
    // Takes a member function without arguments; Qt drops the checked flag of clicked when it
    // connects to one. A command that needs a parameter has to be connected by hand.
    const auto button = [&](const char* name, const QString& caption, void (frmPurchaseOrder::*command)()) {
        QPushButton* b = MakeButton(fraButtons, name, caption);
        connect(b, &QPushButton::clicked, this, command);
        row->addWidget(b);
    };
    button("cmdNew", QStringLiteral("&New (F2)"), &frmPurchaseOrder::ClearOrder);
    button("cmdSave", QStringLiteral("&Save"), &frmPurchaseOrder::SaveOrder);
    button("cmdSubmitApproval", QStringLiteral("Submit Approval"), &frmPurchaseOrder::SubmitApproval);
    button("cmdApprove", QStringLiteral("&Approve PO"), &frmPurchaseOrder::ApproveOrder);
    button("cmdCreateGRN", QStringLiteral("Create GRN"), &frmPurchaseOrder::CreateGRN);
    button("cmdPrint", QStringLiteral("&Print"), &frmPurchaseOrder::PrintOrder);
    row->addStretch(1);
    auto* cmdClose = MakeButton(fraButtons, "cmdClose", QStringLiteral("&Close (Esc)"));
    // QWidget::close returns bool and belongs to QWidget, so it does not fit the command type of
    // the lambda above and is connected separately.
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(cmdClose);
    return fraButtons;
}

// Sees keys ahead of the focused control. True means the key has been dealt with here, false lets
// it go on to that control.
bool frmPurchaseOrder::HandleKey(QKeyEvent* e)
{
    QWidget* focused = focusWidget();
    switch (e->key()) {
    case Qt::Key_F1:
        frmHelp::ShowHelpTopic(QStringLiteral("PURCHASE"));
        return true;
    case Qt::Key_F2:
        // F2 depends on the focus: it opens the picker in the supplier or product box, and
        // anywhere else it starts a new order just as the New button does.
        if (focused == txtSupplierName)
            SelectSupplier();
        else if (focused == txtLineProduct)
            SelectProduct();
        else
            ClearOrder();
        return true;
    case Qt::Key_F4:
        AddLine();
        return true;
    case Qt::Key_S:
        // Without Ctrl this is an ordinary letter and must reach the box being typed in.
        if (!e->modifiers().testFlag(Qt::ControlModifier))
            return false;
        SaveOrder(); // from any box, as on every document screen; F4 adds the line
        return true;
    case Qt::Key_Delete:
        // RemoveLine does nothing unless a grid row is selected, so with no selected row Delete
        // just edits the text.
        RemoveLine();
        return false; // a focused box deletes its character too
    default:
        break;
    }
    // Beyond this block the key is known to be Enter in a line edit. Enter in a date box moves the
    // focus on; other keys, and Enter on a button or the grid, are passed through.
    if (!InputHelpers::IsEnter(e) || !qobject_cast<QLineEdit*>(focused)) {
        if (InputHelpers::IsEnter(e) && qobject_cast<QDateEdit*>(focused)) {
            InputHelpers::FocusNextControl(this);
            return true;
        }
        return false;
    }
    // Enter opens the picker only while the box is empty. Once it holds text, Enter moves to the
    // next control like in the other boxes.
    if (focused == txtSupplierName && txtSupplierName->text().trimmed().isEmpty()) {
        SelectSupplier();
        return true;
    }
    if (focused == txtLineProduct) {
        // The lookup returns nothing, so the focus goes to the quantity after a miss as well as
        // after a hit.
        LookupProductByCode(txtLineProduct->text().trimmed());
        txtLineQty->setFocus();
        return true;
    }
    InputHelpers::FocusNextControl(this);
    return true;
}

// Starts a blank draft, and LoadPO also calls it to get a known state before it fills the form. An
// mPOID of 0 stands for an order not yet stored: SaveOrder passes it on as it is, while the
// submit, approve, receipt and print commands stop on it.
void frmPurchaseOrder::ClearOrder()
{
    mPOID = 0;
    mSupplierID = 0;
    mLineProductID = 0;
    // This is a placeholder and no real number. SaveOrder looks for the same word and refuses it
    // when numbering is manual.
    txtPONo->setText(QStringLiteral("AUTO"));
    dtpPODate->setDate(QDate::currentDate());
    // A week from today: on the 10th the box shows the 17th, and addDays carries over the end of a
    // month.
    dtpRequiredDate->setDate(QDate::currentDate().addDays(7));
    txtSupplierName->clear();
    txtDeliveryTerms->clear();
    txtPaymentTerms->setText(QStringLiteral("Net 45"));
    txtNotes->clear();
    txtLineProduct->clear();
    txtLineQty->setText(QStringLiteral("1"));
    txtLinePrice->setText(QStringLiteral("0.00"));
    txtLineDisc->setText(QStringLiteral("0"));
    txtLineTax->setText(QStringLiteral("0"));
    // Both lists are emptied together, and FillLines then brings the grid and the totals into line
    // with them.
    mLines.clear();
    mLineNumbers.clear();
    FillLines();
    ShowStatus(QStringLiteral("DRAFT"));
}

void frmPurchaseOrder::ShowStatus(const QString& status)
{
    PurchaseFormParts::ShowStatus(lblStatus, status, OrderStatusColour(status));
}

// Rebuilds the whole grid, so that row i is entry i of mLines; RemoveLine relies on this match.
// mLineNumbers needs at least as many entries as mLines, because at(i) is read for each line. The
// old selection goes with the old rows.
void frmPurchaseOrder::FillLines()
{
    lvLines->clear();
    for (int i = 0; i < mLines.size(); ++i) {
        const mdlPurchase::POLine& line = mLines.at(i);
        auto* item = new QTreeWidgetItem(QStringList{
            QString::number(mLineNumbers.at(i)), line.code, line.name, QString::number(line.quantity),
            MoneyText(line.unitPrice), RateText(line.discountPercent), RateText(line.taxRate),
            MoneyText(line.taxAmount), MoneyText(line.lineAmount)});
        // Columns 3 to 8, from Qty to Total, hold figures and are aligned right; number, code and
        // product name stay on the left.
        for (int column = 3; column < 9; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        // The tree owns the item from here on, and the clear() at the start of the next fill
        // deletes it.
        lvLines->addTopLevelItem(item);
    }
    RecalcTotals();
}

// Sums the full list each time instead of adding or taking off one line, so the totals depend on
// nothing but the current mLines.
void frmPurchaseOrder::RecalcTotals()
{
    const mdlPurchase::POTotals totals = mdlPurchase::SumPOLines(mLines);
    lblSubTotalValue->setText(MoneyText(totals.subTotal));
    lblDiscValue->setText(MoneyText(totals.discount));
    lblTaxValue->setText(MoneyText(totals.tax));
    lblTotalValue->setText(MoneyText(totals.total));
}

void frmPurchaseOrder::SelectSupplier()
{
    QString name;
    const int supplier = SearchPickers::PickParty(QStringLiteral("SUPPLIER"), &name);
    if (supplier <= 0)
        return;
    // The id and the name are set together, because SaveOrder checks and stores the id and does
    // not read the name box.
    mSupplierID = supplier;
    txtSupplierName->setText(name);
    txtDeliveryTerms->setFocus();
}

void frmPurchaseOrder::SelectProduct()
{
    QString code;
    QString name;
    Currency price;
    double taxRate = 0;
    const int product = SearchPickers::PickProduct(&code, &name, &price, &taxRate);
    if (product < 1)
        return;
    mLineProductID = product;
    txtLineProduct->setText(code + QStringLiteral(" - ") + name);
    txtLineTax->setText(Currency::FromDouble(taxRate).ToString(2));
    // The cost comes from GetProductCost and not from the price that the picker returned.
    txtLinePrice->setText(mdlProductHints::GetProductCost(product).ToString(2));
    // The hint is looked up for the supplier chosen so far, which is 0 if there is none yet.
    if (mdlPermission::IsActionAllowed(QStringLiteral("PURCHASEORDER_VIEW")))
        lblLastPurchase->setText(mdlLastPurchaseHint::GetLastPurchaseHint(product, mSupplierID));
    txtLineQty->setFocus();
}

void frmPurchaseOrder::LookupProductByCode(const QString& code)
{
    auto rs = mdlProduct::GetProductByCode(code);
    // A null result and one without rows are treated alike, so the fields below are read only when
    // there is a row.
    if (!rs || rs->Eof()) {
        FormPrompts::Warn(QStringLiteral("Product not found"));
        return;
    }
    mLineProductID = rs->Int(QStringLiteral("ProductID"));
    // AddLine splits this text at " - " to get the code and the name back, so the separator has to
    // stay the same here, in SelectProduct and in AddLine.
    txtLineProduct->setText(rs->Text(QStringLiteral("ProductCode")) + QStringLiteral(" - ")
                            + rs->Text(QStringLiteral("ProductName")));
    txtLinePrice->setText(rs->Money(QStringLiteral("PurchasePrice")).ToString(2));
    txtLineTax->setText(rs->Money(QStringLiteral("TaxRate")).ToString(2));
}

void frmPurchaseOrder::AddLine()
{
    if (mLineProductID == 0) {
        FormPrompts::Warn(QStringLiteral("Select product first"));
        return;
    }
    // The quantity is a whole count: a fraction, a stray comma or text is refused with its reason.
    BoxAmounts amounts(TypedAmount::Separators::Kept, TypedAmount::Sign::ZeroOrAbove);
    const qint64 quantity = amounts.Whole(txtLineQty);
    const Currency price = amounts(txtLinePrice);
    const Currency discount = amounts(txtLineDisc);
    const Currency tax = amounts(txtLineTax);
    // One test after the four reads covers all the boxes.
    if (amounts.Refused())
        return;
    // The quantity is parsed as 64 bits but stored as int, so 2147483648 is refused here before
    // the cast could change it. The price must be above zero, whereas discount and tax may be
    // zero.
    if (!(price > Currency()) || quantity <= 0 || quantity > std::numeric_limits<int>::max()) {
        FormPrompts::Warn(QStringLiteral("Invalid quantity or price"));
        return;
    }
    const QString text = txtLineProduct->text();
    // Splits at the first separator: "P100 - Blue - Large" gives dash 4, the code "P100" and, from
    // position 7, the name "Blue - Large". Text without a separator becomes the code, with an
    // empty name.
    const qsizetype dash = text.indexOf(QStringLiteral(" - "));
    mLines << mdlPurchase::ComputePOLine(mLineProductID, dash < 0 ? text : text.left(dash),
                                         dash < 0 ? QString() : text.mid(dash + 3), static_cast<int>(quantity), price,
                                         discount.ToDouble(), tax.ToDouble());
    mLineNumbers << static_cast<int>(mLineNumbers.size()) + 1;
    txtLineProduct->clear();
    txtLineQty->setText(QStringLiteral("1"));
    txtLinePrice->setText(QStringLiteral("0.00"));
    txtLineDisc->setText(QStringLiteral("0"));
    txtLineTax->setText(QStringLiteral("0"));
    // With the id back at 0, a second F4 stops at the check for a product instead of adding the
    // same line twice.
    mLineProductID = 0;
    FillLines();
    txtLineProduct->setFocus();
}

void frmPurchaseOrder::RemoveLine()
{
    QTreeWidgetItem* item = lvLines->currentItem();
    // A tree can have a current item that is not selected, so both are tested before a line is
    // dropped.
    if (!item || !item->isSelected())
        return;
    const int index = lvLines->indexOfTopLevelItem(item);
    mLines.removeAt(index);
    // The remaining lines keep their numbers: taking out the second of 1, 2, 3 leaves 1 and 3 on
    // screen.
    mLineNumbers.removeAt(index);
    // The refill deletes the row that item points to, so item must not be used after this call.
    FillLines();
}
