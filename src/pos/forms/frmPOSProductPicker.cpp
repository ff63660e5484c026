/*
 * Finds products by text and category and hands back the one chosen, with its price and tax rate.
 * Search fills the list and stores the typed values in the rows; AddToCart reads them back from
 * the current row into the public result fields and accepts. The typing pause, the category box
 * and the constructor all lead to Search, while Enter, double-click and the button lead to
 * AddToCart. Nothing is put in the cart here: the caller does that with the result.
 */
#include "frmPOSProductPicker.h"
#include "core/base/MsgBox.h"
#include "pos/mdlPOSProductSearch.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/TypingPause.h"
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmPOSProductPicker);

using namespace NamedControls;

// The limit handed to the search, so the count shown is that of the rows returned and not of all
// matches.
constexpr int kMaxRows = 50;

} // namespace

frmPOSProductPicker::frmPOSProductPicker(QWidget* parent)
    : frmPOSDialog(QStringLiteral("frmPOSProductPicker"), QStringLiteral("Product Search"),
                   QStringLiteral("POS_PRODUCT_PICKER"), parent)
{
    QVBoxLayout* page = StartPage(QStringLiteral("  PRODUCT SEARCH - Type to search; double-click to add to cart"), {});
    txtSearch = MakeEntryBox(this, "txtSearch");
    cboCategory = MakeNamed<QComboBox>(this, "cboCategory");
    auto* filters = new QHBoxLayout;
    filters->addWidget(MakeLabel(this, "lblSearch", QStringLiteral("Search:")));
    filters->addWidget(txtSearch, 2);
    filters->addWidget(MakeLabel(this, "lblCategory", QStringLiteral("Category:")));
    filters->addWidget(cboCategory, 1);
    page->addLayout(filters);
    lvProducts = MakeReportList(this, "lvProducts",
                                {{"Code", 1500}, {"Product Name", 5000}, {"Category", 2000}, {"Price", 1800}, {"Tax %", 1000}},
                                {3, 4});
    page->addWidget(lvProducts, 1);
    lblCount = MakeLabel(this, "lblCount", QStringLiteral("0 products"));
    auto* cmdAdd = MakeButton(this, "cmdAdd", QStringLiteral("ADD TO CART (Enter)"), true);
    cmdAdd->setAutoDefault(true);
    cmdAdd->setDefault(true);
    auto* cmdClose = MakeButton(this, "cmdClose", QStringLiteral("Cancel (Esc)"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblCount);
    buttons->addStretch(1);
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdClose);
    page->addLayout(buttons);
    resize(900, 560);

    // Must stay the first entry: Search treats index 0 as no category filter.
    cboCategory->addItem(QStringLiteral("(All)"));
    QStringList categories;
    QString error;
    // If the categories cannot be read, the box keeps just "(All)" and searching by text still
    // works.
    if (mdlPOSProductSearch::GetPOSProductCategories(&categories, &error))
        cboCategory->addItems(categories);
    cboCategory->setCurrentIndex(0);

    // Skips a pause that ends on the text already searched, so the list and its selection are not
    // rebuilt for nothing.
    TypingPause::SearchWhenPaused(txtSearch, [this](const QString& text) {
        if (text != m_lastSearch)
            Search();
    });
    // The activated signal comes from the user's choice and not from setCurrentIndex, so filling
    // the box above starts no search. Here the text is not compared, because the category may have
    // changed under the same text.
    connect(cboCategory, &QComboBox::activated, this, [this] { Search(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { AddToCart(); });
    connect(lvProducts, &QTreeWidget::itemDoubleClicked, this, [this] { AddToCart(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // A cancelled dialog must not leave an earlier pick behind for the caller to read.
    connect(this, &QDialog::rejected, this, [this] {
        SelectedProductID = 0;
        PickAccepted = false;
    });
    // Lets the cashier move through the list and add a product while the cursor stays in the
    // search box. Keys other than Up, Down and Enter are left to the box.
    InputHelpers::InstallKeyHandler(txtSearch, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Down)
            return MoveSelection(1);
        if (e->key() == Qt::Key_Up)
            return MoveSelection(-1);
        if (!InputHelpers::IsEnter(e))
            return false;
        AddToCart();
        return true;
    });
    // Fills the list before the dialog is shown, with an empty text and no category.
    Search();
}

// With no current row it selects row 0, whichever way the step goes. At the ends it stays put:
// from row 0 a step of -1 gives -1, which is out of range. It returns true even then, so the arrow
// key counts as handled.
bool frmPOSProductPicker::MoveSelection(int step)
{
    const int count = lvProducts->topLevelItemCount();
    QTreeWidgetItem* current = lvProducts->currentItem();
    const int row = current ? lvProducts->indexOfTopLevelItem(current) + step : 0;
    if (row >= 0 && row < count) {
        lvProducts->setCurrentItem(lvProducts->topLevelItem(row));
        lvProducts->scrollToItem(lvProducts->currentItem());
    }
    return true;
}

// Remembers the text before searching, so the pause handler can tell whether it has changed. The
// list is emptied first: after a failed search no old row remains to be picked.
void frmPOSProductPicker::Search()
{
    m_lastSearch = txtSearch->text();
    lvProducts->clear();
    const QString category = cboCategory->currentIndex() > 0 ? cboCategory->currentText() : QString();
    QList<mdlPOSProductSearch::Found> rows;
    QString error;
    if (!mdlPOSProductSearch::SearchPOSProducts(m_lastSearch, category, kMaxRows, &rows, &error)) {
        lblCount->setText(QStringLiteral("(search failed)"));
        return;
    }
    for (const mdlPOSProductSearch::Found& f : rows) {
        auto* row = new QTreeWidgetItem(lvProducts, {f.code, f.name, f.category, f.price.Format(),
                                                     QString::number(f.taxRate, 'f', 2)});
        row->setTextAlignment(3, Qt::AlignRight);
        row->setTextAlignment(4, Qt::AlignRight);
        // The values are kept as data beside the text, since the price and tax columns are
        // formatted for display. AddToCart must read the same columns: 0 for the id, 1 for the
        // price, 2 for the tax rate.
        row->setData(0, Qt::UserRole, QVariant::fromValue(f.productID));
        row->setData(1, Qt::UserRole, QVariant::fromValue(f.price));
        row->setData(2, Qt::UserRole, f.taxRate);
    }
    lblCount->setText(QString::number(rows.size()) + QStringLiteral(" product(s) found"));
    // The first hit becomes current, so Enter adds it without touching the list.
    if (!rows.isEmpty())
        lvProducts->setCurrentItem(lvProducts->topLevelItem(0));
}

// With an empty list there is no current row; the cashier is told and the dialog stays open.
void frmPOSProductPicker::AddToCart()
{
    const QTreeWidgetItem* row = lvProducts->currentItem();
    if (!row) {
        MsgBox(QStringLiteral("Select a product first."), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    SelectedProductID = row->data(0, Qt::UserRole).toInt();
    SelectedPrice = row->data(1, Qt::UserRole).value<Currency>();
    SelectedTax = row->data(2, Qt::UserRole).toDouble();
    SelectedCode = row->text(0);
    SelectedName = row->text(1);
    PickAccepted = true;
    accept();
}

// Runs the picker once and returns the product id, or 0 when nothing was picked. On 0 the four
// outputs keep their values; on a pick all of them are written, so the pointers must be valid.
int frmPOSProductPicker_Show(QString* outCode, QString* outName, Currency* outPrice, double* outTax, QWidget* owner)
{
    frmPOSProductPicker picker(owner);
    picker.exec();
    if (!picker.PickAccepted)
        return 0;
    *outCode = picker.SelectedCode;
    *outName = picker.SelectedName;
    *outPrice = picker.SelectedPrice;
    *outTax = picker.SelectedTax;
    return picker.SelectedProductID;
}
