/*
 * Supplies the street-specific steps of a frmVCRegister form by overriding its virtual methods for
 * loading, showing, clearing, saving and deleting; the entry consists of an area, a street name
 * and remarks, held in null-initialised widget pointers.
 */
#pragma once
// The streets inside the community's areas.
#include "frmVCRegister.h"

class QComboBox;
class QLineEdit;

class frmVCStreet : public frmVCRegister {
    Q_OBJECT
public:
    explicit frmVCStreet(QWidget* parent = nullptr);

protected:
    void LoadList() override;
    void FillChoices() override;
    void ShowRecord(int id) override;
    void ClearEntry() override;
    bool SaveEntry(int id, QString* message) override;
    bool DeleteEntry(int id, QString* message) override;
    QString ShownName() const override;

private:
    QComboBox* cmbArea = nullptr;
    QLineEdit* txtStreetName = nullptr;
    QLineEdit* txtRemarks = nullptr;
    QComboBox* cmbAreaFilter = nullptr;
};
