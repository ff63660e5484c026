/*
 * Turns one product and a date range into a list of stock movements framed by an opening and a
 * closing row, with the same totals in a line below. A product arrives from the form state, the
 * picker or typed text, and all three routes go through ShowProduct, which stores it and starts
 * the load. LoadProductLedger reads that stored product and the two date boxes afresh on each run,
 * so Show and F5 repeat it with whatever the filter then holds. Nothing here writes to stock.
 */
#include "frmProductLedger.h"
#include "inventory/mdlInventoryPolicy.h"
#include "inventory/mdlProductLedger.h"
#include "inventory/mdlStockAdjustEntry.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include "widgets/TextRowsModel.h"
#include "widgets/TypedWork.h"
#include <QKeyEvent>
#include <QTreeView>

namespace {

VORN_REGISTER_FORM(frmProductLedger);

using namespace NamedControls;
using mdlInventoryPolicy::QuantityText;

const QColor kInColour(51, 102, 0);
const QColor kOutColour(178, 26, 26);

// Blank for zero and for a negative quantity, so a movement fills just the side it belongs to. The
// balance bypasses this and uses QuantityText directly, since a zero or negative balance must be
// visible.
QString Figure(const Currency& quantity)
{
    return quantity > Currency() ? QuantityText(quantity) : QString();
}

// The cells follow the column order given to MakeView in the constructor. The colour positions 4
// and 5 are the In and Out columns counted from zero, so a column inserted before them means
// changing both numbers.
TextRowsModel::Row MovementRow(const mdlProductLedger::Movement& m)
{
    // One cell is coloured per row: with in = 5 and out = 0, cell 4 is green and cell 5 is empty.
    // A row whose in is not above zero colours cell 5 instead, even if that cell is blank.
    return {.texts = {m.date.toString(QStringLiteral("yyyy-MM-dd HH:mm")), m.type, m.reference, m.branch, Figure(m.in),
                      Figure(m.out), QuantityText(m.balance), m.narration},
            .colours = {m.in > Currency() ? std::pair{4, kInColour} : std::pair{5, kOutColour}}};
}

} // namespace

// Builds the controls first and loads last, because the load writes to the list and the summary
// label and reads the date boxes.
frmProductLedger::frmProductLedger(QWidget* parent)
    : GuardedForm(QStringLiteral("frmProductLedger"), QStringLiteral("Product Ledger"), parent)
{
    TypedWork::LeaveUnwatched(this); // its boxes are filters: leaving it loses nothing
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(
        fraMain, QStringLiteral("PRODUCT LEDGER"),
        QStringLiteral("Track stock movements (in/out) with running balance, date-wise, per product and branch."),
        {QColor(0, 51, 102), Qt::white, QColor(176, 224, 255)}));
    layout->addWidget(BuildFilter(fraMain));
    const auto right = Qt::AlignRight;
    lvLedger = TextRows::MakeView(fraMain, "lvLedger",
                                  {{QStringLiteral("Date"), 1500},
                                   {QStringLiteral("Type"), 1600},
                                   {QStringLiteral("Reference"), 2200},
                                   {QStringLiteral("Branch"), 1600},
                                   {QStringLiteral("In"), 1200, right},
                                   {QStringLiteral("Out"), 1200, right},
                                   {QStringLiteral("Balance"), 1400, right},
                                   {QStringLiteral("Narration"), 2500}});
    layout->addWidget(lvLedger, 1);
    auto* fraSummary = MakeNamed<QFrame>(fraMain, "fraSummary");
    HeaderBand::Fill(fraSummary, QColor(230, 251, 255));
    lblSummary = MakeLabel(fraSummary, "lblSummary", {}, 0, true);
    (new QHBoxLayout(fraSummary))->addWidget(lblSummary);
    layout->addWidget(fraSummary);
    PreviewKeys([this](QKeyEvent* e) { return OnKey(e); });

    // When Admit returns false the constructor ends here, before any product or ledger is read.
    if (!Admit(QStringLiteral("STOCKLEVEL_REPORT")))
        return;
    // take removes the entry, so a handed product serves one opening and the next one starts
    // without it. A missing entry converts to 0, which counts as no product.
    const int handed = FormRegistry::State(objectName()).take(QStringLiteral("ProductID")).toInt();
    // An ID that no longer loads is treated like none: LoadProductLedger then runs with mProductID
    // still 0 and shows the prompt to pick a product.
    if (const auto product = handed > 0 ? mdlStockAdjustEntry::LoadProduct(handed) : std::nullopt)
        ShowProduct(handed, product->code, product->name);
    else
        LoadProductLedger();
}

QWidget* frmProductLedger::BuildFilter(QWidget* parent)
{
    auto* fraFilter = MakeNamed<QFrame>(parent, "fraFilter");
    HeaderBand::Fill(fraFilter, QColor(255, 247, 240));
    txtProduct = MakeTextBox(fraFilter, "txtProduct");
    auto* cmdPickProduct = MakeButton(fraFilter, "cmdPickProduct", QStringLiteral("Pick (F9)"));
    const QDate today = QDate::currentDate();
    // The range starts as the current month to date: opened on the 17th, it runs from the 1st to
    // the 17th.
    dtpFrom = MakeDatePicker(fraFilter, "dtpFrom", QDate(today.year(), today.month(), 1));
    dtpTo = MakeDatePicker(fraFilter, "dtpTo", today);
    auto* cmdShow = MakeButton(fraFilter, "cmdShow", QStringLiteral("Show (F5)"), true);
    auto* cmdClose = MakeButton(fraFilter, "cmdClose", QStringLiteral("Close (Esc)"));
    auto* row = new QHBoxLayout(fraFilter);
    AddLabelledField(row, fraFilter, "lblProduct", QStringLiteral("Product:"), txtProduct, 1);
    row->addWidget(cmdPickProduct);
    AddLabelledField(row, fraFilter, "lblFrom", QStringLiteral("From:"), dtpFrom);
    AddLabelledField(row, fraFilter, "lblTo", QStringLiteral("To:"), dtpTo);
    row->addWidget(cmdShow);
    row->addWidget(cmdClose);
    connect(cmdPickProduct, &QPushButton::clicked, this, &frmProductLedger::PickProduct);
    connect(txtProduct, &QLineEdit::returnPressed, this, &frmProductLedger::FindTypedProduct);
    connect(cmdShow, &QPushButton::clicked, this, &frmProductLedger::LoadProductLedger);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    return fraFilter;
}

// The price and tax rate are taken because the picker hands them out; the ledger does not use
// them. A result of 0 or less leaves the product and its ledger as they were.
void frmProductLedger::PickProduct()
{
    QString code;
    QString name;
    Currency price;
    double taxRate = 0;
    const int product = SearchPickers::PickProduct(&code, &name, &price, &taxRate);
    if (product > 0)
        ShowProduct(product, code, name);
}

// Enter in the product box has three meanings: an empty box opens the picker, the unchanged
// product text reloads, and anything else is looked up as a code or barcode.
void frmProductLedger::FindTypedProduct()
{
    const QString typed = txtProduct->text().trimmed();
    if (typed.isEmpty()) {
        PickProduct();
        return;
    }
    // After a product is shown the box holds "code - name", which is not a code to search for.
    // Matching it here lets Enter refresh the ledger instead of warning about an unknown product.
    if (typed == mProductText) {
        LoadProductLedger();
        return;
    }
    const int found = mdlStockAdjustEntry::FindProduct(typed);
    const auto product = found > 0 ? mdlStockAdjustEntry::LoadProduct(found) : std::nullopt;
    // Covers both a text that matches nothing and an ID whose product cannot be loaded. mProductID
    // is untouched, so the ledger on screen still belongs to the previous product; selecting the
    // text lets the next typing replace it.
    if (!product) {
        FormPrompts::Warn(QStringLiteral("No product has the code or barcode '%1'.").arg(typed));
        txtProduct->selectAll();
        return;
    }
    ShowProduct(found, product->code, product->name);
}

// The one place that sets mProductID and mProductText, which keeps the two in step. Both are set
// before the load, as it queries by the first and prints the second in the summary.
void frmProductLedger::ShowProduct(int productID, const QString& code, const QString& name)
{
    mProductID = productID;
    mProductText = code + QStringLiteral(" - ") + name;
    txtProduct->setText(mProductText);
    LoadProductLedger();
}

void frmProductLedger::LoadProductLedger()
{
    TextRowsModel* rows = TextRows::ModelOf(lvLedger);
    // Cleared before anything can fail, so the early returns below leave an empty list and never
    // another product's rows under a new message.
    rows->SetRows({});
    if (mProductID < 1) {
        lblSummary->setText(QStringLiteral("Pick a product to view its ledger."));
        return;
    }
    const QDate from = dtpFrom->date();
    const QDate to = dtpTo->date();
    mdlProductLedger::Ledger ledger;
    QString error;
    const bool loaded = mdlProductLedger::LoadProductLedger(mProductID, from, to, &ledger, &error);
    if (!loaded) {
        lblSummary->setText(QStringLiteral("Ledger load error: ") + error);
        return;
    }
    const TextRowsModel::Row opening{.texts = {QStringLiteral("< Opening >"), {}, {}, {}, {}, {}, QuantityText(ledger.opening),
                                               QStringLiteral("Balance before ") + from.toString(QStringLiteral("yyyy-MM-dd"))},
                                     .bold = true};
    // Carries the range totals in the In and Out cells, which the opening row leaves blank.
    const TextRowsModel::Row closing{.texts = {QStringLiteral("< Closing >"), {}, {}, {}, QuantityText(ledger.totalIn),
                                               QuantityText(ledger.totalOut), QuantityText(ledger.closing),
                                               QStringLiteral("Closing balance as of ")
                                                   + to.toString(QStringLiteral("yyyy-MM-dd"))},
                                     .bold = true};
    const qsizetype count = ledger.movements.size();
    // The movements are read as the list shows them.
    rows->SetRows(RowsOnDemand<TextRowsModel::Row>(
        count + 2, [movements = ledger.movements, opening, closing, count](qsizetype index) {
            // With 3 movements there are 5 rows: index 0 is the opening, 1 to 3 map to movements 0
            // to 2, and 4 is above count and gives the closing. With no movements only the two end
            // rows remain.
            return index == 0 ? opening : index > count ? closing : MovementRow(movements.at(index - 1));
        }));
    lblSummary->setText(QStringLiteral("Product: %1    |    Opening: %2   In: %3   Out: %4   Closing: %5    (%6 movements)")
                            .arg(mProductText, QuantityText(ledger.opening), QuantityText(ledger.totalIn),
                                 QuantityText(ledger.totalOut), QuantityText(ledger.closing))
                            .arg(count));
}

// Returns true for a key it has dealt with and false for the rest. F5 does the same as the Show
// button, so edited dates take effect with either.
bool frmProductLedger::OnKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F9:
        PickProduct();
        return true;
    case Qt::Key_F5:
        LoadProductLedger();
        return true;
    case Qt::Key_F1:
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("PRODUCT_LEDGER"));
        return true;
    default:
        return false;
    }
}
