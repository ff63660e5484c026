/*
 * Checks the helpers that fill and select combo boxes, and the pickers that take a choice from a
 * search dialog. The combo tests store rows in a test database, run a loader and compare the items
 * as "text=id". The picker tests need no tables: they register a fake dialog under the real form's
 * name, and it answers by itself as soon as it runs. Its answer and way of closing are static,
 * because the pickers create the dialog and a test never holds it; they keep their values until
 * set again. As the fake declares Q_OBJECT in a source file, the generated moc file is included at
 * the end.
 */
#include "DbFixture.h"
#include "core/base/Session.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "inventory/forms/ProductPick.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include "widgets/SearchPickers.h"
#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <optional>

using namespace ComboHelpers;

namespace {

// Rows are stored under both tenants, so a loader that forgets the tenant filter shows a row too
// many.
constexpr int kTenant = 1;
constexpr int kOtherTenant = 2;

// Writes each item as text, equals sign and id, such as "Acme=12". An item without data ends at
// the sign, which tells it apart from one with id 0.
QStringList Items(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i) + QLatin1Char('=') + combo.itemData(i).toString();
    return items;
}

// Gives each test a session of tenant 1 and empty lookup tables, so the expected lists can be
// complete ones.
class ComboTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Building the template database (first test of a process) unhooks the fixture's recorder.
        boxes.emplace();
        gTenantID = kTenant;
        // Rows already present in the database would show up in the exact comparisons. The emptied
        // account heads also serve as the case of a table without rows.
        for (const char* table : {"tbl_Party", "tbl_City", "tbl_Country", "tbl_AccountHead"})
            Exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table), {});
    }
    void TearDown() override
    {
        ClearSession();
        DbTest::TearDown();
    }

    // Returns void because ASSERT_TRUE needs it. A failure ends only this helper, and the calling
    // test runs on with the failure recorded.
    static void Exec(const QString& sql, const QVariantList& params)
    {
        QString error;
        ASSERT_TRUE(gConn.Execute(sql, params, &error)) << error.toStdString();
    }

    // Optional so that the recorder can be created in SetUp, after the database is ready, and not
    // together with the fixture.
    std::optional<MsgBoxRecorder> boxes;
};

} // namespace

TEST_F(ComboTest, LoadersListTheTenantsActiveRowsWithTheirIds)
{
    // Closed and Elsewhere each fail one condition, the active flag and the tenant. The quotes in
    // O'Brien would break a statement that pasted names or types into its text.
    const struct {
        int id, tenant;
        const char* name;
        const char* type;
        int active;
    } parties[] = {
        {11, kTenant, "Zed Travels", "CUSTOMER", 1}, {12, kTenant, "Acme", "SUPPLIER", 1},
        {13, kTenant, "O'Brien", "O'Brien's", 1},    {14, kTenant, "Closed", "CUSTOMER", 0},
        {15, kOtherTenant, "Elsewhere", "CUSTOMER", 1},
    };
    for (const auto& p : parties)
        Exec(QStringLiteral("INSERT INTO tbl_Party (PartyID, TenantID, PartyName, PartyType, IsActive) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {p.id, p.tenant, p.name, p.type, p.active});
    Exec(QStringLiteral("INSERT INTO tbl_Country (CountryID, CountryName, IsActive) VALUES (1, 'Lanka', 1), "
                        "(2, 'Maldives', 1)"),
         {});
    Exec(QStringLiteral("INSERT INTO tbl_City (CityID, TenantID, CountryID, CityName, IsActive) VALUES "
                        "(21, ?, 1, 'Kandy', 1), (22, ?, 2, 'Male', 1), (23, ?, 1, 'Galle', 1)"),
         {kTenant, kTenant, kOtherTenant});

    // A blank party type and a country id of 0 mean no filter, and the type is matched without
    // regard to case. Galle belongs to the other tenant and is missing even from the unfiltered
    // city list. The last case shows that the ALL item with id 0 is added although the table is
    // empty.
    const struct {
        std::function<void(QComboBox*)> load;
        QStringList items;
    } cases[] = {
        {[](QComboBox* c) { FillPartyCombo(c, QStringLiteral("   ")); }, {"Acme=12", "O'Brien=13", "Zed Travels=11"}},
        {[](QComboBox* c) { FillPartyCombo(c, QStringLiteral("customer")); }, {"Zed Travels=11"}},
        {[](QComboBox* c) { FillPartyCombo(c, QStringLiteral("O'Brien's")); }, {"O'Brien=13"}},
        {[](QComboBox* c) { FillCityCombo(c, 0); }, {"Kandy=21", "Male=22"}},
        {[](QComboBox* c) { FillCityCombo(c, 2); }, {"Male=22"}},
        {[](QComboBox* c) { FillCountryCombo(c); }, {"Lanka=1", "Maldives=2"}},
        {[](QComboBox* c) { LoadCombo(c, mdlComboData::AccountHeads(), true); }, {"ALL=0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items.join(", ").toStdString());
        QComboBox combo;
        // A loader has to replace the old items, not add to them.
        combo.addItem(QStringLiteral("stale"), 99);
        c.load(&combo);
        EXPECT_EQ(Items(combo), c.items);
        // Loading selects nothing, so a caller that wants a default must select it afterwards.
        EXPECT_EQ(combo.currentIndex(), -1);
    }
    // Only the tenant changes here, and the country list stays the same.
    gTenantID = kOtherTenant;
    QComboBox countries;
    FillCountryCombo(&countries);
    EXPECT_EQ(Items(countries), (QStringList{"Lanka=1", "Maldives=2"})) << "countries are shared";
    EXPECT_TRUE(boxes->texts.isEmpty()) << boxes->texts.join(" | ").toStdString();
}

TEST_F(ComboTest, PartyTypeListsThePartiesThatPlayTheRole)
{
    // The party screen sets only the role flags; older rows carry only a type text.
    const struct {
        int id;
        const char* name;
        const char* type;
        int customer, supplier, agent, staff;
    } parties[] = {
        {31, "Flag Customer", nullptr, 1, 0, 0, 0}, {32, "Old Customer", "C", 0, 0, 0, 0},
        {33, "Flag Supplier", nullptr, 0, 1, 0, 0}, {34, "Old Supplier", "SUPPLIER", 0, 0, 0, 0},
        {35, "Both Agent", "", 1, 0, 1, 0},         {36, "Desk Staff", nullptr, 0, 0, 0, 1},
    };
    // A null type is bound as SQL NULL and an empty one as empty text, so the role query meets
    // both forms of a missing type.
    for (const auto& p : parties)
        Exec(QStringLiteral("INSERT INTO tbl_Party (PartyID, TenantID, PartyName, PartyType, IsCustomer, IsSupplier, "
                            "IsAgent, IsStaff, IsActive) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)"),
             {p.id, kTenant, p.name, p.type ? QVariant(QString::fromLatin1(p.type)) : QVariant(), p.customer,
              p.supplier, p.agent, p.staff});
    // Both Agent has two flags and appears under both roles. Old Customer has no flag and is found
    // by the short type "C", Old Supplier by the full word.
    const struct {
        const char* type;
        QStringList items;
    } cases[] = {
        {"CUSTOMER", {"Both Agent=35", "Flag Customer=31", "Old Customer=32"}},
        {"SUPPLIER", {"Flag Supplier=33", "Old Supplier=34"}},
        {"AGENT", {"Both Agent=35"}},
        {"STAFF", {"Desk Staff=36"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        QComboBox combo;
        FillPartyCombo(&combo, QString::fromLatin1(c.type));
        EXPECT_EQ(Items(combo), c.items);
    }
    EXPECT_TRUE(boxes->texts.isEmpty()) << boxes->texts.join(" | ").toStdString();
}

TEST_F(ComboTest, NamesThatAreNotPlainIdentifiersAreRefused)
{
    QComboBox combo;
    // Table and column names cannot be bound as parameters, so they become part of the statement
    // and are checked beforehand. This call tries the table name, the next one the name of a
    // filter column.
    LoadCombo(&combo, {QStringLiteral("tbl_Party; DROP TABLE tbl_Party"), QStringLiteral("PartyID"),
                       QStringLiteral("PartyName"), {}},
              false);
    LoadCombo(&combo, {QStringLiteral("tbl_Party"), QStringLiteral("PartyID"), QStringLiteral("PartyName"),
                       {{QStringLiteral("1=1 OR TenantID"), 1}}},
              true);
    // Asserted, not merely expected, because the next line reads the first message.
    ASSERT_EQ(boxes->texts.size(), 2);
    EXPECT_TRUE(boxes->texts[0].startsWith("LoadCombo Error : "));
    // The refused second load still leaves the ALL item it was asked for, and no party rows.
    EXPECT_EQ(Items(combo), QStringList{"ALL=0"});
    EXPECT_TRUE(db::TableExists(QStringLiteral("tbl_Party")));
}

TEST_F(ComboTest, SelectionByIdAndTextAndBack)
{
    // The items cover the special cases: a zero id, a text with spaces around it, an id used twice
    // and an item without data.
    QComboBox combo;
    combo.addItem(QStringLiteral("ALL"), 0);
    combo.addItem(QStringLiteral("  Colombo "), 7);
    combo.addItem(QStringLiteral("Kandy"), 8);
    combo.addItem(QStringLiteral("Kandy again"), 8);
    combo.addItem(QStringLiteral("No data"));
    combo.setCurrentIndex(-1);
    EXPECT_EQ(GetComboID(&combo), 0) << "no selection";

    EXPECT_TRUE(SelectComboByID(&combo, 8));
    EXPECT_EQ(combo.currentIndex(), 2) << "the first of two items with one id";
    EXPECT_EQ(GetComboID(&combo), 8);
    EXPECT_FALSE(SelectComboByID(&combo, 42));
    // Both setters ignore an unknown id silently; only SelectComboByID reports it, through its
    // result.
    SetComboByID(&combo, 42);
    SelectComboByData(&combo, 42);
    EXPECT_EQ(combo.currentIndex(), 2) << "an unknown id keeps the selection";

    // Texts are compared trimmed and without regard to case, on the item's side as well: the item
    // is "  Colombo ".
    SelectComboByText(&combo, QStringLiteral("colombo  "));
    EXPECT_EQ(GetComboID(&combo), 7);
    SelectComboByText(&combo, QStringLiteral("Galle"));
    EXPECT_EQ(combo.currentIndex(), -1) << "an unknown text leaves nothing selected";

    // An id of 0 can mean the ALL item, an item without data or no selection at all, so callers
    // cannot tell these apart by the id.
    for (const char* text : {"ALL", "No data"}) {
        SelectComboByText(&combo, QString::fromLatin1(text));
        EXPECT_EQ(GetComboID(&combo), 0) << text;
    }
}

TEST_F(ComboTest, PromptNewCategorySelectsOrAddsTheTypedName)
{
    QComboBox combo;
    combo.addItem(QStringLiteral("Grocery"), 3);
    combo.addItem(QStringLiteral("Toys"), 4);
    // Three answers for four prompts: the last prompt finds none left, which counts as cancelled.
    boxes->inputs = {QStringLiteral("  toys "), QStringLiteral(" Garden "), QStringLiteral("   ")};

    // The typed name is trimmed and matched without regard to case. The result is the text as
    // typed, "toys", while the item Toys is the one selected.
    EXPECT_EQ(PromptNewCategory(&combo), "toys");
    EXPECT_EQ(GetComboID(&combo), 4);
    EXPECT_EQ(PromptNewCategory(&combo), "Garden");
    // A new name is added with id 0, as it has no stored row yet, and becomes the selected item.
    EXPECT_EQ(Items(combo), (QStringList{"Grocery=3", "Toys=4", "Garden=0"}));
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(PromptNewCategory(&combo), "") << "blank answer";
    EXPECT_EQ(PromptNewCategory(&combo), "") << "cancelled";
    EXPECT_EQ(combo.count(), 3);
}

namespace {

// A search dialog that takes the prepared answer and closes as the user would.
class FakeSearch : public QDialog {
    Q_OBJECT
public:
    // Cancel goes through reject and CloseBox through close, since a user can leave a dialog
    // either way and neither may count as a choice.
    enum class Close { Choose, Cancel, CloseBox };
    static inline QVariantMap answer; // the outputs it sets when the user chooses
    static inline Close how = Close::Choose;
    // The type last handed to LoadForType, kept here because the dialog is gone by the time the
    // test looks.
    static inline QVariant loadedWith;

    FakeSearch()
    {
        // Fires when the dialog's event loop starts, so the modal call in the picker returns
        // without a user.
        QTimer::singleShot(0, this, [this] {
            // Leaving without a choice sets no outputs, so a picker that ignores the dialog's
            // result finds nothing to read.
            if (how != Close::Choose) {
                // The cast to void gives both branches one type: reject returns nothing, close
                // returns a bool.
                how == Close::Cancel ? reject() : void(close());
                return;
            }
            // The class declares none of these names, so each becomes a dynamic property, which a
            // picker can read by name.
            for (auto it = answer.cbegin(); it != answer.cend(); ++it)
                setProperty(it.key().toLatin1().constData(), it.value());
            accept();
        });
    }
    // Invokable so that it can be called by name through the meta-object, without knowledge of
    // this class.
    Q_INVOKABLE void LoadForType(const QString& type) { loadedWith = type; }
};

class PickerTest : public ::testing::Test {
protected:
    // Makes the named search form a FakeSearch from here on. RegisterForm hands back the factory
    // that was registered until now.
    void Provide(const char* form)
    {
        replaced.append({QString::fromLatin1(form),
                         FormRegistry::RegisterForm(QString::fromLatin1(form), [] { return new FakeSearch; })});
    }
    void TearDown() override
    {
        for (const auto& [name, factory] : replaced)
            FormRegistry::RegisterForm(name, factory);
    }

    MsgBoxRecorder msgs;
    QList<std::pair<QString, FormRegistry::Factory>> replaced;
};

} // namespace

TEST_F(PickerTest, PickedPartyIsSelectedWhenTheBoxHoldsIt)
{
    QComboBox customers;
    customers.addItem(QStringLiteral("Zed Travels"), 11);
    customers.addItem(QStringLiteral("Acme"), 12);
    customers.setCurrentIndex(0);

    // An empty factory stands for a search form that does not exist; the pick then ends quietly.
    replaced.append({QStringLiteral("frmPartySearch"), FormRegistry::RegisterForm(QStringLiteral("frmPartySearch"), {})});
    SearchPickers::PickPartyIntoCombo(&customers, QStringLiteral("customer"));
    EXPECT_EQ(customers.currentIndex(), 0) << "no search dialog: nothing happens";
    EXPECT_TRUE(msgs.texts.isEmpty());

    Provide("frmPartySearch");
    const QString notFound =
        QStringLiteral("Selected party not found in this list. \nIt may not match the form's party-type filter.");
    // The cases build on each other. The first moves the selection to index 1 and the rest must
    // leave it there: 99 is not in the box and gives the message, and 11 would move it to index 0
    // if a cancelled answer were taken.
    const struct {
        FakeSearch::Close how;
        int picked;
        int index;
        QStringList messages;
    } cases[] = {
        {FakeSearch::Close::Choose, 12, 1, {}},
        {FakeSearch::Close::Choose, 99, 1, {notFound}}, // a supplier
        {FakeSearch::Close::Cancel, 11, 1, {}},
        {FakeSearch::Close::CloseBox, 11, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picked);
        msgs.Clear();
        FakeSearch::how = c.how;
        FakeSearch::answer = {{QStringLiteral("SelectedID"), c.picked},
                              {QStringLiteral("SelectedName"), QStringLiteral("x")}};
        SearchPickers::PickPartyIntoCombo(&customers, QStringLiteral("customer"));
        // The picker passes the type on in capitals, although the caller gave it in small letters.
        EXPECT_EQ(FakeSearch::loadedWith, "CUSTOMER");
        EXPECT_EQ(customers.currentIndex(), c.index);
        EXPECT_EQ(msgs.texts, c.messages);
    }

    // The last case left the dialog set to CloseBox, so this pick is closed without a choice. The
    // name must be emptied, not left at its old value.
    QString name = QStringLiteral("previous");
    EXPECT_EQ(SearchPickers::PickParty(QString(), &name), 0);
    EXPECT_EQ(name, "") << "closed: no name";
}

TEST_F(PickerTest, ProductAndFamilyPickersReadTheDialogsOutputs)
{
    Provide("frmProductSearch");
    FakeSearch::how = FakeSearch::Close::Choose;
    // The price is given in raw units of a ten-thousandth, so 125000 reads as 12.5000.
    FakeSearch::answer = {{QStringLiteral("SelectedID"), 7},
                          {QStringLiteral("SelectedCode"), QStringLiteral("P-7")},
                          {QStringLiteral("SelectedName"), QStringLiteral("Tea")},
                          {QStringLiteral("SelectedPrice"), QVariant::fromValue(Currency::FromRaw(125000))},
                          {QStringLiteral("SelectedTaxRate"), 15.0}};
    QString code, name;
    Currency price;
    double tax = 0;
    EXPECT_EQ(SearchPickers::PickProduct(&code, &name, &price, &tax), 7);
    EXPECT_EQ(code + name, "P-7Tea");
    EXPECT_EQ(price.ToString(), "12.5000");
    EXPECT_EQ(tax, 15.0);

    Provide("frmVCFamilySearch");
    QComboBox families;
    families.addItem(QStringLiteral("Perera"), 3);
    families.addItem(QStringLiteral("Silva"), 4);
    // The family dialog reports its choice under a name of its own, SelectedFamilyID, not
    // SelectedID.
    FakeSearch::answer = {{QStringLiteral("SelectedFamilyID"), 4}};
    SearchPickers::PickFamilyIntoCombo(&families);
    EXPECT_EQ(families.currentIndex(), 1);
    // The selection is moved away first. If the cancelled pick reused family 4, the index would go
    // back to 1.
    families.setCurrentIndex(0);
    FakeSearch::how = FakeSearch::Close::Cancel;
    SearchPickers::PickFamilyIntoCombo(&families);
    EXPECT_EQ(families.currentIndex(), 0) << "a cancelled pick never repeats the one before";
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(PickerTest, ProductPicksOfTheEditorsBuildTheirTexts)
{
    Provide("frmProductSearch");
    FakeSearch::how = FakeSearch::Close::Choose;
    // The empty code shows how the text is built: code, " - ", name. The caption puts "Product: "
    // in front, which leaves two spaces before the dash.
    FakeSearch::answer = {{QStringLiteral("SelectedID"), 7},
                          {QStringLiteral("SelectedCode"), QString()},
                          {QStringLiteral("SelectedName"), QStringLiteral("Tea")}};
    QString display = QStringLiteral("before");
    QString caption = QStringLiteral("Product: before");
    EXPECT_EQ(ProductPick::PickProductForLauncher(&display), 7);
    EXPECT_EQ(display, " - Tea"); // the separator stays with an empty code
    EXPECT_EQ(ProductPick::PickProductCaption(&caption), 7);
    EXPECT_EQ(caption, "Product:  - Tea");
    FakeSearch::how = FakeSearch::Close::Cancel;
    // A cancelled pick may return zero or a negative number, so callers should test for an id
    // above zero. The caption keeps its earlier text.
    EXPECT_LE(ProductPick::PickProductCaption(&caption), 0);
    EXPECT_EQ(caption, "Product:  - Tea");
}

#include "test_ComboHelpers.moc"
