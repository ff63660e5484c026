#pragma once
// Product Substitutes: the alternative products suggested for one product when it is out
// of stock, in order of priority.
#include "frmProductEditor.h"

class QLineEdit;
class QTreeWidget;

class frmProductSubstitute : public frmProductEditor {
    Q_OBJECT
public:
    explicit frmProductSubstitute(QWidget* parent = nullptr);

private:
    QWidget* BuildAddFrame();
    void LoadList() override;
    void PickSubstitute();
    void AddSubstitute();
    void RemoveSelected();

    int mSubProductID = 0;
    QLineEdit* txtSubName = nullptr;
    QLineEdit* txtPriority = nullptr;
    QLineEdit* txtNotes = nullptr;
    QTreeWidget* lvData = nullptr;
};
