#pragma once
// Inheritance (faraid) cases of the current tenant: the estate of a deceased person,
// the heirs by relation and number, and the net estate shared among them.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlVCFaraid {

inline const QString kViewKey = QStringLiteral("VCFARAID_VIEW");
inline const QString kCalcKey = QStringLiteral("VCFARAID_CALC");
inline constexpr qint64 kMaxHeirCount = 32767;

// The relation codes the screen offers, in its order.
QStringList RelationCodes();

struct Estate {
    QString deceasedName;
    QDate deathDate;
    Currency totalEstate;
    Currency funeralExpenses;
    Currency debts;
    Currency wasiyya; // as asked; at most a third of what funeral expenses and debts leave
    int familyId = 0; // 0: no register link
    int memberId = 0;
};

// The wasiyya after its cap (between 0 and a third of the remainder) and what is left
// for the heirs.
struct EstateNet {
    Currency wasiyya;
    Currency net;
};
EstateNet NetOf(const Estate& estate);

// A new DRAFT case with its audit row; its id, or 0 with `message` ("Access Denied."
// without VCFARAID_CALC, or the error).
int CreateFaraidCase(const Estate& estate, QString* message);

// An heir entry of one of the tenant's cases, upper-cased relation, share PENDING; a
// count of 0 or less is 1. A second husband, father or mother (or a count above 1 of
// one) is refused. Its id, or 0 with `message`.
int AddFaraidHeir(int faraidId, const QString& relation, const QString& heirName, int memberId, qint64 heirCount,
                  QString* message);

// Takes an heir off one of the tenant's cases; the case's shares go back to PENDING and
// the case to DRAFT, to be computed again. False with `message`.
bool RemoveFaraidHeir(int faraidId, int heirId, QString* message);

// Shares the case's net among its heirs and marks it COMPUTED, all or nothing. True with
// the text to tell the user in `message`; false with the warning or error.
bool CalculateFaraidDistribution(int faraidId, QString* message);

struct HeirRow {
    int heirId = 0;
    QString relation;
    QString name;
    int count = 1;
    QString shareFraction;
    QString shareType;
    Currency amount;
};
// The heir rows of one of the tenant's cases in entry order; false when unreadable.
bool LoadHeirs(int faraidId, QList<HeirRow>* rows);

} // namespace mdlVCFaraid
