#pragma once
// Price Code Master: the tenant's price codes (short codes that stand for a price within an
// optional validity window), edited one at a time above the list of all of them.
#include "widgets/CheckedDate.h"
#include "widgets/GuardedForm.h"
#include <memory>

class QCheckBox;
class QLineEdit;
class QTreeWidget;

class frmPriceCode : public GuardedForm {
    Q_OBJECT
public:
    explicit frmPriceCode(QWidget* parent = nullptr);
    ~frmPriceCode() override;

private:
    QWidget* BuildEditor(QWidget* parent);
    QLayout* BuildButtons(QWidget* parent);
    bool HandleKey(QKeyEvent* event);
    void LoadPriceCodes();
    void ClearPriceCodeEntry();
    void SelectRow();
    void SavePriceCode();
    void DeactivatePriceCode();

    int mPriceCodeID = 0;
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtDescription = nullptr;
    QLineEdit* txtPrice = nullptr;
    std::unique_ptr<CheckedDate> m_validFrom;
    std::unique_ptr<CheckedDate> m_validTo;
    QCheckBox* chkActive = nullptr;
    QTreeWidget* lvData = nullptr;
};
