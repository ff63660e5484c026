/*
 * Pairs an asset editor with an asset list in one form that inherits from both GuardedForm and
 * RecordCommands, with SaveRecord and NewRecord overriding virtual methods it inherits.
 */
#pragma once
// The assets families and members hold: the editor (save, new, dispose, delete) and the
// tenant's asset list by category, name and state.
#include "widgets/GuardedForm.h"
#include "widgets/RecordCommands.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// GuardedForm must stay first among the bases, because Qt's moc expects the QObject-derived base
// of a Q_OBJECT class to come first.
class frmVCAsset : public GuardedForm, public RecordCommands {
    Q_OBJECT
public:
    explicit frmVCAsset(QWidget* parent = nullptr);

    void SaveRecord() override;
    void NewRecord() override;

private:
    QWidget* BuildDetails(QWidget* parent);
    QWidget* BuildAssets(QWidget* parent);
    bool OnKey(QKeyEvent* event);
    void LoadMemberCombo(int familyID);
    void RefreshAssetList();
    void Dispose();
    void Delete();
    void LoadClickedAsset(QTreeWidgetItem* item);
    bool HasAsset() const;

    // Starts at 0, before an asset has been loaded or saved.
    int mAssetID = 0;
    QLineEdit* txtFamilySearch = nullptr;
    QComboBox* cmbFamily = nullptr;
    QComboBox* cmbMember = nullptr;
    QComboBox* cmbCategory = nullptr;
    QLineEdit* txtAssetName = nullptr;
    QLineEdit* txtValue = nullptr;
    QDateEdit* dtpAcquired = nullptr;
    QLineEdit* txtNotes = nullptr;
    QComboBox* cmbFilterCategory = nullptr;
    QLineEdit* txtFilterName = nullptr;
    QCheckBox* chkIncludeDisposed = nullptr;
    QTreeWidget* lvwData = nullptr;
    QLabel* lblFooter = nullptr;
};
