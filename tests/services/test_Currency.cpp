/*
 * Covers exchange rates, base currencies, the currency register and the form that edits it. A rate
 * lookup goes through stages that the tests take in turn: equal codes, a direct rate in force on
 * the day, the reverse pair inverted, then the register, where a missing currency counts as 1.
 * Saving is tested for its checks, for moving the base flag in one transaction and for its audit
 * entries. The helpers insert rows directly, so they bypass those checks and leave no audit
 * entries.
 */
#include "SettingsAreaFixture.h"
#include "admin/forms/frmCurrency.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlCurrency.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace mdlCurrency;

namespace {

class CurrencyTest : public SettingsAreaTest {
protected:
    void SetUp() override
    {
        SettingsAreaTest::SetUp();
        // Viewing, adding, editing and deleting are separate rights. The form test later signs in
        // again with viewing alone.
        SignInTenant(AddBranch("Main"), {"SETTINGS_VIEW", "CURRENCY_ADD", "CURRENCY_EDIT", "CURRENCY_DELETE"});
    }

    // The rate and date go in as given, so a test can store a rate of 0 or a date still to come.
    static void AddRate(const QString& from, const QString& to, const QVariant& rate, const QString& date, int active = 1,
                        int tenant = kTenant)
    {
        Exec("INSERT INTO tbl_FXRate (FromCurrency, ToCurrency, Rate, EffectiveDate, Source, IsActive, TenantID) "
             "VALUES (?, ?, ?, ?, 'Manual', ?, ?)",
             {from, to, rate, date, active, tenant});
    }
    // Returns the new row's id. The name is made from the code, as in "USD name", so a search for
    // part of another name does not find it.
    static int AddCurrency(const QString& code, const QString& rate, int isBase = 0, int tenant = kTenant, int active = 1)
    {
        return Insert("INSERT INTO tbl_Currency (TenantID, CurrencyCode, CurrencyName, ExchangeRate, IsBaseCurrency, "
                      "IsActive) VALUES (?, ?, ?, ?, ?, ?)",
                      {tenant, code, code + " name", QVariant::fromValue(Currency::FromString(rate)), isBase, active},
                      "CurrencyID");
    }
    // Lists each base currency of the tenant in code order, so a flag left behind would show as
    // "LKR,USD" instead of one code. A failed query gives an empty text.
    static QString BaseCodes()
    {
        QStringList codes;
        for (auto rs = gConn.Query("SELECT CurrencyCode FROM tbl_Currency WHERE TenantID = ? AND IsBaseCurrency = 1 "
                                   "ORDER BY CurrencyCode",
                                   {kTenant});
             rs && !rs->Eof(); rs->MoveNext())
            codes << rs->Text("CurrencyCode");
        return codes.join(',');
    }
};

} // namespace

TEST_F(CurrencyTest, DirectAndReverseRatesOfTheTenant)
{
    // Two active rates for one pair: the later effective date wins, so 320 is expected and not
    // 300.
    AddRate("USD", "LKR", "300", "2024-01-01");
    AddRate("USD", "LKR", "320", "2024-06-01");
    AddRate("USD", "LKR", "999", "2030-01-01", 0);           // inactive, however recent
    AddRate("USD", "LKR", "111", "2031-01-01", 1, kTenant + 1); // another tenant's
    // Codes are matched in any case.
    EXPECT_DOUBLE_EQ(GetFXRate("usd", "lkr"), 320);
    // No row is stored for this direction, so the USD to LKR rate is inverted.
    EXPECT_DOUBLE_EQ(GetFXRate("LKR", "USD"), 1.0 / 320);
    double rate = 0;
    // 10 times 320 is 3200, and the rate that was used comes back through the last argument.
    EXPECT_EQ(ConvertAmount(Currency::FromUnits(10), "USD", "LKR", &rate), Currency::FromUnits(3200));
    EXPECT_DOUBLE_EQ(rate, 320);
    // 100 divided by 320 is 0.3125, which fits four decimals exactly.
    EXPECT_EQ(ConvertAmount(Currency::FromUnits(100), "LKR", "USD", &rate), Currency::FromString("0.3125"));
    // Equal codes need no table at all.
    gConn.FailNthStatement(1);
    // A lookup that ran any statement would use up the injected failure, and the check on the next
    // line would then fail.
    EXPECT_DOUBLE_EQ(GetFXRate("USD", "usd"), 1);
    EXPECT_TRUE(gConn.Execute("SELECT 1") == false); // the injected failure was still pending
}

TEST_F(CurrencyTest, SameDateTiesGoToTheRowEnteredLast)
{
    // Both rows have the same effective date, so the date alone cannot decide between them.
    AddRate("EUR", "USD", "1.08", "2024-03-01");
    AddRate("EUR", "USD", "1.10", "2024-03-01");
    EXPECT_DOUBLE_EQ(GetFXRate("EUR", "USD"), 1.10);
}

// No rate is used before its effective date; the reverse pair and the register stand in.
TEST_F(CurrencyTest, RatesTakeEffectOnTheirDate)
{
    AddRate("USD", "LKR", "300", "2024-01-01 00:00:00");
    AddRate("USD", "LKR", "320", "2024-06-01 00:00:00");
    // Must stay out of each lookup dated before 2099, although it is the latest row of the pair.
    AddRate("USD", "LKR", "999", "2099-01-01 00:00:00"); // entered ahead of its day
    AddRate("EUR", "USD", "1.25", "2024-03-01 00:00:00");
    // The register serves as the last resort: the target's rate divided by the source's, here 250
    // / 1 from USD to LKR.
    AddCurrency("USD", "1");
    AddCurrency("LKR", "250");
    // EUR to USD at 1.25 inverts to 0.8 on 1 March 2024. One day earlier that row is not in force
    // yet, and EUR is not in the register, so the result is 1 / 1.
    const struct {
        const char* from;
        const char* to;
        QDate day; // invalid: today
        double rate;
    } cases[] = {
        {"USD", "LKR", {2023, 12, 31}, 250},      // before the first rate: the register
        {"USD", "LKR", {2024, 1, 1}, 300},        // on its effective date
        {"USD", "LKR", {2024, 5, 31}, 300},       // between two rates
        {"USD", "LKR", {2024, 6, 1}, 320},
        {"USD", "LKR", {}, 320},                  // today: not the future rate
        {"USD", "LKR", {2099, 1, 1}, 999},
        {"LKR", "USD", {2024, 3, 15}, 1.0 / 300}, // the reverse pair, in force on the day
        {"lkr", "usd", {2023, 6, 1}, 1.0 / 250},
        {"USD", "EUR", {2024, 3, 1}, 0.8},
        {"USD", "EUR", {2024, 2, 29}, 1},         // EUR is not in the register
        {"usd", "USD", {2000, 1, 1}, 1},          // equal codes
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(GetFXRate(c.from, c.to, c.day), c.rate)
            << c.from << ">" << c.to << " " << c.day.toString(Qt::ISODate).toStdString();
    double rate = 0;
    // On 1 February 2024 the rate of 300 applies, so 10 becomes 3000 even though a later rate
    // exists.
    EXPECT_EQ(ConvertAmount(Currency::FromUnits(10), "USD", "LKR", &rate, QDate(2024, 2, 1)), Currency::FromUnits(3000));
    EXPECT_DOUBLE_EQ(rate, 300);
}

TEST_F(CurrencyTest, ZeroRatesAndTheRegisterFallback)
{
    AddRate("AAA", "BBB", "0", "2024-01-01");
    // Stored as DDD to CCC but asked for the other way round below. With neither code in the
    // register, the answer falls to 1.
    AddRate("DDD", "CCC", "0", "2024-01-01");
    EXPECT_DOUBLE_EQ(GetFXRate("AAA", "BBB"), 0); // a direct row is taken as entered
    EXPECT_DOUBLE_EQ(GetFXRate("CCC", "DDD"), 1); // a reverse 0 cannot be inverted

    AddCurrency("USD", "1");
    AddCurrency("LKR", "300");
    AddCurrency("INR", "80", 0, kTenant, 0);     // inactive: counts as missing
    AddCurrency("JPY", "150", 0, kTenant + 1);   // another tenant's
    // There is no rate row for this pair, so the register gives 300 / 1.
    EXPECT_DOUBLE_EQ(GetFXRate("USD", "LKR"), 300);
    EXPECT_DOUBLE_EQ(GetFXRate("LKR", "USD"), 1.0 / 300);
    // With INR counted as 1 this is 300 / 1; its own rate of 80 would have given 3.75.
    EXPECT_DOUBLE_EQ(GetFXRate("INR", "LKR"), 300);
    // The other tenant's 150 must not be seen, so both sides count as 1.
    EXPECT_DOUBLE_EQ(GetFXRate("USD", "JPY"), 1);
    EXPECT_EQ(GetCurrencyRate("lkr"), Currency::FromUnits(300));
    EXPECT_EQ(GetCurrencyRate("XXX"), Currency::FromUnits(1));
}

TEST_F(CurrencyTest, OverflowKeepsTheAmount)
{
    AddRate("USD", "ZZZ", "1000000", "2024-01-01");
    double rate = 0;
    // A tenth of the largest raw value times a million does not fit in 64 bits.
    const Currency huge = Currency::FromRaw(std::numeric_limits<int64_t>::max() / 10);
    // The amount comes back unconverted and the rate is reported as 1, so the two still agree for
    // a caller that stores both.
    EXPECT_EQ(ConvertAmount(huge, "USD", "ZZZ", &rate), huge);
    EXPECT_DOUBLE_EQ(rate, 1);
}

TEST_F(CurrencyTest, BaseCurrencies)
{
    // The global setting belongs to tenant 0. This is an UPDATE, so it relies on that row being
    // there already.
    Exec("UPDATE tbl_SystemSettings SET SettingValue = 'EUR' WHERE TenantID = 0 AND SettingKey = 'BASE_CURRENCY_GLOBAL'");
    EXPECT_EQ(GetGlobalBaseCurrency(), "EUR");
    Exec("UPDATE tbl_SystemSettings SET SettingValue = '' WHERE TenantID = 0 AND SettingKey = 'BASE_CURRENCY_GLOBAL'");
    EXPECT_EQ(GetGlobalBaseCurrency(), "USD");

    Exec("INSERT INTO tbl_Tenant (TenantID, TenantName, TenantCode, IsActive, BaseCurrency) VALUES (?, 'T', 'T', 1, 'LKR')",
         {kTenant});
    // This tenant has no base currency of its own, so USD is expected for it.
    Exec("INSERT INTO tbl_Tenant (TenantID, TenantName, TenantCode, IsActive) VALUES (?, 'U', 'U', 1)", {kTenant + 1});
    // Without an argument the signed-in tenant is meant.
    EXPECT_EQ(GetTenantBaseCurrency(), "LKR");
    EXPECT_EQ(GetTenantBaseCurrency(kTenant + 1), "USD");
    // After this no tenant is signed in, and tenant 0 still gets an answer.
    ClearSession();
    EXPECT_EQ(GetTenantBaseCurrency(0), "USD");
}

TEST_F(CurrencyTest, RegisterKeepsCodesUniqueAndOneBasePerTenant)
{
    // USD starts as the base, so the next save has to take the flag away from it.
    AddCurrency("USD", "1", 1);
    AddCurrency("EUR", "0.9", 0, kTenant + 1);
    QString message;
    // Id 0 marks a new record. The code is given in lower case and is stored as LKR.
    CurrencyRecord lkr{0, "lkr", "Rupee", "RS", Currency::FromUnits(300), true, true};
    ASSERT_TRUE(SaveCurrency(lkr, &message));
    EXPECT_EQ(message, "Saved Successfully");
    EXPECT_EQ(BaseCodes(), "LKR");

    // A new code that exists is refused, and the base flag stays where it was.
    CurrencyRecord again{0, "Lkr", "Again", "", Currency::FromUnits(1), true, true};
    // "Lkr" differs from the stored code just in case, which still makes it a duplicate.
    EXPECT_FALSE(SaveCurrency(again, &message));
    EXPECT_EQ(message, "Currency Code already exists");
    EXPECT_EQ(BaseCodes(), "LKR");

    // Another tenant's code is free; each tenant lists its own.
    CurrencyRecord eur{0, "EUR", "Euro", "E", Currency::FromString("0.92"), false, true};
    ASSERT_TRUE(SaveCurrency(eur, &message));
    QList<CurrencyRecord> rows;
    // An empty search text lists the whole register of the tenant, in code order.
    ASSERT_TRUE(LoadCurrencies({}, &rows, &message));
    QStringList codes;
    for (const CurrencyRecord& r : rows)
        codes << r.code;
    EXPECT_EQ(codes, (QStringList{"EUR", "LKR", "USD"}));
    // The search ignores case and finds part of a name: "rup" matches Rupee.
    ASSERT_TRUE(LoadCurrencies("rup", &rows, &message));
    ASSERT_EQ(rows.size(), 1);

    // An edit may take another currency's code.
    CurrencyRecord edit = rows[0];
    edit.code = "usd";
    edit.isBase = false;
    ASSERT_TRUE(SaveCurrency(edit, &message));
    EXPECT_EQ(message, "Updated Successfully");
    // The duplicate test applies to new records, so the edited row now shares its code with the
    // USD row from the start.
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_Currency WHERE TenantID = ? AND CurrencyCode = 'USD'", {kTenant}).toInt(),
              2);
    ASSERT_TRUE(DeleteCurrency(edit.currencyId, &message));
    EXPECT_EQ(message, "Deleted Successfully");
    // The audit trail: the new row's id for an insert, the row's id twice for an edit.
    QStringList audit;
    // The rows put in by AddCurrency and the refused save have left no entries here.
    for (auto rs = gConn.Query("SELECT Action, OldRefID, NewRefID, Description FROM tbl_AuditLog "
                               "WHERE TableName = 'tbl_Currency' ORDER BY LogID");
         rs && !rs->Eof(); rs->MoveNext())
        audit << QStringLiteral("%1 %2 %3 %4")
                     .arg(rs->Text("Action"))
                     .arg(rs->Int("OldRefID"))
                     .arg(rs->Int("NewRefID"))
                     .arg(rs->Text("Description"));
    const QString id = QString::number(edit.currencyId);
    // Assumes that EUR got the id right after LKR, so the refused save between them must not have
    // used one up.
    const QString eurId = QString::number(edit.currencyId + 1);
    // The descriptions keep the code as it was typed, "lkr", although the register holds it in
    // upper case. A delete has the old id and 0 as the new one.
    EXPECT_EQ(audit, (QStringList{"INSERT 0 " + id + " Currency added: lkr", "INSERT 0 " + eurId + " Currency added: EUR",
                                  "UPDATE " + id + " " + id + " Currency updated: usd",
                                  "DELETE " + id + " 0 Currency deleted"}));
}

TEST_F(CurrencyTest, AFailedSaveLeavesTheBaseFlag)
{
    AddCurrency("USD", "1", 1);
    QString message;
    gConn.FailNthStatement(3); // the duplicate test, the flag reset, then the insert
    // By the time the insert fails, the flag on USD has already been reset. USD is still the base
    // below only because the whole save is rolled back.
    EXPECT_FALSE(SaveCurrency({0, "LKR", "Rupee", "", Currency::FromUnits(300), true, true}, &message));
    EXPECT_EQ(message, "SaveCurrency Error : Injected failure");
    EXPECT_EQ(BaseCodes(), "USD");
    // With the code missing, the message names the code first; the name is checked when a code is
    // there.
    EXPECT_FALSE(SaveCurrency({0, "", "x", "", {}, false, true}, &message));
    EXPECT_EQ(message, "Enter Currency Code");
    EXPECT_FALSE(SaveCurrency({0, "X", "", "", {}, false, true}, &message));
    EXPECT_EQ(message, "Enter Currency Name");
}

// A rate of 0 or below would convert every amount into nonsense: refused as on FX Rates,
// new or edited, and the stored rate stays.
TEST_F(CurrencyTest, ARateOfZeroOrBelowIsRefused)
{
    QString message;
    CurrencyRecord eur{0, "EUR", "Euro", "", Currency::FromString("1.16"), false, true};
    ASSERT_TRUE(SaveCurrency(eur, &message));
    QList<CurrencyRecord> rows;
    // Reads the saved row back so that the edits below work on its real id.
    ASSERT_TRUE(LoadCurrencies("EUR", &rows, &message));
    ASSERT_EQ(rows.size(), 1);
    for (const char* rate : {"0", "-1.16"}) {
        // Adds the rate to any failure message, since both passes run the same checks.
        SCOPED_TRACE(rate);
        EXPECT_FALSE(SaveCurrency({0, "GBP", "Pound", "", Currency::FromString(rate), false, true}, &message));
        EXPECT_EQ(message, "Enter an exchange rate above 0");
        // A new copy in each pass, so the rate refused before does not carry over.
        CurrencyRecord edit = rows.first();
        edit.rate = Currency::FromString(rate);
        EXPECT_FALSE(SaveCurrency(edit, &message));
        EXPECT_EQ(message, "Enter an exchange rate above 0");
    }
    // A refused edit must leave the stored rate as it was.
    EXPECT_EQ(GetCurrencyRate("EUR"), Currency::FromString("1.16"));
    EXPECT_EQ(GetCurrencyRate("GBP"), Currency::FromUnits(1)); // none saved
}

TEST_F(CurrencyTest, FormSavesWithRightsAndRefusesWithout)
{
    auto form = std::make_unique<frmCurrency>();
    // The mouse click further down needs the first list row to lie inside the visible part of the
    // list.
    form->resize(1400, 1000);
    form->show();
    ASSERT_TRUE(form->isVisible());
    auto* code = form->findChild<QLineEdit*>("txtCode");
    auto* name = form->findChild<QLineEdit*>("txtName");
    auto* rate = form->findChild<QLineEdit*>("txtRate");
    auto* list = form->findChild<QTreeWidget*>("lvwData");
    // A new entry starts with a rate of 1 and marked active.
    EXPECT_EQ(rate->text(), "1.0000");
    EXPECT_TRUE(form->findChild<QCheckBox*>("chkActive")->isChecked());

    // Typed key by key, because the field turns letters into capitals as they come in.
    QTest::keyClicks(code, "lkr");
    EXPECT_EQ(code->text(), "LKR");
    name->setText("Rupee");
    rate->clear();
    QTest::keyClicks(rate, "3a2.5.0");
    EXPECT_EQ(rate->text(), "32.5.0"); // letters refused; nothing dropped from the number
    rate->clear();                    // an empty rate is saved as 1
    form->findChild<QCheckBox*>("chkBase")->setChecked(true);
    form->findChild<QPushButton*>("cmdSave")->click();
    EXPECT_EQ(msgs.texts.value(0), "Saved Successfully");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // Column 4 shows the rate with four decimals, and column 5 shows the base flag.
    EXPECT_EQ(list->topLevelItem(0)->text(4), "1.0000");
    EXPECT_EQ(list->topLevelItem(0)->text(5), "YES");
    // After a save the fields go back to those of a new entry, so nothing is selected.
    EXPECT_EQ(code->text(), "");
    EXPECT_EQ(rate->text(), "1.0000");

    // Ctrl+D deletes the selected currency. With none selected it just asks for one, as the second
    // message after the one from the save.
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(msgs.texts.value(1), "Select a currency");

    // Viewing alone: every change is refused.
    SignInTenant(gBranchID, {"SETTINGS_VIEW"});
    msgs.Clear();
    // Clicking the row loads it into the fields, which makes the next save an edit.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
    EXPECT_EQ(code->text(), "LKR");
    form->findChild<QPushButton*>("cmdSave")->click();
    form->findChild<QPushButton*>("cmdDelete")->click();
    // Clears the loaded record, so the save that follows needs the right to add instead of the
    // right to edit. New itself asks for no right: four clicks give three messages.
    form->findChild<QPushButton*>("cmdNew")->click();
    form->findChild<QPushButton*>("cmdSave")->click();
    EXPECT_EQ(msgs.texts, (QStringList{"Access Denied: This needs the right \"Currency Edit\" (CURRENCY_EDIT). "
                                       "No role holds it yet.",
                                       "Access Denied: This needs the right \"Currency Delete\" (CURRENCY_DELETE). "
                                       "No role holds it yet.",
                                       "Access Denied: This needs the right \"Currency Add\" (CURRENCY_ADD). "
                                       "No role holds it yet."}));
    // The refused delete and the refused add have left the one saved row in place.
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_Currency WHERE TenantID = ?", {kTenant}).toInt(), 1);
}
