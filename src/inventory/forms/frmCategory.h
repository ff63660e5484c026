#pragma once
// CATEGORY MASTER: the tenant's product categories.
#include "frmCatalogMaster.h"

class frmCategory : public frmCatalogMaster {
    Q_OBJECT
public:
    explicit frmCategory(QWidget* parent = nullptr);

protected:
    Row RowOf(const MasterRecord& record) const override;
};
