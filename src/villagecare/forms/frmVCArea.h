/*
 * Declares the area form as a frmVCRegister that overrides the steps for listing, filling choices,
 * showing, clearing, saving and deleting, and keeps pointers to the four entry widgets those steps
 * read and write.
 */
#pragma once
// The community's areas with their officers.
#include "frmVCRegister.h"

class QComboBox;
class QLineEdit;

class frmVCArea : public frmVCRegister {
    Q_OBJECT
public:
    explicit frmVCArea(QWidget* parent = nullptr);

protected:
    void LoadList() override;
    void FillChoices() override;
    void ShowRecord(int id) override;
    void ClearEntry() override;
    bool SaveEntry(int id, QString* message) override;
    bool DeleteEntry(int id, QString* message) override;
    QString ShownName() const override;

private:
    QLineEdit* txtAreaName = nullptr;
    QLineEdit* txtAreaCode = nullptr;
    QComboBox* cmbOfficer = nullptr;
    QLineEdit* txtRemarks = nullptr;
};
