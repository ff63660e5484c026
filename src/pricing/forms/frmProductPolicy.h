#pragma once
// One product's selling policies: the tenant-wide, product and effective value of each, and
// the product's own value with an optional validity and a note. The caller sets mProductID
// and mProductName before showing it; F9 switches product.
#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

class frmProductPolicy : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int mProductID MEMBER mProductID)
    Q_PROPERTY(QString mProductName MEMBER mProductName)
public:
    explicit frmProductPolicy(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildEditFrame();
    bool HandleKey(QKeyEvent* event);
    void FillList();
    void TakeRow();
    void LoadChosenSetting();
    void Save();
    void ChangeProduct();

    int mProductID = 0;
    QString mProductName;
    QString m_policyKey;
    bool m_loaded = false;
    QLabel* lblProductName = nullptr;
    QTreeWidget* lvPolicies = nullptr;
    QRadioButton* optAllow = nullptr;
    QRadioButton* optBlock = nullptr;
    QRadioButton* optDefault = nullptr;
    QDateEdit* dtpValidFrom = nullptr;
    QDateEdit* dtpValidTo = nullptr;
    QCheckBox* chkFrom = nullptr;
    QCheckBox* chkTo = nullptr;
    QLineEdit* txtNotes = nullptr;
};
