#pragma once
// A staff user's Village Care notification channels: defaults with the daily quiet
// hours for every action, and per-action overrides that take priority.
#include "villagecare/mdlVCNotification.h"
#include "widgets/GuardedForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class frmVCNotificationPreference : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCNotificationPreference(QWidget* parent = nullptr);

private:
    QWidget* BuildUser(QWidget* parent);
    QWidget* BuildDefaults(QWidget* parent);
    QWidget* BuildOverrides(QWidget* parent);
    void LoadUserList();
    void LoadUser();
    void LoadDefaults();
    void LoadActionGrid();
    void PickAction(QTreeWidgetItem* item);
    // The loaded user, when there is one the signed-in login may change.
    bool MayChangeLoadedUser();
    void Save(const mdlVCNotification::Preference& pref, const QString& success);
    void SaveDefaults();
    void SaveOverride();
    void ClearOverride();

    QList<mdlVCNotification::StaffUser> mUsers;
    int mUserID = 0;
    QString mActionKey;
    QComboBox* cmbUser = nullptr;
    QLabel* lblUserNote = nullptr;
    QCheckBox* chkGlobalEmail = nullptr;
    QCheckBox* chkGlobalSMS = nullptr;
    QCheckBox* chkGlobalInApp = nullptr;
    QLineEdit* txtQuietStart = nullptr;
    QLineEdit* txtQuietEnd = nullptr;
    QTreeWidget* lvwData = nullptr;
    QLabel* lblRowAction = nullptr;
    QCheckBox* chkRowEmail = nullptr;
    QCheckBox* chkRowSMS = nullptr;
    QCheckBox* chkRowInApp = nullptr;
};
