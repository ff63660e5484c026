#pragma once
// The history of exchange rates between two currency codes, per tenant. Rates are only
// ever added: the lookup (mdlCurrency::GetFXRate) takes the newest one in force on a
// given day, so a correction is a newer row.
#include "books/mdlBookResult.h"
#include "core/mdlComboData.h"
#include <QDate>
#include <QList>
#include <QString>

namespace mdlFxRate {

// Rates carry six decimals; they are held as a count of millionths.
inline constexpr int kRateDecimals = 6;

// The codes of the current tenant's currencies whose IsActive is 1 or NULL, by code.
mdlComboData::Source CurrencyCodes();

struct RateRow {
    int fxRateId = 0;
    QString fromCode;
    QString toCode;
    qint64 rateMicros = 0;
    QDate effectiveDate; // invalid when not stored
    QString source;
};

// The current tenant's active rows, newest effective date first, then the row entered last.
bool LoadRates(QList<RateRow>* rows, QString* error);

// "#,##0.0000"
QString RateText(qint64 rateMicros);

// Adds one "Manual" rate of the current tenant in force from `effectiveDate`. Refused:
// "Select From and To currencies", "From and To must differ" (codes compared ignoring
// case), "Enter rate" (the number at the start of `rateText` not above 0) and "Access
// Denied" (without FX_RATE_VIEW and CURRENCY_EDIT); nothing is written then. value = the new FXRateID.
mdlBookResult::Result AddRate(const QString& fromCode, const QString& toCode, const QString& rateText,
                              const QDate& effectiveDate);

} // namespace mdlFxRate
