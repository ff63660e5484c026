#pragma once
// What the product information view and the product data browser share: filling their
// one list (a text rows view) from a module's table, and handing a product to a
// per-product editor.
#include "inventory/mdlListRows.h"
#include "widgets/TextRowsModel.h"
#include <functional>
#include <optional>

class QTreeView;
class QWidget;

namespace ProductListView {

// The table's rows as the list shows them, each made when read.
RowsOnDemand<TextRowsModel::Row> ShownRows(const mdlListRows::Table& table);
// Replaces the list's columns and rows; a row's texts and colours are made as the list shows it.
void Fill(QTreeView* list, const mdlListRows::Table& table);
// Fills the list from `load` under the hourglass; "Load error: " and the reason when it fails.
void Load(QTreeView* list, const std::function<std::optional<mdlListRows::Table>(QString* error)>& load);
// Empties the list, keeping its columns.
void Clear(QTreeView* list);
// The texts of the list's current row; empty without one.
QStringList CurrentTexts(const QTreeView* list);
// The product id of the list's current row, 0 without one.
int CurrentProductID(const QTreeView* list);
// The product ids of the rows, in list order.
QList<int> ListedProducts(const QTreeView* list);

// Shows the editor `formName` modally over `owner` with its mProductID and mProductName
// set; an editor not there answers "Form not registered : ".
void OpenEditor(const QString& formName, int productId, const QString& productName, QWidget* owner);
// The same with nothing set.
void OpenDialog(const QString& formName, QWidget* owner);

// Opens a workspace form in place of the caller; one not there answers "Form not registered : ".
QWidget* OpenWorkspace(const QString& formName);

} // namespace ProductListView
