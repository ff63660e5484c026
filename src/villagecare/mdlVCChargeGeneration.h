#pragma once
// Monthly charges: one row per current family of the tenant and period. A family is
// current while not cancelled and neither dissolved nor migrated out. Its charge is the
// override when one is given, else its own monthly charge when above 0, else the
// settings' default; an exempt family gets a row of 0 marked EXEMPT, and a charge of 0
// is written settled (PAID), never as an open month. Families that have a row for the
// period already are skipped, so a period can be generated again after registrations.
#include "core/db/Currency.h"
#include "core/db/mdlDB.h"
#include <QDate>
#include <QList>
#include <QString>

namespace mdlVCChargeGeneration {

inline const QString kGenerateKey = QStringLiteral("VCCHARGE_GENERATE");

struct Period {
    int year = 0;
    int month = 0;
    int areaId = 0;    // 0 or less: every area
    Currency override; // 0 or less: none
};

// "Period year out of range." or "Period month must be 1-12."; empty when the period is valid.
QString PeriodRefusal(const Period& period);

// The day of the period a charge falls due: a day beyond the month's end runs into the next.
QDate DueDate(int year, int month, int dueDay);

struct ChargeRun {
    int tenantId = 0;
    int userId = 0;
    Period period;
    Currency defaultCharge;
    QDate dueDate;
};

// The one statement of a run on `conn`: the rows it created (a family with a row
// already is skipped, also one another workstation wrote a moment before); -1 with
// `error` on failure.
int InsertCharges(db::Connection& conn, const ChargeRun& run, QString* error);

// Ensures the settings, then writes the period's rows, lets the families' advances pay
// their open charges (`mdlVCAdvance::ApplyAdvances`) and writes the audit row in one
// transaction. The rows created (exempt ones included), or -1 with `message` when
// refused or failed.
int GenerateMonthlyCharges(const Period& period, QString* message);

struct PreviewRow {
    QString token;
    QString familyName;
    QString areaName;
    Currency familyCharge; // the family's own monthly charge, 0 when it has none
    Currency willCharge;   // what the generation charges; 0 for a new exempt row
    QString status;        // "NEW", "EXEMPT" or "SKIP (exists)"
};

struct Preview {
    QList<PreviewRow> rows; // by token
    int newCount = 0;       // exempt rows included, as the generation counts them
    int exemptCount = 0;
    int skippedCount = 0;
    Currency expectedTotal; // of the new rows that are not exempt
};

// What a generation of the period would do, family by family; writes nothing but the
// settings when they are missing. False with `message` on failure.
bool PreviewCharges(const Period& period, Preview* preview, QString* message);

} // namespace mdlVCChargeGeneration
