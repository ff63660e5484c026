/*
 * Fills a tree widget from a table of rows and reads product ids back from it, and opens forms by
 * their registered name. Fill stores each row's product id as hidden data in the first cell;
 * CurrentProductID, SelectProduct and ListedProducts depend on that one place. Forms that are not
 * registered are reported in a message instead of being opened.
 */
#include "ProductListView.h"
#include "core/base/MsgBox.h"
#include "FormRegistry.h"
#include "Twips.h"
#include "Workspace.h"
#include <QApplication>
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
    case mdlListRows::Colour::Brown:
        return QColor(118, 82, 26);
    case mdlListRows::Colour::Blue:
        return QColor(0, 112, 192);
    // Normal gives an invalid colour, which Fill takes as leaving the row's text as it is.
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
    // The rows are built apart from the list and added in one call, after which the tree owns
    // them.
    QList<QTreeWidgetItem*> items;
    items.reserve(table.rows.size());
    for (const mdlListRows::Row& row : table.rows) {
        auto* item = new QTreeWidgetItem(row.cells);
        for (int i = 0; i < table.columns.size(); ++i)
            if (table.columns.at(i).rightAligned)
                item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        // A row colour without named cells tints only cell 0; with cells 1 and 3 named, it tints
        // those two and not the first.
        if (const QColor colour = ColourOf(row.colour); colour.isValid())
            for (int cell : row.colouredCells.isEmpty() ? QList<int>{0} : row.colouredCells)
                item->setForeground(cell, colour);
        // Single cell colours come after the row's colour and so win: a red row with green given
        // for cell 0 shows that cell green.
        for (const auto& [cell, colour] : row.cellColours)
            item->setForeground(cell, ColourOf(colour));
        item->setData(0, kProductRole, row.productId);
        items << item;
    }
    list->addTopLevelItems(items);
    for (int i = 0; i < table.columns.size(); ++i) {
        if (table.columns.at(i).rightAligned)
            list->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        // A width of zero or less leaves the column as wide as it was.
        if (table.columns.at(i).twips > 0)
            list->setColumnWidth(i, Twips::ToPx(table.columns.at(i).twips));
    }
}

void Load(QTreeWidget* list, const std::function<std::optional<mdlListRows::Table>(QString* error)>& load)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const std::optional<mdlListRows::Table> table = load(&error);
    // On failure the old rows go too, so that they are not taken for the result of this load. The
    // column titles stay.
    if (table)
        Fill(list, *table);
    else
        list->clear();
    // The cursor is restored before the message, which would otherwise appear under the hourglass.
    QApplication::restoreOverrideCursor();
    if (!table)
        MsgBox(QStringLiteral("Load error: ") + error, MsgButtons::OK, MsgIcon::Critical);
}

int CurrentProductID(const QTreeWidget* list)
{
    const QTreeWidgetItem* item = list->currentItem();
    return item ? item->data(0, kProductRole).toInt() : 0;
}

bool SelectProduct(QTreeWidget* list, int productId)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        // Only top-level rows are searched, which are all that Fill makes. The first match wins if
        // a product is listed twice.
        if (row->data(0, kProductRole).toInt() != productId)
            continue;
        list->setCurrentItem(row);
        list->scrollToItem(row);
        return true;
    }
    return false;
}

QList<int> ListedProducts(const QTreeWidget* list)
{
    QList<int> ids;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        ids << list->topLevelItem(i)->data(0, kProductRole).toInt();
    return ids;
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
    // The lambda refers to this call's arguments, so it must run before ShowModal returns and must
    // not be kept.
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
    // The caller gets null after the message, so the result needs a test before use.
    if (!FormRegistry::IsRegistered(formName)) {
        MsgBox(QStringLiteral("Form not registered : ") + formName);
        return nullptr;
    }
    return OpenWorkspaceForm(formName);
}

} // namespace ProductListView
