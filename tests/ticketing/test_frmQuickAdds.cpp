/*
 * Exercises the small dialogs that add a party, hotel, vehicle type or service type while a
 * booking line is being entered. Some tests open a line dialog, register with WhenShown what to do
 * in the quick add, and click the button that opens it; the new record must then be selected in
 * the line. Others open a quick add by itself to check refusals, rights and stored values. A
 * result ID of 0 means nothing was saved, and a refused dialog can be filled and saved again.
 */
#include "BookingLineDialogFixture.h"
#include "ScreenChecks.h"
#include "core/db/mdlDB.h"
#include "widgets/FormRegistry.h"
#include "ticketing/forms/frmHotelQuickAdd.h"
#include "ticketing/forms/frmPartyQuickAdd.h"
#include "ticketing/forms/frmServiceTypeQuickAdd.h"
#include "ticketing/forms/frmVehicleTypeQuickAdd.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

class QuickAddTest : public BookingLineDialogTest {
protected:
    // Fills the quick add's boxes by name and saves it.
    static void FillAndSave(QDialog* dialog, std::initializer_list<std::pair<const char*, const char*>> boxes)
    {
        // Each name must belong to a QLineEdit of the dialog; combo boxes are set by the caller
        // beforehand. Boxes that are not named keep their text, which later steps use to change
        // one value and save again.
        for (const auto& [name, text] : boxes)
            dialog->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(QString::fromLatin1(text));
        dialog->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
    }
    // Opens a quick add with no line dialog behind it and returns it as its own class, so that a
    // test can read its result ID. The cast gives null if the form is of another class.
    template <typename T>
    T* QuickAdd(const char* formName)
    {
        return qobject_cast<T*>(ShowDialog(formName));
    }
};

} // namespace

TEST_F(QuickAddTest, EachQuickAddOpensWithItsCaptionAndATidyLayout)
{
    const struct {
        const char* form;
        const char* caption;
    } dialogs[] = {
        {"frmPartyQuickAdd", " Quick Add Party"},
        {"frmHotelQuickAdd", " Quick Add Hotel"},
        {"frmVehicleTypeQuickAdd", " Quick Add Vehicle Type"},
        {"frmServiceTypeQuickAdd", " Quick Add Service Type"},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.form);
        ShowDialog(d.form);
        EXPECT_EQ(form->windowTitle(), d.caption);
        // Qt takes a single & in a button text as the shortcut mark, so the doubled one is what
        // shows as one & on screen.
        EXPECT_EQ(Control<QPushButton>("cmdSave")->text(), "SAVE && SELECT");
        ExpectTidyLayout(form);
    }
}

TEST_F(QuickAddTest, ASupplierAddedFromALineIsMadeWithItsOwnHeadAndSelected)
{
    ShowDialog("frmHotelLineEntry");
    // Registered before the click, because the quick add must be filled in while it is open on top
    // of the line dialog. Opened from the supplier box it allows the supplier type alone: that box
    // is ticked and the other two are locked.
    WhenShown("frmPartyQuickAdd", [this](QDialog* add) {
        auto* supplier = add->findChild<QCheckBox*>(QStringLiteral("chkSupplier"));
        EXPECT_TRUE(supplier->isChecked());
        for (const char* other : {"chkCustomer", "chkAgent"}) {
            auto* box = add->findChild<QCheckBox*>(QString::fromLatin1(other));
            EXPECT_FALSE(box->isChecked()) << other;
            EXPECT_FALSE(box->isEnabled()) << other;
        }
        FillAndSave(add, {{"txtName", "ATLAS TOURS"}, {"txtEmail", "desk@atlas.example"}});
    });
    Click("cmdAddSupplier");
    EXPECT_EQ(Control<QComboBox>("cmbSupplier")->currentText(), "ATLAS TOURS");
    // The combo box carries the party ID as item data, which leads to the stored row without
    // searching by name.
    const int party = Control<QComboBox>("cmbSupplier")->currentData().toInt();
    auto rs = OpenRS(QStringLiteral("SELECT * FROM tbl_Party WHERE PartyID = ?"), {party});
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Int(QStringLiteral("IsSupplier")), 1);
    EXPECT_EQ(rs->Int(QStringLiteral("IsCustomer")), 0);
    EXPECT_EQ(rs->Text(QStringLiteral("Email")), "desk@atlas.example");
    EXPECT_EQ(rs->Int(QStringLiteral("TenantID")), tenant);
    EXPECT_GT(HeadOf(party), 0) << "a supplier without its head would post nothing";
    // Exactly one audit entry must point at the new party, so a missing entry fails as well as a
    // double one.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_Party' AND NewRefID = ? "
                    "AND Description = 'QuickAdd party: ATLAS TOURS'",
                    {party}),
              1);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();

    // A second quick add is cancelled; the supplier chosen before has to stay selected.
    WhenShown("frmPartyQuickAdd", [](QDialog* add) { add->reject(); });
    Click("cmdAddSupplier");
    EXPECT_EQ(Control<QComboBox>("cmbSupplier")->currentText(), "ATLAS TOURS") << "Cancel changes nothing";
}

TEST_F(QuickAddTest, PartyQuickAddRefusesBadInputAndTheTenantsNamesAsTheDatabaseComparesThem)
{
    // This party is inactive and a customer, not a supplier, yet its name still counts as taken
    // within the tenant.
    Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, IsActive) VALUES (?, 'OLD CLIENT', 1, 0)", {tenant},
           "PartyID");
    // The same kind of record under another tenant must not block the name here.
    Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsSupplier, IsActive) VALUES (?, 'ELSEWHERE', 1, 1)",
           {AddTenant("OTHER")}, "PartyID");
    // Each case gives the type restriction, the name to save and the expected refusal, with null
    // for a save that succeeds. " supplier " gets as far as the duplicate check instead of the
    // type message, so blanks and letter case in the restriction do not matter. With no
    // restriction no type is ticked, and the save is refused.
    const struct {
        const char* restrict;
        const char* name;
        const char* message;
    } cases[] = {
        {"SUPPLIER", "   ", "Party name required"},
        {"", "NEW ONE", "Select at least one type (Supplier/Customer/Agent)"},
        {" supplier ", "OLD CLIENT", "Party 'OLD CLIENT' already exists."},
        {"SUPPLIER", "ELSEWHERE", nullptr}, // another tenant's name is free
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Created through the registry and shown by hand, because RestrictType has to be set
        // before the dialog is shown.
        auto* add = qobject_cast<frmPartyQuickAdd*>(FormRegistry::CreateForm(QStringLiteral("frmPartyQuickAdd")));
        add->RestrictType = QString::fromLatin1(c.restrict);
        form = add;
        add->show();
        msgs.Clear();
        FillAndSave(add, {{"txtName", c.name}});
        if (c.message) {
            EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(c.message)});
            // A refusal leaves the dialog open with no result, so the user can correct the entry.
            EXPECT_EQ(add->ResultPartyID, 0);
            EXPECT_TRUE(add->isVisible());
        } else {
            EXPECT_GT(add->ResultPartyID, 0) << msgs.texts.join(" | ").toStdString();
        }
        delete add;
    }
    // Two of the four come from this test: OLD CLIENT and the ELSEWHERE saved in the last case. A
    // refused case that stored its row anyway would raise the count.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Party WHERE TenantID = ?", {tenant}), 4);

    // Without rights the dialog still opens; the refusal comes on saving.
    RevokeAll();
    auto* add = QuickAdd<frmPartyQuickAdd>("frmPartyQuickAdd");
    msgs.Clear();
    FillAndSave(add, {{"txtName", "NO RIGHT"}});
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Party Add\" (PARTY_ADD). No role holds it yet."});
    EXPECT_EQ(add->ResultPartyID, 0);
}

TEST_F(QuickAddTest, AHotelAddedFromTheLineIsSelectedWithItsDefaultSupplier)
{
    ShowDialog("frmHotelLineEntry");
    // Another supplier is chosen first, so finding BLUE SKY afterwards proves that the new hotel's
    // default supplier replaced it.
    Choose("cmbSupplier", "SUN TRAVEL");
    WhenShown("frmHotelQuickAdd", [](QDialog* add) {
        auto* stars = add->findChild<QComboBox*>(QStringLiteral("cmbStar"));
        stars->setCurrentIndex(stars->findText(QStringLiteral("3")));
        auto* supplier = add->findChild<QComboBox*>(QStringLiteral("cmbSupplier"));
        EXPECT_EQ(supplier->currentText(), "(none)");
        supplier->setCurrentIndex(supplier->findText(QStringLiteral("BLUE SKY")));
        FillAndSave(add, {{"txtName", "ALPHA INN"}, {"txtCity", "doha"}});
    });
    Click("cmdAddHotel");
    auto* hotels = Control<QComboBox>("cmbHotel");
    // The city was typed as "doha" and comes back in capitals.
    EXPECT_EQ(hotels->currentText(), "ALPHA INN (DOHA)");
    EXPECT_EQ(hotels->currentIndex(), 1) << "listed in name order";
    EXPECT_EQ(Control<QComboBox>("cmbSupplier")->currentText(), "BLUE SKY");
    const int id = hotels->currentData().toInt();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Hotel WHERE HotelID = ? AND StarRating = 3 AND TenantID = ?", {id, tenant}),
              1);

    // The same name in the same city is refused; "(none)" stores nulls.
    auto* add = QuickAdd<frmHotelQuickAdd>("frmHotelQuickAdd");
    msgs.Clear();
    FillAndSave(add, {{"txtName", "ALPHA INN"}, {"txtCity", "DOHA"}});
    EXPECT_EQ(msgs.texts, QStringList{"Save failed: Hotel 'ALPHA INN' already exists in DOHA"});
    // value(0) yields a default entry when no message was recorded, so the check fails instead of
    // reading past the end of the list.
    EXPECT_EQ(msgs.requests.value(0).icon, MsgIcon::Critical);
    EXPECT_EQ(add->ResultHotelID, 0);
    // Only the city changes; the name box still holds ALPHA INN from the refused save. The same
    // name in another city is accepted.
    FillAndSave(add, {{"txtCity", "RIYADH"}});
    ASSERT_GT(add->ResultHotelID, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Hotel WHERE HotelID = ? AND StarRating IS NULL "
                    "AND DefaultSupplierPartyID IS NULL",
                    {add->ResultHotelID}),
              1);
}

TEST_F(QuickAddTest, AVehicleTypeAddedFromTheCarLineBringsItsDecimalRate)
{
    ShowDialog("frmCarLineEntry");
    WhenShown("frmVehicleTypeQuickAdd", [](QDialog* add) {
        // An empty seats box is allowed and stored as null, and the rate 85.5 reaches the car line
        // with two decimals.
        FillAndSave(add, {{"txtName", "MINI VAN"}, {"txtSeats", ""}, {"txtRate", "85.5"}});
    });
    Click("cmdAddType");
    EXPECT_EQ(Control<QComboBox>("cmbVehicleType")->currentText(), "MINI VAN");
    EXPECT_EQ(Control<QLineEdit>("txtRatePerDay")->text(), "85.50");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VehicleType WHERE TypeName = 'MINI VAN' AND Seats IS NULL"), 1);

    auto* add = QuickAdd<frmVehicleTypeQuickAdd>("frmVehicleTypeQuickAdd");
    const struct {
        const char* name;
        const char* rate;
        const char* message;
    } cases[] = {
        {"  ", "0.00", "Type name required"},
        {"BUS", "", "Rate must be numeric"},
        {"SEDAN", "0.00", "Save failed: Vehicle type 'SEDAN' already exists"},
    };
    for (const auto& c : cases) {
        msgs.Clear();
        FillAndSave(add, {{"txtName", c.name}, {"txtRate", c.rate}});
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(add->ResultTypeID, 0);
    }
}

TEST_F(QuickAddTest, AServiceTypeAddedFromTheServiceLineIsListedAndPricesAnEmptySellingBox)
{
    ShowDialog("frmServiceLineEntry");
    // The selling box is emptied first, so the 40.00 found later can only be the price of the new
    // type.
    Type("txtSelling", "");
    WhenShown("frmServiceTypeQuickAdd", [](QDialog* add) {
        // setEditText enters free text in the editable combo box, so the category need not be in
        // its list. It comes back as CRUISE, while the name keeps its leading blank.
        add->findChild<QComboBox*>(QStringLiteral("cmbCategory"))->setEditText(QStringLiteral("cruise"));
        FillAndSave(add, {{"txtName", " BOAT TRIP"}, {"txtPrice", "40"}});
    });
    Click("cmdAddType");
    EXPECT_EQ(Control<QComboBox>("cmbServiceType")->currentText(), " BOAT TRIP [CRUISE]");
    EXPECT_EQ(Control<QLineEdit>("txtSelling")->text(), "40.00");

    auto* add = QuickAdd<frmServiceTypeQuickAdd>("frmServiceTypeQuickAdd");
    EXPECT_EQ(add->findChild<QComboBox*>(QStringLiteral("cmbCategory"))->currentText(), "");
    msgs.Clear();
    FillAndSave(add, {{"txtName", "INSURANCE"}, {"txtPrice", ""}});
    EXPECT_EQ(msgs.texts, QStringList{"Price must be numeric"});
    msgs.Clear();
    // A price of 0 passes the numeric check that the empty box failed, so the save gets as far as
    // the duplicate name.
    FillAndSave(add, {{"txtName", "VISA"}, {"txtPrice", "0"}});
    EXPECT_EQ(msgs.texts, QStringList{"Save failed: Service type 'VISA' already exists"});
    // The price box still holds the 0 of the previous step. The category was never filled in, and
    // it is stored as an empty text, not as null, unlike the hotel's unset star rating.
    FillAndSave(add, {{"txtName", "INSURANCE"}});
    ASSERT_GT(add->ResultTypeID, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ServiceType WHERE ServiceTypeID = ? AND Category = ''",
                    {add->ResultTypeID}),
              1);

    // The name is new and a type can be saved with no category, so the missing right is what has
    // to stop this save.
    RevokeAll();
    add = QuickAdd<frmServiceTypeQuickAdd>("frmServiceTypeQuickAdd");
    msgs.Clear();
    FillAndSave(add, {{"txtName", "TOUR"}});
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Create Service Type\" (SERVICETYPE_CREATE). No role holds it yet."});
}
