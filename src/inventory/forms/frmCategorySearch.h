#pragma once
// Search Category: pick or quick-add one of the tenant's active categories.
#include "frmCatalogSearch.h"

class frmCategorySearch : public frmCatalogSearch {
    Q_OBJECT
public:
    explicit frmCategorySearch(QWidget* parent = nullptr);

protected:
    bool Prompt(QString* name, QString* code) override;
};
