/*
 * Runs four master screens (country, airline, city and airport) through the same tests, driven by
 * a table. A row of Masters() describes one screen; the tests loop over the rows, open the screen
 * by its menu key and compare message texts, boxes and table rows with what the row predicts. A
 * row's checks serve both as expected messages and as the steps that fill the form, so their order
 * matters. Passes of one loop share the fixture's data and rights, which is why the longer tests
 * sign in again at the start of a pass and destroy the screen at its end.
 */
#include "AdminFixture.h"
#include "KeptBoxes.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <functional>

namespace {

// Declared ahead because the types form a circle: Step takes the fixture, Master holds Steps, and
// the fixture's methods take a Master.
class TravelMasterTest;
using Step = std::function<void(TravelMasterTest&)>;

// One master screen: its menu row, texts, table, entry boxes and checks in order.
struct Master {
    // Also the prefix of the screen's rights: "AIRLINE" gives AIRLINE_VIEW, AIRLINE_ADD,
    // AIRLINE_EDIT and AIRLINE_DELETE.
    const char* menuKey;
    const char* form;
    const char* caption;
    const char* entity; // as in "Airline Code already exists"
    const char* table;
    const char* codeColumn;
    const char* codeBox;
    const char* nameBox;
    // False for the country list alone. It decides who signs in, whether another tenant's code
    // counts as taken, and how a refusal is worded.
    bool perTenant;
    // Whether a successful insert leaves an INSERT row in tbl_AuditLog; country and airport do,
    // airline and city do not.
    bool auditsInsert;
    // Must follow the order in which the screen tests its inputs: with the first n steps done, a
    // save has to show the message of entry n + 1.
    QList<std::pair<const char*, Step>> checks; // message of a save missing the input, and the step that fills it
};

class TravelMasterTest : public AdminFormTest {
public:
    // The base runs first because tenant is used below. SRI LANKA must already be in tbl_Country;
    // without it lanka would be 0 and the rows built on it would point to no country.
    void SetUp() override
    {
        AdminFormTest::SetUp();
        lanka = ExecScalar("SELECT CountryID FROM tbl_Country WHERE CountryName = 'SRI LANKA'").toInt();
        other = AddTenant("OTHER1");
        // Needs lanka, so it follows the query. Airports hang on this city, both in AddRow and in
        // ChooseCity, which looks it up by name.
        colombo = AddCity("COLOMBO", "CMB", tenant);
    }
    int AddCity(const char* name, const char* code, int tenantId)
    {
        return Insert("INSERT INTO tbl_City (TenantID, CityName, CityCode, CountryID, IsActive) VALUES (?, ?, ?, ?, 1)",
                      {tenantId, name, code, lanka}, "CityID");
    }
    // An existing row: the tenant's own (inactive), or another tenant's.
    void AddRow(const Master& m, const QString& name, const QString& code, int tenantId)
    {
        // The three inserts differ by table: a country has no tenant, so tenantId is ignored
        // there; an airport reaches its country through its city; airline and city share one shape
        // and differ in the name and code columns. IsActive is 0 in all three, so a duplicate test
        // against these rows also proves that inactive rows count.
        const QString table = QString::fromLatin1(m.table);
        if (table == "tbl_Country")
            Exec("INSERT INTO tbl_Country (CountryName, CountryCode, IsActive) VALUES (?, ?, 0)", {name, code});
        else if (table == "tbl_Airport")
            Exec("INSERT INTO tbl_Airport (TenantID, CityID, AirportName, AirportCode, IsActive) VALUES (?, ?, ?, ?, 0)",
                 {tenantId, colombo, name, code});
        else
            Exec(QStringLiteral("INSERT INTO %1 (TenantID, %2, %3, CountryID, IsActive) VALUES (?, ?, ?, ?, 0)")
                     .arg(table, table == "tbl_City" ? QStringLiteral("CityName") : QStringLiteral("AirlineName"),
                          QString::fromLatin1(m.codeColumn))
                     .toUtf8()
                     .constData(),
                 {tenantId, name, code, lanka});
    }
    // Counts over all tenants, so it tells something only for a code that one tenant uses.
    int Rows(const Master& m, const QString& code)
    {
        // Table and column names cannot be bound as parameters, so they are put into the text from
        // the Master row, while the code is bound. The temporary byte array lives until the end of
        // the whole expression, which keeps the pointer valid during the call.
        return Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(QString::fromLatin1(m.table), QString::fromLatin1(m.codeColumn)).toUtf8().constData(),
                     {code});
    }
    void Enter(const Master& m, const QString& name, const QString& code)
    {
        // The steps go first because they type sample names and codes of their own; the caller's
        // values then replace them. What remains of the steps is the country or city choice, which
        // has no parameter here.
        for (const auto& check : m.checks)
            check.second(*this);
        Type(m.nameBox, name);
        Type(m.codeBox, code);
    }
    void SignInFor(const Master& m)
    {
        // The country list can be changed only by the system administrator, so tenant rights would
        // not be enough for it.
        if (m.perTenant)
            Grant({QString(m.menuKey) + "_VIEW", QString(m.menuKey) + "_ADD", QString(m.menuKey) + "_EDIT",
                   QString(m.menuKey) + "_DELETE"});
        else
            SignInSuper();
    }
    QString Text(const char* box) const { return Control<QLineEdit>(box)->text(); }

    int lanka = 0;
    // TenantID of a second tenant, whose codes must not block the signed-in one.
    int other = 0;
    int colombo = 0;
};

void ChooseCountry(TravelMasterTest& t) { t.Choose("cmbCountry", QStringLiteral("SRI LANKA")); }
// Works only after ChooseCountry, since the airport screen lists just the cities of the chosen
// country.
void ChooseCity(TravelMasterTest& t) { t.Choose("cmbCity", QStringLiteral("COLOMBO")); }
// The lambda keeps the two pointers, not the texts, so the arguments must outlive the Step; string
// literals do.
Step TypeInto(const char* box, const char* text)
{
    return [box, text](TravelMasterTest& t) { t.Type(box, QString::fromLatin1(text)); };
}

const QList<Master>& Masters()
{
    // Built on the first call and shared afterwards. COUNTRY has to stay first: the rights test
    // takes Masters().first() as the country screen.
    static const QList<Master> masters = {
        {"COUNTRY", "frmCountry", "COUNTRY MANAGEMENT", "Country", "tbl_Country", "CountryCode", "txtCode",
         "txtCountry", false, true,
         {{"Enter Country Name", TypeInto("txtCountry", "NARNIA")}, {"Enter Country Code", TypeInto("txtCode", "NA1")}}},
        {"AIRLINE", "frmAirline", "AIRLINES", "Airline", "tbl_Airline", "AirlineCode", "txtCode", "txtName", true,
         false,
         {{"Enter Airline Name", TypeInto("txtName", "SKY")},
          {"Enter Airline Code", TypeInto("txtCode", "SK1")},
          {"Select Country", ChooseCountry}}},
        {"CITY", "frmCity", "CITY MANAGEMENT", "City", "tbl_City", "CityCode", "txtCityCode", "txtCity", true, false,
         {{"Enter City Name", TypeInto("txtCity", "KANDY")},
          {"Enter City Code", TypeInto("txtCityCode", "KDY")},
          {"Select Country", ChooseCountry}}},
        {"AIRPORT", "frmAirport", "AIRPORTS", "Airport", "tbl_Airport", "AirportCode", "txtCode", "txtAirport", true,
         true,
         {{"Select Country", ChooseCountry},
          {"Select City", ChooseCity},
          {"Enter Airport Name", TypeInto("txtAirport", "RATMALANA")},
          {"Enter Airport Code", TypeInto("txtCode", "RML")}}},
    };
    return masters;
}

// Counts by table and action alone, without tenant or record. That works because each master has a
// table of its own, so earlier passes do not add to the number.
int AuditRows(const Master& m, const char* action)
{
    return AdminFormTest::Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = ? AND Action = ?",
                                {m.table, action});
}

} // namespace

// Rights granted in earlier passes are still held, so the refusal at the start of a later pass
// also shows that one screen's view right does not open another.
TEST_F(TravelMasterTest, EachScreenOpensFromItsMenuRowTidyOrRefusesWithoutItsViewRight)
{
    for (const Master& m : Masters()) {
        SCOPED_TRACE(m.menuKey);
        // Messages pile up in msgs, and the comparisons are against the whole list, so it is
        // emptied before an action whose messages are checked.
        msgs.Clear();
        EXPECT_EQ(OpenMenuRow(m.menuKey), nullptr);
        EXPECT_EQ(msgs.texts, QStringList{"Access Denied"});
        Grant({QString(m.menuKey) + "_VIEW"});
        msgs.Clear();
        ASSERT_TRUE(OpenMenuRow(m.menuKey));
        EXPECT_EQ(form->objectName(), m.form);
        EXPECT_EQ(form->windowTitle(), m.caption);
        EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
        ExpectTidyLayout(form);
        // The other tests depend on this default: they click the inactive ZZ1 row without touching
        // the filter.
        EXPECT_EQ(Control<QComboBox>("cmbFilter")->currentText(), "All");
    }
}

TEST_F(TravelMasterTest, SaveAndDeleteRulesOfEveryMaster)
{
    for (const Master& m : Masters()) {
        SCOPED_TRACE(m.menuKey);
        // The country pass leaves the administrator signed in, so a pass returns to the tenant
        // before SignInFor picks the user it needs.
        SignInTenant();
        AddRow(m, "OLD ONE", "ZZ1", tenant);
        AddRow(m, "OTHER ONE", "OT1", other);
        SignInFor(m);
        ASSERT_TRUE(OpenMenuRow(m.menuKey));
        // Taken after both AddRow calls, so it includes ZZ1 and OT1.
        const int rowsBefore = Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m.table).toUtf8().constData());

        // Empty inputs are named in order, each with its focus; nothing is written.
        Click("cmdNew");
        // Saves first and fills afterwards. For the airline: nothing filled gives "Enter Airline
        // Name", after SKY comes "Enter Airline Code", after SK1 "Select Country". The last step
        // is not followed by a save, so the loop ends with a complete entry and no row stored.
        for (const auto& [message, fill] : m.checks) {
            msgs.Clear();
            Click("cmdSave");
            EXPECT_EQ(msgs.texts, QStringList{message});
            fill(*this);
        }

        // A code another row of the tenant holds, even an inactive one: refused, the typing stays.
        Type(m.codeBox, "ZZ1");
        msgs.Clear();
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{QString(m.entity) + " Code already exists"});
        EXPECT_EQ(Text(m.codeBox), "ZZ1");
        // Covers the incomplete saves of the loop above as well as the duplicate.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m.table).toUtf8().constData()), rowsBefore);

        // Another tenant's code is free for a tenant's master; the one country list has one code each.
        Type(m.codeBox, "OT1");
        msgs.Clear();
        Click("cmdSave");
        // The airline SKY with code OT1 is stored beside the other tenant's OT1, whereas the
        // country pass gets "Country Code already exists" and keeps its entry.
        EXPECT_EQ(msgs.texts, QStringList{m.perTenant ? QStringLiteral("Saved Successfully")
                                                      : QString(m.entity) + " Code already exists"});
        // A successful save empties the entry, so the lists must be chosen again, which Enter
        // does. The apostrophe must come through saving and loading unchanged.
        Enter(m, "NEW O'NE", "NEW1");
        msgs.Clear();
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{"Saved Successfully"});
        EXPECT_EQ(Text(m.codeBox), "");
        // Airport: OT1 and NEW1 were both saved, so 2. Country: OT1 was refused, so 1. Airline and
        // city write none.
        EXPECT_EQ(AuditRows(m, "INSERT"), m.auditsInsert ? (m.perTenant ? 2 : 1) : 0);

        // Its own code is no duplicate; an update writes no audit row.
        ClickRow(QStringLiteral("NEW1"), 2);
        EXPECT_EQ(Text(m.nameBox), "NEW O'NE");
        msgs.Clear();
        // Saves through the shortcut, so both the key and the button are exercised.
        CtrlKey(Qt::Key_S);
        EXPECT_EQ(msgs.texts, QStringList{"Updated Successfully"});
        EXPECT_EQ(AuditRows(m, "UPDATE"), 0);

        // No keeps the row; Yes removes it.
        ClickRow(QStringLiteral("NEW1"), 2);
        // Replies to the next question only; the later delete has no reply queued and goes through
        // as confirmed.
        msgs.answers = {MsgResult::No};
        msgs.Clear();
        Click("cmdDelete");
        EXPECT_EQ(msgs.texts, QStringList{QString("Delete ") + m.entity + "?"});
        EXPECT_EQ(Rows(m, "NEW1"), 1);
        ClickRow(QStringLiteral("NEW1"), 2);
        msgs.Clear();
        Click("cmdDelete");
        EXPECT_EQ(msgs.texts, (QStringList{QString("Delete ") + m.entity + "?", "Deleted Successfully"}));
        EXPECT_EQ(Rows(m, "NEW1"), 0);
        msgs.Clear();
        // The delete also dropped the selection, so a second press finds nothing to ask about.
        Click("cmdDelete");
        EXPECT_EQ(msgs.texts, QStringList{QString("Select ") + m.entity});

        // A row another user deleted meanwhile: told, with no success and no audit row.
        ClickRow(QStringLiteral("ZZ1"), 2);
        // Goes past the screen, which still holds the row it loaded a moment ago.
        Exec(QStringLiteral("DELETE FROM %1 WHERE %2 = 'ZZ1'").arg(QString::fromLatin1(m.table), QString::fromLatin1(m.codeColumn)).toUtf8().constData());
        const QString gone = QString("The ") + QString(m.entity).toLower() + " no longer exists.";
        msgs.Clear();
        Click("cmdSave");
        // For the airline this reads "SaveAirline Error: The airline no longer exists."
        EXPECT_EQ(msgs.texts, QStringList{QString("Save") + m.entity + " Error: " + gone});
        EXPECT_EQ(Text(m.codeBox), "ZZ1");
        msgs.Clear();
        // The failed save left the row selected, so the delete still asks its question before it
        // fails.
        Click("cmdDelete");
        EXPECT_EQ(msgs.texts, (QStringList{QString("Delete ") + m.entity + "?", QString("Delete") + m.entity + " Error: " + gone}));
        // Counted over the whole pass, so it also says that the successful delete of NEW1 wrote no
        // audit row.
        EXPECT_EQ(AuditRows(m, "UPDATE") + AuditRows(m, "DELETE"), 0);
        // The next master then starts without this screen and its unsaved entry.
        delete form.data();
    }
}

namespace {

// A tenant's master names the key refused and who holds it; a shared one says whose it is.
QString Refusal(const Master& m, const QString& command)
{
    // With "Add", the airline is checked against the key AIRLINE_ADD, while the country gives "Add
    // Permission Denied: only the system administrator changes this."
    return m.perTenant ? mdlPermission::DeniedRight(QString(m.menuKey) + u'_' + command.toUpper())
                       : command + QStringLiteral(" Permission Denied: only the system administrator changes this.");
}

} // namespace

// The server gone at any statement of a save: the entry stays as typed, and pressed again it saves.
TEST_F(TravelMasterTest, ASaveCutOffByTheServerGoingAwayKeepsTheEntry)
{
    for (const Master& m : Masters()) {
        SCOPED_TRACE(m.menuKey);
        SignInTenant();
        SignInFor(m);
        ASSERT_TRUE(OpenMenuRow(m.menuKey));
        // No cmdNew is pressed: a screen just opened takes a new entry at once.
        Enter(m, "NEW ONE", "NW1");
        // Exactly one row counts as saved, so a repeated press that stored the entry twice would
        // not pass.
        PressWithServerLostAtEachStatement(msgs, {.press = [&] { Click("cmdSave"); },
                                                  .saved = [&] { return Rows(m, "NW1") == 1; },
                                                  .expectKept = [&] {
                                                      EXPECT_EQ(Text(m.nameBox), "NEW ONE");
                                                      EXPECT_EQ(Text(m.codeBox), "NW1");
                                                  }});
        delete form.data();
    }
}

TEST_F(TravelMasterTest, TheRightComesBeforeTheDuplicateTest)
{
    for (const Master& m : Masters()) {
        SCOPED_TRACE(m.menuKey);
        SignInTenant();
        AddRow(m, "OLD ONE", "ZZ1", tenant);
        // Grants add up, so the rights are emptied first and VIEW is the only one left.
        RevokeAll();
        Grant({QString(m.menuKey) + "_VIEW"});
        ASSERT_TRUE(OpenMenuRow(m.menuKey));
        Click("cmdNew");
        // The entry breaks two rules at once, a missing right and a taken code; the single
        // expected message shows which is tested first.
        Enter(m, "DUP", "ZZ1");
        msgs.Clear();
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{Refusal(m, "Add")});
        EXPECT_EQ(Text(m.codeBox), "ZZ1");
        // With a row loaded, Save is an update and asks for the edit right instead of the add
        // right.
        ClickRow(QStringLiteral("ZZ1"), 2);
        // Replaces the loaded name and code (airline: SKY and SK1) and chooses the lists again, so
        // the entry is complete, its code is free, and only the right can stop it.
        for (const auto& check : m.checks)
            check.second(*this);
        msgs.Clear();
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{Refusal(m, "Edit")});
        msgs.Clear();
        Click("cmdDelete");
        EXPECT_EQ(msgs.texts, QStringList{Refusal(m, "Delete")});
        EXPECT_EQ(Rows(m, "ZZ1"), 1);
        delete form.data();
    }
    // Rights a tenant role holds do not open the shared country list to it.
    Grant({"COUNTRY_VIEW", "COUNTRY_ADD", "COUNTRY_EDIT", "COUNTRY_DELETE"});
    // Viewing is allowed with the tenant's right; the refusal comes at the save.
    ASSERT_TRUE(OpenMenuRow("COUNTRY"));
    Enter(Masters().first(), "NARNIA", "NA1");
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{Refusal(Masters().first(), "Add")});
    EXPECT_EQ(Rows(Masters().first(), "NA1"), 0);
}
