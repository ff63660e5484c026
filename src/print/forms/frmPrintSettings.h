/*
 * Declares a form on top of GuardedForm whose only public member is the constructor; building the
 * frames, loading, saving and resetting all happen in private methods that share the widget
 * pointers below.
 */
#pragma once
// Workspace form: the print overrides of the tenant, per branch (or tenant-wide) and
// document type: paper size, printer, copies and preview or automatic printing.
#include "widgets/GuardedForm.h"

// Forward declarations are enough here because the class holds only pointers; code that calls into
// these widgets has to include their Qt headers itself.
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmPrintSettings : public GuardedForm {
    Q_OBJECT
public:
    explicit frmPrintSettings(QWidget* parent = nullptr);

private:
    void BuildScopeFrame(QWidget* parent);
    void BuildConfigFrame(QWidget* parent);
    void Load();
    void FillChoices();
    void LoadOverrideList();
    void LoadSettings();
    void SaveSettings();
    void ResetSettings();
    void PickOverride(QTreeWidgetItem* item);

    // The pointers are null until a widget is assigned, so a method that uses one must not run
    // before that.
    QLabel* lblTitle = nullptr;
    QLabel* lblSub = nullptr;
    QGroupBox* fraScope = nullptr;
    QComboBox* cmbBranch = nullptr;
    QComboBox* cmbDocType = nullptr;
    QPushButton* cmdLoadSettings = nullptr;
    QLabel* lblInfo = nullptr;
    QGroupBox* fraConfig = nullptr;
    QComboBox* cmbPrintSize = nullptr;
    QComboBox* cmbPrinter = nullptr;
    QLineEdit* txtCopies = nullptr;
    QRadioButton* optPreview = nullptr;
    QRadioButton* optAutoPrint = nullptr;
    QGroupBox* fraButtons = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdClose = nullptr;
    QGroupBox* fraOverrides = nullptr;
    QTreeWidget* lvwOverrides = nullptr;
};
