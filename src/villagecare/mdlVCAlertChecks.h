#pragma once
// The six alert rule checks: each reads, in one query, the tenant's records that meet
// its condition and gives a title and message for each. They write nothing.
#include "core/db/Currency.h"
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlVCAlertChecks {

// One record a check found.
struct Finding {
    QString refType; // PLEDGE, SCHEDULE, CAMPAIGN, RELIEFCAMP or FAMILY
    int refID = 0;
    QString title;
    QString message;
};

// The codes of the six checks, in the order the rule editor offers them.
QStringList CheckCodes();

// The findings of `ruleCode`'s check with its threshold (days or per cent), judged at
// `now`; day tests count calendar days from the stored date to `now`'s date and need
// more than the threshold. False with `error` when a query failed; an unknown code
// finds nothing.
bool RunCheck(const QString& ruleCode, Currency threshold, const QDateTime& now, QList<Finding>* findings,
              QString* error);

} // namespace mdlVCAlertChecks
