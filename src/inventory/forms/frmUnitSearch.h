#pragma once
// Search Unit: pick or quick-add one of the tenant's active units; gives its code too.
#include "frmCatalogSearch.h"

class frmUnitSearch : public frmCatalogSearch {
    Q_OBJECT
    Q_PROPERTY(QString SelectedCode READ SelectedCode)
public:
    explicit frmUnitSearch(QWidget* parent = nullptr);
    QString SelectedCode() const { return m_selectedCode; }

protected:
    bool Prompt(QString* name, QString* code) override;
};
