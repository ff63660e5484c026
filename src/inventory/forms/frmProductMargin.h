#pragma once
// One product's fixed-margin rule: mode, value and basis, with the sell price the rule
// yields from the product's cost previewed as they change. Saving stores the rule only.
// The caller sets mProductID and mProductName before showing it.
#include "core/db/Currency.h"
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

class frmProductMargin : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int mProductID MEMBER mProductID)
    Q_PROPERTY(QString mProductName MEMBER mProductName)
public:
    explicit frmProductMargin(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadMarginSettings();
    void RecalculatePreview();
    void SaveMargin();

    int mProductID = 0;
    QString mProductName;
    Currency m_cost;
    bool m_loaded = false;
    QLabel* lblProductName = nullptr;
    QLabel* lblCost = nullptr;
    QComboBox* cboMode = nullptr;
    QLineEdit* txtValue = nullptr;
    QComboBox* cboBasis = nullptr;
    QLabel* lblComputed = nullptr;
};
