#pragma once
// UNIT OF MEASURE MASTER: the tenant's units with their symbol, type and factor.
#include "frmCatalogMaster.h"

class frmUnit : public frmCatalogMaster {
    Q_OBJECT
public:
    explicit frmUnit(QWidget* parent = nullptr);

protected:
    Row RowOf(const MasterRecord& record) const override;
    void ShowMaster(const MasterRecord& record) override;
    MasterRecord EntryRecord() const override;
    void ClearFields() override;
    QWidget* FieldOf(const QString& refusal) const override;

private:
    QLineEdit* txtSymbol = nullptr;
    QLineEdit* txtUnitType = nullptr;
    QLineEdit* txtFactor = nullptr;
};
