#pragma once
// The "Change password" dialog: the system administrator's, from its menu row and at the
// first sign-in with the seeded password (which must be replaced before going on), and a
// staff user's own, from its menu row under System.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmAdminPassword : public QDialog {
    Q_OBJECT
public:
    explicit frmAdminPassword(QWidget* parent = nullptr);

    // The first sign-in: the seeded password just typed stands for the current one.
    void ReplaceSeededPassword(const QString& seeded);

private:
    void Change();

    QLabel* lblInfo = nullptr;
    QLabel* lblCurrent = nullptr;
    QLineEdit* txtCurrent = nullptr;
    QLineEdit* txtNew = nullptr;
    QLineEdit* txtConfirm = nullptr;
    QPushButton* cmdChange = nullptr;
    QPushButton* cmdCancel = nullptr;
};
