#pragma once
// The family picker: finds one of the tenant's families by token, name, contact or a
// member's name. Its caller sets SelectedFamilyID to 0, shows it modally and reads the
// properties when it hides; 0 means nothing was chosen.
#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

class frmVCFamilySearch : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int SelectedFamilyID MEMBER SelectedFamilyID)
    Q_PROPERTY(QString SelectedToken MEMBER SelectedToken)
    Q_PROPERTY(QString SelectedFamilyName MEMBER SelectedFamilyName)
public:
    explicit frmVCFamilySearch(QWidget* parent = nullptr);

    int SelectedFamilyID = 0;
    QString SelectedToken;
    QString SelectedFamilyName;

private:
    QWidget* BuildHeader();
    QWidget* BuildSearch();
    void RunFamilySearch();
    void SelectRow();
    void CancelPick();

    QLineEdit* txtSearch = nullptr;
    QRadioButton* optActive = nullptr;
    QRadioButton* optAll = nullptr;
    QTreeWidget* lvData = nullptr;
    QLabel* lblStatus = nullptr;
};
