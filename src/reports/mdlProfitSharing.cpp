/*
 * Keeps the partners of a tenant, works out a period's profit from ledger totals and records how
 * that profit is split. Distribute and CheckDistribution share one set of refusals in Check, which
 * loads the partners through LoadPartners and tests them with ShareTotal and SharesComplete;
 * SplitProfit then turns their shares into amounts. The writing functions test the user's right
 * first and put their changes and the audit entry between opening a transaction and its Commit.
 * Partners and distributions are never deleted here, only marked inactive or REVERSED. Connection,
 * tenant and user come from session globals, so these must be set beforehand.
 */
#include "reports/mdlProfitSharing.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "reports/mdlReportQuery.h"
#include "schema/mdlSeedBookKeys.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <QLocale>

namespace mdlProfitSharing {

namespace {

const QString kPartnerTable = QStringLiteral("tbl_ProfitPartner");
const QString kDistributionTable = QStringLiteral("tbl_ProfitDistribution");
// Key space of the PostgreSQL advisory locks that keep two workstations from recording
// one period twice.
constexpr int kDistributionLock = 0x5053; // "PS"
constexpr Currency kHundred = Currency::FromUnits(100);
// One raw unit is a ten-thousandth, so raw 100 is 0.01. Three partners at 33.33 total 99.99 and
// pass; a total of 99.98 does not.
constexpr Currency kShareTolerance = Currency::FromRaw(100); // 0.01
// A distribution still in force. A null status counts as standing, since COALESCE turns it into an
// empty text; without that the comparison would yield null and the row would be missed. It is used
// both to find overlapping periods and to guard a reversal.
const QString kStanding = QStringLiteral("UPPER(COALESCE(Status, '')) <> 'REVERSED'");

// The English locale is fixed so that month names in messages, notes and audit texts do not change
// with the workstation's language, as in 05-Jan-2024.
QString Day(const QDate& day)
{
    return QLocale(QLocale::English).toString(day, QStringLiteral("dd-MMM-yyyy"));
}

bool Allowed(const QString& key)
{
    return mdlPermission::IsActionAllowed(key);
}

// The refusals of a distribution, read in the caller's transaction when there is one;
// `partners` receives the active partners.
Result Check(const QDate& from, const QDate& to, const Currency& profit, QList<Partner>* partners)
{
    // The tests that need no distribution row come first, and the first one that fails decides the
    // message the user gets.
    if (!Allowed(mdlSeedBookKeys::kProfitDistribute))
        return Result::Refused(mdlPermission::DeniedRight(mdlSeedBookKeys::kProfitDistribute));
    if (profit <= Currency())
        return Result::Refused(kCalcFirst);
    QString error;
    if (!LoadPartners(partners, &error))
        return Result::Failed(error);
    // With no active partner the total is 0, which is 100 short, so an empty list is refused here
    // and does not reach SplitProfit.
    if (const Currency total = ShareTotal(*partners); !SharesComplete(total))
        return Result::Refused(ShareWarning(total));
    // A day's profit is distributed once: any distribution that shares a day with the period and
    // was not reversed.
    auto rs = gConn.Query(QStringLiteral("SELECT PeriodFrom, PeriodTo FROM tbl_ProfitDistribution WHERE TenantID = ? "
                                         "AND PeriodFrom <= ? AND PeriodTo >= ? AND ") + kStanding
                              + QStringLiteral(" ORDER BY PeriodFrom LIMIT 1"),
                          {gTenantID, db::DateText(to), db::DateText(from)}, &error);
    if (!rs)
        return Result::Failed(error);
    // Two periods overlap when each starts no later than the other ends, both ends included. With
    // January recorded, 31 January to 28 February is refused because 31 January is shared, while 1
    // to 28 February passes. The parameters are therefore bound as last day, then first day.
    if (!rs->Eof()) {
        const QDate doneFrom = rs->Date(QStringLiteral("PeriodFrom"));
        const QDate doneTo = rs->Date(QStringLiteral("PeriodTo"));
        // An exact match gets the fixed text; otherwise the message names the earliest overlapping
        // period, so the user can see which days are taken.
        if (doneFrom == from && doneTo == to)
            return Result::Refused(kAlreadyDistributed);
        return Result::Refused(QStringLiteral("The profit of %1 to %2 has already been distributed; a day's profit is "
                                              "distributed once.")
                                   .arg(Day(doneFrom), Day(doneTo)));
    }
    return Result::Done(0);
}

// Waits for another workstation recording a distribution of the tenant, so two periods that
// overlap are checked one after the other (PostgreSQL; SQLite writes one at a time).
bool LockDistributions(QString* error)
{
    // The tenant is the second half of the lock key, so tenants do not wait for each other.
    // PostgreSQL holds this kind of lock until the transaction ends, so it must be taken inside
    // one. On another backend the first operand is already true and no statement is sent.
    return gConn.GetBackend() != db::Backend::PostgreSQL
        || gConn.Execute(QStringLiteral("SELECT pg_advisory_xact_lock(?, ?)"), {kDistributionLock, gTenantID}, error);
}

} // namespace

// The order by name, then by PartnerID, is fixed because SplitProfit gives the rounding remainder
// to the last partner; with equal names the id still settles who that is.
bool LoadPartners(QList<Partner>* partners, QString* error)
{
    partners->clear();
    auto rs = gConn.Query(QStringLiteral("SELECT PartnerID, PartnerName, SharePercent, Notes FROM tbl_ProfitPartner "
                                         "WHERE TenantID = ? AND IsActive = 1 ORDER BY PartnerName, PartnerID"),
                          {gTenantID}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        partners->append({rs->Int(QStringLiteral("PartnerID")), rs->Text(QStringLiteral("PartnerName")),
                          rs->Money(QStringLiteral("SharePercent")), rs->Text(QStringLiteral("Notes"))});
    return true;
}

Currency ShareTotal(const QList<Partner>& partners)
{
    Currency total;
    for (const Partner& p : partners)
        total += p.share;
    return total;
}

// Tests the distance from 100 in both directions, so 100.01 is accepted just as 99.99 is.
bool SharesComplete(const Currency& total)
{
    const Currency gap = total - kHundred;
    return (gap < Currency() ? -gap : gap) <= kShareTolerance;
}

QString ShareWarning(const Currency& total)
{
    return QStringLiteral("Warning: Shares total ") + total.ToString(4) + QStringLiteral("% (should be 100%)");
}

QString WindowCaption(const QList<Partner>& partners)
{
    const Currency total = ShareTotal(partners);
    // An empty list totals 0 and would otherwise show a warning before the first partner has been
    // entered.
    if (partners.isEmpty() || SharesComplete(total))
        return QStringLiteral(" PROFIT SHARING");
    return QStringLiteral(" PROFIT SHARING - ") + ShareWarning(total);
}

// Only the single share is tested, not the sum with the other partners. Partners can thus be
// entered one after another while the total is still below 100; the total is tested when a profit
// is distributed.
Result AddPartner(const NewPartner& partner)
{
    if (!Allowed(mdlSeedBookKeys::kProfitPartnerSave))
        return Result::Refused(mdlPermission::DeniedRight(mdlSeedBookKeys::kProfitPartnerSave));
    const QString name = partner.name.trimmed();
    // Tested after trimming, so a name of blanks only counts as empty.
    if (name.isEmpty())
        return Result::Refused(QStringLiteral("Enter partner name"));
    if (partner.share <= Currency() || partner.share > kHundred)
        return Result::Refused(QStringLiteral("Enter valid share %"));

    QString error;
    db::Transaction tx(gConn);
    if (!tx.Active())
        return Result::Failed(gConn.LastError());
    const int id = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_ProfitPartner (TenantID, PartnerName, SharePercent, Notes, IsActive, CreatedBy) "
                       "VALUES (?, ?, ?, ?, 1, ?)"),
        {gTenantID, name, QVariant::fromValue(partner.share), partner.notes, gUserID}, QStringLiteral("PartnerID"),
        &error));
    // An id of 0 is taken as a failed insert, and the function leaves before the audit entry and
    // the Commit.
    if (id == 0)
        return Result::Failed(error);
    // Both values go into one arg call, so a partner name that itself contains %2 is not replaced
    // by the share.
    mdlAuditLog::WriteAuditLog(kPartnerTable, QStringLiteral("INSERT"), 0, id,
                               QStringLiteral("Profit partner added: %1 (%2%)").arg(name, partner.share.ToString(4)));
    if (!tx.Commit())
        return Result::Failed(gConn.LastError());
    return Result::Done(id);
}

// Clears IsActive and leaves the row in place, because detail rows of past distributions refer to
// the PartnerID.
Result DeletePartner(int partnerId)
{
    if (!Allowed(mdlSeedBookKeys::kProfitPartnerDelete))
        return Result::Refused(mdlPermission::DeniedRight(mdlSeedBookKeys::kProfitPartnerDelete));
    QString error;
    // A false answer has two meanings: with an error text the lookup failed, without one the id is
    // not a row of this tenant.
    if (!db::IsTenantRow(db::TenantRow::ProfitPartner, partnerId, &error))
        return error.isEmpty() ? Result::Refused(db::TenantRowNotFound(db::TenantRow::ProfitPartner))
                               : Result::Failed(error);
    int changed = 0;
    db::Transaction tx(gConn);
    if (!tx.Active())
        return Result::Failed(gConn.LastError());
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_ProfitPartner SET IsActive = 0 "
                                      "WHERE PartnerID = ? AND TenantID = ? AND IsActive = 1"),
                       {partnerId, gTenantID}, &error, &changed))
        return Result::Failed(error);
    // A partner that is already inactive matches no row. Then no audit entry is written and the
    // result is Done with the value 0, not a refusal.
    if (changed > 0)
        mdlAuditLog::WriteAuditLog(kPartnerTable, QStringLiteral("DELETE"), partnerId, 0,
                                   QStringLiteral("Profit partner removed"));
    if (!tx.Commit())
        return Result::Failed(gConn.LastError());
    return Result::Done(changed);
}

bool CalcPeriodProfit(const QDate& from, const QDate& to, PeriodProfit* profit, QString* error)
{
    using namespace mdlReportQuery;
    *profit = {};
    QList<NatureMovement> totals;
    if (!SumByNature(Range::Period(from, to), &totals, error))
        return false;
    // Amounts are assigned, not added up, so this relies on SumByNature giving one total per
    // nature. Signed turns each movement to its nature's own side, and totals of other natures are
    // passed over.
    for (const NatureMovement& t : totals) {
        if (t.nature == Nature::Income)
            profit->income = t.movement.Signed(t.nature);
        else if (t.nature == Nature::Expense)
            profit->expense = t.movement.Signed(t.nature);
    }
    return true;
}

QString PeriodProfitText(const PeriodProfit& profit)
{
    return QStringLiteral("Income: %1   Expense: %2   Net Profit: %3")
        .arg(profit.income.Format(), profit.expense.Format(), profit.Net().Format());
}

Notice CalcNotice(const PeriodProfit& profit)
{
    // Both sides must be 0 for the hint. Income 500 and expense 500 also net to 0, but there were
    // transactions, so that case gets the ZERO warning below.
    if (profit.income.IsZero() && profit.expense.IsZero())
        return {QStringLiteral("No income or expense transactions found in this period.\n\n"
                               "Make sure you have:\n"
                               " - Committed ticket invoices (income)\n"
                               " - Income/Expense vouchers (other income/expense)\n"
                               " - Account groups marked as INCOME or EXPENSE type"),
                false};
    const Currency net = profit.Net();
    if (net > Currency())
        return {};
    // The loss is shown as a positive amount: income 250 and expense 1,000 give a net of -750 and
    // the text "LOSS of 750.00".
    return {QStringLiteral("Period shows ")
                + (net.IsZero() ? QStringLiteral("ZERO") : QStringLiteral("LOSS of ") + (-net).Format())
                + QStringLiteral("\nDistribution will only proceed for positive profit."),
            true};
}

QList<Currency> SplitProfit(const Currency& profit, const QList<Currency>& shares)
{
    QList<Currency> amounts;
    Currency given;
    for (qsizetype i = 0; i < shares.size(); ++i) {
        // The last amount is the remainder, not a product, so rounding and a share total slightly
        // off 100 cannot change the sum. For 1,000.00 and three shares of 33.33 the amounts are
        // 333.30, 333.30 and 333.40. A single partner gets the whole profit, and an empty list
        // gives no amounts.
        if (i == shares.size() - 1) {
            amounts.append(profit - given);
            break;
        }
        // profit x share / 100 in cents: raw x raw / 10^8.
        const Currency amount = Currency::FromRaw(profit.MulDiv(shares.at(i).Raw(), 100'000'000).Raw() * 100);
        amounts.append(amount);
        given += amount;
    }
    return amounts;
}

// Takes no lock and writes nothing, so its answer holds only for the moment of asking; Distribute
// repeats the same checks.
Result CheckDistribution(const QDate& from, const QDate& to, const Currency& profit)
{
    QList<Partner> partners;
    return Check(from, to, profit, &partners);
}

Result Distribute(const QDate& from, const QDate& to, const Currency& profit)
{
    QString error;
    db::Transaction tx(gConn);
    if (!tx.Active())
        return Result::Failed(gConn.LastError());
    // The lock must come before Check. Taken afterwards, two workstations could both find the
    // period free and both record it.
    if (!LockDistributions(&error))
        return Result::Failed(error);
    QList<Partner> partners;
    if (Result checked = Check(from, to, profit, &partners); !checked.IsDone())
        return checked;

    // The header and the split use the same rounded profit, so the detail amounts add up to the
    // stored TotalProfit to the cent.
    const Currency total = profit.ToColumn2();
    const int id = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_ProfitDistribution (TenantID, PeriodFrom, PeriodTo, TotalProfit, Status, "
                       "CreatedBy) VALUES (?, ?, ?, ?, 'PENDING', ?)"),
        {gTenantID, db::DateText(from), db::DateText(to), QVariant::fromValue(total), gUserID},
        QStringLiteral("DistributionID"), &error));
    if (id == 0)
        return Result::Failed(error);
    QList<Currency> shares;
    for (const Partner& p : partners)
        shares.append(p.share);
    const QList<Currency> amounts = SplitProfit(total, shares);
    // The amounts follow the order of the partners, so one index serves both lists. The share is
    // stored with the amount, which keeps the percentage used then.
    for (qsizetype i = 0; i < partners.size(); ++i)
        if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_ProfitDistributionDetail (DistributionID, PartnerID, "
                                          "SharePercent, ShareAmount, PaidStatus) VALUES (?, ?, ?, ?, 'PENDING')"),
                           {id, partners.at(i).partnerId, QVariant::fromValue(partners.at(i).share),
                            QVariant::fromValue(amounts.at(i))},
                           &error))
            return Result::Failed(error);
    mdlAuditLog::WriteAuditLog(kDistributionTable, QStringLiteral("INSERT"), 0, id,
                               QStringLiteral("Profit distributed: %1 to %2, %3 to %4 partners")
                                   .arg(Day(from), Day(to), total.Format())
                                   .arg(partners.size()));
    if (!tx.Commit())
        return Result::Failed(gConn.LastError());
    return Result::Done(id);
}

Result ReverseDistribution(int distributionId)
{
    if (!Allowed(mdlSeedBookKeys::kProfitDistribute))
        return Result::Refused(mdlPermission::DeniedRight(mdlSeedBookKeys::kProfitDistribute));
    QString error;
    db::Transaction tx(gConn);
    if (!tx.Active())
        return Result::Failed(gConn.LastError());
    if (!db::IsTenantRow(db::TenantRow::ProfitDistribution, distributionId, &error))
        return error.isEmpty() ? Result::Refused(db::TenantRowNotFound(db::TenantRow::ProfitDistribution))
                               : Result::Failed(error);
    // The subquery stands first in the statement, so its id is bound first and distributionId
    // appears twice. A distribution that is already reversed gives no row.
    auto rs = gConn.Query(QStringLiteral("SELECT PeriodFrom, PeriodTo, TotalProfit, (SELECT COUNT(*) FROM "
                                         "tbl_ProfitDistributionDetail d WHERE d.DistributionID = ? AND "
                                         "UPPER(COALESCE(d.PaidStatus, '')) = 'PAID') AS Paid "
                                         "FROM tbl_ProfitDistribution WHERE DistributionID = ? AND TenantID = ? AND ")
                              + kStanding,
                          {distributionId, distributionId, gTenantID}, &error);
    if (!rs)
        return Result::Failed(error);
    if (rs->Eof())
        return Result::Refused(kNotReversible);
    const QString period = Day(rs->Date(QStringLiteral("PeriodFrom"))) + QStringLiteral(" to ")
        + Day(rs->Date(QStringLiteral("PeriodTo")));
    // What was paid out stays the partners': it is not taken back by marking it.
    if (rs->Int(QStringLiteral("Paid")) > 0)
        return Result::Refused(QStringLiteral("A share of the profit of %1 has been paid to its partner: it cannot be "
                                              "reversed.")
                                   .arg(period));
    const QString notes = QStringLiteral("Reversed %1 by %2").arg(Day(QDate::currentDate()), gUsername);
    int changed = 0;
    // The standing condition is repeated in the update in case the status changed after the read.
    // Only when one header row was changed are the detail rows marked too; with none changed the
    // call is refused below.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_ProfitDistribution SET Status = 'REVERSED', Notes = ? "
                                      "WHERE DistributionID = ? AND TenantID = ? AND ")
                           + kStanding,
                       {notes, distributionId, gTenantID}, &error, &changed)
        || (changed == 1
            && !gConn.Execute(QStringLiteral("UPDATE tbl_ProfitDistributionDetail SET PaidStatus = 'REVERSED' "
                                             "WHERE DistributionID = ?"),
                              {distributionId}, &error)))
        return Result::Failed(error);
    if (changed == 0)
        return Result::Refused(kNotReversible);
    mdlAuditLog::WriteAuditLog(kDistributionTable, QStringLiteral("REVERSE"), distributionId, distributionId,
                               QStringLiteral("Profit distribution reversed: %1, %2")
                                   .arg(period, rs->Money(QStringLiteral("TotalProfit")).Format()));
    if (!tx.Commit())
        return Result::Failed(gConn.LastError());
    return Result::Done(distributionId);
}

// Reversed distributions are listed as well, with their status and notes; the descending id puts
// the newest first.
bool LoadHistory(QList<Distribution>* rows, QString* error)
{
    rows->clear();
    auto rs = gConn.Query(QStringLiteral("SELECT DistributionID, PeriodFrom, PeriodTo, DistributedDate, TotalProfit, "
                                         "Status, Notes FROM tbl_ProfitDistribution WHERE TenantID = ? "
                                         "ORDER BY DistributionID DESC"),
                          {gTenantID}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int(QStringLiteral("DistributionID")), rs->Date(QStringLiteral("PeriodFrom")),
                      rs->Date(QStringLiteral("PeriodTo")), rs->DateTime(QStringLiteral("DistributedDate")),
                      rs->Money(QStringLiteral("TotalProfit")), rs->Text(QStringLiteral("Status")),
                      rs->Text(QStringLiteral("Notes"))});
    return true;
}

} // namespace mdlProfitSharing
