#pragma once
// The figures and newest requests of the signed-in party's landing page.
#include "core/db/Currency.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace mdlPortalDashboard {

struct LastPayment {
    Currency amount;
    QDate date; // invalid when the receipt has none
};

struct Cards {
    Currency balance;           // the login's account balance (a family's: its charges less collections)
    Currency receiptsThisYear;  // the login's live receipts since 1 January
    Currency commissionEarned;  // EARNED and PAID
    int pendingRequests = 0;    // PENDING, OPEN, IN_PROGRESS
    Currency creditLimit;
    int transactions = 0;       // the party's ledger rows
    Currency commissionPending; // PENDING
    std::optional<LastPayment> lastPayment; // the newest live receipt
};

// Each figure of the signed-in login in gTenantID; one that cannot be read counts 0.
Cards LoadCards(const QDate& today);

// "Customer, Supplier, Agent" as the party is flagged; "Party" when none is set; "Family"
// for a Village Care family's login.
QString PartyTypeText();
// The current tenant's name; empty when none.
QString TenantName();

struct RequestRow {
    QDateTime created; // invalid when not stored
    QString moduleKey;
    QString requestType;
    QString subject;
    QString status;
};

// The party's newest requests, newest first; empty when they cannot be read.
QList<RequestRow> RecentRequests(int limit);

} // namespace mdlPortalDashboard
