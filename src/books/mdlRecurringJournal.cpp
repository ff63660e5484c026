/*
 * Stores journal templates of one debit and one credit line and turns their due occurrences into
 * ledger rows. SaveTemplate writes the template, GenerateDue picks the due ones and gives each to
 * PostOccurrence, and DeactivateTemplate takes one out of later runs. NextDueDate carries the
 * state between runs: posting moves it on by one period in the same transaction as the ledger
 * rows. A run handles each template once, so a monthly template three occurrences behind needs
 * three runs to catch up.
 */
#include "mdlRecurringJournal.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "schema/mdlSeedBookKeys.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"

namespace mdlRecurringJournal {

namespace {

using mdlBookResult::Result;

const QString kRecurringTable = QStringLiteral("tbl_RecurringJournal");
const QString kRecurringDenied = QStringLiteral("Access Denied");

// Trims and upper-cases, so " yearly " gives YEARLY; an empty or unknown word falls back to the
// first of Frequencies(), which is MONTHLY.
QString FrequencyWord(const QString& frequency)
{
    const QString word = frequency.trimmed().toUpper();
    return Frequencies().contains(word) ? word : Frequencies().constFirst();
}

// One due occurrence of a template, as read for the run.
struct RecurringOccurrence {
    int recurringId = 0;
    QString name;
    QString frequency;
    QDate due;
    QVariant storedDue; // as read, so the guard below matches the row exactly
};

// GenerateDue counts Posted, passes over Skipped in silence, and lists Refused and Failed alike
// with their reason.
enum class OccurrencePosting { Posted, Skipped, Refused, Failed };

// The ledger rows of one occurrence and the move of its due date, together or not at
// all. Skipped when another run moved the template on first (or it was deactivated);
// refused, with the reason in `error`, when a line's head is not the tenant's or the
// period lock refuses the due day.
OccurrencePosting PostOccurrence(const RecurringOccurrence& o, const QDate& today, QString* error)
{
    // Each occurrence has its own transaction, so one that fails does not undo those posted before
    // it. The early returns below leave without Commit, and none of its changes stay.
    db::Transaction tx(gConn);
    if (!tx.Active()) {
        *error = gConn.LastError();
        return OccurrencePosting::Failed;
    }
    // The lines are tied to the tenant through their template, hence the join.
    auto lines = gConn.Query(
        QStringLiteral("SELECT d.AccountHeadID, d.Debit, d.Credit, d.LineNarration FROM tbl_RecurringJournalDetail d "
                       "JOIN tbl_RecurringJournal r ON r.RecurringID = d.RecurringID "
                       "WHERE d.RecurringID = ? AND r.TenantID = ? ORDER BY d.DetailID"),
        {o.recurringId, gTenantID}, error);
    if (!lines)
        return OccurrencePosting::Failed;
    // Checks every line's head before anything is written. A refusal text comes back both for a
    // foreign head and for a failed check; only the second fills `error`. That is why `error` must
    // be empty on entry: an old text would turn a refusal into a failure.
    for (; !lines->Eof(); lines->MoveNext())
        if (const QString refusal = db::ForeignRowRefusal(
                {{db::TenantRow::AccountHead, lines->Int(QStringLiteral("AccountHeadID"))}}, error);
            !refusal.isEmpty()) {
            if (!error->isEmpty())
                return OccurrencePosting::Failed;
            *error = refusal;
            return OccurrencePosting::Refused;
        }
    // The check above ran to the end of the set; without going back to the start, the posting loop
    // would find no lines and the date would move with no rows written.
    lines->MoveFirst();

    // The guard on the due date makes the move the claim on this occurrence.
    int moved = 0;
    // Two runs may both have read 31 January as due. The first moves it to the end of February;
    // the second then matches no row and posts nothing. LastPostedDate takes the day of the run,
    // not the due day.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_RecurringJournal SET NextDueDate = ?, LastPostedDate = ?, "
                                      "PostedCount = COALESCE(PostedCount, 0) + 1 "
                                      "WHERE RecurringID = ? AND TenantID = ? AND IsActive = 1 AND NextDueDate = ?"),
                       {db::DateText(NextDueDate(o.due, o.frequency)), db::DateText(today), o.recurringId,
                        gTenantID, o.storedDue},
                       error, &moved))
        return OccurrencePosting::Failed;
    if (moved == 0)
        return OccurrencePosting::Skipped;

    const QString prefix = QStringLiteral("[Recurring: ") + o.name + QStringLiteral("] ");
    QList<mdlLedger::DocumentRow> rows;
    // The rows are dated on the due day, so a journal due 31 March and run on 5 April belongs to
    // March, and a lock up to 31 March refuses it. All occurrences of a template share its id as
    // reference and differ by date.
    for (; !lines->Eof(); lines->MoveNext())
        rows.append({.ledgerDate = o.due,
                     .accountHeadId = lines->Int(QStringLiteral("AccountHeadID")),
                     .debit = lines->Money(QStringLiteral("Debit")),
                     .credit = lines->Money(QStringLiteral("Credit")),
                     .refType = kRefType,
                     .refId = o.recurringId,
                     .narration = prefix + lines->Text(QStringLiteral("LineNarration"))});
    // Returning here also gives up the move of the due date, so the occurrence stays due and is
    // tried again by the next run.
    if (!mdlLedger::PostDocumentRows(rows, error))
        return OccurrencePosting::Refused;
    // Written before the commit, so that the entry belongs to the same transaction as the posting.
    mdlAuditLog::WriteAuditLog(kRecurringTable, QStringLiteral("POST"), o.recurringId, o.recurringId,
                               QStringLiteral("Recurring journal posted for %1: %2")
                                   .arg(o.due.toString(QStringLiteral("dd/MM/yyyy")), o.name));
    if (!tx.Commit()) {
        *error = gConn.LastError();
        return OccurrencePosting::Failed;
    }
    return OccurrencePosting::Posted;
}

} // namespace

const QStringList& Frequencies()
{
    // The order matters: the first word is the default for an unknown frequency. A new word also
    // needs its months in MonthsPerPeriod, or it counts as one month.
    static const QStringList words{QStringLiteral("MONTHLY"), QStringLiteral("QUARTERLY"), QStringLiteral("YEARLY")};
    return words;
}

int MonthsPerPeriod(const QString& frequency)
{
    const QString word = FrequencyWord(frequency);
    if (word == QLatin1String("QUARTERLY"))
        return 3;
    if (word == QLatin1String("YEARLY"))
        return 12;
    return 1;
}

// Counts from the old due day, not from the day of the run, so a late run does not shift the
// schedule. addMonths falls back to the last day of a shorter month: 31 January plus one month is
// 28 February, or 29 in a leap year.
QDate NextDueDate(const QDate& due, const QString& frequency)
{
    return due.isValid() ? due.addMonths(MonthsPerPeriod(frequency)) : QDate();
}

// Both ends are inclusive and an invalid end date means no end. With an end of 31 March, an
// occurrence due 31 March is still posted on 5 April, while one due 30 April never is.
bool IsDue(const QDate& nextDue, const QDate& endDate, const QDate& today)
{
    return nextDue.isValid() && nextDue <= today && (!endDate.isValid() || nextDue <= endDate);
}

bool LoadActiveTemplates(QList<TemplateRow>* rows, QString* error)
{
    // Lists every active template, also those not yet due or past their end. NULLS FIRST fixes the
    // place of templates without a due date, which databases otherwise sort differently;
    // GenerateDue never picks these.
    auto rs = gConn.Query(QStringLiteral("SELECT RecurringID, TemplateName, Frequency, NextDueDate, EndDate, "
                                         "LastPostedDate, PostedCount, Narration FROM tbl_RecurringJournal "
                                         "WHERE TenantID = ? AND IsActive = 1 "
                                         "ORDER BY NextDueDate NULLS FIRST, RecurringID"),
                          {gTenantID}, error);
    if (!rs)
        return false;
    // Cleared only after a good read, so a failure leaves the caller's list as it was.
    rows->clear();
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({.recurringId = rs->Int(QStringLiteral("RecurringID")),
                      .name = rs->Text(QStringLiteral("TemplateName")),
                      .frequency = rs->Text(QStringLiteral("Frequency")),
                      .nextDue = rs->Date(QStringLiteral("NextDueDate")),
                      .endDate = rs->Date(QStringLiteral("EndDate")),
                      .lastPosted = rs->Date(QStringLiteral("LastPostedDate")),
                      .postedCount = rs->Int(QStringLiteral("PostedCount")),
                      .narration = rs->Text(QStringLiteral("Narration"))});
    return true;
}

// Built anew on each call, since the filter takes the tenant as it stands at that moment.
mdlComboData::Source PostingAccounts()
{
    return {QStringLiteral("tbl_AccountHead"),
            QStringLiteral("AccountHeadID"),
            QStringLiteral("AccountName"),
            {{QStringLiteral("TenantID"), gTenantID}, {QStringLiteral("IsActive"), 1, true}}};
}

// Gives the first problem found, in the order of the tests, and an empty text when there is none.
// It looks at the values alone; whether the accounts are the tenant's is checked in SaveTemplate.
QString CheckTemplate(const NewTemplate& t)
{
    if (t.name.trimmed().isEmpty())
        return QStringLiteral("Enter template name");
    if (t.debitAccountId <= 0)
        return QStringLiteral("Pick DR account");
    if (t.creditAccountId <= 0)
        return QStringLiteral("Pick CR account");
    if (t.debit <= Currency() || t.credit <= Currency())
        return QStringLiteral("Enter amounts > 0");
    // Compared at two decimals: 100.004 and 100.001 both become 100.00 and match.
    if (t.debit.Round(2) != t.credit.Round(2))
        return QStringLiteral("DR and CR amounts must match");
    return {};
}

Result SaveTemplate(const NewTemplate& t)
{
    if (!mdlPermission::IsActionAllowed(mdlSeedBookKeys::kRecurringSave))
        return Result::Refused(kRecurringDenied);
    if (const QString refusal = CheckTemplate(t); !refusal.isEmpty())
        return Result::Refused(refusal);
    QString error;
    // The refusal text is also set when the check itself failed; a filled `error` tells that case
    // apart and makes the result Failed instead of Refused.
    if (const QString refusal = db::ForeignRowRefusal({{db::TenantRow::AccountHead, t.debitAccountId},
                                                       {db::TenantRow::AccountHead, t.creditAccountId}},
                                                      &error);
        !refusal.isEmpty())
        return error.isEmpty() ? Result::Refused(refusal) : Result::Failed(error);

    // Both lines carry the amount as compared, so the template always balances.
    const Currency amount = t.debit.Round(2);
    const QString name = t.name.trimmed();
    db::Transaction tx(gConn);
    if (!tx.Active())
        return Result::Failed(gConn.LastError());
    // The template row goes first because both lines need its id. The frequency is stored as one
    // of the known words, whatever the caller's spelling.
    const int id = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_RecurringJournal (TenantID, BranchID, TemplateName, Frequency, NextDueDate, "
                       "PostedCount, IsActive, Narration, CreatedBy) VALUES (?, ?, ?, ?, ?, 0, 1, ?, ?)"),
        {gTenantID, gBranchID, name, FrequencyWord(t.frequency), db::DateText(t.nextDue), t.narration, gUserID},
        QStringLiteral("RecurringID"), &error));
    if (id == 0)
        return Result::Failed(error);
    const QString lineSql = QStringLiteral("INSERT INTO tbl_RecurringJournalDetail (RecurringID, AccountHeadID, Debit, "
                                           "Credit, LineNarration) VALUES (?, ?, ?, ?, ?)");
    // An amount of 250 gives a line with debit 250 and credit 0, then one with 0 and 250. If
    // either insert fails, the return without Commit drops the template row too, so no template is
    // left with a single line.
    if (!gConn.Execute(lineSql, {id, t.debitAccountId, QVariant::fromValue(amount), QVariant::fromValue(Currency()),
                                 t.narration},
                       &error)
        || !gConn.Execute(lineSql, {id, t.creditAccountId, QVariant::fromValue(Currency()), QVariant::fromValue(amount),
                                    t.narration},
                          &error))
        return Result::Failed(error);
    mdlAuditLog::WriteAuditLog(kRecurringTable, QStringLiteral("INSERT"), 0, id,
                               QStringLiteral("Recurring journal template saved: ") + name);
    if (!tx.Commit())
        return Result::Failed(gConn.LastError());
    return Result::Done(id);
}

// Done carries the number posted, which may be 0 when nothing was due or another run took it all.
Result GenerateDue(const QDate& today)
{
    if (!mdlPermission::IsActionAllowed(mdlSeedBookKeys::kRecurringGenerate))
        return Result::Refused(kRecurringDenied);
    QString error;
    // A first selection by due date, oldest first; the end date is left to IsDue below.
    auto due = gConn.Query(QStringLiteral("SELECT RecurringID, TemplateName, Frequency, NextDueDate, EndDate "
                                          "FROM tbl_RecurringJournal WHERE TenantID = ? AND IsActive = 1 "
                                          "AND NextDueDate <= ? ORDER BY NextDueDate, RecurringID"),
                           {gTenantID, db::DateText(today)}, &error);
    if (!due)
        return Result::Failed(error);
    int posted = 0;
    QStringList notPosted;
    for (; !due->Eof(); due->MoveNext()) {
        // The due date is taken twice: as a QDate for the calculations and as the raw value for
        // the guard in PostOccurrence.
        const RecurringOccurrence o{due->Int(QStringLiteral("RecurringID")), due->Text(QStringLiteral("TemplateName")),
                                    due->Text(QStringLiteral("Frequency")), due->Date(QStringLiteral("NextDueDate")),
                                    due->Value(QStringLiteral("NextDueDate"))};
        // A template past its end date is passed over here but stays active and listed.
        if (!IsDue(o.due, due->Date(QStringLiteral("EndDate")), today))
            continue;
        // One template that cannot post waits whole for the next run; the others post.
        error.clear();
        switch (PostOccurrence(o, today, &error)) {
        case OccurrencePosting::Posted: ++posted; break;
        case OccurrencePosting::Skipped: break;
        case OccurrencePosting::Refused:
        case OccurrencePosting::Failed:
            notPosted << QStringLiteral("%1 (due %2): %3")
                             .arg(o.name, o.due.toString(QStringLiteral("dd/MM/yyyy")), error);
            break;
        }
    }
    if (notPosted.isEmpty())
        return Result::Done(posted);
    // Refused does not mean that nothing was written: with three posted and one held by the period
    // lock, the outcome is Refused, the text gives the three and names the fourth, and the count
    // is still 3. Callers should reload their figures in this case as well.
    return {mdlBookResult::Outcome::Refused, PostedText(posted) + QStringLiteral("\n\nNot posted:\n") + notPosted.join(QLatin1Char('\n')),
            posted};
}

QString PostedText(int posted)
{
    return QString::number(posted) + QStringLiteral(" recurring journal(s) posted.");
}

// Needs the same permission as saving. The rows already posted and the template itself stay; only
// IsActive changes, which also makes the guard in PostOccurrence skip a run that had read the
// template as active.
Result DeactivateTemplate(int recurringId)
{
    if (!mdlPermission::IsActionAllowed(mdlSeedBookKeys::kRecurringSave))
        return Result::Refused(kRecurringDenied);
    QString error;
    // Asked first so that an id which is not the tenant's is refused, while a template already
    // inactive passes and ends as Done with 0.
    if (!db::IsTenantRow(db::TenantRow::RecurringJournal, recurringId, &error))
        return error.isEmpty() ? Result::Refused(db::TenantRowNotFound(db::TenantRow::RecurringJournal))
                               : Result::Failed(error);
    int changed = 0;
    db::Transaction tx(gConn);
    if (!tx.Active())
        return Result::Failed(gConn.LastError());
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_RecurringJournal SET IsActive = 0 "
                                      "WHERE RecurringID = ? AND TenantID = ? AND IsActive = 1"),
                       {recurringId, gTenantID}, &error, &changed))
        return Result::Failed(error);
    // Without a changed row there is nothing to record, so a repeated call adds no second audit
    // entry.
    if (changed > 0)
        mdlAuditLog::WriteAuditLog(kRecurringTable, QStringLiteral("UPDATE"), recurringId, recurringId,
                                   QStringLiteral("Recurring journal deactivated"));
    if (!tx.Commit())
        return Result::Failed(gConn.LastError());
    return Result::Done(changed);
}

} // namespace mdlRecurringJournal
