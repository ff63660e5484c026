/*
 * Declares the hotel fields and the overrides through which frmMasterRegister lists, shows,
 * clears, saves and deletes hotels; the current record's id stays in the base and is passed in.
 */
#pragma once
// Workspace form: the tenant's hotels, chosen on the hotel lines of ticket invoices.
#include "frmMasterRegister.h"

class frmHotel : public frmMasterRegister {
    Q_OBJECT
public:
    explicit frmHotel(QWidget* parent = nullptr);

protected:
    void LoadList() override;
    bool SavePanel(int id, int* newId, QString* error) override;
    bool DeleteRow(int id, QString* error) override;
    // Returns false before touching the panel when the hotel cannot be loaded.
    bool ShowRow(int id, QString* error) override;
    void ClearPanel() override;
    void FillChoices() override;

private:
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtAddress = nullptr;
    QLineEdit* txtCity = nullptr;
    QLineEdit* txtCountry = nullptr;
    QComboBox* cmbStar = nullptr;
    QLineEdit* txtPhone = nullptr;
    QLineEdit* txtEmail = nullptr;
    QComboBox* cmbSupplier = nullptr;
    QLineEdit* txtNotes = nullptr;
};
