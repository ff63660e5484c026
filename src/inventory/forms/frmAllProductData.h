#pragma once
// The product data browser: one kind of per-product record of every product of the
// tenant per tab, narrowed while the user types; Add (F3) picks a product and a
// double-click takes the row's, then the tab's editor opens on it and the tab reloads.
#include "widgets/GuardedForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

class frmAllProductData : public GuardedForm {
    Q_OBJECT
public:
    explicit frmAllProductData(QWidget* parent = nullptr);

private:
    QWidget* BuildTabs(QWidget* parent);
    QWidget* BuildFilter(QWidget* parent);
    void SelectTab(const QString& key);
    void Add();
    void Edit();
    // Opens the current tab's editor on the product; false when the browser was replaced.
    bool OpenTabEditor(int productId, const QString& displayText);
    bool OnKey(QKeyEvent* event);

    QString mCurrentTab;
    QLineEdit* txtSearch = nullptr;
    QTreeView* lvData = nullptr;
    QLabel* lblRowCount = nullptr;
    QList<QPushButton*> m_tabButtons;
};
