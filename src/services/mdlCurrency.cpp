/*
 * Works out exchange factors between currency codes and maintains the tenant's currency register.
 * ConvertAmount and GetFXRate both go through GetFXFactor, which tries the dated rate table in the
 * asked direction, then in reverse, then the ratio of two register rates. The conversion side
 * answers a failed read with a neutral value, whereas the register functions return false and put
 * the reason in `message`. Rows are read through the shared gConn and limited to gTenantID, so the
 * session's tenant must be set before these calls. Saving and deleting check a permission first
 * and write the audit row last.
 */
#include "mdlCurrency.h"
#include "mdlAuditLog.h"
#include "mdlPermission.h"
#include "mdlSettings.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"
#include <cmath>
#include <limits>

namespace mdlCurrency {

namespace {

const QString kFallbackCurrency = QStringLiteral("USD");
// FX rates carry six decimals; they are kept as a count of millionths.
constexpr qint64 kRateScale = 1000000;

// Missing and Failed are kept apart because GetFXFactor goes on to the next source only after
// Missing; Failed ends the search with a factor of 1.
enum class Lookup { Found, Missing, Failed };

// The latest active rate of the current tenant for the pair in force on `asOf`: the
// latest effective date on or before that day, then the row entered last. A rate that
// takes effect later is not used yet; one without a date counts as the oldest. A NULL
// rate counts as 1.
Lookup LatestRate(const QString& fromCode, const QString& toCode, const QDate& asOf, qint64* micros)
{
    // The bound is the start of the following day with a strict comparison, so a rate stamped with
    // a time during `asOf` still counts: for the 10th, everything before the 11th qualifies. NULLS
    // LAST puts undated rows behind dated ones, which a descending sort would not do on every
    // database.
    auto rs = gConn.Query(QStringLiteral("SELECT Rate FROM tbl_FXRate WHERE TenantID = ? AND FromCurrency = ? "
                                         "AND ToCurrency = ? AND IsActive = 1 "
                                         "AND (EffectiveDate IS NULL OR EffectiveDate < ?) "
                                         "ORDER BY EffectiveDate DESC NULLS LAST, FXRateID DESC LIMIT 1"),
                          {gTenantID, fromCode, toCode, db::DateText(asOf.addDays(1))});
    if (!rs)
        return Lookup::Failed;
    if (rs->Eof())
        return Lookup::Missing;
    *micros = rs->IsNull(QStringLiteral("Rate")) ? kRateScale
                                                 : std::llround(rs->Dbl(QStringLiteral("Rate")) * kRateScale);
    // `*micros` is written on this path alone, so callers may read it only after Found. Rounding
    // to whole millionths makes 1.25 into 1250000, and a rate below half a millionth into 0.
    return Lookup::Found;
}

CurrencyRecord RecordOf(const db::Recordset& rs)
{
    CurrencyRecord r;
    r.currencyId = rs.Int(QStringLiteral("CurrencyID"));
    r.code = rs.Text(QStringLiteral("CurrencyCode"));
    r.name = rs.Text(QStringLiteral("CurrencyName"));
    r.symbol = rs.Text(QStringLiteral("CurrencySymbol"));
    r.rate = rs.IsNull(QStringLiteral("ExchangeRate")) ? Currency::FromUnits(1) : rs.Money(QStringLiteral("ExchangeRate"));
    r.isBase = rs.Bool(QStringLiteral("IsBaseCurrency"));
    r.isActive = rs.Bool(QStringLiteral("IsActive"));
    return r;
}

const QString kColumns = QStringLiteral(
    "CurrencyID, CurrencyCode, CurrencyName, CurrencySymbol, ExchangeRate, IsBaseCurrency, IsActive");

// Returns false so that a caller can set the message and leave in one statement. Refusals pass an
// empty label; database errors pass the operation's label in front.
bool Fail(QString* message, const QString& label, const QString& error)
{
    *message = label + error;
    return false;
}

} // namespace

QString GetGlobalBaseCurrency()
{
    const QString code = mdlSettings::GetGlobalSetting(QStringLiteral("BASE_CURRENCY_GLOBAL"));
    return code.isEmpty() ? kFallbackCurrency : code;
}

QString GetTenantBaseCurrency(int tenantId)
{
    // 0 stands for the session's tenant. If that is 0 as well, nobody is signed in to a tenant and
    // the fallback is returned without a query.
    const int tenant = tenantId != 0 ? tenantId : gTenantID;
    if (tenant == 0)
        return kFallbackCurrency;
    auto rs = gConn.Query(QStringLiteral("SELECT BaseCurrency FROM tbl_Tenant WHERE TenantID = ?"), {tenant});
    // A failed query, an absent tenant and an empty column all end up as an empty code here, and
    // so as the fallback.
    const QString code = rs && !rs->Eof() ? rs->Text(QStringLiteral("BaseCurrency")) : QString();
    return code.isEmpty() ? kFallbackCurrency : code;
}

Currency GetCurrencyRate(const QString& code)
{
    // Should several active rows share the code, the lowest CurrencyID decides, which keeps the
    // answer the same from call to call. A stored rate of 0 or below is returned as it is;
    // GetFXFactor tests for that before dividing.
    auto rs = gConn.Query(QStringLiteral("SELECT ExchangeRate FROM tbl_Currency WHERE TenantID = ? AND CurrencyCode = ? "
                                         "AND IsActive = 1 ORDER BY CurrencyID LIMIT 1"),
                          {gTenantID, code.toUpper()});
    if (!rs || rs->Eof() || rs->IsNull(QStringLiteral("ExchangeRate")))
        return Currency::FromUnits(1);
    return rs->Money(QStringLiteral("ExchangeRate"));
}

// The denominator of the result is above 0 on every path, which ConvertAmount relies on when it
// divides. The numerator can be 0 or negative when a direct rate was entered that way.
FxFactor GetFXFactor(const QString& fromCode, const QString& toCode, const QDate& asOf)
{
    const QString from = fromCode.toUpper();
    const QString to = toCode.toUpper();
    // Equal codes, compared after upper-casing, give 1/1 without touching the database, so a rate
    // row from a currency to itself has no effect.
    if (from == to)
        return {};
    const QDate day = asOf.isValid() ? asOf : QDate::currentDate();
    qint64 micros = 0;
    switch (LatestRate(from, to, day, &micros)) {
    case Lookup::Found:
        return {micros, kRateScale}; // taken as entered, also when 0 or negative
    case Lookup::Failed:
        return {};
    case Lookup::Missing:
        break;
    }
    // The reverse rate is turned round by swapping the fraction instead of computing 1 / rate, so
    // nothing is lost to rounding: a reverse rate of 0.8 gives 1000000/800000, which is 1.25. Here
    // the rate becomes the divisor, so 0 or below falls back to 1.
    switch (LatestRate(to, from, day, &micros)) {
    case Lookup::Found:
        return micros > 0 ? FxFactor{kRateScale, micros} : FxFactor{};
    case Lookup::Failed:
        return {};
    case Lookup::Missing:
        break;
    }
    // Register rates are both relative to the same base, so their ratio links the two codes and
    // the scale of Raw() cancels out. With 2 for `from` and 5 for `to` the factor is 5/2, and 10
    // becomes 25. A code without a usable register row takes part with a rate of 1.
    const qint64 fromRate = GetCurrencyRate(from).Raw();
    const qint64 toRate = GetCurrencyRate(to).Raw();
    return fromRate > 0 && toRate > 0 ? FxFactor{toRate, fromRate} : FxFactor{};
}

double GetFXRate(const QString& fromCode, const QString& toCode, const QDate& asOf)
{
    return GetFXFactor(fromCode, toCode, asOf).Value();
}

Currency ConvertAmount(Currency amount, const QString& fromCode, const QString& toCode, double* rate, const QDate& asOf)
{
    const FxFactor factor = GetFXFactor(fromCode, toCode, asOf);
    // The product of two 64-bit numbers can exceed 64 bits, so the range test is done in 128 bits.
    // This quotient is cut off and serves only the test; the rounded amount comes from MulDiv.
    const __int128 result = static_cast<__int128>(amount.Raw()) * factor.numerator / factor.denominator;
    const bool fits = result <= std::numeric_limits<qint64>::max() && result >= std::numeric_limits<qint64>::min();
    // The reported rate follows the same test as the returned amount, so an unchanged amount is
    // paired with 1 and not with the factor that did not fit.
    if (rate)
        *rate = fits ? factor.Value() : 1.0;
    return fits ? amount.MulDiv(factor.numerator, factor.denominator) : amount;
}

bool LoadCurrencies(const QString& search, QList<CurrencyRecord>* rows, QString* message)
{
    QString sql = QStringLiteral("SELECT %1 FROM tbl_Currency WHERE TenantID = ?").arg(kColumns);
    QVariantList params{gTenantID};
    if (!search.isEmpty()) {
        // The parentheses matter: without them the OR would bind looser than the tenant condition
        // and let in rows of other tenants. One pattern is bound twice, once for each placeholder.
        sql += QStringLiteral(" AND (CurrencyCode LIKE ? ESCAPE '\\' OR CurrencyName LIKE ? ESCAPE '\\')");
        const QString pattern = db::ContainsPattern(search);
        params << pattern << pattern;
    }
    sql += QStringLiteral(" ORDER BY CurrencyCode, CurrencyID");
    QString error;
    auto rs = gConn.Query(sql, params, &error);
    if (!rs)
        return Fail(message, QStringLiteral("LoadCurrencies Error : "), error);
    // Cleared only once the query has succeeded, so after a failure the caller's list still holds
    // what it held before.
    rows->clear();
    for (; !rs->Eof(); rs->MoveNext())
        rows->append(RecordOf(*rs));
    return true;
}

bool LoadCurrencyByID(int currencyId, CurrencyRecord* record, QString* message)
{
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT %1 FROM tbl_Currency WHERE CurrencyID = ? AND TenantID = ?").arg(kColumns),
                          {currencyId, gTenantID}, &error);
    if (!rs)
        return Fail(message, QStringLiteral("LoadCurrencyByID Error : "), error);
    // An empty message together with false tells the caller that the row is absent; a failed query
    // has left with text before this point.
    message->clear();
    if (rs->Eof())
        return false;
    *record = RecordOf(*rs);
    return true;
}

bool SaveCurrency(const CurrencyRecord& record, QString* message)
{
    const bool adding = record.currencyId == 0;
    if (!mdlPermission::CheckAction(adding ? QStringLiteral("CURRENCY_ADD") : QStringLiteral("CURRENCY_EDIT"), message))
        return false;
    if (record.code.isEmpty())
        return Fail(message, {}, QStringLiteral("Enter Currency Code"));
    if (record.name.isEmpty())
        return Fail(message, {}, QStringLiteral("Enter Currency Name"));
    // Amounts are converted through the rate: one of 0 or below would turn them into nonsense.
    if (record.rate <= Currency())
        return Fail(message, {}, QStringLiteral("Enter an exchange rate above 0"));
    const QString label = QStringLiteral("SaveCurrency Error : ");
    const QString code = record.code.toUpper();
    const bool isNew = record.currencyId == 0;
    QString error;
    // Only a new record is looked up by code. An edit would otherwise find its own row and be
    // refused. The search uses the upper-cased code that will be stored, so "usd" collides with
    // "USD".
    if (isNew) {
        auto existing = gConn.Query(
            QStringLiteral("SELECT 1 FROM tbl_Currency WHERE TenantID = ? AND CurrencyCode = ? LIMIT 1"),
            {gTenantID, code}, &error);
        if (!existing)
            return Fail(message, label, error);
        if (!existing->Eof())
            return Fail(message, {}, QStringLiteral("Currency Code already exists"));
    }

    // Returns before Commit() leave the transaction uncommitted, including the ones after the base
    // flag was taken from the other rows. For a new record currencyId is 0, so `CurrencyID <> 0`
    // clears the flag on the tenant's existing rows.
    db::Transaction tx(gConn);
    if (!tx.Active())
        return Fail(message, label, gConn.LastError());
    // The base flag moves in the same transaction, so a failed save leaves it in place.
    if (record.isBase
        && !gConn.Execute(QStringLiteral("UPDATE tbl_Currency SET IsBaseCurrency = 0 WHERE TenantID = ? AND CurrencyID <> ?"),
                          {gTenantID, record.currencyId}, &error))
        return Fail(message, label, error);
    // The order must match the leading placeholders of both statements below; INSERT then appends
    // the tenant, UPDATE the id and the tenant.
    const QVariantList values{code, record.name, record.symbol, QVariant::fromValue(record.rate),
                              record.isBase ? 1 : 0, record.isActive ? 1 : 0};
    int id = record.currencyId;
    if (isNew) {
        id = static_cast<int>(gConn.InsertReturningId(
            QStringLiteral("INSERT INTO tbl_Currency (CurrencyCode, CurrencyName, CurrencySymbol, ExchangeRate, "
                           "IsBaseCurrency, IsActive, TenantID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            values + QVariantList{gTenantID}, QStringLiteral("CurrencyID"), &error));
        if (id == 0)
            return Fail(message, label, error);
    } else {
        // An UPDATE that matches no row is no SQL error, so the count is what reveals that the
        // currency was deleted meanwhile or belongs to another tenant. Leaving here also keeps the
        // cleared base flags from being committed.
        int changed = 0;
        if (!gConn.Execute(QStringLiteral("UPDATE tbl_Currency SET CurrencyCode = ?, CurrencyName = ?, CurrencySymbol = ?, "
                                          "ExchangeRate = ?, IsBaseCurrency = ?, IsActive = ? "
                                          "WHERE CurrencyID = ? AND TenantID = ?"),
                           values + QVariantList{id, gTenantID}, &error, &changed))
            return Fail(message, label, error);
        if (changed == 0)
            return Fail(message, label, QStringLiteral("The currency no longer exists."));
    }
    if (!tx.Commit())
        return Fail(message, label, gConn.LastError());

    // The audit row is written after the commit, so it never describes a save that was refused or
    // failed. An insert passes 0 and the new id, an update the same id twice.
    if (isNew) {
        *message = QStringLiteral("Saved Successfully");
        mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_Currency"), QStringLiteral("INSERT"), 0, id,
                                   QStringLiteral("Currency added: ") + record.code);
    } else {
        *message = QStringLiteral("Updated Successfully");
        mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_Currency"), QStringLiteral("UPDATE"), id, id,
                                   QStringLiteral("Currency updated: ") + record.code);
    }
    return true;
}

// The permission is tested before any SQL runs. The tenant in the WHERE clause keeps an id of
// another tenant from being deleted. The audit row carries the id first and 0 second, the reverse
// of an insert.
bool DeleteCurrency(int currencyId, QString* message)
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("CURRENCY_DELETE"))) {
        *message = mdlPermission::DeniedText(mdlPermission::Right::Delete, QStringLiteral("CURRENCY_DELETE"));
        return false;
    }
    QString error;
    if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_Currency WHERE CurrencyID = ? AND TenantID = ?"),
                       {currencyId, gTenantID}, &error))
        return Fail(message, QStringLiteral("DeleteCurrency Error : "), error);
    *message = QStringLiteral("Deleted Successfully");
    mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_Currency"), QStringLiteral("DELETE"), currencyId, 0,
                               QStringLiteral("Currency deleted"));
    return true;
}

} // namespace mdlCurrency
