#pragma once
// Workspace form: the settings of the catalogue with the tenant's values, changed one
// click at a time or all listed rows at once. The system administrator sees and edits
// the global settings instead.
#include "widgets/GuardedForm.h"

class QComboBox;
class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmSettings : public GuardedForm {
    Q_OBJECT
public:
    explicit frmSettings(QWidget* parent = nullptr);

    // Reloads the list of the current view; an empty text lists every row.
    void LoadSettingsGrid(const QString& searchText);

private:
    void Load();
    bool IsGlobalView() const;
    void EditRow(QTreeWidgetItem* item);
    void EditTenantRow(QTreeWidgetItem* item);
    void EditGlobalRow(QTreeWidgetItem* item);
    void SaveAll();
    bool OnPreviewKey(QKeyEvent* event);

    QComboBox* cmbBranch = nullptr;
    QPushButton* cmdSave = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTreeWidget* lvwSettings = nullptr;
    QString m_lastKey; // the key of the row clicked last
    QHBoxLayout* m_top = nullptr;
    bool m_mayEdit = true;
};
