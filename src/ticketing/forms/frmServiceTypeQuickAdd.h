#pragma once
// A service type made without leaving the service line: name, category and default price.
#include "frmQuickAddBase.h"

class QComboBox;

class frmServiceTypeQuickAdd : public frmQuickAddBase {
    Q_OBJECT
public:
    explicit frmServiceTypeQuickAdd(QWidget* parent = nullptr);

    int ResultTypeID = 0;

protected:
    void LoadLists() override;
    int SaveEntry() override;

private:
    QComboBox* cmbCategory = nullptr;
    QLineEdit* txtPrice = nullptr;
};
