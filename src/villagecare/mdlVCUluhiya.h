#pragma once
// Shared sacrificial animals of the tenant: each registered with its shares and share
// price, its shares allocated to families or outside parties, the meat portions handed
// out, and the animal marked complete.
#include "core/db/Currency.h"
#include "services/mdlAuditLog.h"
#include <QDate>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace mdlVCUluhiya {

inline const QString kViewKey = QStringLiteral("VCULUHIYA_VIEW");
inline const QString kRegisterKey = QStringLiteral("VCULUHIYA_REGISTER");
inline const QString kShareKey = QStringLiteral("VCULUHIYA_SHARE");
inline const QString kDistKey = QStringLiteral("VCULUHIYA_DIST");

// Recipient codes in the screen's order.
QStringList RecipientTypes();

// COW, BUFFALO and CAMEL (compared upper-cased, untrimmed) carry 7 shares, anything else 1.
int GetSharesForAnimalType(const QString& animalType);

struct Animal {
    int eventYear = 0;
    int hijriYear = 0;
    QDate eventDate;
    QString animalType;
    QString animalCode;
    QString supplierName;
    Currency totalCost;
    QString weight;
    QString color;
    QString notes;
};
// A PENDING animal with the shares of its type and the cost per share; its id, or 0 with `message`.
int RegisterAnimal(const Animal& animal, QString* message);

struct Share {
    int uluhiyaId = 0;
    int familyId = 0; // 0: an outside party
    int memberId = 0;
    QString partyName;
    QString partyPhone;
    QString onBehalfOf;
    qint64 sharesTaken = 0;
    Currency amountPaid;
    int methodId = 0; // the cash or bank the money is taken into; 0: the tenant's cash method
    QDate date;       // of the receipt; invalid: today
    QString notes;
};
// What shares cost: the animal's share price times the shares, to the cent.
Currency ShareDue(Currency sharePrice, qint64 shares);
// PAID once the due is paid, PARTIAL for a part of it, else PENDING.
QString ShareStatus(Currency paid, Currency due);

// Allocates shares of one of the tenant's animals, never more than it has left: the
// share row (PAID, PARTIAL or PENDING by what was paid of its due; more than the due is
// refused), the animal's counters and a receipt of what was paid (to "Qurban Share
// Income", on the share's date) together. Its id, or 0 with `message`.
int AllocateShare(const Share& share, QString* message);
// The share and counters alone on a given connection and login, without the right test.
int AllocateShare(db::Connection& conn, const mdlAuditLog::Author& author, const Share& share, QString* message);

// The receipt of what was paid when the tenant's share was allocated; 0 for none.
int ShareReceipt(int shareId);

struct SharePayment {
    int shareId = 0;
    Currency amount;
    int methodId = 0; // 0: the tenant's cash method
    QDate date;       // invalid: today
};
// Collects what a share still owes, or part of it, with its receipt to "Qurban Share
// Income" and its audit row in one transaction (VCULUHIYA_SHARE); never more than the
// balance. The receipt's id, or 0 with `message`.
int CollectSharePayment(const SharePayment& payment, QString* message);

struct Portion {
    int uluhiyaId = 0;
    int familyId = 0;
    QString recipientName;
    QString recipientType;
    Currency kilograms; // stored to three decimals
    QString notes;
};
int DistributeMeat(const Portion& portion, QString* message);

bool MarkAnimalComplete(int uluhiyaId, QString* message);

struct AnimalRow {
    int uluhiyaId = 0;
    int eventYear = 0;
    QString animalType;
    QString animalCode;
    int sharesAllocated = 0;
    int totalShares = 0;
    Currency totalCost;
    QString status;
};
// Every animal of the tenant, the latest year first.
bool LoadAnimals(QList<AnimalRow>* rows);

struct ShareRow {
    int shareId = 0;
    QString party; // with " (token)" for a family's share
    QString onBehalfOf;
    int sharesTaken = 0;
    Currency amountPaid;
    Currency due;
    Currency balance;
    QString status;
};
bool LoadShares(int uluhiyaId, QList<ShareRow>* rows);

struct DistRow {
    QDate date;
    QString recipient;
    QString type;
    Currency kilograms;
    QString notes;
};
// The animal's portions, the newest first.
bool LoadDistributions(int uluhiyaId, QList<DistRow>* rows);

} // namespace mdlVCUluhiya
