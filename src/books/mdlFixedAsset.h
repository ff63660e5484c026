#pragma once
// The fixed asset register: assets bought for cash, their monthly depreciation and their
// disposal. Each purchase, disposal and asset-month is one transaction with its ledger
// rows and audit row, or nothing. Operations show their own refusals and failures
// (warnings, "Add error: ..."); the register form shows what went well.
#include "core/db/Currency.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace mdlFixedAsset {

inline const QString kActive = QStringLiteral("ACTIVE");
inline const QString kDisposed = QStringLiteral("DISPOSED");

// The life is kept as a 16-bit whole number.
inline constexpr int kMaxLifeYears = 32767;

// The add form's boxes as typed.
struct Entry {
    QString code;
    QString name;
    QString category;
    QDate purchaseDate;
    QString cost;
    QString salvage;
    QString life;
    QString method;
    QString rate;
};

struct NewAsset {
    QString code;     // empty: "FA-" and the time of the add
    QString name;
    QString category;
    QDate purchaseDate;
    Currency cost;
    Currency salvage;
    int lifeYears = 5; // below 1: 5
    QString method;    // STRAIGHT or REDUCING
    Currency ratePercent; // REDUCING without a rate: 20
};

// The entry's numbers read by the number each text starts with ("12.5 years" is 12.5,
// letters are 0), the life rounded to whole years (halves to even). Code and name are
// trimmed. Nothing, after "Please enter a valid amount.", when a number is too large for money.
std::optional<NewAsset> ReadEntry(const Entry& entry);

// "FA_" and the name with blanks as "_", cut to 30 characters, upper-cased.
QString AssetHeadCode(const QString& assetName);

// True when the login holds the right; otherwise shows "Access Denied".
bool CheckRight(const QString& actionKey);

// Adds the asset with its three heads and posts its purchase (asset debited, cash
// credited, on the purchase date). Cash is the tenant's own "Cash in Hand" (the head coded
// CASH only where the chart has none). A salvage above the cost is refused. The new
// AssetID; 0 after showing why.
int AddAsset(NewAsset asset, const QDateTime& now = QDateTime::currentDateTime());

struct AssetRow {
    int id = 0;
    QString code;
    QString name;
    QString category;
    QDate purchaseDate; // invalid when none was stored
    Currency cost;
    QString method;
    Currency accumulated;
    QString status;
    Currency NetBookValue() const { return cost - accumulated; }
};

// Every asset of the tenant, newest first. False with `error` filled.
bool LoadAssets(QList<AssetRow>* rows, QString* error);

// False after "Disposal amount cannot be negative".
bool CheckDisposalAmount(const Currency& amount);

// Disposes of an active asset for `amount` cash on `disposalDate`: cash and the accumulated
// depreciation debited, the cost credited, the difference to the net book value to gain or
// loss. `gainOrLoss` receives amount - NBV. False after showing why (a negative amount, an
// asset disposed of already, a day before its purchase, a locked day without the override,
// a head that cannot be made ...).
bool DisposeAsset(int assetId, const Currency& amount, const QDate& disposalDate, Currency* gainOrLoss);

struct RunCounts {
    int posted = 0;
    int skipped = 0;    // posted already this month, or nothing left to depreciate
    int passedOver = 0; // the asset has no depreciation accounts
};

// Posts the month of `period` for every active asset bought by its end and not yet posted
// for it (the others count as skipped), dated on the
// month's last day (today while the month runs); each asset's ledger rows, schedule row and
// new accumulated depreciation go in together. False
// after showing "Depreciation error: ..."; the assets before the failing one stay posted.
bool PostMonthlyDepreciation(const QDate& period, RunCounts* counts);

struct ScheduleRow {
    int month = 1;
    int year = 0;
    Currency amount;
    Currency accumulatedAfter;
    Currency netBookValue;
};

inline constexpr int kScheduleRowsShown = 30;

// The asset's latest posted months (at most kScheduleRowsShown), newest first.
bool LoadSchedule(int assetId, QList<ScheduleRow>* rows, QString* error);
// The schedule as the register shows it in its message box.
QString ScheduleText(const QString& assetName, const QList<ScheduleRow>& rows);

} // namespace mdlFixedAsset
