/*
 * Seeds the rows the booking line dialogs choose from, then creates and shows those dialogs by
 * form name. ShowDialog hands a new line the invoice made in SetUp and keeps the dialog in `form`,
 * which Saved and ProfitColour read afterwards, so both speak of the dialog shown last.
 */
#include "BookingLineDialogFixture.h"
#include "TopLevelWindows.h"
#include "ticketing/forms/frmBookingLineBase.h"
#include "widgets/FormRegistry.h"
#include <QLabel>
#include <QRegularExpression>

void BookingLineDialogTest::SetUp()
{
    TicketInvoiceTest::SetUp();
    Grant({"TICKET_INVOICE_CREATE", "TICKET_INVOICE_EDIT", "PARTY_ADD", "HOTEL_CREATE", "VEHICLETYPE_CREATE",
           "SERVICETYPE_CREATE"});
    invoice = AddInvoice();
    sunTravel = Supplier("SUN TRAVEL");
    blueSky = Supplier("BLUE SKY");
    // The hotel stores blueSky as its default supplier, so the suppliers are inserted before it.
    hotel = Insert("INSERT INTO tbl_Hotel (TenantID, HotelName, City, DefaultSupplierPartyID, IsActive) "
                   "VALUES (?, 'GRAND PALM', 'DUBAI', ?, 1)",
                   {tenant, blueSky}, "HotelID");
    vehicle = Insert("INSERT INTO tbl_VehicleType (TenantID, TypeName, DefaultDailyRate, IsActive) "
                     "VALUES (?, 'SEDAN', 2500, 1)",
                     {tenant}, "VehicleTypeID");
    service = Insert("INSERT INTO tbl_ServiceType (TenantID, TypeName, Category, DefaultPrice, IsActive) "
                     "VALUES (?, 'VISA', 'DOCUMENT', 150, 1)",
                     {tenant}, "ServiceTypeID");
}

int BookingLineDialogTest::Supplier(const char* name)
{
    return Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsSupplier, IsActive) VALUES (?, ?, 1, 1)",
                  {tenant, QString::fromLatin1(name)}, "PartyID");
}

QDialog* BookingLineDialogTest::ShowDialog(const char* formName, int editItemID)
{
    // The dialog shown before is destroyed first, so `form` holds one at a time; on the first call
    // the pointer is null and the delete does nothing.
    delete form.data();
    auto* dialog = qobject_cast<QDialog*>(FormRegistry::CreateForm(QString::fromLatin1(formName)));
    EXPECT_NE(dialog, nullptr) << formName;
    // Dialogs of another type, such as the quick adds, fail this cast and are shown without ids.
    if (auto* line = qobject_cast<frmBookingLineBase*>(dialog)) {
        // A new line gets the seeded invoice and EditItemID 0; with editItemID 7 the dialog gets
        // invoiceID 0 and EditItemID 7. Both are set before show().
        line->invoiceID = editItemID > 0 ? 0 : invoice;
        line->EditItemID = editItemID;
    }
    form = dialog;
    if (dialog) {
        dialog->show();
        dialog->activateWindow();
    }
    return dialog;
}

void BookingLineDialogTest::WhenShown(const char* formName, std::function<void(QDialog*)> act)
{
    ::WhenShown(QString::fromLatin1(formName), [act](QWidget* w) { act(static_cast<QDialog*>(w)); });
}

int BookingLineDialogTest::Saved() const
{
    auto* line = qobject_cast<frmBookingLineBase*>(form.data());
    // -1 means that no line dialog is shown, which keeps it apart from an id of 0.
    return line ? line->SavedItemID : -1;
}

QString BookingLineDialogTest::ProfitColour() const
{
    // Matches only commas without spaces: "color: rgb(0,128,0)" gives "0,128,0", while "rgb(0,
    // 128, 0)" gives an empty string.
    static const QRegularExpression rgb(QStringLiteral("rgb\\((\\d+,\\d+,\\d+)\\)"));
    const auto match = rgb.match(Control<QLabel>("lblProfit")->styleSheet());
    return match.hasMatch() ? match.captured(1) : QString();
}
