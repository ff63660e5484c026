/*
 * Carries fixed assets from purchase through monthly depreciation to disposal, with the matching
 * ledger postings. ReadEntry turns typed text into a NewAsset; AddAsset stores it together with
 * its account heads, which the monthly run and the disposal later read back from the row. The
 * writing operations check the user's right first, then post inside a db::Transaction and commit
 * last, so an early return leaves nothing half done. They meet on the Status and
 * AccumulatedDepreciation columns, which are updated on condition that they still hold what was
 * read. Adding and disposing use one transaction each, the monthly run one per asset.
 */
#include "books/mdlFixedAsset.h"
#include "books/mdlDepreciation.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "inventory/mdlInventoryAccounts.h"
#include "ledger/mdlLedgerLookup.h"
#include "schema/mdlSeedBookKeys.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <limits>

namespace mdlFixedAsset {

namespace {

// The table name serves the audit rows; the reference words below mark ledger rows by the
// operation that posted them, each with the asset's id as reference id.
const QString kAssetTable = QStringLiteral("tbl_FixedAsset");
const QString kPurchaseRef = QStringLiteral("ASSET_PURCHASE");
const QString kDisposeRef = QStringLiteral("ASSET_DISPOSE");
const QString kDepreciationRef = QStringLiteral("DEPRECIATION");
// Per cent a year, used when a reducing-balance asset is entered with a rate of zero or less.
const Currency kDefaultReducingRate = Currency::FromUnits(20);
constexpr int kDefaultLifeYears = 5;
// Limits the part taken from the asset's name; the "FA_" prefix comes on top, so a code has up to
// 33 characters.
constexpr int kHeadCodeLength = 30;

// What is needed to find an account head or make it on first use.
struct HeadSpec {
    QString code;
    QString name;
    QString mainType;
};
// Has to stand above `kAccumHead`, which copies it: constants in one file are initialised from top
// to bottom.
const QString kFixedAssets = QStringLiteral("FIXED ASSETS");
const HeadSpec kExpenseHead{QStringLiteral("DEP_EXP"), QStringLiteral("Depreciation Expense"), QStringLiteral("EXPENSES")};
// Shares the main type of the asset heads, so its credits stand against their cost.
const HeadSpec kAccumHead{QStringLiteral("ACCUM_DEP"), QStringLiteral("Accumulated Depreciation"), kFixedAssets};
const HeadSpec kCashHead{QStringLiteral("CASH"), QStringLiteral("Cash in Hand"), QStringLiteral("CURRENT ASSETS")};
const HeadSpec kGainHead{QStringLiteral("GAIN_ASSET_DISP"), QStringLiteral("Gain on Asset Disposal"), QStringLiteral("INCOME")};
const HeadSpec kLossHead{QStringLiteral("LOSS_ASSET_DISP"), QStringLiteral("Loss on Asset Disposal"), QStringLiteral("EXPENSES")};

int Head(const HeadSpec& head)
{
    // A result of zero or less means there is no head; HeadsExist turns that into a refusal before
    // anything is posted.
    return mdlLedgerLookup::GetOrCreateAccountHead(head.code, head.name, head.mainType);
}

// The tenant's one cash head: its own "Cash in Hand" where the chart has one, so an asset's
// cash never lands on a second head of the same name.
int CashHead()
{
    const int own = mdlInventoryAccounts::GetCashAccountID();
    return own > 0 ? own : Head(kCashHead);
}

void Warn(const QString& text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

// The first failure of an operation, shown once after the operation's label; a failure
// the ledger has shown in its own box is not shown again.
struct Failure {
    // Put before the reason in the message box, such as "Add error: ".
    QString label;
    QString text;
    bool shown = false;

    // Returns false so that a caller can record the reason and leave in one statement.
    bool Fail(const QString& reason)
    {
        text = reason;
        return false;
    }
    // Returns false for the same purpose, whether or not a box was shown.
    bool Report() const
    {
        // An empty text means that no step gave a reason, as when a transaction does not start or
        // a commit fails; the connection's last error is shown then.
        if (!shown)
            MsgBox(label + (text.isEmpty() ? gConn.LastError() : text), MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
};

// One side of a posting, with the code of the head it needs for the refusal.
struct LedgerSide {
    // Zero counts as missing. A posted side fills either debit or credit, and the sides of one
    // posting must balance; AddAsset also builds sides without amounts just to check their heads.
    int head = 0;
    QString headCode;
    Currency debit;
    Currency credit;
    QString narration;
};

bool HeadsExist(const QList<LedgerSide>& sides, Failure* failure)
{
    // Stops at the first missing head and names its code, so the user knows which account to look
    // at.
    for (const LedgerSide& side : sides)
        if (side.head <= 0)
            return failure->Fail(QStringLiteral("account head %1 could not be made; nothing was saved").arg(side.headCode));
    return true;
}

// Every side's head must exist before anything is posted: a posting with a side left
// out would not balance.
bool PostSides(const QList<LedgerSide>& sides, const QDateTime& date, const QString& refType, int refId,
               Failure* failure)
{
    if (!HeadsExist(sides, failure))
        return false;
    // Rows are posted one by one, so a failure at the second leaves the first written. The caller
    // has to return without committing.
    for (const LedgerSide& side : sides)
        if (!mdlLedger::PostLedger(date, side.head, side.debit, side.credit, refType, refId, side.narration)) {
            // The ledger has already told the user; without this flag Report would open a second
            // box.
            failure->shown = true;
            return false;
        }
    return true;
}

// A number too long to read counts as too many years.
int WholeYears(const QString& text)
{
    // The largest int stands in for an unreadable number, so that Normalise refuses it as above
    // the limit instead of replacing it with the default life.
    const qint64 years = TypedAmount::LeadingWhole(text).value_or(std::numeric_limits<int>::max());
    // A plain cast would wrap: 5,000,000,000 would turn into 705,032,704, whereas the clamp gives
    // 2,147,483,647.
    return static_cast<int>(std::clamp<qint64>(years, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QVariant Money(const Currency& amount)
{
    // Wraps the amount so that it can stand in a parameter list beside ids and text.
    return QVariant::fromValue(amount);
}

// Refuses what the add cannot store and fills in its defaults; false after the warning.
bool Normalise(NewAsset* a, const QDateTime& now)
{
    // Converted before the checks, so that the amounts tested are the very ones stored and posted.
    a->cost = a->cost.ToColumn2();
    a->salvage = a->salvage.ToColumn2();
    a->method = a->method.trimmed().toUpper();
    if (a->method.isEmpty())
        a->method = mdlDepreciation::kStraight;
    // The first rule broken gives the one warning. A salvage value equal to the cost passes; such
    // an asset has nothing to depreciate and the monthly run skips it.
    QString refusal;
    if (a->name.isEmpty())
        refusal = QStringLiteral("Enter asset name");
    else if (a->cost <= Currency())
        refusal = QStringLiteral("Enter valid cost");
    else if (a->salvage > a->cost)
        refusal = QStringLiteral("The salvage value cannot be more than the cost");
    else if (a->lifeYears > kMaxLifeYears)
        refusal = QStringLiteral("Enter a useful life of at most %1 years").arg(kMaxLifeYears);
    else if (a->method != mdlDepreciation::kStraight && a->method != mdlDepreciation::kReducing)
        refusal = QStringLiteral("Select a depreciation method");
    if (!refusal.isEmpty()) {
        Warn(refusal);
        return false;
    }
    // Built from the time to the second: 5 March 2024, 14:07:09 gives "FA-20240305140709".
    if (a->code.isEmpty())
        a->code = QStringLiteral("FA-") + now.toString(QStringLiteral("yyyyMMddHHmmss"));
    // Zero and negative lives become 5 years; lives that are too long were refused above.
    if (a->lifeYears < 1)
        a->lifeYears = kDefaultLifeYears;
    // A straight-line asset keeps its rate as entered, since its monthly amount does not use it.
    if (a->method == mdlDepreciation::kReducing && a->ratePercent <= Currency())
        a->ratePercent = kDefaultReducingRate;
    return true;
}

// An active asset as the month's run reads it.
struct DueAsset {
    // A copy taken when the run read its list. PostAssetMonth compares `figures.accumulated` with
    // the stored value before it lets the month stand.
    int id = 0;
    QString name;
    QDate purchaseDate; // invalid when none was stored
    mdlDepreciation::AssetFigures figures;
    int expenseHead = 0;
    int accumHead = 0;
};

// Skipped covers a month already posted, nothing due, or an asset changed meanwhile; PassedOver
// means an amount is due but an account head is missing. Failed ends the whole run.
enum class MonthResult { Posted, Skipped, PassedOver, Failed };

// The month's depreciation belongs to it, whenever the run: its last day, or today while the
// month is still running.
QDateTime DepreciationDate(const QDate& period)
{
    const QDate first(period.year(), period.month(), 1);
    // The step through the next month's first day gets every month length right: for February 2024
    // it gives the 29th.
    const QDate last = first.addMonths(1).addDays(-1);
    const QDate today = QDate::currentDate();
    // March run on 10 March is dated the 10th; March run in April is dated the 31st. A month that
    // has not begun also gets its last day.
    return QDateTime(today >= first && today < last ? today : last, QTime(0, 0));
}

// One asset-month in one transaction: the guard, both ledger rows, the schedule row and
// the new accumulated value go in together or not at all.
MonthResult PostAssetMonth(const DueAsset& a, const QDate& period, Failure* failure)
{
    db::Transaction tx(gConn);
    // No text is set here, so Report falls back to the connection's last error.
    if (!tx.Active())
        return MonthResult::Failed;
    // The schedule holds a row for each month posted, which is what makes it possible to repeat a
    // run without posting twice.
    auto posted = gConn.Query(QStringLiteral("SELECT COUNT(*) FROM tbl_DepreciationSchedule WHERE TenantID = ? "
                                             "AND AssetID = ? AND PeriodMonth = ? AND PeriodYear = ?"),
                              {gTenantID, a.id, period.month(), period.year()}, &failure->text);
    if (!posted)
        return MonthResult::Failed;
    if (posted->Value(0).toInt() > 0)
        return MonthResult::Skipped;
    // An asset is depreciated from the month it was bought in, never before it is owned.
    if (a.purchaseDate.isValid() && a.purchaseDate > QDate(period.year(), period.month(), 1).addMonths(1).addDays(-1))
        return MonthResult::Skipped;
    // Worked out from the accumulated value as read, already cut to what may still be depreciated,
    // so the last month can be smaller than the others.
    const Currency amount = mdlDepreciation::MonthAmount(a.figures);
    if (amount <= Currency())
        return MonthResult::Skipped;
    // Tested after the amount, so a fully depreciated asset without heads counts as skipped, not
    // as passed over.
    if (a.expenseHead <= 0 || a.accumHead <= 0)
        return MonthResult::PassedOver;

    const QString narration = mdlDepreciation::Narration(period, a.name);
    // Both values go into the schedule row, and `before` is also what the update below expects to
    // find.
    const Currency before = a.figures.accumulated;
    const Currency after = before + amount;
    // The expense is debited and accumulated depreciation credited with the same amount; the
    // asset's own head keeps its full cost until disposal.
    const QList<LedgerSide> sides{{a.expenseHead, kExpenseHead.code, amount, {}, narration},
                                  {a.accumHead, kAccumHead.code, {}, amount, narration}};
    if (!PostSides(sides, DepreciationDate(period), kDepreciationRef, a.id, failure))
        return MonthResult::Failed;
    // Example: cost 1,000, 300 accumulated before and 15 for the month store 315 as the value
    // after and 685 as net book value.
    if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_DepreciationSchedule (TenantID, AssetID, PeriodMonth, PeriodYear, "
                                      "DepreciationAmount, AccumDepBefore, AccumDepAfter, NetBookValue, PostedBy) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {gTenantID, a.id, period.month(), period.year(), Money(amount), Money(before), Money(after),
                        Money(a.figures.cost - after), gUserID},
                       &failure->text))
        return MonthResult::Failed;
    // Another workstation that posted or disposed of the asset since it was read wins.
    int changed = 0;
    // COALESCE lets a NULL accumulated value match a `before` of zero; without it an asset with no
    // stored value would match no row.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_FixedAsset SET AccumulatedDepreciation = ? WHERE AssetID = ? "
                                      "AND TenantID = ? AND COALESCE(AccumulatedDepreciation, 0) = ? "
                                      "AND COALESCE(Status, 'ACTIVE') = 'ACTIVE'"),
                       {Money(after), a.id, gTenantID, Money(before)}, &failure->text, &changed))
        return MonthResult::Failed;
    // The ledger and schedule rows are already written at this point; returning without Commit is
    // what drops them.
    if (changed != 1)
        return MonthResult::Skipped;
    mdlAuditLog::WriteAuditLog(kAssetTable, QStringLiteral("DEPRECIATION"), a.id, a.id,
                               narration + QStringLiteral(": ") + amount.Format());
    // The month counts as posted only once the commit has succeeded.
    return tx.Commit() ? MonthResult::Posted : MonthResult::Failed;
}

} // namespace

// Gives nothing once the user has been warned, so the caller can simply stop. Rules about the
// values themselves are left to Normalise, which AddAsset runs.
std::optional<NewAsset> ReadEntry(const Entry& entry)
{
    const std::optional<Currency> cost = TypedAmount::Leading(entry.cost);
    const std::optional<Currency> salvage = TypedAmount::Leading(entry.salvage);
    const std::optional<Currency> rate = TypedAmount::Leading(entry.rate);
    if (!cost || !salvage || !rate) {
        Warn(QStringLiteral("Please enter a valid amount."));
        return std::nullopt;
    }
    // Trimming turns a name of blanks into an empty one, which Normalise then refuses. The life
    // needs no check here, as WholeYears gives a number for any text.
    return NewAsset{.code = entry.code.trimmed(),
                    .name = entry.name.trimmed(),
                    .category = entry.category,
                    .purchaseDate = entry.purchaseDate,
                    .cost = *cost,
                    .salvage = *salvage,
                    .lifeYears = WholeYears(entry.life),
                    .method = entry.method,
                    .ratePercent = *rate};
}

QString AssetHeadCode(const QString& assetName)
{
    // "Delivery Van" becomes "FA_DELIVERY_VAN". The code is what finds the head again, so a
    // changed rule would give the same name a different head.
    QString code = assetName;
    code.replace(QLatin1Char(' '), QLatin1Char('_'));
    return QStringLiteral("FA_") + code.left(kHeadCodeLength).toUpper();
}

// Shows the refusal itself; callers return without another message.
bool CheckRight(const QString& actionKey)
{
    if (mdlPermission::IsActionAllowed(actionKey))
        return true;
    Warn(QStringLiteral("Access Denied"));
    return false;
}

// Takes the asset by value, because Normalise rewrites it and the caller's copy should stay as
// entered. Returns the new id, or 0 after the user has been told why.
int AddAsset(NewAsset a, const QDateTime& now)
{
    // The right comes first, so a user without it gets no warnings about the entry.
    if (!CheckRight(mdlSeedBookKeys::kAssetPurchase) || !Normalise(&a, now))
        return 0;
    Failure failure{QStringLiteral("Add error: ")};
    db::Transaction tx(gConn);
    // Begun before the heads are looked up, because that lookup may create some of them.
    if (!tx.Active()) {
        failure.Report();
        return 0;
    }
    const HeadSpec assetHead{AssetHeadCode(a.name), a.name, kFixedAssets};
    const int assetAccount = Head(assetHead);
    const int expenseAccount = Head(kExpenseHead);
    const int accumAccount = Head(kAccumHead);
    const int cashAccount = CashHead();
    // The asset keeps its three heads and the purchase needs cash: all four before anything.
    const QList<LedgerSide> heads{{assetAccount, assetHead.code},
                                  {expenseAccount, kExpenseHead.code},
                                  {accumAccount, kAccumHead.code},
                                  {cashAccount, kCashHead.code}};
    // Checks all four heads before the insert, since PostSides would look at just the asset and
    // cash sides.
    if (!HeadsExist(heads, &failure)) {
        failure.Report();
        return 0;
    }

    // The insert comes before the posting because the ledger rows need the new id as their
    // reference. The values must keep the order of the column list; an invalid purchase date is
    // stored as NULL.
    const int id = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_FixedAsset (TenantID, BranchID, AssetCode, AssetName, AssetCategory, PurchaseDate, "
                       "PurchaseCost, SalvageValue, UsefulLifeYears, DepreciationMethod, DepreciationRate, "
                       "AssetAccountHeadID, DepExpenseAccountHeadID, AccumDepAccountHeadID, Status, CreatedBy) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {gTenantID, gBranchID, a.code, a.name, a.category,
         a.purchaseDate.isValid() ? QVariant(db::DateText(a.purchaseDate)) : QVariant(), Money(a.cost),
         Money(a.salvage), a.lifeYears, a.method, Money(a.ratePercent), assetAccount, expenseAccount, accumAccount,
         kActive, gUserID},
        QStringLiteral("AssetID"), &failure.text));
    if (id <= 0) {
        failure.Report();
        return 0;
    }
    const QString narration = QStringLiteral("Asset purchase: %1 (%2)").arg(a.name, a.code);
    // The purchase is booked as paid in cash: a cost of 1,000 debits the asset's head and credits
    // cash with 1,000.
    const QList<LedgerSide> sides{{assetAccount, assetHead.code, a.cost, {}, narration},
                                  {cashAccount, kCashHead.code, {}, a.cost, narration}};
    if (!PostSides(sides, QDateTime(a.purchaseDate, QTime(0, 0)), kPurchaseRef, id, &failure)) {
        failure.Report();
        return 0;
    }
    // Written before the commit, so that the audit row belongs to the same transaction as the
    // purchase.
    mdlAuditLog::WriteAuditLog(kAssetTable, QStringLiteral("INSERT"), 0, id,
                               narration + QStringLiteral(", cost ") + a.cost.Format());
    if (!tx.Commit()) {
        failure.Report();
        return 0;
    }
    return id;
}

bool LoadAssets(QList<AssetRow>* rows, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT AssetID, AssetCode, AssetName, AssetCategory, PurchaseDate, PurchaseCost, "
                                         "DepreciationMethod, AccumulatedDepreciation, Status FROM tbl_FixedAsset "
                                         "WHERE TenantID = ? ORDER BY AssetID DESC"),
                          {gTenantID}, error);
    if (!rs)
        return false;
    // Cleared after the query has succeeded, so a failed read leaves the caller's list as it was.
    rows->clear();
    // The fallbacks for method and status agree with the monthly run, which also takes a missing
    // method as straight-line and a missing status as active.
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({.id = rs->Int(QStringLiteral("AssetID")),
                      .code = rs->Text(QStringLiteral("AssetCode")),
                      .name = rs->Text(QStringLiteral("AssetName")),
                      .category = rs->Text(QStringLiteral("AssetCategory")),
                      .purchaseDate = rs->Date(QStringLiteral("PurchaseDate")),
                      .cost = rs->Money(QStringLiteral("PurchaseCost")),
                      .method = rs->Text(QStringLiteral("DepreciationMethod"), mdlDepreciation::kStraight),
                      .accumulated = rs->Money(QStringLiteral("AccumulatedDepreciation")),
                      .status = rs->Text(QStringLiteral("Status"), kActive)});
    return true;
}

bool CheckDisposalAmount(const Currency& amount)
{
    // Zero is accepted: an asset may be given up without any money coming in.
    if (amount >= Currency())
        return true;
    Warn(QStringLiteral("Disposal amount cannot be negative"));
    return false;
}

// `gainOrLoss` is written after the commit alone, positive for a gain and negative for a loss; on
// false it keeps its old value.
bool DisposeAsset(int assetId, const Currency& typedAmount, const QDate& disposalDate, Currency* gainOrLoss)
{
    if (!CheckRight(mdlSeedBookKeys::kAssetDispose))
        return false;
    if (!CheckDisposalAmount(typedAmount))
        return false;
    // The converted amount is used for the row, the ledger and the result alike, so the three
    // agree.
    const Currency amount = typedAmount.ToColumn2();
    Failure failure{QStringLiteral("Dispose error: ")};
    db::Transaction tx(gConn);
    if (!tx.Active())
        return failure.Report();
    auto rs = gConn.Query(QStringLiteral("SELECT AssetName, Status, PurchaseDate, PurchaseCost, AccumulatedDepreciation, "
                                         "AssetAccountHeadID, AccumDepAccountHeadID FROM tbl_FixedAsset "
                                         "WHERE AssetID = ? AND TenantID = ?"),
                          {assetId, gTenantID}, &failure.text);
    if (!rs)
        return failure.Report();
    if (rs->Eof()) {
        Warn(QStringLiteral("Select an asset"));
        return false;
    }
    const QString name = rs->Text(QStringLiteral("AssetName"));
    // Kept for the update below, which changes the row only if this status still stands.
    const QString status = rs->Text(QStringLiteral("Status"), kActive);
    if (status == kDisposed) {
        Warn(QStringLiteral("Already disposed"));
        return false;
    }
    // Disposal on the day of purchase is allowed, and an asset without a stored purchase date
    // skips the check.
    if (const QDate bought = rs->Date(QStringLiteral("PurchaseDate")); bought.isValid() && disposalDate < bought) {
        Warn(QStringLiteral("An asset bought on %1 cannot be disposed of before that day.")
                 .arg(bought.toString(QStringLiteral("dd/MM/yyyy"))));
        return false;
    }
    // Marked first, on the status read: of two workstations disposing of it at once,
    // the second changes nothing and posts nothing.
    int changed = 0;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_FixedAsset SET Status = ?, DisposedDate = ?, DisposedAmount = ? "
                                      "WHERE AssetID = ? AND TenantID = ? AND COALESCE(Status, 'ACTIVE') = ?"),
                       {kDisposed, db::DateText(disposalDate), Money(amount), assetId, gTenantID, status},
                       &failure.text, &changed))
        return failure.Report();
    // No row changed means that the status is no longer the one read above, so the posting must
    // not follow.
    if (changed != 1) {
        Warn(QStringLiteral("Already disposed"));
        return false;
    }

    const Currency cost = rs->Money(QStringLiteral("PurchaseCost"));
    const Currency accumulated = rs->Money(QStringLiteral("AccumulatedDepreciation"));
    const Currency netBookValue = cost - accumulated;
    // Cost 1,000 with 600 accumulated leaves a net book value of 400: sold for 450 it gives a gain
    // of 50, sold for 300 a loss of 100.
    const Currency result = amount - netBookValue;
    // A missing head stops the disposal only if its side is posted, because PostSides checks just
    // the sides added below.
    const int cash = CashHead();
    const int gain = Head(kGainHead);
    const int loss = Head(kLossHead);
    const QString narration = QStringLiteral("Dispose asset %1 - NBV %2 sold %3").arg(name, netBookValue.Format(), amount.Format());
    QList<LedgerSide> sides;
    // Sides without an amount are left out, so a disposal for nothing posts no cash row, and an
    // asset not yet depreciated no accumulated row.
    if (amount > Currency())
        sides.append({cash, kCashHead.code, amount, {}, narration});
    if (accumulated > Currency())
        sides.append({rs->Int(QStringLiteral("AccumDepAccountHeadID")), kAccumHead.code, accumulated, {}, narration});
    // Credits the full cost, not the net book value, because the accumulated part is debited on
    // its own side above.
    sides.append({rs->Int(QStringLiteral("AssetAccountHeadID")), AssetHeadCode(name), {}, cost, narration});
    // The last side balances the posting. Sold for 450 in the example: debits 450 + 600, credits
    // 1,000 + 50. Sold for 300: debits 300 + 600 + 100, credit 1,000. A result of zero needs no
    // such side.
    if (result > Currency())
        sides.append({gain, kGainHead.code, {}, result, narration + QStringLiteral(" (gain)")});
    else if (result < Currency())
        sides.append({loss, kLossHead.code, -result, {}, narration + QStringLiteral(" (loss)")});
    // On its own day, so a locked one asks for the override like every posting.
    if (!PostSides(sides, QDateTime(disposalDate, QTime::currentTime()), kDisposeRef, assetId, &failure))
        return failure.Report();
    mdlAuditLog::WriteAuditLog(kAssetTable, QStringLiteral("DISPOSE"), assetId, assetId,
                               narration + QStringLiteral(", gain/loss ") + result.Format());
    if (!tx.Commit())
        return failure.Report();
    *gainOrLoss = result;
    return true;
}

bool PostMonthlyDepreciation(const QDate& period, RunCounts* counts)
{
    *counts = {};
    // The counts are zeroed before this check, so a refused run does not show those of an earlier
    // one.
    if (!CheckRight(mdlSeedBookKeys::kDepreciationRun))
        return false;
    Failure failure{QStringLiteral("Depreciation error: ")};
    // Read outside any transaction; each asset then gets its own in PostAssetMonth, which checks
    // the status and accumulated value again when it writes.
    auto rs = gConn.Query(QStringLiteral("SELECT AssetID, AssetName, PurchaseDate, PurchaseCost, SalvageValue, "
                                         "UsefulLifeYears, DepreciationMethod, DepreciationRate, AccumulatedDepreciation, "
                                         "DepExpenseAccountHeadID, AccumDepAccountHeadID FROM tbl_FixedAsset "
                                         "WHERE TenantID = ? AND COALESCE(Status, 'ACTIVE') = 'ACTIVE' ORDER BY AssetID"),
                          {gTenantID}, &failure.text);
    if (!rs)
        return failure.Report();
    for (; !rs->Eof(); rs->MoveNext()) {
        const DueAsset asset{
            .id = rs->Int(QStringLiteral("AssetID")),
            .name = rs->Text(QStringLiteral("AssetName")),
            .purchaseDate = rs->Date(QStringLiteral("PurchaseDate")),
            .figures = {.method = rs->Text(QStringLiteral("DepreciationMethod"), mdlDepreciation::kStraight),
                        .cost = rs->Money(QStringLiteral("PurchaseCost")),
                        .salvage = rs->Money(QStringLiteral("SalvageValue")),
                        .lifeYears = rs->Int(QStringLiteral("UsefulLifeYears"), kDefaultLifeYears),
                        .ratePercent = rs->Money(QStringLiteral("DepreciationRate")),
                        .accumulated = rs->Money(QStringLiteral("AccumulatedDepreciation"))},
            .expenseHead = rs->Int(QStringLiteral("DepExpenseAccountHeadID")),
            .accumHead = rs->Int(QStringLiteral("AccumDepAccountHeadID"))};
        // One shared `failure` is enough, because the first failed asset ends the loop.
        switch (PostAssetMonth(asset, period, &failure)) {
        case MonthResult::Posted:
            ++counts->posted;
            break;
        case MonthResult::Skipped:
            ++counts->skipped;
            break;
        case MonthResult::PassedOver:
            ++counts->passedOver;
            break;
        case MonthResult::Failed:
            // Assets committed before this one stay posted and counted. A new run for the same
            // month skips them through their schedule rows and goes on with the rest.
            return failure.Report();
        }
    }
    // True means that the run reached the end of the list, even if no asset was posted; the counts
    // tell what happened.
    return true;
}

bool LoadSchedule(int assetId, QList<ScheduleRow>* rows, QString* error)
{
    // Newest month first, so the limit drops the oldest rows.
    auto rs = gConn.Query(QStringLiteral("SELECT PeriodMonth, PeriodYear, DepreciationAmount, AccumDepAfter, NetBookValue "
                                         "FROM tbl_DepreciationSchedule WHERE AssetID = ? AND TenantID = ? "
                                         "ORDER BY PeriodYear DESC, PeriodMonth DESC LIMIT %1")
                              .arg(kScheduleRowsShown),
                          {assetId, gTenantID}, error);
    if (!rs)
        return false;
    rows->clear();
    // The month falls back to 1, as ScheduleText needs a month number from 1 to 12 to find a name.
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({.month = rs->Int(QStringLiteral("PeriodMonth"), 1),
                      .year = rs->Int(QStringLiteral("PeriodYear")),
                      .amount = rs->Money(QStringLiteral("DepreciationAmount")),
                      .accumulatedAfter = rs->Money(QStringLiteral("AccumDepAfter")),
                      .netBookValue = rs->Money(QStringLiteral("NetBookValue"))});
    return true;
}

QString ScheduleText(const QString& assetName, const QList<ScheduleRow>& rows)
{
    // Fixed to English so that the month names match those of the ledger narration on any
    // workstation.
    const QLocale english(QLocale::English);
    QString text = QStringLiteral("Depreciation Schedule for ") + assetName
        + QStringLiteral("\n\nPeriod           Dep Amt        Accum After     NBV\n") + QString(60, QLatin1Char('-'))
        + QLatin1Char('\n');
    // The heading is kept for an asset without rows, with this note beneath it.
    if (rows.isEmpty())
        text += QStringLiteral("(no depreciation posted yet)");
    // Month 3 of 2024 starts its line with "Mar 2024"; the amounts follow after gaps of six, four
    // and four blanks.
    for (const ScheduleRow& row : rows)
        text += english.standaloneMonthName(row.month, QLocale::ShortFormat) + QLatin1Char(' ')
            + QString::number(row.year) + QString(6, QLatin1Char(' ')) + row.amount.Format() + QString(4, QLatin1Char(' '))
            + row.accumulatedAfter.Format() + QString(4, QLatin1Char(' ')) + row.netBookValue.Format() + QLatin1Char('\n');
    return text;
}

} // namespace mdlFixedAsset
