/*
 * Takes exchange rates from typed text into tbl_FXRate and brings them back for a list. Between
 * those ends a rate is a whole number of millionths, so no binary fraction ever touches it:
 * TypedAmount::LeadingScaled reads both the typed box and the stored column, FxStoredRate writes
 * the column, and RateText makes the shorter text for display. AddRate settles the rights and the
 * input before its single insert, and every row read or written here is bound to gTenantID.
 */
#include "mdlFxRate.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include <QLocale>

namespace mdlFxRate {

namespace {

using mdlBookResult::Result;

// Ten to the power of kRateDecimals; change the two together, or the fraction FxStoredRate pads no
// longer fits its divisor.
constexpr qint64 kFxMicrosPerUnit = 1000000;

// A rate as the column takes it: plain decimal text, exact on both backends.
QString FxStoredRate(qint64 micros)
{
    // The fraction is padded with zeros on the left: 1050000 gives 1 and 50000, stored as
    // "1.050000", where the bare remainder would read 1.50000. Needs a rate above 0, which AddRate
    // has made sure of.
    return QStringLiteral("%1.%2").arg(micros / kFxMicrosPerUnit).arg(micros % kFxMicrosPerUnit, kRateDecimals, 10,
                                                                     QLatin1Char('0'));
}

} // namespace

mdlComboData::Source CurrencyCodes()
{
    return {QStringLiteral("tbl_Currency"),
            QStringLiteral("CurrencyID"),
            QStringLiteral("CurrencyCode"),
            {{QStringLiteral("TenantID"), gTenantID}, {QStringLiteral("IsActive"), 1, true}}};
}

bool LoadRates(QList<RateRow>* rows, QString* error)
{
    // NULLS LAST is spelled out because databases differ on where a descending sort puts NULL;
    // undated rates belong at the end.
    auto rs = gConn.Query(QStringLiteral("SELECT FXRateID, FromCurrency, ToCurrency, Rate, EffectiveDate, Source "
                                         "FROM tbl_FXRate WHERE TenantID = ? AND (IsActive = 1 OR IsActive IS NULL) "
                                         "ORDER BY EffectiveDate DESC NULLS LAST, FXRateID DESC"),
                          {gTenantID}, error);
    if (!rs)
        return false;
    // Cleared only once the query has succeeded, so a failed load leaves the caller's list as it
    // was.
    rows->clear();
    // A stored rate that cannot be read is listed as 0 instead of failing the whole load.
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({.fxRateId = rs->Int(QStringLiteral("FXRateID")),
                      .fromCode = rs->Text(QStringLiteral("FromCurrency")),
                      .toCode = rs->Text(QStringLiteral("ToCurrency")),
                      .rateMicros = TypedAmount::LeadingScaled(rs->Text(QStringLiteral("Rate")), kRateDecimals).value_or(0),
                      .effectiveDate = rs->Date(QStringLiteral("EffectiveDate")),
                      .source = rs->Text(QStringLiteral("Source"))});
    return true;
}

QString RateText(qint64 rateMicros)
{
    // Four of the six decimals, half to even; the whole part grouped.
    const qint64 tenThousandths = Currency::FromRaw(rateMicros).MulDiv(1, 100).Raw();
    // The sign is taken off first because division and remainder cut toward zero: -5000 millionths
    // is -50 ten-thousandths, whose whole part 0 would lose the minus. This way it reads
    // "-0.0050".
    const qint64 magnitude = tenThousandths < 0 ? -tenThousandths : tenThousandths;
    return (tenThousandths < 0 ? QStringLiteral("-") : QString()) + QLocale(QLocale::English).toString(magnitude / 10000)
        + QLatin1Char('.') + QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
}

Result AddRate(const QString& fromCode, const QString& toCode, const QString& rateText, const QDate& effectiveDate)
{
    // Rates have no key of their own: the screen's, and the right to change a currency.
    if (!mdlPermission::IsActionAllowed(QStringLiteral("FX_RATE_VIEW"))
        || !mdlPermission::IsActionAllowed(QStringLiteral("CURRENCY_EDIT")))
        return Result::Refused(QStringLiteral("Access Denied"));
    if (fromCode.isEmpty() || toCode.isEmpty())
        return Result::Refused(QStringLiteral("Select From and To currencies"));
    if (fromCode.compare(toCode, Qt::CaseInsensitive) == 0)
        return Result::Refused(QStringLiteral("From and To must differ"));
    const qint64 micros = TypedAmount::LeadingScaled(rateText, kRateDecimals).value_or(0);
    if (micros <= 0) // none, or too large to keep: no rate
        return Result::Refused(QStringLiteral("Enter rate"));
    QString error;
    // The day is stored as its midnight, so the rate counts from the start of `effectiveDate`.
    const int id = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_FXRate (FromCurrency, ToCurrency, Rate, EffectiveDate, Source, IsActive, "
                       "TenantID) VALUES (?, ?, ?, ?, 'Manual', 1, ?)"),
        {fromCode, toCode, FxStoredRate(micros), db::DateTimeText(QDateTime(effectiveDate, QTime(0, 0))), gTenantID},
        QStringLiteral("FXRateID"), &error));
    return id > 0 ? Result::Done(id) : Result::Failed(error);
}

} // namespace mdlFxRate
