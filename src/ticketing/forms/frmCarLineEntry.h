/*
 * Declares the overrides through which frmBookingLineBase runs the dialog; they are protected
 * because callers only set the base's public ids and show it.
 */
#pragma once
// A car rental line of a ticket invoice: the rental, its daily rate and its selling price.
#include "frmBookingLineBase.h"

class frmCarLineEntry : public frmBookingLineBase {
    Q_OBJECT
public:
    explicit frmCarLineEntry(QWidget* parent = nullptr);

protected:
    void LoadMasters(int selectID) override;
    void MasterChosen(int vehicleTypeID) override;
    int AddMaster() override;
    void ShowItem(const db::Recordset& row) override;
    void Recalc() override;
    bool CheckEntry() override;
    bool SaveItem(const Currency& fee, const Currency& discount, int& itemID, QString& message) override;

private:
    // The constructor sets these pointers through the base's builders, and the overrides use them
    // without a null test.
    QDateEdit* dtpPickupDate = nullptr;
    QDateEdit* dtpReturnDate = nullptr;
    QLineEdit* txtDays = nullptr;
    QLineEdit* txtRatePerDay = nullptr;
    QLineEdit* txtPickupLoc = nullptr;
    QLineEdit* txtReturnLoc = nullptr;
    QLineEdit* txtDriver = nullptr;
    QLineEdit* txtConfirmation = nullptr;
    QLabel* lblCost = nullptr;
};
