#pragma once
// What the product information view and the product data browser share: filling their
// one list from a module's table, and handing a product to a per-product editor.
#include "inventory/mdlListRows.h"

class QTreeWidget;
class QWidget;

namespace ProductListView {

// Replaces the list's columns and rows; a row's product id goes with its first cell.
void Fill(QTreeWidget* list, const mdlListRows::Table& table);
// The product id of the list's current row, 0 without one.
int CurrentProductID(const QTreeWidget* list);

// Shows the editor `formName` modally over `owner` with its mProductID and mProductName
// set; an editor not there answers "Form not registered : ".
void OpenEditor(const QString& formName, int productId, const QString& productName, QWidget* owner);
// The same with nothing set.
void OpenDialog(const QString& formName, QWidget* owner);

// Opens a workspace form in place of the caller; one not there answers "Form not registered : ".
QWidget* OpenWorkspace(const QString& formName);

} // namespace ProductListView
