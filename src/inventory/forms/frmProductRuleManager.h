#pragma once
// The base of the product rule managers (margins, price settings): a searched and
// filtered list of the tenant's active products with their rule, a remembered product
// and the button that opens its per-product editor, after which the list is reloaded
// and the product selected again.
#include "inventory/mdlListRows.h"
#include "widgets/GuardedForm.h"
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeView;

class frmProductRuleManager : public GuardedForm {
    Q_OBJECT
public:
    struct Setup {
        const char* formName;
        QString caption;
        QString title;
        QString subtitle;
        QString editCaption;
        QString editorName; // the per-product dialog, by registered name
        QStringList filters;
        std::function<std::optional<mdlListRows::Table>(const QString& search, int filter, QString* error)> load;
        // What follows the name in the selection line, from the row's cells.
        std::function<QString(const QStringList& cells)> selectedDetail;
    };

protected:
    explicit frmProductRuleManager(Setup setup, QWidget* parent = nullptr);

private:
    QWidget* BuildSearch(QWidget* parent);
    QWidget* BuildSelection(QWidget* parent);
    void LoadList();
    void RememberRow();
    void EditProduct();
    void ReselectProduct(int productID);

    Setup m_setup;
    int m_productID = 0;
    QString m_productName;
    QLineEdit* txtSearch = nullptr;
    QComboBox* cboFilter = nullptr;
    QTreeView* lvProducts = nullptr;
    QLabel* lblSelected = nullptr;
};
