#pragma once
// Headline figures of the Village Care dashboard for the current tenant: families, campaigns,
// open pledges and charges, donations and relief of the month and year, the ageing of open
// charges, the leading donation campaigns and the latest money movements. Read only; each
// figure is one query. "Today" is the program's local date, handed in so that every figure
// of one refresh reads the same day.
#include "core/db/Currency.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlVCDashboard {

inline const QString kViewKey = QStringLiteral("VCDASHBOARD_VIEW");

// Counts and sums give 0 when the query fails (after ExecScalar's message).
int GetVCActiveFamilyCount();    // not cancelled, status ACTIVE
int GetVCSuspendedFamilyCount(); // not cancelled, status SUSPENDED
int GetVCActiveDonationCampaignCount();
int GetVCActiveReliefCampaignCount();
Currency GetVCOpenPledgeBalance();    // pledged less received, OUTSTANDING or PARTIAL
Currency GetVCPendingChargeBalance(); // due less paid, PENDING or PARTIAL, not waived
// Donations not cancelled dated in today's month (year).
Currency GetVCDonationsThisMonth(const QDate& today = QDate::currentDate());
Currency GetVCDonationsThisYear(const QDate& today = QDate::currentDate());
// DISBURSED relief with a payment, dated in today's month.
Currency GetVCReliefThisMonth(const QDate& today = QDate::currentDate());

// The open charges of the pending balance by days past due: Current (no due date, or due
// today or later), 1-30, 31-60, 61-90 and over 90 calendar days. Empty with `error` when
// the query failed.
QList<Currency> GetVCChargeAging(const QDate& today, QString* error);

struct CampaignRow {
    QString name;
    Currency target;
    Currency received; // donations not cancelled
    QString status;
    QDate endDate; // invalid: open
    // Campaign, Target, Received, "%", Status, End.
    QStringList Shown() const;
};
// At most 10 ACTIVE or DRAFT donation campaigns, most received first; none when the query fails.
QList<CampaignRow> LoadVCTopCampaigns();

struct ActivityRow {
    QDateTime when;
    QString kind; // DONATION, COLLECTION or RELIEF
    QString who;
    Currency amount;
    QString detail;
    // Date, Kind, "Family / Donor", Amount, Detail.
    QStringList Shown() const;
};
// The 20 newest donations not cancelled, collection receipts not cancelled and DISBURSED
// relief distributions together, newest first; none when the query fails.
QList<ActivityRow> LoadVCRecentActivity();

} // namespace mdlVCDashboard
