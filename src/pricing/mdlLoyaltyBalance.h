#pragma once
// One customer's loyalty account as the balance screen shows it: the balance texts, the
// newest history rows and the manual adjustment, which needs PARTY_EDIT, is audited and
// never takes the balance below 0.
#include <QList>
#include <QString>
#include <optional>

namespace mdlLoyaltyBalance {

inline constexpr int kHistoryRows = 200;

struct BalanceTexts {
    QString points; // "Points: 1,250"
    QString tier;   // "Tier: Gold", "Tier: (none)"
    QString value;  // "Currency value: 625.00"
};
BalanceTexts ReadBalance(int customerId);

struct HistoryRow {
    QString date, type, points, ref, notes, expires;
    int sign = 0; // of the points
};
// The customer's newest rows of the tenant, newest first.
QList<HistoryRow> ReadHistory(int customerId);

// The customer's name within the tenant; empty when there is none.
QString CustomerName(int customerId);

// The typed points rounded half to even (2.5 is 2; 0 when there is nothing to do), or
// nothing with "Not a number." or "Adjust error: " and the reason.
std::optional<int> ReadAdjustment(const QString& typed, QString* message);

// One ADJUST row, the balance moved and an audit row, in one transaction. False with the
// reason: no right, a removal larger than the balance, or the database's error.
bool Adjust(int customerId, int points, const QString& note, QString* message);

} // namespace mdlLoyaltyBalance
