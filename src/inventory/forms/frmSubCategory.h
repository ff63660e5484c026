#pragma once
// SUB-CATEGORY MASTER: the tenant's sub-categories, each under a parent category.
#include "frmCatalogMaster.h"

class QComboBox;

class frmSubCategory : public frmCatalogMaster {
    Q_OBJECT
public:
    explicit frmSubCategory(QWidget* parent = nullptr);

protected:
    Row RowOf(const MasterRecord& record) const override;
    void ShowMaster(const MasterRecord& record) override;
    MasterRecord EntryRecord() const override;
    void ClearFields() override;
    QWidget* FieldOf(const QString& refusal) const override;
    QWidget* EditStart() const override;
    int CategoryFilter() const override;
    void FillChoices() override;

private:
    QComboBox* cboFilterCat = nullptr;
    QComboBox* cboParentCat = nullptr;
};
