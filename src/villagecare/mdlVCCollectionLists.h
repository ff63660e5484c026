#pragma once
// The rows of the collection screens: a family's open charges and the payments applied
// to them, the open charges of the tenant and the collection summary by period and
// area. Each loader runs one query and hands back its rows; the screens fill themselves.
// On failure a loader returns false with `message` ("<loader> Error: ...").
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mdlVCCollectionLists {

inline const QString kPendingViewKey = QStringLiteral("VCPENDING_VIEW");
inline const QString kReportViewKey = QStringLiteral("VCREPORT_VIEW");

// "2025-03".
QString PeriodText(int year, int month);
// The period column of an advance's row.
inline const QString kAdvanceText = QStringLiteral("Advance");

struct ChargeRow {
    int scheduleId = 0;
    int familyId = 0;
    QString token;
    QString familyName;
    QString areaName;
    int year = 0;
    int month = 0;
    QDate dueDate; // invalid when none
    Currency due;
    Currency paid;
    Currency balance;
    QString status;
};

// The family's PENDING and PARTIAL charges, oldest period first (the order a payment pays them).
bool LoadOutstanding(int familyId, QList<ChargeRow>* rows, QString* message);

struct HistoryRow {
    QDate appliedDate;
    int year = 0;
    int month = 0;
    Currency amount;
    QString receiptNo;
    QString methodName;
    bool advance = false; // held for later charges: no period
};

// Every amount applied to the family's charges and what its advances still hold, newest first.
bool LoadPaymentHistory(int familyId, QList<HistoryRow>* rows, QString* message);

struct PendingFilter {
    int areaId = 0; // 0: any
    int year = 0;   // 0: any
    int month = 0;  // 0: any
    bool overdueOnly = false; // due before now; a charge without a due date never is
};

// The tenant's open charges by period and token.
bool LoadPendingList(const PendingFilter& filter, QList<ChargeRow>* rows, QString* message);

struct ReportRow {
    int year = 0;
    int month = 0;
    QString areaName; // "(none)" for families without an area
    int families = 0; // PAID + PARTIAL + PENDING
    int paidCount = 0;
    int partialCount = 0;
    int pendingCount = 0;
    Currency totalDue;
    Currency collected;
    Currency outstanding;
    bool advance = false; // advances held: no period, `families` holding them, `collected` their sum
};

// The tenant's charges of the years (both included) by period and area name, exempt and
// waived ones left out; what was paid into a charge before its waiver stays in its
// period's due and collected amounts. After them, by area, what the advances taken in
// those years still hold, so that the collected column adds up to the money received.
bool LoadCollectionReport(int firstYear, int lastYear, int areaId, QList<ReportRow>* rows, QString* message);

struct FamilyChoice {
    int familyId = 0;
    QString text; // "token - name"
};

// At most 500 families of the tenant that are not cancelled, by token; a search text
// finds it in the token, name or contact number, or in a member's name or NIC.
bool FindFamilies(const QString& search, QList<FamilyChoice>* families, QString* message);

struct MethodChoice {
    int methodId = 0;
    QString name;
    QString type; // upper case (CASH, BANK ...)
};

// The active payment methods of the tenant and those of no tenant, by name.
bool LoadPaymentMethods(QList<MethodChoice>* methods, QString* message);

// The collection screen's one-line description of a family of the tenant; nothing when
// there is none.
bool FamilyInfoLine(int familyId, std::optional<QString>* line, QString* message);

} // namespace mdlVCCollectionLists
