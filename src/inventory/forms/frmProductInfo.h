#pragma once
// One product of the tenant, read-only: the header with its badge line and eight tabs
// that share one list. The product is FormRegistry::State("frmProductInfo")["mProductID"],
// kept between openings. Function keys hand the product to its editors.
#include "widgets/GuardedForm.h"

class QLabel;
class QPushButton;
class QTreeView;

class frmProductInfo : public GuardedForm {
    Q_OBJECT
public:
    explicit frmProductInfo(QWidget* parent = nullptr);

private:
    QWidget* BuildHeader(QWidget* parent);
    QWidget* BuildTabs(QWidget* parent);
    void LoadHeader();
    void ShowTab(const QString& key);
    void HighlightActiveTab();
    void EditProduct();
    // Shows the editor, then the tab `returnTab`.
    void OpenEditor(const char* formName, const QString& returnTab);
    bool OnKey(QKeyEvent* event);

    int mProductID = 0;
    QString mCurrentTab;
    QLabel* lblTitle = nullptr;
    QLabel* lblBadges = nullptr;
    QLabel* lblTabTitle = nullptr;
    QTreeView* lvData = nullptr;
    QList<QPushButton*> m_tabButtons;
};
