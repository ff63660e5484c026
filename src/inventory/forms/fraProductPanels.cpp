/*
 * Puts a row of tab buttons over one shared list and fills that list on demand. A button passes
 * its key to ShowInlineTab, which asks mdlProductPanels for columns, rows and a status text for
 * the product last given to SetProduct. SetProduct reloads nothing, so the list keeps its old
 * content until ShowInlineTab runs again.
 */
#include "fraProductPanels.h"
#include "inventory/mdlProductPanels.h"
#include "widgets/GuardedForm.h"
#include "widgets/NamedControls.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

fraProductPanels::fraProductPanels(QWidget* parent)
    : QGroupBox(QStringLiteral("Inline Details (auto-loaded after product saved)"), parent)
{
    setObjectName(QStringLiteral("fraInlineTabs"));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QHBoxLayout;
    // Paired with TabKeys() by position: entry i supplies the name and caption for key i. The two
    // must keep the same order, and this array may not be shorter than the key list.
    const struct {
        const char* name;
        const char* caption;
    } buttons[] = {{"cmdTabUOMs", "UOMs"},          {"cmdTabVariants", "Variants"}, {"cmdTabCustPrice", "Cust Prices"},
                   {"cmdTabQtyBreak", "Qty Breaks"}, {"cmdTabBarcodes", "Barcodes"}, {"cmdTabStock", "Stock"},
                   {"cmdTabBatches", "Batches"}};
    const QStringList& keys = mdlProductPanels::TabKeys();
    for (int i = 0; i < keys.size(); ++i) {
        QPushButton* tab = NamedControls::MakeButton(this, buttons[i].name, QString::fromLatin1(buttons[i].caption));
        tabs->addWidget(tab);
        connect(tab, &QPushButton::clicked, this, [this, key = keys.at(i)] { ShowInlineTab(key); });
    }
    tabs->addStretch(1);
    layout->addLayout(tabs);
    lvInline = GuardedForm::MakeReportList(this, "lvInline");
    layout->addWidget(lvInline, 1);
    lblInlineStatus = NamedControls::MakeLabel(this, "lblInlineStatus", QStringLiteral("Save a product to see inline data"));
    layout->addWidget(lblInlineStatus);
}

void fraProductPanels::ShowInlineTab(const QString& tabKey)
{
    // Rows and columns both go first, since panels differ in their columns and the unsaved case
    // below must leave an empty list.
    lvInline->clear();
    lvInline->setColumnCount(0);
    lvInline->setHeaderLabels({});
    if (m_productID <= 0) {
        lblInlineStatus->setText(QStringLiteral("Save the product first to see inline data."));
        return;
    }
    const mdlProductPanels::Panel panel = mdlProductPanels::LoadPanel(tabKey, m_productID);
    QList<GuardedForm::Column> columns;
    for (const mdlProductPanels::Column& c : panel.columns)
        columns.append({c.title, c.twips});
    GuardedForm::SetReportColumns(lvInline, columns);
    QList<QTreeWidgetItem*> items;
    for (const QStringList& row : panel.rows) {
        auto* item = new QTreeWidgetItem(row);
        // Alignment belongs to the item, not the column, so it is set again on the right-aligned
        // cells of a new row.
        for (int i = 0; i < panel.columns.size(); ++i)
            if (panel.columns.at(i).right)
                item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    lvInline->addTopLevelItems(items);
    lblInlineStatus->setText(panel.status);
}
