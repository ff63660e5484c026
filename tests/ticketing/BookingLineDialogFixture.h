#pragma once
// A DRAFT invoice with a hotel, a vehicle type, a service type and two suppliers, the
// rights its line dialogs and quick adds ask for, and a dialog shown as `form`.
#include "TicketInvoiceFixture.h"
#include <QDialog>
#include <functional>

class BookingLineDialogTest : public TicketInvoiceTest {
protected:
    void SetUp() override;
    // Shows a new dialog of that name; the line dialogs get the invoice or the line.
    QDialog* ShowDialog(const char* formName, int editItemID = 0);
    // Runs `act` on the dialog of that name once it shows modally over the one shown.
    static void WhenShown(const char* formName, std::function<void(QDialog*)> act);
    int Saved() const; // SavedItemID of the line dialog shown
    int Supplier(const char* name);
    // The colour of the profit label's text, as "r,g,b".
    QString ProfitColour() const;

    int invoice = 0;
    int hotel = 0;
    int vehicle = 0;
    int service = 0;
    int sunTravel = 0;
    int blueSky = 0;
};
