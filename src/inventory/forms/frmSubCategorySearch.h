#pragma once
// Search Sub-Category: pick or quick-add an active sub-category, of one parent category
// when LoadForParent was given one.
#include "frmCatalogSearch.h"

class frmSubCategorySearch : public frmCatalogSearch {
    Q_OBJECT
public:
    explicit frmSubCategorySearch(QWidget* parent = nullptr);

    // Before the dialog shows: the parent category (0 or less: every sub-category).
    Q_INVOKABLE void LoadForParent(int categoryID);

protected:
    int ParentID() const override { return m_parentCategoryID; }
    bool Prompt(QString* name, QString* code) override;
    QString QuickAddRefusal() const override;
    void showEvent(QShowEvent* event) override;

private:
    int m_parentCategoryID = 0;
};
