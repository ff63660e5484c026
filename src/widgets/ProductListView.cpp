#include "ProductListView.h"
#include "core/base/MsgBox.h"
#include "FormRegistry.h"
#include "Twips.h"
#include "Workspace.h"
#include <QTreeWidget>

namespace ProductListView {

namespace {

constexpr int kProductRole = Qt::UserRole;

QColor ColourOf(mdlListRows::Colour colour)
{
    switch (colour) {
    case mdlListRows::Colour::Red:
        return QColor(255, 0, 0);
    case mdlListRows::Colour::Orange:
        return QColor(255, 128, 0);
    case mdlListRows::Colour::Grey:
        return QColor(128, 128, 128);
    case mdlListRows::Colour::DarkRed:
        return QColor(192, 0, 0);
    case mdlListRows::Colour::Green:
        return QColor(51, 102, 0);
    case mdlListRows::Colour::Normal:
        break;
    }
    return {};
}

} // namespace

void Fill(QTreeWidget* list, const mdlListRows::Table& table)
{
    list->clear();
    QStringList titles;
    for (const mdlListRows::Column& c : table.columns)
        titles << c.title;
    list->setColumnCount(titles.size());
    list->setHeaderLabels(titles);
    QList<QTreeWidgetItem*> items;
    items.reserve(table.rows.size());
    for (const mdlListRows::Row& row : table.rows) {
        auto* item = new QTreeWidgetItem(row.cells);
        for (int i = 0; i < table.columns.size(); ++i)
            if (table.columns.at(i).rightAligned)
                item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        if (const QColor colour = ColourOf(row.colour); colour.isValid())
            for (int cell : row.colouredCells.isEmpty() ? QList<int>{0} : row.colouredCells)
                item->setForeground(cell, colour);
        item->setData(0, kProductRole, row.productId);
        items << item;
    }
    list->addTopLevelItems(items);
    for (int i = 0; i < table.columns.size(); ++i) {
        if (table.columns.at(i).rightAligned)
            list->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        if (table.columns.at(i).twips > 0)
            list->setColumnWidth(i, Twips::ToPx(table.columns.at(i).twips));
    }
}

int CurrentProductID(const QTreeWidget* list)
{
    const QTreeWidgetItem* item = list->currentItem();
    return item ? item->data(0, kProductRole).toInt() : 0;
}

namespace {

void ShowModal(const QString& formName, QWidget* owner, const FormRegistry::FormCall& prepare = {})
{
    if (!FormRegistry::ShowDialog(formName, owner, prepare))
        MsgBox(QStringLiteral("Form not registered : ") + formName);
}

} // namespace

void OpenEditor(const QString& formName, int productId, const QString& productName, QWidget* owner)
{
    ShowModal(formName, owner, [&](QWidget* editor) {
        editor->setProperty("mProductID", productId);
        editor->setProperty("mProductName", productName);
    });
}

void OpenDialog(const QString& formName, QWidget* owner)
{
    ShowModal(formName, owner);
}

QWidget* OpenWorkspace(const QString& formName)
{
    if (!FormRegistry::IsRegistered(formName)) {
        MsgBox(QStringLiteral("Form not registered : ") + formName);
        return nullptr;
    }
    return OpenWorkspaceForm(formName);
}

} // namespace ProductListView
