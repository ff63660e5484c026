/*
 * Tests the entry of exchange rates, first through mdlFxRate and then through the screen
 * frmFXRate. AddRate answers with an outcome and a message, while the screen shows its refusals in
 * msgs and lists the stored rates. The two read a typed rate differently: AddRate takes the number
 * the text begins with, the screen refuses text that is not wholly a number. For display a rate is
 * held in millionths, which RateText turns into four decimals.
 */
#include "AdminFixture.h"
#include "books/mdlFxRate.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "services/mdlCurrency.h"
#include "widgets/Workspace.h"
#include "widgets/FormDispatch.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using mdlBookResult::Outcome;

namespace {

class FxRateTest : public AdminFormTest {
protected:
    void SetUp() override
    {
        AdminFormTest::SetUp();
        Grant({"FX_RATE_VIEW", "CURRENCY_EDIT"});
    }
    // A tenantId of 0 means the test's own tenant, and an empty QVariant stores NULL in IsActive.
    void AddCurrency(const QString& code, const QVariant& active = 1, int tenantId = 0)
    {
        Exec("INSERT INTO tbl_Currency (TenantID, CurrencyCode, CurrencyName, ExchangeRate, IsActive) "
             "VALUES (?, ?, ?, 1, ?)",
             {tenantId ? tenantId : tenant, code, code, active});
    }
    // "from|to|rate|effective date|source|tenant" of every row, in the order entered.
    static QStringList StoredRates()
    {
        // Reads the rows of every tenant, so a rate written under a wrong one would show up. The
        // stored rate is scaled to millionths and then rounded by RateText: 320.123457 becomes
        // 320123457 and prints as 320.1235.
        QStringList rows;
        for (auto rs = gConn.Query("SELECT * FROM tbl_FXRate ORDER BY FXRateID"); rs && !rs->Eof(); rs->MoveNext())
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                        .arg(rs->Text("FromCurrency"), rs->Text("ToCurrency"),
                             mdlFxRate::RateText(TypedAmount::LeadingScaled(rs->Text("Rate"), 6).value_or(0)),
                             rs->DateTime("EffectiveDate").toString(Qt::ISODate), rs->Text("Source"))
                        .arg(rs->Int("TenantID"));
        return rows;
    }
};

} // namespace

TEST_F(FxRateTest, AddRefusesBadEntriesAndKeepsEveryRate)
{
    const QDate day(2024, 6, 1);
    // The codes are checked before the rate: USD and usd count as equal despite their case, and
    // the unreadable abc beside them is not what gets reported. "x320" has no number at its start,
    // so it counts as no rate.
    const struct {
        const char* from;
        const char* to;
        const char* rate;
        const char* refusal;
    } refused[] = {
        {"", "LKR", "320", "Select From and To currencies"},
        {"USD", "", "320", "Select From and To currencies"},
        {"USD", "USD", "320", "From and To must differ"},
        {"USD", "usd", "abc", "From and To must differ"}, // before the rate is looked at
        {"USD", "LKR", "0", "Enter rate"},
        {"USD", "LKR", "-5", "Enter rate"},
        {"USD", "LKR", "", "Enter rate"},
        {"USD", "LKR", "x320", "Enter rate"},
    };
    for (const auto& c : refused) {
        const mdlBookResult::Result r = mdlFxRate::AddRate(c.from, c.to, c.rate, day);
        EXPECT_EQ(r.outcome, Outcome::Refused) << c.refusal;
        EXPECT_EQ(r.message, c.refusal);
    }
    EXPECT_TRUE(StoredRates().isEmpty());

    // The number at the start is kept and the words after it are dropped. Stored with six decimals
    // it is 320.123457, listed with four it is 320.1235.
    ASSERT_TRUE(mdlFxRate::AddRate("USD", "LKR", "320.1234567 per dollar", day).IsDone());
    ASSERT_TRUE(mdlFxRate::AddRate("USD", "LKR", "321", day).IsDone()); // the same pair and day: both kept
    const QString t = QString::number(tenant);
    EXPECT_EQ(StoredRates(), (QStringList{"USD|LKR|320.1235|2024-06-01T00:00:00|Manual|" + t,
                                          "USD|LKR|321.0000|2024-06-01T00:00:00|Manual|" + t}));
    EXPECT_EQ(ExecScalar("SELECT Rate FROM tbl_FXRate ORDER BY FXRateID LIMIT 1").toString().left(10), "320.123457")
        << "six decimals";
    EXPECT_DOUBLE_EQ(mdlCurrency::GetFXRate("USD", "LKR", day), 321) << "the row entered last";

    // A database error comes back as Failed with the error's own text, apart from Refused, which
    // the bad entries above give.
    gConn.FailNthStatement(1);
    const mdlBookResult::Result failed = mdlFxRate::AddRate("EUR", "LKR", "350", day);
    EXPECT_EQ(failed.outcome, Outcome::Failed);
    EXPECT_EQ(failed.message, "Injected failure");
}

TEST_F(FxRateTest, RateTextKeepsFourDecimalsGrouped)
{
    // Input is in millionths, so 320123457 stands for 320.123457. Halves go to the even digit: 50
    // is 0.00005 and becomes 0.0000, while 150 is 0.00015 and becomes 0.0002.
    const struct {
        qint64 micros;
        const char* text;
    } cases[] = {{320123457, "320.1235"}, {1000000, "1.0000"}, {1234567890000, "1,234,567.8900"},
                 {50, "0.0000"},          {150, "0.0002"},     {0, "0.0000"}};
    for (const auto& c : cases)
        EXPECT_EQ(mdlFxRate::RateText(c.micros), c.text);
}

TEST_F(FxRateTest, ScreenOpensFromItsMenuAddsRatesAndListsTheNewestFirst)
{
    // Of the four currencies only USD and LKR may be offered, hence the count of 2 below: EUR is
    // switched off and INR belongs to another tenant.
    AddCurrency("USD");
    AddCurrency("LKR", QVariant()); // no flag counts as active
    AddCurrency("EUR", 0);
    AddCurrency("INR", 1, AddTenant("OTHER"));
    // The second rate is inactive and dated 2030, so it would head the list if inactive rows were
    // shown.
    Exec("INSERT INTO tbl_FXRate (FromCurrency, ToCurrency, Rate, EffectiveDate, Source, IsActive, TenantID) "
         "VALUES ('USD', 'LKR', 300, '2023-01-05 00:00:00', 'Import', 1, ?), "
         "('USD', 'LKR', 999, '2030-01-05 00:00:00', 'Import', 0, ?)",
         {tenant, tenant});

    OpenFormByName(QStringLiteral("FRMFXRATE"));
    form = gWorkspaceForm.data();
    ASSERT_TRUE(form);
    form->resize(1200, 800);
    EXPECT_EQ(form->objectName(), "frmFXRate");
    EXPECT_EQ(form->windowTitle(), " FX RATES");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "FX RATES");
    EXPECT_TRUE(Control<QLabel>("lblInfo")->text().startsWith("Enter daily FX rates."));
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    auto* from = Control<QComboBox>("cmbFrom");
    EXPECT_EQ(from->currentText(), "LKR");
    EXPECT_EQ(from->count(), 2);
    EXPECT_EQ(Control<QDateEdit>("dtpEffective")->date(), QDate::currentDate());
    auto* list = Control<QTreeWidget>("lvwRates");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(3), "300.0000");
    EXPECT_EQ(list->topLevelItem(0)->text(4), "05-Jan-2023");
    EXPECT_GT(list->height(), 300) << "the list takes the room left";

    // Both boxes start on LKR, the first code, so adding at once is refused.
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{"From and To must differ"});
    Choose("cmbTo", "USD");
    // A rate that is no number adds nothing, never the number it begins with.
    const std::pair<const char*, const char*> refusals[] = {
        {"0,0031", "The amount \"0,0031\" has a comma that does not separate thousands."},
        {"0.0031abc", "The amount \"0.0031abc\" is not a number."},
        {"0.00.31", "The amount \"0.00.31\" is not a number."}};
    for (const auto& [typed, refusal] : refusals) {
        SCOPED_TRACE(typed);
        // setText puts in text that the keyboard would not get past the box, so it reaches the
        // check made on adding.
        Control<QLineEdit>("txtRate")->setText(QString::fromLatin1(typed));
        msgs.Clear();
        Click("cmdAdd");
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(refusal)});
        EXPECT_EQ(list->topLevelItemCount(), 1);
    }
    Control<QLineEdit>("txtRate")->clear();
    // Typed key by key, the letter a is not accepted and the rest stays.
    QTest::keyClicks(Control<QLineEdit>("txtRate"), "0.00310a");
    EXPECT_EQ(Control<QLineEdit>("txtRate")->text(), "0.00310");
    // Later than the 5 January 2023 of the row already listed, so the new rate must appear above
    // it.
    Control<QDateEdit>("dtpEffective")->setDate(QDate(2024, 2, 10));
    Click("cmdAdd");
    EXPECT_EQ(Control<QLineEdit>("txtRate")->text(), "");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "LKR");
    EXPECT_EQ(list->topLevelItem(0)->text(2), "USD");
    EXPECT_EQ(list->topLevelItem(0)->text(3), "0.0031");
    EXPECT_EQ(list->topLevelItem(0)->text(4), "10-Feb-2024");
    EXPECT_EQ(list->topLevelItem(0)->text(5), "Manual");
    EXPECT_EQ(from->currentText(), "LKR") << "the codes stay as chosen";
    // The one message is the last refusal of the loop; a successful add says nothing.
    EXPECT_EQ(msgs.texts.size(), 1);

    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(FxRateTest, WithoutCurrenciesOrTheRightNothingIsAdded)
{
    // The screen opens even without currencies. There is then no code to choose, and that is
    // reported although the rate 5 is valid.
    ASSERT_TRUE(Open("frmFXRate"));
    Control<QLineEdit>("txtRate")->setText("5");
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{"Select From and To currencies"});
    RevokeAll();
    msgs.Clear();
    EXPECT_FALSE(Open("frmFXRate"));
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts[0].startsWith("Access Denied"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_FXRate"), 0);
}
