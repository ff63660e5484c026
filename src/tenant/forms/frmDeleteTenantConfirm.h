#pragma once
// The last gate before a tenant is deleted for good: who it is, how much data goes,
// a tick, the typed tenant code and a final question. The caller sets TargetTenantID
// in the form's registry state and reads DeleteConfirmed there once it has closed.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class frmDeleteTenantConfirm : public QDialog {
    Q_OBJECT
public:
    explicit frmDeleteTenantConfirm(QWidget* parent = nullptr);

private:
    void Load();
    void LoadTenantInfo();
    void LoadImpactPreview();
    void Delete();
    void SetConfirmed(bool confirmed);

    int m_tenantId = 0;
    QString m_code;
    QString m_name;

    QLabel* lblTenantInfo = nullptr;
    QLabel* lblImpactCount = nullptr;
    QLineEdit* txtConfirmCode = nullptr;
    QCheckBox* chkUnderstand = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdCancel = nullptr;
    QProgressBar* prgDelete = nullptr;
    QLabel* lblStatus = nullptr;
};
