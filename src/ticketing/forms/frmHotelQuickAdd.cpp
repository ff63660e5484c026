/*
 * Collects the few fields needed for a new hotel and saves them through mdlHotel, so that the
 * caller can select the hotel at once. The base dialog owns the name box and gets the address of
 * ResultHotelID for the new id. LoadLists fills the suppliers, and SaveEntry returns the id, or
 * the result of Failed when the save is refused.
 */
#include "frmHotelQuickAdd.h"
#include "ticketing/mdlHotel.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QComboBox>
#include <QLineEdit>

namespace {

VORN_REGISTER_FORM(frmHotelQuickAdd);

} // namespace

// The base receives the address of ResultHotelID before that member is initialised, so its
// constructor may keep the pointer, but a value written there would be reset to 0.
frmHotelQuickAdd::frmHotelQuickAdd(QWidget* parent)
    : frmQuickAddBase(QStringLiteral("frmHotelQuickAdd"),
                      {.caption = QStringLiteral(" Quick Add Hotel"),
                       .title = QStringLiteral("Quick Add Hotel"),
                       .subtitle = QStringLiteral("Add new hotel without leaving the ticket"),
                       .hint = QStringLiteral("Tip: Use the full Hotel master to add address, email, notes, and "
                                              "custom fields."),
                       .rightKey = QStringLiteral("HOTEL_CREATE"),
                       .nameRequired = QStringLiteral("Hotel name required")},
                      QStringLiteral("Hotel Name: *"), &ResultHotelID, parent)
{
    txtCity = AddTextBox("txtCity", QStringLiteral("City:"));
    txtCountry = AddTextBox("txtCountry", QStringLiteral("Country:"));
    for (QLineEdit* box : {txtCity, txtCountry})
        connect(box, &QLineEdit::textChanged, this, [box] { InputHelpers::UpperCaseTextBox(box); });
    // The item order matters: SaveEntry stores the index as the rating, so "(none)" gives 0 and
    // "5" gives 5.
    cmbStar = NamedControls::MakeChoice(this, "cmbStar",
                                        {QStringLiteral("(none)"), QStringLiteral("1"), QStringLiteral("2"),
                                         QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    AddField(QStringLiteral("Star Rating:"), cmbStar);
    txtPhone = AddTextBox("txtPhone", QStringLiteral("Phone:"));
    cmbSupplier = NamedControls::MakeNamed<QComboBox>(this, "cmbSupplier");
    AddField(QStringLiteral("Default Supplier:"), cmbSupplier);
}

void frmHotelQuickAdd::LoadLists()
{
    cmbSupplier->clear();
    cmbSupplier->addItem(QStringLiteral("(none)"), 0);
    for (const mdlHotel::Supplier& supplier : mdlHotel::ListSuppliers())
        cmbSupplier->addItem(supplier.name, supplier.partyId);
    cmbSupplier->setCurrentIndex(0);
}

int frmHotelQuickAdd::SaveEntry()
{
    // No hotelId is set, as this dialog adds a hotel and does not edit one. The supplier comes
    // from the item's data, which is 0 for "(none)".
    const mdlHotel::Hotel hotel{.name = txtName->text(),
                                .city = txtCity->text(),
                                .country = txtCountry->text(),
                                .starRating = cmbStar->currentIndex(),
                                .phone = txtPhone->text(),
                                .supplierId = cmbSupplier->currentData().toInt()};
    int id = 0;
    QString error;
    return mdlHotel::SaveHotel(hotel, &id, &error) ? id : Failed(error);
}
