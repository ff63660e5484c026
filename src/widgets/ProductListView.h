#pragma once
// What the product information view and the product data browser share: filling their
// one list from a module's table, and handing a product to a per-product editor.
#include "inventory/mdlListRows.h"
#include <functional>
#include <optional>

class QTreeWidget;
class QWidget;

namespace ProductListView {

// Replaces the list's columns and rows; a row's product id goes with its first cell.
void Fill(QTreeWidget* list, const mdlListRows::Table& table);
// Fills the list from `load` under the hourglass; "Load error: " and the reason when it fails.
void Load(QTreeWidget* list, const std::function<std::optional<mdlListRows::Table>(QString* error)>& load);
// The product id of the list's current row, 0 without one.
int CurrentProductID(const QTreeWidget* list);
// Makes the row of the product current and shows it; false when no row has it.
bool SelectProduct(QTreeWidget* list, int productId);
// The product ids of the rows, in list order.
QList<int> ListedProducts(const QTreeWidget* list);

// Shows the editor `formName` modally over `owner` with its mProductID and mProductName
// set; an editor not there answers "Form not registered : ".
void OpenEditor(const QString& formName, int productId, const QString& productName, QWidget* owner);
// The same with nothing set.
void OpenDialog(const QString& formName, QWidget* owner);

// Opens a workspace form in place of the caller; one not there answers "Form not registered : ".
QWidget* OpenWorkspace(const QString& formName);

} // namespace ProductListView
