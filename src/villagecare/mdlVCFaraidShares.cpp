#include "mdlVCFaraidShares.h"
#include <algorithm>
#include <numeric>

namespace mdlVCFaraidShares {

namespace {

const QString kFard = QStringLiteral("FARD");
const QString kResiduary = QStringLiteral("RESIDUARY");

const Fraction kWhole{1, 1};

bool IsPositive(Fraction f)
{
    return f.num > 0;
}

// A fixed share before any scaling down, with what follows its fraction in the text.
struct FixedShare {
    QString relation;
    Fraction base;
    QString suffix;
};

QString SharedAmong(int count)
{
    return QStringLiteral(" (shared among %1)").arg(count);
}

// Full sisters take a fixed share only when no son, daughter, father or full brother
// stands before them (with a brother they share his residue two to one).
bool SistersHaveFixedShare(const HeirGroups& groups)
{
    return groups.value(QStringLiteral("FULL_SISTER")) > 0 && groups.value(QStringLiteral("SON")) == 0
        && groups.value(QStringLiteral("DAUGHTER")) == 0 && groups.value(QStringLiteral("FATHER")) == 0
        && groups.value(QStringLiteral("FULL_BROTHER")) == 0;
}

// One of them takes a half, two or more share two thirds.
FixedShare OneHalfOrTwoThirds(const QString& relation, int count)
{
    return {relation, count == 1 ? Fraction{1, 2} : Fraction{2, 3}, count == 1 ? QString() : SharedAmong(count)};
}

QList<FixedShare> FixedShares(const HeirGroups& groups)
{
    const int sons = groups.value(QStringLiteral("SON"));
    const int daughters = groups.value(QStringLiteral("DAUGHTER"));
    const int wives = groups.value(QStringLiteral("WIFE"));
    const int siblings = groups.value(QStringLiteral("FULL_BROTHER")) + groups.value(QStringLiteral("FULL_SISTER"));
    const bool children = sons > 0 || daughters > 0;

    QList<FixedShare> fixed;
    if (groups.value(QStringLiteral("HUSBAND")) > 0)
        fixed.append({QStringLiteral("HUSBAND"), children ? Fraction{1, 4} : Fraction{1, 2}, {}});
    if (wives > 0)
        fixed.append({QStringLiteral("WIFE"), children ? Fraction{1, 8} : Fraction{1, 4}, SharedAmong(wives)});
    if (groups.value(QStringLiteral("MOTHER")) > 0)
        fixed.append({QStringLiteral("MOTHER"), children || siblings >= 2 ? Fraction{1, 6} : Fraction{1, 3}, {}});
    if (groups.value(QStringLiteral("FATHER")) > 0 && children)
        fixed.append({QStringLiteral("FATHER"), {1, 6}, {}});
    if (daughters > 0 && sons == 0)
        fixed.append(OneHalfOrTwoThirds(QStringLiteral("DAUGHTER"), daughters));
    if (SistersHaveFixedShare(groups))
        fixed.append(OneHalfOrTwoThirds(QStringLiteral("FULL_SISTER"), groups.value(QStringLiteral("FULL_SISTER"))));
    return fixed;
}

// Shares of more than the whole are each divided by their sum (awl).
QList<GroupShare> ScaledFixedShares(const QList<FixedShare>& fixed, Fraction* residual)
{
    Fraction sum;
    for (const FixedShare& f : fixed)
        sum = sum + f.base;
    const bool awl = kWhole < sum;
    QList<GroupShare> shares;
    for (const FixedShare& f : fixed) {
        const Fraction share = awl ? f.base / sum : f.base;
        QString text = FormatShareFraction(f.base);
        if (awl)
            text += QStringLiteral(" -> ") + FormatShareFraction(share) + QStringLiteral(" (awl)");
        shares.append({f.relation, share, text + f.suffix, kFard, {}});
    }
    *residual = awl ? Fraction{} : kWhole - sum;
    return shares;
}

// Males take two parts to a female's one.
void AddTwoToOne(QList<GroupShare>* shares, Fraction residual, const QString& male, int males, const QString& maleText,
                 const QString& female, int females, const QString& femaleText)
{
    const Fraction unit = residual / Fraction{females + 2LL * males, 1};
    if (males > 0)
        shares->append({male, unit * Fraction{2LL * males, 1}, maleText, kResiduary, {}});
    if (females > 0)
        shares->append({female, unit * Fraction{females, 1}, femaleText, kResiduary, {}});
}

// Gives the residue to the first residuary heirs present; with none it stays unallocated.
void AddResidue(QList<GroupShare>* shares, Fraction residual, const HeirGroups& groups)
{
    const int sons = groups.value(QStringLiteral("SON"));
    const int daughters = groups.value(QStringLiteral("DAUGHTER"));
    const int brothers = groups.value(QStringLiteral("FULL_BROTHER"));
    const int sisters = groups.value(QStringLiteral("FULL_SISTER"));
    const QString father = QStringLiteral("FATHER");
    if (sons > 0) {
        AddTwoToOne(shares, residual, QStringLiteral("SON"), sons, QStringLiteral("Residuary 2:1 (sons:daughters)"),
                    QStringLiteral("DAUGHTER"), daughters, QStringLiteral("Residuary 2:1 (with sons)"));
        return;
    }
    if (groups.value(father) > 0) {
        auto it = std::find_if(shares->begin(), shares->end(), [&](const GroupShare& s) { return s.relation == father; });
        if (it == shares->end())
            it = shares->insert(shares->end(), {father, {}, {}, {}, {}});
        it->fraction = it->fraction + residual;
        it->text += QStringLiteral(" + residual");
        it->type = QStringLiteral("FARD+RESIDUARY");
        return;
    }
    // Beside daughters the sisters (with any brother) are residuaries too.
    if (brothers + sisters > 0 && !SistersHaveFixedShare(groups)) {
        const QString text = QStringLiteral("Residuary 2:1");
        AddTwoToOne(shares, residual, QStringLiteral("FULL_BROTHER"), brothers, text, QStringLiteral("FULL_SISTER"),
                    sisters, text);
    }
}

Currency Times(Currency amount, Fraction f)
{
    return amount.MulDiv(f.num, f.den);
}

} // namespace

Fraction MakeFraction(qint64 num, qint64 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const qint64 divisor = std::gcd(num, den);
    return divisor > 1 ? Fraction{num / divisor, den / divisor} : Fraction{num, den};
}

Fraction operator+(Fraction a, Fraction b)
{
    return MakeFraction(a.num * b.den + b.num * a.den, a.den * b.den);
}

Fraction operator-(Fraction a, Fraction b)
{
    return a + Fraction{-b.num, b.den};
}

Fraction operator*(Fraction a, Fraction b)
{
    return MakeFraction(a.num * b.num, a.den * b.den);
}

Fraction operator/(Fraction a, Fraction b)
{
    return MakeFraction(a.num * b.den, a.den * b.num);
}

bool operator==(Fraction a, Fraction b)
{
    return a.num == b.num && a.den == b.den;
}

bool operator<(Fraction a, Fraction b)
{
    return a.num * b.den < b.num * a.den;
}

QString FormatShareFraction(Fraction f)
{
    return f.den == 1 ? QString::number(f.num) : QStringLiteral("%1/%2").arg(f.num).arg(f.den);
}

Distribution Distribute(Currency net, const HeirGroups& groups)
{
    Fraction residual;
    Distribution result;
    result.shares = ScaledFixedShares(FixedShares(groups), &residual);
    if (IsPositive(residual))
        AddResidue(&result.shares, residual, groups);

    Fraction allocated;
    for (const GroupShare& share : result.shares)
        allocated = allocated + share.fraction;
    result.allocated = Times(net, allocated);
    result.residual = net - result.allocated;
    Currency given;
    for (qsizetype i = 0; i < result.shares.size(); ++i) {
        GroupShare& share = result.shares[i];
        share.amount = i + 1 < result.shares.size() ? Times(net, share.fraction) : result.allocated - given;
        given += share.amount;
    }
    return result;
}

QList<Currency> SplitByCounts(Currency total, const QList<int>& counts)
{
    const qint64 persons = std::accumulate(counts.cbegin(), counts.cend(), qint64{0});
    QList<Currency> parts;
    Currency given;
    for (qsizetype i = 0; i < counts.size(); ++i) {
        parts.append(i + 1 < counts.size() ? total.MulDiv(counts.at(i), persons) : total - given);
        given += parts.last();
    }
    return parts;
}

} // namespace mdlVCFaraidShares
