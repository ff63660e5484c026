#pragma once
// One period's monthly charges: PREVIEW shows family by family what a generation would
// do, GENERATE writes the rows after a confirmation. Running a period again is safe.
#include "villagecare/mdlVCChargeGeneration.h"
#include "widgets/GuardedForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

class frmVCChargeGenerate : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCChargeGenerate(QWidget* parent = nullptr);

private:
    QWidget* BuildInput(QWidget* parent);
    // False after "Pick year and month." when either is not chosen.
    bool ReadInputs(mdlVCChargeGeneration::Period* period);
    void Preview();
    void Generate();

    QComboBox* cmbYear = nullptr;
    QComboBox* cmbMonth = nullptr;
    QComboBox* cmbArea = nullptr;
    QLineEdit* txtOverride = nullptr;
    QTreeWidget* lvwPreview = nullptr;
    QLabel* lblSummary = nullptr;
};
