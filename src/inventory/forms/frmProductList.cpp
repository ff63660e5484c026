/*
 * Searches products by text, category and active state and lists the result, keeping the product
 * ID with each row. That ID is what links the list to other screens: editing passes it to the
 * product form by a method call, while the information view receives it through its form state.
 * The category box has to be filled before the first search, because the search reads its
 * selection. Access to cost is checked both when the columns are set up and when the rows are
 * filled.
 */
#include "frmProductList.h"
#include "core/base/MsgBox.h"
#include "core/db/Currency.h"
#include "inventory/mdlCatalogMaster.h"
#include "inventory/mdlProduct.h"
#include "inventory/mdlProductMaster.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/SansSerifFont.h"
#include "widgets/TextRowsModel.h"
#include "widgets/Workspace.h"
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

VORN_REGISTER_FORM(frmProductList);

// Puts a price field through Currency so that both price columns share one format.
QString ProductListMoney(const db::Recordset& rs, const char* field)
{
    return Currency::FromVariant(rs.Value(QString::fromLatin1(field))).Format();
}

} // namespace

// Most controls are created without a parent and are adopted by the widget whose layout they join.
// A control that is created but not added to a layout would therefore be neither owned nor shown
// in the form.
frmProductList::frmProductList(QWidget* parent) : GuardedForm(QStringLiteral("frmProductList"), QStringLiteral("PRODUCT LIST"), parent)
{
    QGroupBox* main = MakeMainFrame();
    auto* layout = new QVBoxLayout(main);
    // The stored caption's "&&" shows one "&".
    auto* lblSub = NamedControls::MakeNamed<QLabel>(nullptr, "lblSub",
                                                    QStringLiteral("Search & browse all products by category, code or name"));
    lblSub->setFont(SansSerifFont(8.25));
    layout->addWidget(lblSub);

    auto* fraSearch = NamedControls::MakeNamed<QGroupBox>(nullptr, "fraSearch");
    auto* searchRow = new QHBoxLayout(fraSearch);
    searchRow->addWidget(NamedControls::MakeNamed<QLabel>(nullptr, "lblSearchHdr", QStringLiteral("Search:")));
    txtSearch = NamedControls::MakeNamed<QLineEdit>(nullptr, "txtSearch");
    searchRow->addWidget(txtSearch, 2);
    searchRow->addWidget(NamedControls::MakeNamed<QLabel>(nullptr, "lblCatHdr", QStringLiteral("Category:")));
    cboCategoryFilter = NamedControls::MakeNamed<QComboBox>(nullptr, "cboCategoryFilter");
    searchRow->addWidget(cboCategoryFilter, 1);
    chkActiveOnly = NamedControls::MakeNamed<QCheckBox>(nullptr, "chkActiveOnly", QStringLiteral("Active Only"));
    // Set before the first LoadProducts, so the form opens on active products only.
    chkActiveOnly->setChecked(true);
    searchRow->addWidget(chkActiveOnly);
    QPushButton* cmdSearch = NamedControls::MakeButton(nullptr, "cmdSearch", QStringLiteral("&Search (F3)"));
    searchRow->addWidget(cmdSearch);
    layout->addWidget(fraSearch);

    lvProducts = TextRows::MakeView(main, "lvProducts",
                                    {{QStringLiteral("Code"), 1200},
                                     {QStringLiteral("Product Name"), 3500},
                                     {QStringLiteral("Category"), 1800},
                                     {QStringLiteral("Sub-Category"), 1500},
                                     {QStringLiteral("UOM"), 900},
                                     {QStringLiteral("Sales Price"), 1200, Qt::AlignRight},
                                     {QStringLiteral("Purch Price"), 1200, Qt::AlignRight},
                                     {QStringLiteral("Reorder"), 900, Qt::AlignRight},
                                     {QStringLiteral("Active"), 900, Qt::AlignHCenter}});
    // The index counts from zero, so 6 is Purch Price; a column added before it moves this number.
    // LoadProducts also leaves the cell empty for such users, so the cost is not in the model
    // behind the hidden column.
    lvProducts->setColumnHidden(6, !mdlProductMaster::MayReadCost()); // the cost, as on the product screen
    layout->addWidget(lvProducts, 1);

    auto* fraButtons = NamedControls::MakeNamed<QGroupBox>(nullptr, "fraButtons");
    auto* buttonRow = new QHBoxLayout(fraButtons);
    QPushButton* cmdNew = NamedControls::MakeButton(nullptr, "cmdNew", QStringLiteral("&New (F2)"));
    QPushButton* cmdEdit = NamedControls::MakeButton(nullptr, "cmdEdit", QStringLiteral("&Edit"));
    QPushButton* cmdRefresh = NamedControls::MakeButton(nullptr, "cmdRefresh", QStringLiteral("&Refresh (F5)"));
    QPushButton* cmdClose = NamedControls::MakeButton(nullptr, "cmdClose", QStringLiteral("&Close (Esc)"));
    for (QPushButton* b : {cmdNew, cmdEdit, cmdRefresh, cmdClose})
        buttonRow->addWidget(b);
    buttonRow->addStretch(1);
    lblCount = NamedControls::MakeNamed<QLabel>(nullptr, "lblCount", QStringLiteral("0 products"));
    buttonRow->addWidget(lblCount);
    layout->addWidget(fraButtons);

    // Only the buttons and keys start a search. Typing, choosing a category or ticking the box
    // changes nothing until then, since none of those signals is connected.
    connect(cmdSearch, &QPushButton::clicked, this, [this] { LoadProducts(); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { LoadProducts(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { NewProduct(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { EditProduct(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(lvProducts, &QTreeView::doubleClicked, this, [this] { EditProduct(); });
    PreviewKeys([this](QKeyEvent* e) { return OnKey(e); });

    // If Admit returns false, the form stays without categories and products, as neither query is
    // run.
    if (!Admit(QStringLiteral("PRODUCTLIST_VIEW")))
        return;
    Caption()->setFont(SansSerifFont(14.25, true));
    // Must come before LoadProducts, which reads the selected category. The focus goes to the
    // search box last, so the user can type and press Enter at once.
    LoadCategoryFilter();
    LoadProducts();
    txtSearch->setFocus();
}

// Clears first, so that running it again does not double the entries. The "All" entry has to stay
// at position 0, because LoadProducts takes any position above 0 as a category to filter by.
void frmProductList::LoadCategoryFilter()
{
    cboCategoryFilter->clear();
    cboCategoryFilter->addItem(QStringLiteral("-- All Categories --"), 0);
    mdlComboData::Items categories;
    QString error;
    mdlCatalogMaster::ActiveCategories(&categories, &error);
    for (const mdlComboData::Item& c : categories)
        cboCategoryFilter->addItem(c.text, c.id);
    cboCategoryFilter->setCurrentIndex(0);
}

void frmProductList::LoadProducts()
{
    // The filter passes the category's text, not the ID stored with the item. Position 0 gives an
    // empty string instead of the literal "-- All Categories --", which would otherwise be
    // searched for as a category name.
    const QString category = cboCategoryFilter->currentIndex() > 0 ? cboCategoryFilter->currentText() : QString();
    const auto rs = mdlProduct::SearchProducts(txtSearch->text().trimmed(), category, chkActiveOnly->isChecked());
    if (!rs) { // the search has shown why
        // Empties the list, so rows from an earlier search are not taken for the result of this
        // one.
        TextRows::ModelOf(lvProducts)->SetRows({});
        return;
    }
    // Asked once before the loop, as the answer holds for the whole list.
    const bool mayReadCost = mdlProductMaster::MayReadCost();
    QList<TextRowsModel::Row> rows;
    rows.reserve(rs->RecordCount());
    // The result is const, so the loop advances a copy, whose cursor MoveNext can move.
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        // A product with no value in IsActive counts as active; just a stored false shows "No".
        const bool active = r.Value(QStringLiteral("IsActive")).isNull() || r.Bool(QStringLiteral("IsActive"));
        // The ID comes first and is what SelectedId later returns for the row. The texts follow
        // the column order of the constructor, and the reorder level is rounded to a whole number,
        // so 12.4 shows as 12.
        rows.append({r.Int(QStringLiteral("ProductID")),
                     {r.Text(QStringLiteral("ProductCode")), r.Text(QStringLiteral("ProductName")),
                      r.Text(QStringLiteral("Category")), r.Text(QStringLiteral("SubCategory")),
                      r.Text(QStringLiteral("UnitOfMeasure")), ProductListMoney(r, "SalesPrice"), mayReadCost ? ProductListMoney(r, "PurchasePrice") : QString(),
                      Currency::FromVariant(r.Value(QStringLiteral("ReorderLevel"))).Round(0).ToString(0),
                      active ? QStringLiteral("Yes") : QStringLiteral("No")},
                     false});
    }
    // Counted before the move below, after which the size of rows can no longer be relied on.
    const int count = static_cast<int>(rows.size());
    TextRows::ModelOf(lvProducts)->SetRows(std::move(rows));
    lblCount->setText(QString::number(count) + QStringLiteral(" product(s)"));
}

// Opens the same form as EditProduct but passes no ID and calls no load.
void frmProductList::NewProduct()
{
    OpenWorkspaceForm(QStringLiteral("frmProduct"));
}

// Reached from the Edit button and from a double click. Without a usable ID it stops with a
// message before the product form is opened.
void frmProductList::EditProduct()
{
    const int id = TextRows::SelectedId(lvProducts);
    if (id <= 0) {
        MsgBox(QStringLiteral("Please select a product to edit"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // The form is known here only as a QWidget, so LoadProduct is called by name. It must stay a
    // slot or invokable method taking one int: after a rename this still compiles, but the call
    // fails at run time. The direct connection loads the product before this method returns.
    if (QWidget* product = OpenWorkspaceForm(QStringLiteral("frmProduct")))
        QMetaObject::invokeMethod(product, "LoadProduct", Qt::DirectConnection, Q_ARG(int, id));
}

void frmProductList::ShowProductInfo()
{
    const int id = TextRows::SelectedId(lvProducts);
    // Tells two cases apart: no current row brings the message, while a current row without a
    // positive ID ends quietly below.
    if (!lvProducts->currentIndex().isValid()) {
        MsgBox(QStringLiteral("Please select a product first."), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    if (id <= 0)
        return;
    // Stored before opening, because the information form takes its product from this state.
    // insert replaces the product left there by an earlier opening.
    FormRegistry::State(QStringLiteral("frmProductInfo")).insert(QStringLiteral("mProductID"), id);
    OpenWorkspaceForm(QStringLiteral("frmProductInfo"));
}

// Returns true for keys it has used up. F6 is the way to the information view here, as no button
// is connected to it.
bool frmProductList::OnKey(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F1:
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("INVENTORY"));
        return true;
    case Qt::Key_F2:
        NewProduct();
        return true;
    case Qt::Key_F3:
    case Qt::Key_F5:
        LoadProducts();
        return true;
    case Qt::Key_F6:
        ShowProductInfo();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter searches only while the search box has the focus. Elsewhere, such as in the list,
        // false leaves the key to the control that has it.
        if (focusWidget() != txtSearch)
            return false;
        LoadProducts();
        return true;
    default:
        return false;
    }
}
