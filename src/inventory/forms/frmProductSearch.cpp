#include "frmProductSearch.h"
#include "inventory/mdlPickSearch.h"
#include "widgets/FormRegistry.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

VORN_REGISTER_FORM(frmProductSearch);

namespace {

constexpr int kProductPriceRole = Qt::UserRole + 1;
constexpr int kProductTaxRole = Qt::UserRole + 2;

QComboBox* MakeProductCategoryFilter()
{
    auto* combo = new QComboBox;
    combo->setObjectName(QStringLiteral("cboCategoryFilter"));
    combo->setEditable(false);
    combo->setMinimumWidth(180);
    return combo;
}

} // namespace

frmProductSearch::frmProductSearch(QWidget* parent)
    : frmPickSearch("frmProductSearch",
                    QStringLiteral("Type to filter (code/name/barcode) | Up/Down to navigate | Enter to select | Esc to cancel"),
                    MakeProductCategoryFilter(), parent)
{
    setWindowTitle(QStringLiteral("Search Product"));
    cboCategoryFilter = findChild<QComboBox*>(QStringLiteral("cboCategoryFilter"));
    resize(860, 500);
}

void frmProductSearch::showEvent(QShowEvent* event)
{
    frmPickSearch::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    SetColumns({{QStringLiteral("Code"), 110},
                {QStringLiteral("Name"), 260},
                {QStringLiteral("Category"), 120},
                {QStringLiteral("UOM"), 60},
                {QStringLiteral("Sales Price"), 100, true},
                {QStringLiteral("Stock"), 80, true}});
    cboCategoryFilter->addItem(QStringLiteral("-- All --"));
    cboCategoryFilter->addItems(mdlPickSearch::ProductCategories());
    // A new category searches again and leaves the selection to the user.
    connect(cboCategoryFilter, &QComboBox::currentIndexChanged, this, [this] { RunSearch(SearchText()); });
    Refresh();
    txtSearch->setFocus();
}

void frmProductSearch::RunSearch(const QString& text)
{
    ClearRows();
    const QString category = cboCategoryFilter->currentIndex() > 0 ? cboCategoryFilter->currentText() : QString();
    for (const mdlPickSearch::ProductRow& row : mdlPickSearch::FindProducts(text, category)) {
        QTreeWidgetItem* item = AddRow({row.code, row.name, row.category, row.unit, row.salesPrice.Format(),
                                        row.stock.Round(0, Currency::Rounding::HalfAwayFromZero).ToString(0)});
        item->setData(0, Qt::UserRole, row.id);
        item->setData(0, kProductPriceRole, QVariant::fromValue(row.salesPrice));
        item->setData(0, kProductTaxRole, row.taxRate);
        if (row.stock <= Currency())
            item->setForeground(0, QColor(192, 0, 0));
    }
}

void frmProductSearch::TakeRow(const QTreeWidgetItem* item)
{
    m_selectedID = item->data(0, Qt::UserRole).toInt();
    m_selectedPrice = item->data(0, kProductPriceRole).value<Currency>();
    m_selectedTaxRate = item->data(0, kProductTaxRole).toDouble();
    m_selectedCode = item->text(0);
    m_selectedName = item->text(1);
}
