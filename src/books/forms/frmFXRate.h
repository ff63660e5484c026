#pragma once
// Workspace form: the history of exchange rates between two currency codes, to which
// rates are only ever added.
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmFXRate : public GuardedForm {
    Q_OBJECT
public:
    explicit frmFXRate(QWidget* parent = nullptr);

private:
    void BuildEntryFrame();
    void Load();
    void LoadList();
    void AddRate();

    QGroupBox* fraMain = nullptr;
    QLabel* lblInfo = nullptr;
    QGroupBox* fraEntry = nullptr;
    QGroupBox* fraList = nullptr;
    QComboBox* cmbFrom = nullptr;
    QComboBox* cmbTo = nullptr;
    QLineEdit* txtRate = nullptr;
    QDateEdit* dtpEffective = nullptr;
    QPushButton* cmdAdd = nullptr;
    QTreeWidget* lvwRates = nullptr;
};
