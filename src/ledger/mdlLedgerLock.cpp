#include "ledger/mdlLedgerLock.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlFiscalYear.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <QLocale>

namespace mdlLedgerLock {

namespace {

const QString kOverrideKey = QStringLiteral("PERIOD_LOCK_OVERRIDE");
const QString kCrLf = QStringLiteral("\r\n");

QString DayText(const QDate& date)
{
    return QLocale(QLocale::English).toString(date, QStringLiteral("dd-MMM-yyyy"));
}

// What posting on `day` changes of the partners' shares: the standing profit distribution whose
// period holds it, as the override question and its audit row name it; empty when there is none.
QString DistributionChanged(const QDate& day)
{
    if (!db::TableExists(QStringLiteral("tbl_ProfitDistribution")))
        return {};
    auto rs = gConn.Query(QStringLiteral("SELECT PeriodFrom, PeriodTo, TotalProfit FROM tbl_ProfitDistribution "
                                         "WHERE TenantID = ? AND PeriodFrom <= ? AND PeriodTo >= ? "
                                         "AND UPPER(COALESCE(Status, '')) <> 'REVERSED' ORDER BY PeriodFrom LIMIT 1"),
                          {gTenantID, db::DateText(day), db::DateText(day)});
    if (!rs || rs->Eof())
        return {};
    return QStringLiteral("the profit of %1 to %2 (%3) distributed to the partners")
        .arg(DayText(rs->Date(QStringLiteral("PeriodFrom"))), DayText(rs->Date(QStringLiteral("PeriodTo"))),
             rs->Money(QStringLiteral("TotalProfit")).Format());
}

// The override a user gave: for which tenant and lock, and for which transaction.
struct Grant {
    int tenantId = 0;
    QDate lockDate;
    int transaction = -1;
};

Grant& LastGrant()
{
    static Grant grant;
    return grant;
}

// A Yes to a day after the open fiscal year: for which tenant and transaction.
Grant& LaterYearGrant()
{
    static Grant grant;
    return grant;
}

// The open transaction, or the next one when none is open: a question asked before a
// document's transaction answers for its rows.
int TransactionOfNow()
{
    return gConn.TransactionsBegun() + (gConn.TransactionDepth() > 0 ? 0 : 1);
}

// Only rows of the transaction the answer was given for reuse it; a question asked outside
// any transaction is asked again.
bool Granted(const QDate& lockDate)
{
    const Grant& grant = LastGrant();
    return gConn.TransactionDepth() > 0 && grant.tenantId == gTenantID && grant.lockDate == lockDate && grant.transaction == TransactionOfNow();
}

// The lock as the open transaction first read it: a document's rows read it once.
struct LockOfTransaction {
    int tenantId = 0;
    int transaction = -1;
    QDate lockDate;
};

LockOfTransaction& KnownLock()
{
    static LockOfTransaction known;
    return known;
}

bool KnownInTransaction()
{
    const LockOfTransaction& known = KnownLock();
    return gConn.TransactionDepth() > 0 && known.tenantId == gTenantID && known.transaction == gConn.TransactionsBegun();
}

void Keep(const QDate& lockDate)
{
    if (gConn.TransactionDepth() > 0)
        KnownLock() = {gTenantID, gConn.TransactionsBegun(), lockDate};
}

// A day after the open fiscal year (the one today is in) is asked about first, once per transaction.
Verdict JudgeLaterYear(const QDate& day, QString* refusal)
{
    const Grant& grant = LaterYearGrant();
    const QDate today = QDate::currentDate();
    // The open year runs to today at least: an earlier day needs no read.
    if (day <= today
        || (gConn.TransactionDepth() > 0 && grant.tenantId == gTenantID && grant.transaction == TransactionOfNow()))
        return Verdict::Open;
    const std::optional<int> startMonth = mdlFiscalYear::ReadStartMonth();
    if (!startMonth || day <= mdlFiscalYear::YearEnd(today, *startMonth))
        return Verdict::Open;
    if (MsgBox(QStringLiteral("Date ") + DayText(day) + QStringLiteral(" is after the open fiscal year ")
                   + mdlFiscalYear::Label(today, *startMonth) + QStringLiteral(" (it ends ")
                   + DayText(mdlFiscalYear::YearEnd(today, *startMonth)) + QStringLiteral(").") + kCrLf + kCrLf
                   + QStringLiteral("Is this date right? Continue posting?"),
               MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes) {
        *refusal = QStringLiteral("Posting date is after the open fiscal year");
        return Verdict::Declined;
    }
    LaterYearGrant() = {gTenantID, {}, TransactionOfNow()};
    return Verdict::Open;
}

// The verdict on `day` under `lockDate`, or under a lock that could not be read (`readFailure` set).
Verdict Judge(const QDate& day, const QDate& lockDate, const QString* readFailure, QString* refusal, QString* readError)
{
    if (readFailure) {
        *refusal = QStringLiteral("Cannot post on ") + DayText(day) + kCrLf + kCrLf
                   + QStringLiteral("The period lock could not be read: ") + *readFailure;
        if (readError)
            *readError = *readFailure;
        return Verdict::Unreadable;
    }
    if (!lockDate.isValid() || day > lockDate || Granted(lockDate))
        return JudgeLaterYear(day, refusal);
    const QString lockedUpTo = QStringLiteral("LOCKED period (locked up to ") + DayText(lockDate) + QStringLiteral(").");
    if (!mdlPermission::IsActionAllowed(kOverrideKey)) {
        *refusal = QStringLiteral("Cannot post on ") + DayText(day) + kCrLf + kCrLf + QStringLiteral("This date is in a ")
                   + lockedUpTo + kCrLf
                   + QStringLiteral("Contact your administrator to unlock or to post with override permission.");
        return Verdict::Locked;
    }
    // A correction of a year whose profit was shared says so: the distribution is reversed and
    // made again from the corrected profit on the Profit Sharing screen.
    const QString distribution = DistributionChanged(day);
    const QString changes = distribution.isEmpty()
        ? QString()
        : QStringLiteral("This posting changes ") + distribution
              + QStringLiteral(": reverse that distribution on the Profit Sharing screen and distribute the corrected "
                               "profit.")
              + kCrLf + kCrLf;
    if (MsgBox(QStringLiteral("Date ") + DayText(day) + QStringLiteral(" is in a ") + lockedUpTo + kCrLf + kCrLf
                   + changes + QStringLiteral("You have OVERRIDE permission. Continue posting?"),
               MsgButtons::YesNo, MsgIcon::Exclamation)
        != MsgResult::Yes) {
        *refusal = QStringLiteral("Posting date is locked");
        return Verdict::Declined;
    }
    // The override is kept in the audit trail: who (the row's user), when (its time) and why.
    bool given = false;
    const QString reason = InputBox(QStringLiteral("Why is this posted into the locked period? Type the reason "
                                                   "(for example: correction approved by the accountant)."),
                                    QStringLiteral("Period Lock Override"), {}, &given)
                               .trimmed();
    if (!given || reason.isEmpty()) {
        *refusal = QStringLiteral("Posting date is locked: an override needs a reason.");
        if (given) // a Cancel says no, as No does; an empty reason is told
            MsgBox(*refusal, MsgButtons::OK, MsgIcon::Exclamation);
        return Verdict::Declined;
    }
    mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_PeriodLock"), QStringLiteral("OVERRIDE"), 0, 0,
                               QStringLiteral("Posted on %1 into the period locked up to %2 | Reason: %3 | By: %4")
                                       .arg(DayText(day), DayText(lockDate), reason, gUsername)
                                   + (distribution.isEmpty() ? QString() : QStringLiteral(" | Changes ") + distribution));
    LastGrant() = {gTenantID, lockDate, TransactionOfNow()};
    return JudgeLaterYear(day, refusal);
}

} // namespace

bool ReadPeriodLockDate(QDate* lockDate, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT %1 AS LockUpToDate").arg(LockDateSql()), {gTenantID}, error);
    if (!rs)
        return false;
    *lockDate = rs->Eof() ? QDate() : rs->Date(QStringLiteral("LockUpToDate"));
    return true;
}

QDate GetPeriodLockDate()
{
    QDate lockDate;
    return ReadPeriodLockDate(&lockDate, nullptr) ? lockDate : QDate();
}

bool IsDateLocked(const QDate& date)
{
    QDate lockDate;
    if (!ReadPeriodLockDate(&lockDate, nullptr))
        return true; // an unknown lock closes every date
    return lockDate.isValid() && date <= lockDate;
}

Verdict JudgeLedgerDay(const QDate& day, QString* refusal, QString* readError)
{
    if (KnownInTransaction())
        return Judge(day, KnownLock().lockDate, nullptr, refusal, readError);
    QDate lockDate;
    QString error;
    if (!ReadPeriodLockDate(&lockDate, &error))
        return Judge(day, {}, &error, refusal, readError);
    Keep(lockDate);
    return Judge(day, lockDate, nullptr, refusal, readError);
}

bool LockReadInTransaction()
{
    return KnownInTransaction();
}

const QString& LockDateSql()
{
    static const QString sql = QStringLiteral("(SELECT MAX(LockUpToDate) FROM tbl_PeriodLock WHERE TenantID = ?)");
    return sql;
}

Verdict JudgeLedgerDayByLock(const QDate& day, const QDate& lockDate, const QString* readFailure, QString* refusal)
{
    if (!readFailure)
        Keep(lockDate);
    return Judge(day, lockDate, readFailure, refusal, nullptr);
}

void KeepLockRead(const QDate& lockDate)
{
    Keep(lockDate);
}

bool CheckPostingDate(const QDateTime& postingDate, QString* readError)
{
    QString refusal;
    const Verdict verdict = JudgeLedgerDay(postingDate.date(), &refusal, readError);
    if (verdict == Verdict::Locked || verdict == Verdict::Unreadable)
        MsgBox(refusal, MsgButtons::OK, MsgIcon::Critical);
    return verdict == Verdict::Open;
}

} // namespace mdlLedgerLock
