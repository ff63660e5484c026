/*
 * Opens the party and product pickers of SearchPickers as real dialogs over rows inserted for each
 * test. A pick call returns only when its dialog has closed, so a test first registers its steps
 * with WhenShown and then makes the call. The steps run while the dialog is open: they send keys
 * to the search box and read the result list. After the call the test checks the returned id and
 * the values written through the pointers. Rows of another tenant, and inactive parties, are added
 * so that a picker that lists too much fails.
 */
#include "CatalogFixture.h"
#include "TypedSearch.h"
#include "widgets/SearchPickers.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace {

// The widgets are looked up by object name. If a dialog renames lvResults or txtSearch, findChild
// gives null and the helpers below dereference it.
class PickSearchTest : public CatalogTest {
protected:
    // A step that fails must not leave the test waiting on the dialog.
    static void WhenShown(std::function<void(QWidget* dialog)> steps)
    {
        // The qualified name matters: a plain WhenShown would call this function again. The steps
        // are moved into the lambda because they run later, when the pick call shows its dialog.
        CatalogTest::WhenShown([steps = std::move(steps)](QWidget* dialog) {
            steps(dialog);
            // Steps that choose a row have already closed the dialog. For all others this Escape
            // is the cancel that makes the pick return 0, so many tests below send no closing key.
            if (dialog->isVisible())
                QTest::keyClick(Search(dialog), Qt::Key_Escape);
        });
    }
    static QTreeWidget* Results(QWidget* d) { return d->findChild<QTreeWidget*>(QStringLiteral("lvResults")); }
    static QLineEdit* Search(QWidget* d) { return d->findChild<QLineEdit*>(QStringLiteral("txtSearch")); }
    // Rows are read from top to bottom, so comparing the result with a list checks the order as
    // well as the content.
    static QStringList Column(QWidget* d, int column)
    {
        QStringList texts;
        for (int i = 0; i < Results(d)->topLevelItemCount(); ++i)
            texts << Results(d)->topLevelItem(i)->text(column);
        return texts;
    }
    static QStringList Headers(QWidget* d)
    {
        QStringList titles;
        for (int i = 0; i < Results(d)->columnCount(); ++i)
            titles << Results(d)->headerItem()->text(i);
        return titles;
    }
    // Gives -1 when the list has no current row.
    static int Current(QWidget* d) { return Results(d)->indexOfTopLevelItem(Results(d)->currentItem()); }

    // The role is the name of a flag column and goes into the SQL text, because a column name
    // cannot be a bound parameter; pass only fixed column names. A tenantId of 0 means the
    // fixture's own tenant. The opening balance is 999 in each row, so it cannot be mistaken for a
    // sum from the ledger.
    int AddParty(const QString& name, const char* role, int tenantId = 0, bool active = true, int head = 0)
    {
        const QString sql = QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, Phone, Email, Address, PartyCode, "
                                           "OpeningBalance, AccountHeadID, IsActive, %1) VALUES (?, ?, ?, ?, ?, ?, 999, ?, ?, 1)")
                                .arg(QLatin1String(role));
        // The temporary from toUtf8() lives until the whole statement ends, so the pointer stays
        // valid during Insert. Email and code use the first three letters: ALPHA TRADERS gets
        // P-ALP, and names that start alike share a code.
        return Insert(sql.toUtf8().constData(),
                      {tenantId ? tenantId : tenant, name, QStringLiteral("0771"), name.left(3) + QStringLiteral("@X.COM"),
                       QStringLiteral("1 MAIN ST"), QStringLiteral("P-") + name.left(3), head, active ? 1 : 0},
                      "PartyID");
    }
    // Each call adds a row of its own, so two calls for one product leave two quantities that the
    // picker has to add up. Quantities are passed as text, which keeps them out of binary floating
    // point.
    void AddStock(int productId, const char* quantity)
    {
        Exec("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, QuantityOnHand, QuantityAvailable) VALUES (?, ?, ?, ?, ?)",
             {tenant, branch, productId, QString::fromLatin1(quantity), QString::fromLatin1(quantity)});
    }
};

} // namespace

TEST_F(PickSearchTest, PartyTypeSetsCaptionColumnsAndRolesAndBalanceIsTheLedgerBalance)
{
    AddParty(QStringLiteral("ALPHA TRADERS"), "IsCustomer", 0, true, 9001);
    AddParty(QStringLiteral("BETA SUPPLY"), "IsSupplier");
    AddParty(QStringLiteral("CARL STAFF"), "IsStaff");
    AddParty(QStringLiteral("DELTA AGENT"), "IsAgent");
    // Neither this inactive customer nor the next one, who belongs to another tenant, may show up
    // in the cases below, not even under the empty type that lists each role.
    AddParty(QStringLiteral("OLD CUSTOMER"), "IsCustomer", 0, false);
    AddParty(QStringLiteral("ELSEWHERE CUSTOMER"), "IsCustomer", AddTenant("OTHER44"));
    Exec("INSERT INTO tbl_Ledger (TenantID, AccountHeadID, Debit, Credit) VALUES (?, 9001, 500, 0), (?, 9001, 0, 120.5)",
         {tenant, tenant});

    // The types are written in mixed case on purpose, since the picker must accept them in any
    // case. The type "salesman" selects by the IsStaff flag, and the empty type drops the role
    // filter and shows two columns.
    const struct {
        const char* type;
        const char* caption;
        QStringList headers;
        QStringList names;
    } cases[] = {
        {"Customer", "Search Customer", {"Name", "Phone", "Address", "Balance", "Code"}, {"ALPHA TRADERS"}},
        {"SUPPLIER", "Search Supplier", {"Name", "Phone", "Address", "Balance", "Code"}, {"BETA SUPPLY"}},
        {"salesman", "Search Salesman / Staff", {"Name", "Phone", "Email", "Code"}, {"CARL STAFF"}},
        {"AGENT", "Search Agent", {"Name", "Phone", "Email", "Code"}, {"DELTA AGENT"}},
        {"", "Search Party", {"Name", "Phone"}, {"ALPHA TRADERS", "BETA SUPPLY", "CARL STAFF", "DELTA AGENT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        WhenShown([&c](QWidget* d) {
            EXPECT_EQ(d->windowTitle(), QString::fromLatin1(c.caption));
            EXPECT_EQ(Headers(d), c.headers);
            EXPECT_EQ(Column(d, 0), c.names);
            // The first row is current as soon as the dialog opens, so Enter alone can choose it.
            EXPECT_EQ(Current(d), 0);
        });
        // Starting from a non-empty text shows that a cancelled pick clears the name instead of
        // leaving it alone.
        QString name = QStringLiteral("stale");
        EXPECT_EQ(SearchPickers::PickParty(QString::fromLatin1(c.type), &name), 0);
        EXPECT_TRUE(name.isEmpty());
    }
    WhenShown([](QWidget* d) {
        EXPECT_EQ(Results(d)->topLevelItem(0)->text(2), QStringLiteral("1 MAIN ST"));
        // 500 debit less 120.5 credit gives 379.50; the stored opening balance of 999 plays no
        // part.
        EXPECT_EQ(Results(d)->topLevelItem(0)->text(3), QStringLiteral("379.50"));
        QTest::keyClick(Search(d), Qt::Key_Return);
    });
    QString name;
    EXPECT_GT(SearchPickers::PickParty(QStringLiteral("CUSTOMER"), &name), 0);
    EXPECT_EQ(name, QStringLiteral("ALPHA TRADERS"));
}

TEST_F(PickSearchTest, PartySearchMatchesTypedTextAndMovesWithTheKeys)
{
    const int quote = AddParty(QStringLiteral("O'BRIEN"), "IsCustomer");
    AddParty(QStringLiteral("OBRIEN"), "IsCustomer");
    AddParty(QStringLiteral("delta stores"), "IsCustomer");
    AddParty(QStringLiteral("A_B"), "IsCustomer");
    AddParty(QStringLiteral("AXB"), "IsCustomer");
    // If _ were a wildcard, A_B would find AXB too, and %RIEN would find both O'BRIEN and OBRIEN.
    const struct {
        const char* typed;
        QStringList names;
    } cases[] = {
        {"o'b", {"O'BRIEN"}},                // typed letters arrive as capitals; the quote is literal
        {"DELTA", {"delta stores"}},         // case-insensitive
        {"A_B", {"A_B"}},                    // _ and % are characters like any other
        {"%RIEN", {}},
        {"ZZZ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        WhenShown([&c](QWidget* d) {
            TypeAndPause(Search(d), QString::fromLatin1(c.typed));
            QStringList names = Column(d, 0);
            names.sort(); // punctuation sorts by the database's collation
            EXPECT_EQ(names, c.names);
        });
        QString name;
        EXPECT_EQ(SearchPickers::PickParty(QStringLiteral("CUSTOMER"), &name), 0);
    }

    QString chosen;
    // One dialog is taken through the whole sequence, and each step relies on the list and current
    // row left by the one before.
    WhenShown([this, &chosen](QWidget* d) {
        QTest::keyClicks(Search(d), QStringLiteral("ZZZ"));
        // Enter follows the typing without a pause, so the search has to run at once; its empty
        // list then brings the message, and the dialog stays open with the focus in the search
        // box.
        QTest::keyClick(Search(d), Qt::Key_Return);
        EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("No results. Type to search.")});
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->focusWidget(), Search(d));
        // A change made by code searches without the typing pause, so all five customers are back
        // before the next key.
        Search(d)->clear();
        QTest::keyClick(Search(d), Qt::Key_Up);
        EXPECT_EQ(Current(d), 0);
        QTest::keyClick(Search(d), Qt::Key_PageDown);
        EXPECT_EQ(Current(d), 4); // fewer than ten rows: the last
        QTest::keyClick(Search(d), Qt::Key_Down);
        EXPECT_EQ(Current(d), 4);
        QTest::keyClick(Search(d), Qt::Key_PageUp);
        EXPECT_EQ(Current(d), 0);
        // Moves the current row to the third, so the next search starts from a row that its
        // one-line result no longer has.
        QTest::keyClick(Search(d), Qt::Key_Down);
        QTest::keyClick(Search(d), Qt::Key_Down);
        TypeAndPause(Search(d), QStringLiteral("'"));
        EXPECT_EQ(Column(d, 0), QStringList{QStringLiteral("O'BRIEN")});
        // Taken before Enter closes the dialog, to compare the name returned with the row that was
        // current.
        chosen = Results(d)->currentItem()->text(0);
        QTest::keyClick(Search(d), Qt::Key_Return);
    });
    QString name;
    EXPECT_EQ(SearchPickers::PickParty(QStringLiteral("CUSTOMER"), &name), quote);
    EXPECT_EQ(name, chosen);
}

// What is typed into a customer box: a text naming one customer picks her without a dialog;
// else the picker opens with the text searched, and a list with nothing in it says so.
TEST_F(PickSearchTest, ATypedTextPicksItsOneMatchOrOpensThePickerWithIt)
{
    const int obrien = AddParty(QStringLiteral("O'BRIEN"), "IsCustomer");
    AddParty(QStringLiteral("DELTA STORES"), "IsCustomer");
    AddParty(QStringLiteral("DELTA FOODS"), "IsCustomer");
    // A picked id of 0 means that the dialog must open. The blanks around o'brien must not prevent
    // the match, while DELTA fits two customers and so decides nothing.
    const struct {
        const char* typed;
        int picked;          // without a dialog
        QStringList listed;  // the picker shows, when it opens
        const char* saying;  // in the list's place
    } cases[] = {
        {" o'brien ", obrien, {}, ""},
        {"DELTA", 0, {"DELTA FOODS", "DELTA STORES"}, ""},
        {"ZZZ", 0, {}, "No match for \"ZZZ\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        bool opened = false;
        // The one-match case registers no steps, so nothing here would close a dialog if one came
        // up.
        if (c.picked == 0) {
            WhenShown([&](QWidget* d) {
                opened = true;
                QStringList names = Column(d, 0);
                names.sort();
                EXPECT_EQ(names, c.listed);
                // The picker puts the text in its search box trimmed and in capitals.
                EXPECT_EQ(Search(d)->text(), QString::fromLatin1(c.typed).trimmed().toUpper());
                auto* noMatch = d->findChild<QLabel*>(QStringLiteral("lblNoMatch"));
                // Inside the lambda a failed ASSERT leaves only the steps; the wrapper in
                // WhenShown still closes the dialog.
                ASSERT_NE(noMatch, nullptr);
                EXPECT_EQ(noMatch->isVisibleTo(d), *c.saying != 0);
                if (*c.saying) {
                    EXPECT_EQ(noMatch->text(), QString::fromLatin1(c.saying));
                }
            });
        }
        QString name;
        EXPECT_EQ(SearchPickers::PickParty(QStringLiteral("CUSTOMER"), &name, QString::fromLatin1(c.typed)), c.picked);
        EXPECT_EQ(opened, c.picked == 0);
        // The name comes from the stored row, not from the text as typed, and stays empty when the
        // dialog is cancelled.
        EXPECT_EQ(name, c.picked ? QStringLiteral("O'BRIEN") : QString());
    }
}

TEST_F(PickSearchTest, PartyListStopsAtTwoHundredByName)
{
    // Numbers padded to three digits make name order equal to number order. Of P000 to P204 the
    // first 200 remain, so the last row, index 199, is P199 and the five after it are cut off.
    for (int i = 0; i < 205; ++i)
        AddParty(QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), "IsSupplier");
    WhenShown([](QWidget* d) {
        EXPECT_EQ(Results(d)->topLevelItemCount(), 200);
        EXPECT_EQ(Results(d)->topLevelItem(199)->text(0), QStringLiteral("P199"));
    });
    QString name;
    SearchPickers::PickParty(QStringLiteral("SUPPLIER"), &name);
}

TEST_F(PickSearchTest, ProductSearchFindsByCodeNameOrBarcodeWithinACategory)
{
    const int cola = AddProduct(QStringLiteral("BEV-1"), QStringLiteral("COLA"), QStringLiteral("DRINKS"));
    const int soap = AddProduct(QStringLiteral("HOM-1"), QStringLiteral("SOAP"), QStringLiteral("HOME"));
    AddProduct(QStringLiteral("MISC-1"), QStringLiteral("STRING"));
    AddBarcode(soap, QStringLiteral("4791234"), false);
    const int other = AddTenant("OTHER45");
    // The other tenant's product would match COLA, 479 and its own category, so a missing tenant
    // filter shows in the rows or in the number of categories.
    const int foreign = AddProduct(QStringLiteral("BEV-9"), QStringLiteral("FOREIGN COLA"), QStringLiteral("ALIEN"), 0, other);
    AddBarcode(foreign, QStringLiteral("4799999"));
    Exec("UPDATE tbl_Product SET UnitOfMeasure = 'PCS', TaxRate = 8.5 WHERE ProductID = ?", {cola});
    AddStock(cola, "7");
    AddStock(cola, "5.5");
    AddStock(soap, "-2");

    // The letter O is found in both COLA and SOAP, so only the category narrows that case to
    // BEV-1. STRING has no category and therefore disappears under DRINKS.
    const struct {
        const char* typed;
        const char* category;
        QStringList codes;
    } cases[] = {
        {"", "", {"BEV-1", "HOM-1", "MISC-1"}},
        {"479", "", {"HOM-1"}},      // an inactive barcode still finds; another tenant's does not
        {"  ", "HOME", {"HOM-1"}},   // blank text adds nothing
        {"O", "DRINKS", {"BEV-1"}},
        {"STRING", "DRINKS", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        WhenShown([&c](QWidget* d) {
            auto* filter = d->findChild<QComboBox*>(QStringLiteral("cboCategoryFilter"));
            // The entry for all plus DRINKS and HOME makes three; ALIEN belongs to the other
            // tenant.
            ASSERT_EQ(filter->count(), 3);
            EXPECT_EQ(filter->itemText(0), QStringLiteral("-- All --"));
            // The category is set before the text is typed, so the text search has to keep it.
            if (*c.category)
                filter->setCurrentText(QString::fromLatin1(c.category));
            TypeAndPause(Search(d), QString::fromLatin1(c.typed));
            EXPECT_EQ(Column(d, 0), c.codes);
        });
        QString code, name;
        Currency price;
        double tax = 0;
        EXPECT_EQ(SearchPickers::PickProduct(&code, &name, &price, &tax), 0);
    }

    WhenShown([](QWidget* d) {
        EXPECT_EQ(Headers(d), (QStringList{"Code", "Name", "Category", "UOM", "Sales Price", "Stock"}));
        // COLA has two stock rows, 7 + 5.5 = 12.5; the product without a stock row shows 0.
        EXPECT_EQ(Column(d, 5), (QStringList{"13", "-2", "0"})); // 12.5 rounds away from zero
        EXPECT_EQ(Column(d, 4).first(), QStringLiteral("1,250.50"));
        const QColor red(192, 0, 0);
        // Red marks the code cell of products with zero or negative stock, here -2 and 0. The name
        // cell keeps its normal colour.
        EXPECT_NE(Results(d)->topLevelItem(0)->foreground(0).color(), red);
        EXPECT_EQ(Results(d)->topLevelItem(1)->foreground(0).color(), red);
        EXPECT_EQ(Results(d)->topLevelItem(2)->foreground(0).color(), red);
        EXPECT_NE(Results(d)->topLevelItem(2)->foreground(1).color(), red);
        QTest::keyClick(Search(d), Qt::Key_Return);
    });
    QString code, name;
    Currency price;
    double tax = 0;
    EXPECT_EQ(SearchPickers::PickProduct(&code, &name, &price, &tax), cola);
    EXPECT_EQ(code, QStringLiteral("BEV-1"));
    EXPECT_EQ(name, QStringLiteral("COLA"));
    // The raw value counts ten-thousandths: 12505000 / 10000 = 1250.50, the price shown in the
    // list.
    EXPECT_EQ(price, Currency::FromRaw(12505000));
    EXPECT_DOUBLE_EQ(tax, 8.5);
}

TEST_F(PickSearchTest, ProductSelectOnAnEmptyListSaysNothingAndStaysOpen)
{
    AddProduct(QStringLiteral("BEV-1"), QStringLiteral("COLA"));
    WhenShown([this](QWidget* d) {
        QTest::keyClicks(Search(d), QStringLiteral("nothing"));
        // The party picker answers Enter on an empty list with a message; this one must stay
        // silent.
        QTest::keyClick(Search(d), Qt::Key_Return);
        EXPECT_TRUE(msgs.texts.isEmpty());
        EXPECT_TRUE(d->isVisible());
        QTest::keyClick(Search(d), Qt::Key_Escape);
    });
    QString code = QStringLiteral("KEEP"), name;
    Currency price = Currency::FromUnits(3);
    double tax = 1;
    EXPECT_EQ(SearchPickers::PickProduct(&code, &name, &price, &tax), 0);
    EXPECT_TRUE(name.isEmpty());
}

TEST_F(PickSearchTest, FiveKeysTypedQuicklySendOneSearchAndEnterSearchesAtOnce)
{
    AddProduct(QStringLiteral("BEV-1"), QStringLiteral("COLA"));
    AddProduct(QStringLiteral("BEV-2"), QStringLiteral("COLA ZERO"));
    AddProduct(QStringLiteral("BEV-3"), QStringLiteral("COLA ZEST"));
    std::vector<db::TracedStatement> oneSearch, typed;
    WhenShown([&](QWidget* d) {
        // The statements sent by one setText are the yardstick for the typed search, so the test
        // holds however many statements a search needs.
        gConn.SetTrace(&oneSearch);
        Search(d)->setText(QStringLiteral("COLA "));
        // Tracing is off while the box is cleared, so the search this causes is counted on neither
        // side.
        gConn.SetTrace(nullptr);
        Search(d)->clear();
        gConn.SetTrace(&typed);
        QTest::keyClicks(Search(d), QStringLiteral("cola "));
        // The keys alone must send nothing; the search waits for the pause to pass.
        EXPECT_TRUE(typed.empty());
        QTest::qWait(TypingPause::kPauseMs * 2);
        // The connection outlives the local vectors, so the trace has to be detached before they
        // go.
        gConn.SetTrace(nullptr);
        // The trailing blank counts in the search: "COLA " leaves out the product named just COLA.
        EXPECT_EQ(Column(d, 0), (QStringList{"BEV-2", "BEV-3"}));
        // The list Enter chooses from is the one searched for all that was typed.
        QTest::keyClicks(Search(d), QStringLiteral("zes"));
        // The box now holds COLA ZES, which fits only BEV-3. Choosing from the list before it,
        // which starts with BEV-2, would return the wrong product.
        QTest::keyClick(Search(d), Qt::Key_Return);
    });
    QString code, name;
    Currency price;
    double tax = 0;
    EXPECT_GT(SearchPickers::PickProduct(&code, &name, &price, &tax), 0);
    EXPECT_EQ(code, QStringLiteral("BEV-3"));
    ASSERT_FALSE(oneSearch.empty());
    EXPECT_EQ(typed.size(), oneSearch.size());
}
