#pragma once
// The arithmetic of an inheritance case: which relations share the net estate, in
// exact fractions, and what each group and each heir row receives. No database here.
#include "core/db/Currency.h"
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace mdlVCFaraidShares {

// A fraction kept reduced, with a positive denominator.
struct Fraction {
    qint64 num = 0;
    qint64 den = 1;
};
Fraction MakeFraction(qint64 num, qint64 den);
Fraction operator+(Fraction a, Fraction b);
Fraction operator-(Fraction a, Fraction b);
Fraction operator*(Fraction a, Fraction b);
Fraction operator/(Fraction a, Fraction b);
bool operator==(Fraction a, Fraction b);
bool operator<(Fraction a, Fraction b);

// "1/4", "8/15"; a whole number without a denominator.
QString FormatShareFraction(Fraction f);

// The relations these rules divide among, in the screen's order.
QStringList Relations();

// Persons per relation code (upper case).
using HeirGroups = QMap<QString, int>;

struct GroupShare {
    QString relation;
    Fraction fraction; // of the net
    QString text;      // what the heir rows show
    QString type;      // FARD, RESIDUARY or FARD+RESIDUARY
    Currency amount;
};

struct Distribution {
    QList<GroupShare> shares; // the groups that receive something, in the order they were reached
    Currency allocated;       // the net times the allocated fraction, rounded once
    Currency residual;        // what no heir takes
    QString refusal;          // a case these rules do not decide (then no shares), in words for the user
};

// The nearer exclude the farther: a son his son's children, two daughters a son's daughter
// without a son's son beside her, the father the grandfather, the paternal grandmother
// (with the mother) and the full siblings, the mother both grandmothers, a son or son's son
// the siblings. Fixed shares first (scaled down together when they add up to more than the
// whole): the spouse's, the mother's (a third of what the spouse leaves beside the father
// alone), the father's or grandfather's sixth beside descendants, the grandmothers' one
// sixth between them, the daughters', the son's daughters' (a sixth beside one daughter)
// and the full sisters' half or two thirds when no descendant, grandfather or full brother
// stands before them; then the residue: sons with daughters two to one, else son's sons
// with son's daughters, else the father or grandfather, else full brothers with full
// sisters two to one (also beside daughters); with none of them it stays unallocated. A
// grandfather beside full siblings, or a husband with a wife, is refused. Each amount is
// the net times its fraction rounded once, half to even; the last group takes what the
// others leave of the allocated total, so the groups add up to it exactly.
Distribution Distribute(Currency net, const HeirGroups& groups);

// A group's amount over its rows by their counts; the last row takes the remainder.
QList<Currency> SplitByCounts(Currency total, const QList<int>& counts);

} // namespace mdlVCFaraidShares
