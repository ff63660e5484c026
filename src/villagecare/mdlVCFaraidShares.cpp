/*
 * Divides a net estate among relation groups in exact reduced fractions, and turns the fractions
 * into money only at the end. Distribute first builds a Standing, which drops the heirs shut out
 * by nearer ones, and then lets ScholarCase refuse what the rules do not settle. FixedShares lists
 * the prescribed shares, ScaledFixedShares reduces them when they exceed the whole and reports
 * what is left, and AddResidue hands a positive rest on. The list of shares keeps the order of
 * these steps, and its last entry absorbs the rounding. SplitByCounts is a separate step that
 * divides one group's amount over its rows.
 */
#include "mdlVCFaraidShares.h"
#include <algorithm>
#include <numeric>

namespace mdlVCFaraidShares {

namespace {

const QString kFard = QStringLiteral("FARD");
const QString kResiduary = QStringLiteral("RESIDUARY");

const Fraction kWhole{1, 1};
const QString kSonsSon = QStringLiteral("SONS_SON");
const QString kSonsDaughter = QStringLiteral("SONS_DAUGHTER");

bool IsPositive(Fraction f)
{
    // The numerator alone carries the sign, because MakeFraction keeps denominators positive.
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

// Who inherits once the nearer heirs have excluded the farther ones.
struct Standing {
    // A relation missing from the map counts as 0. The siblings are counted here before any
    // exclusion, because two of them lower the mother's share even when the father keeps them from
    // inheriting.
    explicit Standing(const HeirGroups& g)
        : husband(g.value(QStringLiteral("HUSBAND"))), wives(g.value(QStringLiteral("WIFE"))),
          father(g.value(QStringLiteral("FATHER"))), mother(g.value(QStringLiteral("MOTHER"))),
          sons(g.value(QStringLiteral("SON"))), daughters(g.value(QStringLiteral("DAUGHTER"))),
          siblings(g.value(QStringLiteral("FULL_BROTHER")) + g.value(QStringLiteral("FULL_SISTER")))
    {
        const int sonsSons = g.value(kSonsSon);
        const int sonsDaughters = g.value(kSonsDaughter);
        descendants = sons + daughters + sonsSons + sonsDaughters > 0;
        // Must be set before the granddaughters and siblings below, which depend on it.
        grandsons = sons > 0 ? 0 : sonsSons;
        // Two daughters complete the two thirds: a son's daughter then inherits only beside a son's son.
        granddaughters = sons > 0 || (daughters >= 2 && grandsons == 0) ? 0 : sonsDaughters;
        grandfather = father > 0 ? 0 : g.value(QStringLiteral("PAT_GRANDFATHER"));
        paternalGrandmother = father > 0 || mother > 0 ? 0 : g.value(QStringLiteral("PAT_GRANDMOTHER"));
        maternalGrandmother = mother > 0 ? 0 : g.value(QStringLiteral("MAT_GRANDMOTHER"));
        // The grandfather is left out of this test on purpose of the rules: beside siblings and no
        // male descendant, ScholarCase refuses the case instead.
        const bool siblingsExcluded = sons > 0 || grandsons > 0 || father > 0;
        brothers = siblingsExcluded ? 0 : g.value(QStringLiteral("FULL_BROTHER"));
        sisters = siblingsExcluded ? 0 : g.value(QStringLiteral("FULL_SISTER"));
    }
    bool MaleDescendant() const { return sons + grandsons > 0; }
    bool FemaleDescendant() const { return daughters + granddaughters > 0; }
    // A half or two thirds only when no descendant, father or brother stands before them.
    bool SistersHaveFixedShare() const { return sisters > 0 && brothers == 0 && !descendants && grandfather == 0; }
    // Counts as entered, before exclusion. The fields below hold what remains after it, so 0 there
    // means absent or shut out.
    int husband, wives, father, mother, sons, daughters, siblings;
    bool descendants = false;
    int grandsons = 0, granddaughters = 0, grandfather = 0, paternalGrandmother = 0, maternalGrandmother = 0;
    int brothers = 0, sisters = 0;
};

// One of them takes a half, two or more share two thirds.
FixedShare OneHalfOrTwoThirds(const QString& relation, int count)
{
    // The count must be at least 1, since anything other than 1 yields two thirds; the callers
    // test this first.
    return {relation, count == 1 ? Fraction{1, 2} : Fraction{2, 3}, count == 1 ? QString() : SharedAmong(count)};
}

// The mother beside a spouse and the father alone takes a third of what the spouse leaves.
bool MotherTakesAThirdOfTheRest(const Standing& h)
{
    // Example: a wife takes 1/4, the mother a third of the remaining 3/4, which is 1/4, and the
    // father is left with 1/2. With two or more siblings the mother has a plain sixth instead.
    return h.husband + h.wives > 0 && h.father > 0 && !h.descendants && h.siblings < 2;
}

// The spouse has to come first, because the mother's share may be worked out from the spouse's.
// The order of the entries also decides which group is last and takes the rounding difference in
// Distribute.
QList<FixedShare> FixedShares(const Standing& h)
{
    QList<FixedShare> fixed;
    Fraction spouse;
    if (h.husband > 0) {
        spouse = h.descendants ? Fraction{1, 4} : Fraction{1, 2};
        fixed.append({QStringLiteral("HUSBAND"), spouse, {}});
    }
    if (h.wives > 0) {
        // Wives hold one fraction between them however many they are: beside a child, four wives
        // share a single 1/8.
        spouse = h.descendants ? Fraction{1, 8} : Fraction{1, 4};
        fixed.append({QStringLiteral("WIFE"), spouse, SharedAmong(h.wives)});
    }
    if (h.mother > 0) {
        if (MotherTakesAThirdOfTheRest(h))
            fixed.append({QStringLiteral("MOTHER"), Fraction{1, 3} * (kWhole - spouse), QStringLiteral(" (1/3 of the rest)")});
        else
            fixed.append({QStringLiteral("MOTHER"), h.descendants || h.siblings >= 2 ? Fraction{1, 6} : Fraction{1, 3}, {}});
    }
    // Without descendants the father gets no entry here; AddToAscendant then creates one for him.
    if (h.descendants && h.father > 0)
        fixed.append({QStringLiteral("FATHER"), {1, 6}, {}});
    if (h.descendants && h.grandfather > 0)
        fixed.append({QStringLiteral("PAT_GRANDFATHER"), {1, 6}, {}});
    // The grandmothers share one sixth.
    const int grandmothers = (h.paternalGrandmother > 0 ? 1 : 0) + (h.maternalGrandmother > 0 ? 1 : 0);
    const QString grandmotherText = grandmothers > 1 ? QStringLiteral(" (half of the grandmothers' 1/6)") : QString();
    // In both branches below at least one grandmother is present, so the denominator is 6 or 12
    // and never 0. It depends on the sides present, not on the head counts.
    if (h.paternalGrandmother > 0)
        fixed.append({QStringLiteral("PAT_GRANDMOTHER"), Fraction{1, 6 * grandmothers}, grandmotherText});
    if (h.maternalGrandmother > 0)
        fixed.append({QStringLiteral("MAT_GRANDMOTHER"), Fraction{1, 6 * grandmothers}, grandmotherText});
    // Beside sons the daughters have no fixed share and are served from the residue in AddResidue.
    if (h.daughters > 0 && h.sons == 0)
        fixed.append(OneHalfOrTwoThirds(QStringLiteral("DAUGHTER"), h.daughters));
    // Without a son's son beside them: a half or two thirds, or beside one daughter the sixth that completes two thirds.
    if (h.granddaughters > 0 && h.grandsons == 0) {
        // In the other branch there is exactly one daughter, because Standing sets the
        // granddaughters to 0 for two daughters without a son's son. Her 1/2 and this 1/6 make
        // 2/3.
        if (h.daughters == 0)
            fixed.append(OneHalfOrTwoThirds(kSonsDaughter, h.granddaughters));
        else
            fixed.append({kSonsDaughter, {1, 6},
                          QStringLiteral(" (completing 2/3)") + (h.granddaughters > 1 ? SharedAmong(h.granddaughters) : QString())});
    }
    if (h.SistersHaveFixedShare())
        fixed.append(OneHalfOrTwoThirds(QStringLiteral("FULL_SISTER"), h.sisters));
    return fixed;
}

// Shares of more than the whole are each divided by their sum (awl).
QList<GroupShare> ScaledFixedShares(const QList<FixedShare>& fixed, Fraction* residual)
{
    Fraction sum;
    for (const FixedShare& f : fixed)
        sum = sum + f.base;
    // Example: a husband's 1/2 and two sisters' 2/3 add up to 7/6. Divided by that sum they become
    // 3/7 and 4/7, which fill the whole, and the residual is 0. The husband's text then reads 1/2
    // -> 3/7 (awl).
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
    // One unit is one female's part. Two sons and a daughter make 5 units, so they take 4/5 and
    // 1/5 of the residue. At least one person must be present, or this divides by zero; the
    // callers see to that.
    const Fraction unit = residual / Fraction{females + 2LL * males, 1};
    if (males > 0)
        shares->append({male, unit * Fraction{2LL * males, 1}, maleText, kResiduary, {}});
    if (females > 0)
        shares->append({female, unit * Fraction{females, 1}, femaleText, kResiduary, {}});
}

// The father or grandfather takes the residue on top of any sixth of his.
void AddToAscendant(QList<GroupShare>* shares, Fraction residual, const QString& relation)
{
    // Beside a daughter the father already has his 1/6 in the list, and the remaining 1/3 raises
    // it to 1/2. Without an entry he starts from a zero fraction at the end of the list.
    auto it = std::find_if(shares->begin(), shares->end(), [&](const GroupShare& s) { return s.relation == relation; });
    if (it == shares->end())
        it = shares->insert(shares->end(), {relation, {}, {}, {}, {}});
    it->fraction = it->fraction + residual;
    it->text += QStringLiteral(" + residual");
    it->type = QStringLiteral("FARD+RESIDUARY");
}

// Gives the residue to the first residuary heirs present; with none it stays unallocated.
void AddResidue(QList<GroupShare>* shares, Fraction residual, const Standing& h)
{
    // Each class returns once served, so the residue is never given twice. A father beside a son
    // therefore keeps just his sixth.
    if (h.sons > 0) {
        AddTwoToOne(shares, residual, QStringLiteral("SON"), h.sons, QStringLiteral("Residuary 2:1 (sons:daughters)"),
                    QStringLiteral("DAUGHTER"), h.daughters, QStringLiteral("Residuary 2:1 (with sons)"));
        return;
    }
    if (h.grandsons > 0) {
        AddTwoToOne(shares, residual, kSonsSon, h.grandsons, QStringLiteral("Residuary 2:1 (son's sons:son's daughters)"),
                    kSonsDaughter, h.granddaughters, QStringLiteral("Residuary 2:1 (with son's sons)"));
        return;
    }
    if (h.father > 0 || h.grandfather > 0) {
        AddToAscendant(shares, residual, h.father > 0 ? QStringLiteral("FATHER") : QStringLiteral("PAT_GRANDFATHER"));
        return;
    }
    // Beside daughters the sisters (with any brother) are residuaries too.
    if (h.brothers + h.sisters > 0 && !h.SistersHaveFixedShare()) {
        // Sisters who hold a fixed share do not get here: one sister alone has 1/2, and the other
        // half stays unallocated. Beside one daughter, who has 1/2, a sister takes the remaining
        // 1/2.
        const QString text = QStringLiteral("Residuary 2:1");
        AddTwoToOne(shares, residual, QStringLiteral("FULL_BROTHER"), h.brothers, text, QStringLiteral("FULL_SISTER"),
                    h.sisters, text);
    }
}

// What the rules built here do not decide alone.
QString ScholarCase(const HeirGroups& groups, const Standing& h)
{
    // An entry with a count of 0 is ignored even when its relation is unknown.
    const QStringList known = Relations();
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        if (it.value() > 0 && !known.contains(it.key()))
            return QStringLiteral("The relation %1 is not among the rules built here. This case needs a scholar; "
                                  "it was not computed.")
                .arg(it.key());
    if (groups.value(QStringLiteral("HUSBAND")) > 0 && groups.value(QStringLiteral("WIFE")) > 0)
        return QStringLiteral("A case has a husband or wives, never both. Check the heirs.");
    // The sibling counts come from the groups, while the grandfather is already 0 when a father is
    // present. With a male descendant the siblings are shut out, so there is nothing to dispute.
    if (h.grandfather > 0 && groups.value(QStringLiteral("FULL_BROTHER")) + groups.value(QStringLiteral("FULL_SISTER")) > 0
        && !h.MaleDescendant())
        return QStringLiteral("A paternal grandfather with full brothers or sisters is divided differently by the "
                              "schools. This case needs a scholar; it was not computed.");
    return {};
}

Currency Times(Currency amount, Fraction f)
{
    return amount.MulDiv(f.num, f.den);
}

} // namespace

// ScholarCase accepts exactly these codes. A code added here without a rule in Standing and the
// share functions would pass that check and receive nothing.
QStringList Relations()
{
    return {QStringLiteral("HUSBAND"),         QStringLiteral("WIFE"),            QStringLiteral("FATHER"),
            QStringLiteral("MOTHER"),          QStringLiteral("SON"),             QStringLiteral("DAUGHTER"),
            QStringLiteral("FULL_BROTHER"),    QStringLiteral("FULL_SISTER"),     QStringLiteral("PAT_GRANDFATHER"),
            QStringLiteral("PAT_GRANDMOTHER"), QStringLiteral("MAT_GRANDMOTHER"), kSonsSon,
            kSonsDaughter};
}

// The denominator must not be 0. For example 6/-8 becomes -3/4, and a zero numerator becomes 0/1,
// because the greatest common divisor is then the denominator itself.
Fraction MakeFraction(qint64 num, qint64 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const qint64 divisor = std::gcd(num, den);
    return divisor > 1 ? Fraction{num / divisor, den / divisor} : Fraction{num, den};
}

// The cross products are plain 64-bit arithmetic, so numerators and denominators have to stay
// small enough for them to fit.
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

// The divisor must not be zero. A negative one gives a negative denominator, which MakeFraction
// turns round.
Fraction operator/(Fraction a, Fraction b)
{
    return MakeFraction(a.num * b.den, a.den * b.num);
}

// Comparing the fields is enough only for reduced fractions; a 2/4 built by hand would not equal
// 1/2.
bool operator==(Fraction a, Fraction b)
{
    return a.num == b.num && a.den == b.den;
}

// Multiplying crosswise keeps the order because both denominators are positive.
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
    const Standing heirs(groups);
    Distribution result;
    result.refusal = ScholarCase(groups, heirs);
    if (!result.refusal.isEmpty())
        return result;
    Fraction residual;
    result.shares = ScaledFixedShares(FixedShares(heirs), &residual);
    // With nothing left no residuary entry is added. A father, a mother and two daughters take
    // 1/6, 1/6 and 2/3, so the father's entry stays a plain sixth.
    if (IsPositive(residual))
        AddResidue(&result.shares, residual, heirs);

    Fraction allocated;
    for (const GroupShare& share : result.shares)
        allocated = allocated + share.fraction;
    result.allocated = Times(net, allocated);
    result.residual = net - result.allocated;
    Currency given;
    for (qsizetype i = 0; i < result.shares.size(); ++i) {
        GroupShare& share = result.shares[i];
        // Example in whole units: from a net of 100 the mother's 1/3 is 33, and the father, who is
        // last, gets 100 - 33 = 67 rather than a separately rounded share.
        share.amount = i + 1 < result.shares.size() ? Times(net, share.fraction) : result.allocated - given;
        given += share.amount;
    }
    return result;
}

QList<Currency> SplitByCounts(Currency total, const QList<int>& counts)
{
    // The 64-bit start value makes the whole sum 64-bit. With more than one row it must not be 0,
    // as it is the divisor below.
    const qint64 persons = std::accumulate(counts.cbegin(), counts.cend(), qint64{0});
    QList<Currency> parts;
    Currency given;
    for (qsizetype i = 0; i < counts.size(); ++i) {
        // A total of 100 in whole units over counts 1 and 2 gives 33 and then 67. An empty list of
        // counts gives an empty result.
        parts.append(i + 1 < counts.size() ? total.MulDiv(counts.at(i), persons) : total - given);
        given += parts.last();
    }
    return parts;
}

} // namespace mdlVCFaraidShares
