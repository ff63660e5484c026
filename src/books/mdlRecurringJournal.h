#pragma once
// Recurring journals: templates of a debit and a credit line that fall due monthly,
// quarterly or yearly. Generation posts each due template once for its oldest open due
// date, straight to the ledger (RefType RECURRING_JOURNAL, RefID the template), and
// moves the template one period on in the same transaction, so an occurrence is never
// posted twice. Templates are never edited, only deactivated.
#include "books/mdlBookResult.h"
#include "core/db/Currency.h"
#include "core/mdlComboData.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlRecurringJournal {

inline const QString kRefType = QStringLiteral("RECURRING_JOURNAL");
// The frequencies offered, the first one the default.
const QStringList& Frequencies();

// --- Due dates (pure) ---

// Months in one period: MONTHLY 1, QUARTERLY 3, YEARLY 12; a blank or unknown word
// counts as MONTHLY.
int MonthsPerPeriod(const QString& frequency);
// The due date one period after `due`, on the same day of the month or the month's last
// day where the month is shorter; later periods go on from that day (31 Jan, 29 Feb,
// 29 Mar), since the template keeps only its next due date.
QDate NextDueDate(const QDate& due, const QString& frequency);
// An occurrence is due when its date has come and lies on or before the end date
// (an invalid end date: the template never ends).
bool IsDue(const QDate& nextDue, const QDate& endDate, const QDate& today);

// --- Templates ---

struct TemplateRow {
    int recurringId = 0;
    QString name;
    QString frequency;
    QDate nextDue; // invalid when not stored
    QDate endDate;
    QDate lastPosted; // invalid before the first generation
    int postedCount = 0;
    QString narration;
};

// The current tenant's active templates (all branches), by next due date.
bool LoadActiveTemplates(QList<TemplateRow>* rows, QString* error);

// The heads a template may post to: the current tenant's heads whose IsActive is 1 or
// NULL, by name.
mdlComboData::Source PostingAccounts();

struct NewTemplate {
    QString name;
    QString frequency;
    QDate nextDue;
    QString narration;
    int debitAccountId = 0;
    Currency debit;
    int creditAccountId = 0;
    Currency credit;
};

// Why `t` cannot be saved, in the order the screen asks; empty when it can.
QString CheckTemplate(const NewTemplate& t);

// Needs RECURRING_JOURNAL_SAVE. Header, its debit and credit lines (each the amount at
// two decimals) and the audit row in one transaction; value = the new RecurringID. Both
// heads must be the tenant's ("Account head not found").
mdlBookResult::Result SaveTemplate(const NewTemplate& t);

// Needs RECURRING_JOURNAL_GENERATE. Posts every template due on `today` once, in one
// transaction each; value = how many were posted. A template that cannot post (a locked
// day answered No, a head not the tenant's, a failed write) waits whole for the next run
// and the others post: the run is then refused with PostedText followed by one line per
// template not posted, its name, due day and reason.
mdlBookResult::Result GenerateDue(const QDate& today);
// "2 recurring journal(s) posted."
QString PostedText(int posted);

// Needs RECURRING_JOURNAL_SAVE. The template is never listed or generated again.
// Refused "Recurring journal not found" for an id that is not the tenant's.
mdlBookResult::Result DeactivateTemplate(int recurringId);

} // namespace mdlRecurringJournal
