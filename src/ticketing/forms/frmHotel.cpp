/*
 * Supplies the hotel part of a master screen whose search strip and save and delete flow live in
 * frmMasterRegister. The constructor hands up the rights and texts, adds the hotel fields and ends
 * with FinishShape, which does the first load. After that the base drives the overrides: it shows
 * a row by id, clears the panel, and passes the id back for saving or deleting. Data goes through
 * mdlHotel, and its errors come back as text that the base puts in a message box.
 */
#include "frmHotel.h"
#include "ticketing/mdlHotel.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/SearchPickers.h"
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

VORN_REGISTER_FORM(frmHotel);

const QString kNone = QStringLiteral("(none)");

} // namespace

frmHotel::frmHotel(QWidget* parent)
    : frmMasterRegister(QStringLiteral("frmHotel"), QStringLiteral(" Hotel Master"),
                        {.view = QStringLiteral("HOTEL_VIEW"), .add = QStringLiteral("HOTEL_CREATE"),
                         .edit = QStringLiteral("HOTEL_EDIT"), .del = mdlHotel::kDeleteKey},
                        {.title = QStringLiteral("HOTEL MASTER"),
                         .subtitle = QStringLiteral("Manage hotels for ticket invoice line items"),
                         .panel = QStringLiteral("  HOTEL DETAILS  "),
                         .searchLabel = QStringLiteral("Hotel Name:"),
                         .listName = QStringLiteral("lvwHotels"),
                         .customKey = QStringLiteral("frmHotel"),
                         .listError = QStringLiteral("Load hotels error: "),
                         .recordError = QStringLiteral("Load hotel error: "),
                         .nameRequired = QStringLiteral("Hotel name required"),
                         .saved = QStringLiteral("Hotel saved."),
                         .deleteWhat = QStringLiteral("hotel"),
                         .deleted = QStringLiteral("Hotel deleted."),
                         .saveFirst = QStringLiteral("Save the hotel first before managing custom fields.")},
                        parent)
{
    txtCode = AddTextBox("txtCode", QStringLiteral("Code:"));
    // txtName belongs to the base class, which reads it before a save and focuses it for a new
    // record, so it must be set here.
    txtName = AddTextBox("txtName", QStringLiteral("Name: *"));
    txtAddress = AddTextBox("txtAddress", QStringLiteral("Address:"));
    txtCity = AddTextBox("txtCity", QStringLiteral("City:"));
    txtCountry = AddTextBox("txtCountry", QStringLiteral("Country:"));
    cmbStar = AddComboBox("cmbStar", QStringLiteral("Star Rating:"));
    txtPhone = AddTextBox("txtPhone", QStringLiteral("Phone:"));
    txtEmail = AddTextBox("txtEmail", QStringLiteral("Email:"));
    cmbSupplier = AddComboBox("cmbSupplier", QStringLiteral("Default Supplier:"));
    txtNotes = AddTextBox("txtNotes", QStringLiteral("Notes:"));
    for (QLineEdit* box : {txtCode, txtCity, txtCountry})
        UpperCaseOnChange(box);
    // F4 opens the supplier search in place of the combo's own drop-down list; other keys go to
    // MoveNextOnEnter.
    InputHelpers::InstallKeyHandler(cmbSupplier, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F4)
            return InputHelpers::MoveNextOnEnter(this, e);
        SearchPickers::PickPartyIntoCombo(cmbSupplier, QStringLiteral("SUPPLIER"));
        return true;
    });
    // Comes last because it runs the first load, and the overrides then use the boxes and combos
    // made above. LoadList must fill its rows in this column order.
    FinishShape({{QStringLiteral("ID"), 0},
                 {QStringLiteral("Code"), 900},
                 {QStringLiteral("Hotel Name"), 2800},
                 {QStringLiteral("City"), 1500},
                 {QStringLiteral("Country"), 1200},
                 {QStringLiteral("Stars"), 700},
                 {QStringLiteral("Phone"), 1200}});
}

void frmHotel::FillChoices()
{
    // "(none)" comes first so that an item's index equals its star count: index 4 reads "4".
    // ShowRow and SavePanel rely on this and would be off by one if another item were put above.
    cmbStar->clear();
    cmbStar->addItem(kNone);
    for (int star = 1; star <= 5; ++star)
        cmbStar->addItem(QString::number(star));
    cmbSupplier->clear();
    cmbSupplier->addItem(kNone, 0);
    for (const mdlHotel::Supplier& s : mdlHotel::ListSuppliers())
        cmbSupplier->addItem(s.name, s.partyId);
}

void frmHotel::LoadList()
{
    QList<mdlHotel::Hotel> hotels;
    QString error;
    const bool ok = mdlHotel::ListHotels(SearchText(), ShowInactive(), &hotels, &error);
    QList<Row> rows;
    // An unrated hotel gets an empty Stars cell, while a rating of 3 reads "3 *".
    for (const mdlHotel::Hotel& h : hotels)
        rows << Row{QString::number(h.hotelId), h.code, h.name, h.city, h.country,
                    h.starRating > 0 ? QString::number(h.starRating) + QStringLiteral(" *") : QString(), h.phone};
    // The list is filled before the error is reported, so it already holds this query's rows when
    // the message box opens.
    FillList(rows);
    if (!ok)
        ReportListError(error);
}

bool frmHotel::ShowRow(int id, QString* error)
{
    mdlHotel::Hotel h;
    // Nothing is written to the panel until the load succeeds, so a failure leaves the record on
    // screen as it was.
    if (!mdlHotel::LoadHotel(id, &h, error))
        return false;
    txtCode->setText(h.code);
    txtName->setText(h.name);
    txtAddress->setText(h.address);
    txtCity->setText(h.city);
    txtCountry->setText(h.country);
    // A rating from 1 to 5 is also its index; anything else, such as 0 or 7, shows as "(none)".
    cmbStar->setCurrentIndex(h.starRating >= 1 && h.starRating <= 5 ? h.starRating : 0);
    if (!ComboHelpers::SelectComboByID(cmbSupplier, h.supplierId))
        cmbSupplier->setCurrentIndex(0);
    txtPhone->setText(h.phone);
    txtEmail->setText(h.email);
    txtNotes->setText(h.notes);
    SetActive(h.active);
    return true;
}

void frmHotel::ClearPanel()
{
    for (QLineEdit* box : {txtCode, txtName, txtAddress, txtCity, txtCountry, txtPhone, txtEmail, txtNotes})
        box->clear();
    cmbStar->setCurrentIndex(0);
    cmbSupplier->setCurrentIndex(0);
}

bool frmHotel::SavePanel(int id, int* newId, QString* error)
{
    // A combo without a selection has index -1, which max turns into 0 stars. The supplier is
    // likewise 0 unless an item below "(none)" is chosen.
    const mdlHotel::Hotel h{.hotelId = id,
                            .code = txtCode->text(),
                            .name = txtName->text(),
                            .address = txtAddress->text(),
                            .city = txtCity->text(),
                            .country = txtCountry->text(),
                            .starRating = std::max(cmbStar->currentIndex(), 0),
                            .phone = txtPhone->text(),
                            .email = txtEmail->text(),
                            .supplierId = cmbSupplier->currentIndex() > 0 ? ComboHelpers::GetComboID(cmbSupplier) : 0,
                            .notes = txtNotes->text(),
                            .active = ActiveTicked()};
    return mdlHotel::SaveHotel(h, newId, error);
}

bool frmHotel::DeleteRow(int id, QString* error)
{
    return mdlHotel::DeleteHotel(id, error);
}
