/*
 * Checks and stores a tenant's loyalty setup, the configuration row and its tiers, and starts the
 * points expiry. Typed texts pass through ReadField, which applies a SetupField's fallback,
 * rounding and range; the resulting values are bound to a single statement that RunSetupWrite
 * executes, while LoadConfig and ListTiers turn the stored columns back into texts. A save tests
 * the user's rights before it reads the texts and reaches the database only once all its fields
 * have passed. Refusals and database errors come back in `message`, which must not be null. The
 * connection gConn and the tenant gTenantID are shared globals, and the statements here are bound
 * to that tenant.
 */
#include "mdlLoyaltyAdmin.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlEngineCommon.h"
#include "inventory/mdlListRows.h"
#include "mdlLoyaltyExpiry.h"
#include "schema/mdlSalesEngineTables.h"
#include "pricing/mdlProductPricing.h"
#include "services/mdlPermission.h"

namespace mdlLoyaltyAdmin {

namespace {

const QString kEditKey = QStringLiteral("PARTY_EDIT");

// What a field accepts; whole fields are rounded half to even first (12.5 is 12). `most`
// is told only when it is the field's own limit, not merely what the column can hold.
struct SetupField {
    const char* label;
    const char* fallback; // an empty box
    bool whole;
    Currency least;
    // False makes `least` itself a refused value: with a least of 0, 0 is turned down and 0.01
    // passes.
    bool leastIncluded;
    Currency most;
    bool mostTold = false;
};

// The largest 32-bit int. Whole fields are capped here or lower, so the cast in WholeUnits cannot
// overflow.
constexpr Currency kSetupIntMax = Currency::FromUnits(2147483647);
constexpr Currency kSetupMoneyMax = Currency::FromUnits(100000000000);

// Zero is excluded because the points of a line are its amount divided by this value.
const SetupField kSpendPerPoint{"Spend per point", "100", false, Currency(), false, kSetupMoneyMax};
const SetupField kPointValue{"1 point value (currency)", "1", false, Currency(), false, kSetupMoneyMax};
const SetupField kMinInvoice{"Min invoice to earn", "0", false, Currency(), true, kSetupMoneyMax};
const SetupField kMinRedeem{"Min points to redeem", "100", true, Currency(), true, kSetupIntMax};
// The range is tested after rounding: 100.4 becomes 100 and is accepted, 0.5 becomes 0 and is
// refused.
const SetupField kMaxRedeemPct{"Max redeem % per invoice", "50", true, Currency::FromUnits(1), true, Currency::FromUnits(100), true};
const SetupField kLevel{"Level", "1", true, Currency::FromUnits(1), true, kSetupIntMax};
const SetupField kMinSpend{"Min Spend (12mo)", "0", false, Currency(), true, kSetupMoneyMax};
// The limit is given in raw ten-thousandths, so 99999999 is 9999.9999 and a typed 10000 is
// refused.
const SetupField kMultiplier{"Multiplier", "1", false, Currency(), false, Currency::FromRaw(99999999), true};
// A value of 999 or more passes here; mdlLoyalty.h documents it as points that never expire.
const SetupField kExpiry{"Expiry (months)", "12", true, Currency(), true, kSetupIntMax};
const SetupField kGrace{"Grace (months)", "3", true, Currency(), true, kSetupIntMax};

// The tail of ReadField's message. For the level it gives "Level must be a whole number of 1 or
// more."
QString FieldRangeText(const SetupField& f)
{
    const QString least = mdlListRows::Plain(f.least);
    if (!f.mostTold)
        return (f.leastIncluded ? QStringLiteral("of %1 or more") : QStringLiteral("above %1")).arg(least);
    const QString most = mdlListRows::Plain(f.most);
    return f.leastIncluded ? QStringLiteral("from %1 to %2").arg(least, most)
                           : QStringLiteral("above %1, up to %2").arg(least, most);
}

// The typed value of the field, or nothing with the message naming the field.
std::optional<Currency> ReadField(const QString& typed, const SetupField& f, QString* message)
{
    // An empty or blank box counts as the fallback and then takes the same path as typed text, so
    // a fallback has to lie within its own field's range.
    const QString text = typed.trimmed().isEmpty() ? QString::fromLatin1(f.fallback) : typed;
    std::optional<Currency> value = TypedAmount::Whole(text);
    // Rounding comes before the range test, so the value tested is the one that gets stored.
    if (value && f.whole)
        value = value->Round(0);
    const bool inRange = value && (f.leastIncluded ? *value >= f.least : *value > f.least) && *value <= f.most;
    if (inRange)
        return value;
    *message = QStringLiteral("%1 must be %2 %3.")
                   .arg(QString::fromLatin1(f.label), f.whole ? QStringLiteral("a whole number") : QStringLiteral("a number"),
                        FieldRangeText(f));
    return std::nullopt;
}

// Raw() counts ten-thousandths, so 12 is held as 120000 and gives 12. The division drops any
// fraction, so pass only values that ReadField has already rounded and limited to the int range.
int WholeUnits(const Currency& value)
{
    return int(value.Raw() / 10000);
}

bool MayEditLoyalty(QString* message)
{
    if (mdlPermission::IsActionAllowed(kEditKey))
        return true;
    *message = QStringLiteral("Access Denied.");
    return false;
}

// The programme sets what customers' points are worth: the manager's, as their prices are.
bool MaySetProgramme(QString* message)
{
    return MayEditLoyalty(message)
        && mdlPermission::CheckRight(mdlProductPricing::kPriceRight, QStringLiteral("The loyalty programme"), message);
}

// The label is put straight before the database's error text, so it has to bring its own colon and
// space.
bool RunSetupWrite(const QString& label, const QString& sql, const QVariantList& params, QString* message)
{
    QString error;
    if (gConn.Execute(sql, params, &error))
        return true;
    *message = label + error;
    return false;
}

// The six tier values in column order, or nothing with the message.
std::optional<QVariantList> TierValues(const TierTexts& typed, QString* message)
{
    // Each field is read only if the one before it passed. The message therefore names the first
    // bad field and is not overwritten by a later one, and testing `grace` alone covers the whole
    // chain.
    const auto level = ReadField(typed.level, kLevel, message);
    const auto minSpend = level ? ReadField(typed.minSpend, kMinSpend, message) : std::nullopt;
    const auto multiplier = minSpend ? ReadField(typed.multiplier, kMultiplier, message) : std::nullopt;
    const auto expiry = multiplier ? ReadField(typed.expiry, kExpiry, message) : std::nullopt;
    const auto grace = expiry ? ReadField(typed.grace, kGrace, message) : std::nullopt;
    if (!grace)
        return std::nullopt;
    // AddTier and UpdateTier bind this list by position and append their own values after it. A
    // changed order or a new value here needs the same change in both statements.
    return QVariantList{typed.name.trimmed(),     WholeUnits(*level),  QVariant::fromValue(*minSpend),
                        QVariant::fromValue(*multiplier), WholeUnits(*expiry), WholeUnits(*grace)};
}

// The names of the customers, in the order given, "#id" for one that has no row of the
// tenant; the first five, then how many more.
QString CustomerNames(const QList<int>& customers)
{
    constexpr int kNamed = 5;
    QStringList names;
    for (int i = 0; i < customers.size() && i < kNamed; ++i) {
        auto rs = gConn.Query(QStringLiteral("SELECT PartyName FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"),
                              {customers[i], gTenantID});
        // A failed query also falls back to "#id", so the message can still be built when the
        // database does not answer.
        names << (rs && !rs->Eof() ? rs->Text(QStringLiteral("PartyName")) : QStringLiteral("#%1").arg(customers[i]));
    }
    // With 7 customers the text ends in "and 2 more".
    if (customers.size() > kNamed)
        names << QStringLiteral("and %1 more").arg(customers.size() - kNamed);
    return names.join(QStringLiteral(", "));
}

} // namespace

// The schema comes first because the seeding needs the tables. SaveConfig only updates the
// configuration row and never inserts one, so the row must exist before a save.
void PrepareTables()
{
    mdlSalesEngineTables::EnsureSalesEngineSchema();
    mdlSalesEngineTables::SeedLoyaltyDefaults(gTenantID);
}

// Returns nothing both for a failed read and for a tenant without a row; the caller cannot tell
// the two apart.
std::optional<ConfigTexts> LoadConfig()
{
    auto rs = OpenRS(QStringLiteral("SELECT IsEnabled, SpendPerPoint, PointValueCurrency, MinInvoiceForEarn, "
                                    "MinPointsForRedeem, MaxRedeemPctPerInvoice FROM tbl_LoyaltyConfig WHERE TenantID = ?"),
                     {gTenantID});
    if (!rs || rs->Eof())
        return std::nullopt;
    // A NULL column shows the same default that an empty box stands for in ReadField. Stored
    // amounts are shown to two decimals, 12.347 as 12.35.
    const auto money = [&](const char* column, int ifNull) {
        const QString name = QString::fromLatin1(column);
        return mdlListRows::Plain(rs->IsNull(name) ? Currency::FromUnits(ifNull) : rs->Money(name).Round(2));
    };
    return ConfigTexts{rs->Int(QStringLiteral("IsEnabled")) != 0,
                       money("SpendPerPoint", 100),
                       money("PointValueCurrency", 1),
                       money("MinInvoiceForEarn", 0),
                       QString::number(rs->Int(QStringLiteral("MinPointsForRedeem"), 100)),
                       QString::number(rs->Int(QStringLiteral("MaxRedeemPctPerInvoice"), 50))};
}

bool SaveConfig(const ConfigTexts& typed, QString* message)
{
    if (!MaySetProgramme(message))
        return false;
    // The same chain as in TierValues: `maxPct` is set only when all five values passed, so the
    // row is never saved in part.
    const auto spend = ReadField(typed.spendPerPoint, kSpendPerPoint, message);
    const auto pointValue = spend ? ReadField(typed.pointValue, kPointValue, message) : std::nullopt;
    const auto minInvoice = pointValue ? ReadField(typed.minInvoice, kMinInvoice, message) : std::nullopt;
    const auto minRedeem = minInvoice ? ReadField(typed.minRedeem, kMinRedeem, message) : std::nullopt;
    const auto maxPct = minRedeem ? ReadField(typed.maxRedeemPct, kMaxRedeemPct, message) : std::nullopt;
    if (!maxPct)
        return false;
    return RunSetupWrite(QStringLiteral("Save error: "),
               QStringLiteral("UPDATE tbl_LoyaltyConfig SET IsEnabled = ?, SpendPerPoint = ?, PointValueCurrency = ?, "
                              "MinInvoiceForEarn = ?, MinPointsForRedeem = ?, MaxRedeemPctPerInvoice = ?, "
                              "UpdatedDate = ? WHERE TenantID = ?"),
               {typed.enabled ? 1 : 0, QVariant::fromValue(*spend), QVariant::fromValue(*pointValue), QVariant::fromValue(*minInvoice),
                WholeUnits(*minRedeem), WholeUnits(*maxPct), db::NowText(), gTenantID},
               message);
}

bool ListTiers(QList<TierRow>* tiers, QString* error)
{
    // Cleared before the query, so a failed read leaves an empty list and not the previous tiers.
    tiers->clear();
    // A NULL IsActive counts as active. TierID settles the order of tiers that share a level.
    auto rs = gConn.Query(QStringLiteral("SELECT TierID, TierName, TierLevel, MinAnnualSpend, EarnMultiplier, "
                                         "ExpiryMonths, GraceMonths FROM tbl_LoyaltyTier "
                                         "WHERE TenantID = ? AND COALESCE(IsActive, 1) = 1 ORDER BY TierLevel, TierID"),
                          {gTenantID}, error);
    if (!rs)
        return false;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        const QVariant multiplier = r.Value(QStringLiteral("EarnMultiplier"));
        tiers->append({r.Int(QStringLiteral("TierID")), r.Text(QStringLiteral("TierName")),
                       QString::number(r.Int(QStringLiteral("TierLevel"))),
                       mdlEngineCommon::GroupedNumber(r.Money(QStringLiteral("MinAnnualSpend"))),
                       mdlListRows::Plain(multiplier.isNull() ? Currency::FromUnits(1)
                                                              : Currency::FromVariant(multiplier).Round(2)),
                       QString::number(r.Int(QStringLiteral("ExpiryMonths"), 12)),
                       QString::number(r.Int(QStringLiteral("GraceMonths"), 3))});
    }
    return true;
}

bool AddTier(const TierTexts& typed, QString* message)
{
    if (!MaySetProgramme(message))
        return false;
    if (typed.name.trimmed().isEmpty()) {
        *message = QStringLiteral("Tier name required.");
        return false;
    }
    // When this is empty, ReadField has already written the message, and the `&&` below skips the
    // insert.
    const auto values = TierValues(typed, message);
    return values
        && RunSetupWrite(QStringLiteral("Add error: "),
               QStringLiteral("INSERT INTO tbl_LoyaltyTier (TierName, TierLevel, MinAnnualSpend, EarnMultiplier, "
                              "ExpiryMonths, GraceMonths, TenantID, IsActive, CreatedDate) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?)"),
               *values + QVariantList{gTenantID, db::NowText()}, message);
}

bool UpdateTier(int tierID, const TierTexts& typed, QString* message)
{
    // An id of 0 or below stands for no selection and is answered before the rights are tested.
    if (tierID <= 0) {
        *message = QStringLiteral("Select a tier first.");
        return false;
    }
    if (!MaySetProgramme(message))
        return false;
    const auto values = TierValues(typed, message);
    return values
        && RunSetupWrite(QStringLiteral("Update error: "),
               QStringLiteral("UPDATE tbl_LoyaltyTier SET TierName = ?, TierLevel = ?, MinAnnualSpend = ?, "
                              "EarnMultiplier = ?, ExpiryMonths = ?, GraceMonths = ? WHERE TierID = ? AND TenantID = ?"),
               *values + QVariantList{tierID, gTenantID}, message);
}

// The row is kept and only marked inactive, which takes it out of ListTiers. The tenant in the
// WHERE clause keeps another tenant's tier untouched even if its id is passed.
bool DeactivateTier(int tierID, QString* message)
{
    return MaySetProgramme(message)
        && RunSetupWrite(QStringLiteral("Delete error: "),
               QStringLiteral("UPDATE tbl_LoyaltyTier SET IsActive = 0 WHERE TierID = ? AND TenantID = ?"),
               {tierID, gTenantID}, message);
}

// Needs only the edit right, not the price right that the setup asks for, since a run changes no
// setting.
bool RunExpiry(QString* message, const WorkProgress& progress)
{
    if (!MayEditLoyalty(message))
        return false;
    QList<int> failed;
    if (mdlLoyaltyExpiry::ExpireLoyaltyPoints(progress, &failed))
        return true;
    // A failed run with no customer listed means that it stopped before expiring anything; a
    // filled list means that it finished except for those customers.
    if (failed.isEmpty()) {
        *message = QStringLiteral("The expiry could not read the loyalty settings or the earnings. "
                                  "Nothing was expired; try again.");
        return false;
    }
    *message = QStringLiteral("Expiry finished, but the points of %1 could not be expired: %2. "
                              "They keep those points; run the expiry again.")
                   .arg(failed.size() == 1 ? QStringLiteral("1 customer") : QStringLiteral("%1 customers").arg(failed.size()),
                        CustomerNames(failed));
    // False here does not mean that nothing happened: the run went through, and only the customers
    // named in the message keep their points.
    return false;
}

} // namespace mdlLoyaltyAdmin
