/*
 * Tests what sets the travel screens apart: the country left for the user to choose, the city list
 * that follows the country, airports whose city is gone or belongs to another tenant, and the
 * country search. Rows are put in by SQL, the screen is opened from its menu row, and boxes, lists
 * and messages are then read back. Where a test changes the tables under an open screen, it
 * follows up with a new search or filter so that the list is filled again.
 */
#include "AdminFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "widgets/Workspace.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

class TravelScreenTest : public AdminFormTest {
public:
    void SetUp() override
    {
        AdminFormTest::SetUp();
        // CITY_ADD is left out: the test of the "+" button expects "Access Denied" before it
        // grants the right itself.
        Grant({"AIRLINE_VIEW", "AIRLINE_ADD", "CITY_VIEW", "AIRPORT_VIEW", "AIRPORT_ADD", "AIRPORT_EDIT", "COUNTRY_VIEW"});
        lanka = Country("SRI LANKA");
        india = Country("INDIA");
    }
    // Gives 0 when no country has the name, as an empty result converts to 0.
    static int Country(const char* name)
    {
        return ExecScalar("SELECT CountryID FROM tbl_Country WHERE CountryName = ?", {name}).toInt();
    }
    int AddCity(const char* name, int countryId, int active = 1)
    {
        // The name is stored as the code too, so the cities of one test need different names.
        return Insert("INSERT INTO tbl_City (TenantID, CityName, CityCode, CountryID, IsActive) VALUES (?, ?, ?, ?, ?)",
                      {tenant, name, name, countryId, active}, "CityID");
    }
    QString Text(const char* box) const { return Control<QLineEdit>(box)->text(); }
    // Keeps the order shown, so comparing the result tests the sorting as well as the content.
    QStringList Items(const char* combo) const
    {
        QStringList items;
        auto* box = Control<QComboBox>(combo);
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }

    int lanka = 0;
    int india = 0;
};

} // namespace

// An airline's or a city's country is asked for: the screen chooses none, however many
// countries are listed.
TEST_F(TravelScreenTest, TheAirlineAndCityScreensChooseNoCountryAndAskForOne)
{
    // Adds to the rights from SetUp, so that the city screen's save gets as far as its input
    // checks.
    Grant({"CITY_ADD"});
    // The last field is a full query over all tenants and is expected to give 0, so SetUp must not
    // add an airline or a city.
    const struct {
        const char* menuKey;
        const char* nameBox;
        const char* codeBox;
        const char* saved;
    } screens[] = {{"AIRLINE", "txtName", "txtCode", "SELECT COUNT(*) FROM tbl_Airline"},
                   {"CITY", "txtCity", "txtCityCode", "SELECT COUNT(*) FROM tbl_City"}};
    // The order matters: the update that leaves one active country is not undone, so the pass with
    // the full list has to come first.
    for (const bool oneCountry : {false, true}) {
        if (oneCountry)
            Exec("UPDATE tbl_Country SET IsActive = 0 WHERE CountryID <> ?", {lanka});
        for (const auto& s : screens) {
            SCOPED_TRACE(std::string(s.menuKey) + (oneCountry ? " of one country" : ""));
            msgs.Clear();
            ASSERT_TRUE(OpenMenuRow(s.menuKey));
            EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
            // An empty combo box also has index -1, so the count proves that there was something
            // to choose.
            EXPECT_GE(Control<QComboBox>("cmbCountry")->count(), 1);
            EXPECT_EQ(Control<QComboBox>("cmbCountry")->currentIndex(), -1);
            // With name and code filled, the country is the only input left to complain about.
            Type(s.nameBox, "SKY");
            Type(s.codeBox, "SK1");
            Click("cmdSave");
            EXPECT_EQ(msgs.texts, QStringList{"Select Country"});
            EXPECT_EQ(QApplication::focusWidget(), Control<QComboBox>("cmbCountry"));
            EXPECT_EQ(Text(s.nameBox), "SKY");
            EXPECT_EQ(Count(s.saved), 0);
            delete form.data();
        }
    }
}

TEST_F(TravelScreenTest, TheCountryNarrowsTheCitiesAndAnAirportWithoutItsCityStillLoads)
{
    const int colombo = AddCity("COLOMBO", lanka);
    AddCity("KANDY", lanka);
    // Inactive, so it must not appear among the cities offered.
    AddCity("GALLE", lanka, 0);
    AddCity("CHENNAI", india);
    // Lies in SRI LANKA but belongs to another tenant. LOST FIELD, an airport of the signed-in
    // tenant, points to it.
    const int foreignCity = Insert("INSERT INTO tbl_City (TenantID, CityName, CountryID, IsActive) VALUES (?, 'JAFFNA', ?, 1)",
                                      {AddTenant("OTHER1"), lanka}, "CityID");
    Exec("INSERT INTO tbl_Airport (TenantID, CityID, AirportName, AirportCode, IsActive) VALUES (?, ?, 'BANDARANAIKE', 'CMB', 1)",
         {tenant, colombo});
    Exec("INSERT INTO tbl_Airport (TenantID, CityID, AirportName, AirportCode, IsActive) VALUES (?, ?, 'LOST FIELD', 'LST', 1)",
         {tenant, foreignCity});

    ASSERT_TRUE(OpenMenuRow("AIRPORT"));
    EXPECT_EQ(Control<QComboBox>("cmbCountry")->currentIndex(), -1);
    Choose("cmbCountry", "SRI LANKA");
    // Four cities are stored for the country; GALLE is left out as inactive and JAFFNA as another
    // tenant's.
    EXPECT_EQ(Items("cmbCity"), (QStringList{"COLOMBO", "KANDY"}));
    // Choosing a country only narrows the list; the city stays open until the user picks one.
    EXPECT_EQ(Control<QComboBox>("cmbCity")->currentIndex(), -1);
    Choose("cmbCountry", "INDIA");
    EXPECT_EQ(Items("cmbCity"), QStringList{"CHENNAI"});

    ClickRow("BANDARANAIKE");
    // The airport row holds no country of its own, so this value is derived from the city.
    EXPECT_EQ(Control<QComboBox>("cmbCountry")->currentText(), "SRI LANKA");
    EXPECT_EQ(Control<QComboBox>("cmbCity")->currentText(), "COLOMBO");

    // Another tenant's city counts as none; so does a deleted one.
    EXPECT_EQ(Row("LOST FIELD", 1)->text(3), "");
    Exec("DELETE FROM tbl_City WHERE CityID = ?", {colombo});
    Click("cmdNew");
    // The list was read before the delete; changing the search and clearing it again fills it
    // anew.
    Type("txtSearch", "B");
    Type("txtSearch", "");
    EXPECT_EQ(Row("BANDARANAIKE", 1)->text(3), "");
    EXPECT_EQ(Row("BANDARANAIKE", 1)->text(4), "");
    msgs.Clear();
    // A row whose city is gone loads without a message. With no city there is no country to
    // derive, and without a country the city list is empty, so the save that follows asks for the
    // country.
    ClickRow("BANDARANAIKE");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(Text("txtAirport"), "BANDARANAIKE");
    EXPECT_EQ(Control<QComboBox>("cmbCountry")->currentIndex(), -1);
    EXPECT_EQ(Control<QComboBox>("cmbCity")->count(), 0);
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Select Country"});

    // "+" needs the right to add cities; with it, the city master takes the screen's place.
    msgs.Clear();
    Click("cmdAddCity");
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied"});
    Grant({"CITY_ADD"});
    Click("cmdAddCity");
    // The button opens the city master itself, without OpenMenuRow, so the fixture's pointer is
    // taken from the workspace again.
    form = gWorkspaceForm.data();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->objectName(), "frmCity");
}

TEST_F(TravelScreenTest, CountriesAreFoundByNameOrCodeButNotTheirThreeLetterCode)
{
    ASSERT_TRUE(OpenMenuRow("COUNTRY"));
    EXPECT_EQ(List()->topLevelItemCount(), Count("SELECT COUNT(*) FROM tbl_Country"));
    Type("txtSearch", "LANKA");
    EXPECT_EQ(ColumnTexts(1), QStringList{"SRI LANKA"});
    // "LK" does not occur in the name SRI LANKA, so this match comes from the code.
    Type("txtSearch", "LK");
    EXPECT_EQ(ColumnTexts(1), QStringList{"SRI LANKA"});
    Type("txtSearch", "LKA");
    EXPECT_TRUE(ColumnTexts(1).isEmpty());
    // The search must be emptied first, or "LKA" would go on hiding all rows under the new filter.
    Type("txtSearch", "");
    // Done while the screen is open; choosing the filter afterwards reads the list again. INDIA
    // alone is expected, so the other countries must be active.
    Exec("UPDATE tbl_Country SET IsActive = 0 WHERE CountryID = ?", {india});
    Choose("cmbFilter", "Inactive");
    EXPECT_EQ(ColumnTexts(1), QStringList{"INDIA"});
    EXPECT_EQ(Row("INDIA", 1)->text(4), "INACTIVE");
}
