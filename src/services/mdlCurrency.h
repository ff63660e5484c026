#pragma once
// Base currencies, exchange factors between currency codes and the tenant's currency
// register. The exchange services never fail towards the caller: "USD" and 1 stand in.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>

namespace mdlCurrency {

// BASE_CURRENCY_GLOBAL, "USD" when it is empty.
QString GetGlobalBaseCurrency();
// The tenant's BaseCurrency (0: the current tenant), "USD" when there is none.
QString GetTenantBaseCurrency(int tenantId = 0);
// ExchangeRate of the current tenant's active currency of that code; 1 when none.
Currency GetCurrencyRate(const QString& code);

// An exchange factor kept as a fraction, so that conversions stay exact.
struct FxFactor {
    qint64 numerator = 1;
    qint64 denominator = 1;
    double Value() const { return static_cast<double>(numerator) / static_cast<double>(denominator); }
};

// From one code to another on the day `asOf` (invalid: today): the current tenant's
// latest active rate of the pair whose effective date is on or before that day, else
// 1 / such a rate of the reverse pair, else the ratio of the two register rates.
FxFactor GetFXFactor(const QString& fromCode, const QString& toCode, const QDate& asOf = {});
// The factor by which an amount in `fromCode` is multiplied to give `toCode`.
double GetFXRate(const QString& fromCode, const QString& toCode, const QDate& asOf = {});
// amount x factor, rounded half to even at four decimals; `rate` receives the factor.
// A result beyond the range of money gives the amount unchanged and a rate of 1.
Currency ConvertAmount(Currency amount, const QString& fromCode, const QString& toCode, double* rate = nullptr,
                       const QDate& asOf = {});

struct CurrencyRecord {
    int currencyId = 0; // 0: a new currency
    QString code;
    QString name;
    QString symbol;
    Currency rate = Currency::FromUnits(1);
    bool isBase = false;
    bool isActive = true;
};

// The register operations fill `message` with what the form shows: the success text,
// the refusal, or the operation's label followed by the error.

// The current tenant's currencies whose code or name contains `search` (all when
// empty), by code.
bool LoadCurrencies(const QString& search, QList<CurrencyRecord>* rows, QString* message);
// False with an empty message when the tenant has no such currency.
bool LoadCurrencyByID(int currencyId, CurrencyRecord* record, QString* message);
// Inserts (currencyId 0) or updates; a base currency takes the flag from the others in
// the same transaction. Writes an audit row. Needs CURRENCY_ADD or CURRENCY_EDIT
// ("Add Permission Denied", "Edit Permission Denied").
bool SaveCurrency(const CurrencyRecord& record, QString* message);
// Needs CURRENCY_DELETE. Deletes one currency of the current tenant; the caller asks first.
// Writes an audit row.
bool DeleteCurrency(int currencyId, QString* message);

} // namespace mdlCurrency
