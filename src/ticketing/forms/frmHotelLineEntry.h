/*
 * Declares the stay fields and the hooks that frmBookingLineBase uses to load hotels, show an
 * item, recalculate, check and save.
 */
#pragma once
// A hotel line of a ticket invoice: the stay, its rate and its selling price.
#include "frmBookingLineBase.h"

class frmHotelLineEntry : public frmBookingLineBase {
    Q_OBJECT
public:
    explicit frmHotelLineEntry(QWidget* parent = nullptr);

protected:
    void LoadMasters(int selectID) override;
    void MasterChosen(int hotelID) override;
    int AddMaster() override;
    void ShowItem(const db::Recordset& row) override;
    // Reads the rate, rooms and nights boxes and writes lblCost.
    void Recalc() override;
    // SaveItem depends on this having returned true for the same contents.
    bool CheckEntry() override;
    bool SaveItem(const Currency& fee, const Currency& discount, int& itemID, QString& message) override;

private:
    // Editable, so its current text may be outside the suggested types.
    QComboBox* cmbRoomType = nullptr;
    QLineEdit* txtRooms = nullptr;
    QLineEdit* txtNights = nullptr;
    QDateEdit* dtpCheckIn = nullptr;
    QDateEdit* dtpCheckOut = nullptr;
    QLineEdit* txtRatePerNight = nullptr;
    QLabel* lblCost = nullptr;
    QLineEdit* txtConfirmation = nullptr;
    QLineEdit* txtGuestName = nullptr;
};
