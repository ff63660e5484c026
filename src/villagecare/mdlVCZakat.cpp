/*
 * Keeps zakat assessments in two tables, a header per family and Hijri year and detail lines with
 * each member's wealth. CreateZakatHeader finds or makes the header, SaveZakatDetail writes a
 * line, and Recompute then sums the lines into the header's total, due and status. MarkZakatPaid
 * adds payments against that due, so the due has to be computed first. Writes go through an
 * mdlVCWrite::Operation and count only once its Commit succeeds, while the Load functions read
 * straight from gConn. The rates and the manual nisab live in the tenant's settings and are read
 * only when a nisab has to be worked out.
 */
#include "mdlVCZakat.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlVCWrite.h"
#include "services/mdlPermission.h"
#include "services/mdlSettings.h"
#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <optional>

namespace mdlVCZakat {

namespace {

using mdlVCWrite::Allowed;
using mdlVCWrite::MoneyValue;

const QString kHeaderTable = QStringLiteral("tbl_VC_ZakatHeader");
const QString kAuditTag = QStringLiteral("[VC Zakat] ");
// Answers both an assessment that is not found for the tenant and a member who is not of its
// family.
const QString kLoadFirst = QStringLiteral("Load a family first.");
const QString kNoneDue = QStringLiteral("No zakat amount due for this record.");
const QString kGoldRateSetting = QStringLiteral("ZAKAT_GOLD_RATE_PER_GRAM");
const QString kSilverRateSetting = QStringLiteral("ZAKAT_SILVER_RATE_PER_GRAM");
const QString kNisabSetting = QStringLiteral("ZAKAT_NISAB_AMOUNT");
// How far back an assessment may still be made: a family's unpaid years of the last decade.
constexpr int kYearsBack = 10;

// Nisab weights in hundredths of a gram.
constexpr qint64 kGoldWeight = 8748;
// Both weights are whole numbers so that GetNisabAmount can multiply by them exactly and divide by
// 100 at the end: 61236 stands for 612.36 grams.
constexpr qint64 kSilverWeight = 61236;
// DECIMAL(10,3): seven digits before the point.
const Currency kGramLimit = Currency::FromUnits(10'000'000);

// Nothing means the stored text did not parse, which is different from a stored 0. GetNisabAmount
// gives up on it, LoadZakatRates shows it as 0.
std::optional<Currency> SettingAmount(const QString& key)
{
    Currency amount;
    if (!Currency::Parse(mdlSettings::GetSetting(key, 0), amount))
        return std::nullopt;
    return amount;
}

// The counted wealth less the member's debts, never below 0; nothing when the sum does
// not fit money.
std::optional<Currency> ZakatableOf(const Wealth& w)
{
    // Adds the raw integers with an overflow check at each step, because a wrapped sum would be
    // stored as a believable amount. Debts the member owes enter negated and last. Grams and
    // personal use are left out, since gold and silver count through their values.
    qint64 sum = 0;
    for (const Currency part : {w.cashOnHand, w.cashInBank, w.goldValue, w.silverValue, w.businessInventory,
                                w.businessCash, w.investments, w.livestock, w.debtsToMember, -w.debtsByMember})
        if (__builtin_add_overflow(sum, part.Raw(), &sum))
            return std::nullopt;
    // Cash of 1,000 with debts of 1,500 gives 0, not -500. As the header sums these figures, one
    // member's debts never reduce what another member of the family counts.
    return std::max(Currency(), Currency::FromRaw(sum));
}

Currency ZakatOf(Currency amount)
{
    // 25 / 1000 is 2.5 %: an amount of 200,000 gives 5,000.
    return amount.MulDiv(25, 1000);
}

// A gram figure the column cannot hold, named as the screen names it.
QString GramsRefusal(const Wealth& w)
{
    // Tests both signs, because a large negative figure overflows the column just as a large
    // positive one does.
    const auto beyond = [](Currency grams) { return grams >= kGramLimit || -grams >= kGramLimit; };
    if (beyond(w.goldGrams))
        return QStringLiteral("Gold grams must be below 10,000,000.");
    if (beyond(w.silverGrams))
        return QStringLiteral("Silver grams must be below 10,000,000.");
    // An empty text means both figures fit. Gold is tested first, so when both are too large only
    // gold is named.
    return {};
}

// The 17 values follow the column order shared by the UPDATE and the INSERT in SaveZakatDetail,
// from MemberID to Notes. A column added or moved here has to change in both statements, as the
// placeholders are bound by position alone.
QVariantList LineValues(const Line& line, Currency zakatable)
{
    const Wealth& w = line.wealth;
    QVariantList values{mdlVCWrite::IdOrNull(line.memberId)};
    // Grams are rounded to the three decimals their columns hold; the money amounts go in as they
    // are. The last figure is 2.5 % of this member's own wealth with no nisab test. The nisab is
    // applied only to the family's total, in Recompute, so the members' dues can add up to more
    // than the header's due.
    for (const Currency amount : {w.cashOnHand, w.cashInBank, w.goldGrams.Round(3), w.goldValue, w.silverGrams.Round(3),
                                  w.silverValue, w.businessInventory, w.businessCash, w.investments, w.livestock,
                                  w.debtsToMember, w.debtsByMember, w.personalUse, zakatable, ZakatOf(zakatable)})
        values << MoneyValue(amount);
    return values << line.notes;
}

// Total, due and status from the lines, inside the caller's operation.
bool Recompute(mdlVCWrite::Operation& op, int zakatId)
{
    // Reading the header with the tenant in the condition also proves that the assessment belongs
    // to the tenant. The SUM over the lines below relies on that and filters by ZakatID alone.
    auto header = op.Query(QStringLiteral("SELECT NisabAmount, NisabType, Status FROM tbl_VC_ZakatHeader "
                                          "WHERE ZakatID = ? AND TenantID = ?"),
                           {zakatId, gTenantID});
    if (!header)
        return false;
    if (header->Eof())
        return op.Refuse(QStringLiteral("Load a zakat record first."));
    // An assessment made before any rate was set has no nisab yet: it takes today's once
    // the rates are there, and keeps it from then on.
    Currency nisab = header->Money(QStringLiteral("NisabAmount"));
    // Uses the metal stored in the header, not a fixed one. The result may still be 0 when no rate
    // is set, and then the next recompute tries again.
    if (nisab <= Currency())
        nisab = GetNisabAmount(header->Text(QStringLiteral("NisabType")));
    const QString status = header->Text(QStringLiteral("Status"));
    const Currency total = Currency::FromVariant(
        op.Scalar(QStringLiteral("SELECT SUM(MemberZakatable) FROM tbl_VC_ZakatDetail WHERE ZakatID = ?"), {zakatId}));
    // Without the test for a nisab above 0, any total would reach an unset nisab and be charged.
    // The due is taken on the whole total, not on the part above the nisab: with a nisab of
    // 100,000, a total of 100,000 owes 2,500 and a total of 99,999 owes nothing.
    const Currency due = nisab > Currency() && total >= nisab ? ZakatOf(total) : Currency();
    // PAID is kept whatever the new due is, so editing a line after a payment does not take the
    // record back to COMPUTED. The other two states follow the due in both directions: a total
    // that falls below the nisab returns the record to DRAFT.
    const QString next = status.compare(QLatin1String("PAID"), Qt::CaseInsensitive) == 0 ? QStringLiteral("PAID")
        : due > Currency()                                                                 ? QStringLiteral("COMPUTED")
                                                                                           : QStringLiteral("DRAFT");
    // Writes the nisab back even when it was already set. This is what fixes a nisab taken from
    // the settings just now. Nothing is committed here; that is left to the caller.
    return op.Exec(QStringLiteral("UPDATE tbl_VC_ZakatHeader SET NisabAmount = ?, TotalZakatable = ?, ZakatDue = ?, "
                                  "Status = ?, UpdatedBy = ?, UpdatedDate = ? WHERE ZakatID = ? AND TenantID = ?"),
                   {MoneyValue(nisab), MoneyValue(total), MoneyValue(due), next, gUserID, db::NowText(), zakatId,
                    gTenantID});
}

} // namespace

Currency GetNisabAmount(const QString& metal)
{
    const bool gold = metal.toUpper() == QLatin1String("GOLD");
    const auto rate = SettingAmount(gold ? kGoldRateSetting : kSilverRateSetting);
    const auto manual = SettingAmount(kNisabSetting);
    // Both settings must parse, even though only one of them decides the result. An unreadable
    // rate therefore gives 0 even when a manual nisab is set.
    if (!rate || !manual)
        return {};
    // A manual nisab replaces the weight calculation for gold and silver alike.
    if (*manual > Currency())
        return *manual;
    // A silver rate of 250 per gram gives 250 * 61236 / 100 = 153,090; a gold rate of 20,000 gives
    // 20,000 * 8748 / 100 = 1,749,600.
    return rate->MulDiv(gold ? kGoldWeight : kSilverWeight, 100);
}

Rates LoadZakatRates()
{
    // Each setting falls back to 0 separately, so one unreadable value does not hide the other
    // two.
    const auto read = [](const QString& key) { return SettingAmount(key).value_or(Currency()); };
    return {read(kGoldRateSetting), read(kSilverRateSetting), read(kNisabSetting)};
}

bool SaveZakatRates(const Rates& rates, QString* message)
{
    if (!Allowed(kRatesKey, message))
        return false;
    // One table drives both the check and the storing, so a setting added here gets both. The keys
    // are references to the constants at the top of the namespace, which outlive the call.
    const struct {
        const QString& key;
        Currency value;
        const char* label;
    } settings[] = {{kGoldRateSetting, rates.goldPerGram, "The gold rate per gram"},
                    {kSilverRateSetting, rates.silverPerGram, "The silver rate per gram"},
                    {kNisabSetting, rates.manualNisab, "The manual nisab"}};
    // All three figures are checked before the operation is opened, so a negative third figure
    // does not leave the first two stored.
    for (const auto& setting : settings)
        if (setting.value < Currency()) {
            *message = QString::fromLatin1(setting.label) + QStringLiteral(" cannot be below 0.");
            return false;
        }
    mdlVCWrite::Operation op(QStringLiteral("SaveZakatRates"), message);
    for (const auto& setting : settings) {
        QString error;
        // Testing op.Ok() first ends the storing at the first failure: later settings are skipped
        // and the first error stays the reported one. The loop itself never returns, so the result
        // comes from Commit alone.
        if (op.Ok() && !mdlSettings::SaveTenantSettingUnder(setting.key, setting.value.ToString(4), kRatesKey, &error))
            op.Fail(error);
    }
    return op.Commit(QStringLiteral("tbl_SystemSettings"), QStringLiteral("UPDATE"), 0, 0,
                     kAuditTag + QStringLiteral("Rates set: gold %1, silver %2, manual nisab %3")
                                     .arg(rates.goldPerGram.Format(), rates.silverPerGram.Format(),
                                          rates.manualNisab.Format()));
}

QString RatesSetBy()
{
    return mdlPermission::DoneBy(QStringLiteral("Setting the zakat rates (Zakat Rates on this screen)"), kRatesKey);
}

int GetHijriYear(int gregorianYear)
{
    // Widened to 64 bits before the multiplication, so no int year can overflow it.
    const qint64 scaled = (qint64{gregorianYear} - 622) * 33;
    // C++ division cuts towards 0, so years before 622 need their own branch to round down. 2024
    // gives 1402 * 33 = 46266, and 46266 / 32 = 1445. 621 gives -33, and -((33 + 31) / 32) = -2,
    // where plain division would give -1.
    return static_cast<int>(scaled >= 0 ? scaled / 32 : -((-scaled + 31) / 32));
}

namespace {

// Takes the year twice: as text for the message and as a 64-bit number for the test. A typed year
// too long for any number can then still be quoted as it was typed.
QString YearProblem(const QString& yearText, qint64 hijriYear, int currentHijri)
{
    const int first = currentHijri - kYearsBack;
    const int last = currentHijri + 1;
    // Both ends are included. With a current year of 1447, the years 1437 to 1448 pass, twelve in
    // all.
    if (hijriYear >= first && hijriYear <= last)
        return {};
    return QStringLiteral("Hijri year %1 is not a year near today: zakat is assessed for the years %2 to %3 "
                          "(this year is %4).")
        .arg(yearText)
        .arg(first)
        .arg(last)
        .arg(currentHijri);
}

} // namespace

QString HijriYearProblem(int hijriYear, int currentHijri)
{
    // CreateZakatHeader and the typed entry share one range through YearProblem, so the worksheet
    // cannot accept a year that the creation then refuses.
    return YearProblem(QString::number(hijriYear), hijriYear, currentHijri);
}

int TypedHijriYear(const QString& typed, int currentHijri, QString* problem)
{
    const QString text = typed.trimmed();
    // The pattern is needed because toLongLong would also accept a sign, such as "-1445" or
    // "+1445". Empty text passes this step and gets its own message below.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!text.isEmpty() && !digits.match(text).hasMatch()) {
        *problem = QStringLiteral("Hijri year \"%1\" is not a year: type it in digits, as %2.").arg(text).arg(currentHijri);
        return 0;
    }
    // Digits too many for a number are no year near today either.
    bool fits = false;
    // On overflow toLongLong returns 0 and clears `fits`. The test for 0 therefore asks for `fits`
    // as well; otherwise twenty nines would be answered as if 0 had been typed.
    const qint64 year = text.toLongLong(&fits);
    if (text.isEmpty() || (fits && year == 0)) {
        *problem = QStringLiteral("Enter valid Hijri year.");
        return 0;
    }
    *problem = YearProblem(text, fits ? year : std::numeric_limits<qint64>::max(), currentHijri);
    // The narrowing to int loses nothing, because an accepted year lies within a few years of
    // currentHijri.
    return problem->isEmpty() ? static_cast<int>(year) : 0;
}

int CreateZakatHeader(int familyId, int hijriYear, QString* message)
{
    message->clear();
    // No family chosen is not treated as an error: the result is 0 with an empty message, so a
    // caller cannot take 0 alone as a failure to report.
    if (familyId <= 0)
        return 0;
    // The nisab is worked out here for silver, matching the 'SILVER' that the other overload
    // writes as NisabType. It may be 0 when no rate is set; Recompute fills it in later.
    return CreateZakatHeader(gConn, mdlAuditLog::SessionAuthor(), familyId, hijriYear,
                             GetNisabAmount(QStringLiteral("SILVER")), message);
}

int CreateZakatHeader(db::Connection& conn, const mdlAuditLog::Author& author, int familyId, int hijriYear,
                      Currency nisab, QString* message)
{
    // Tenant, branch and user come from `author` and not from the session globals, so this
    // overload also serves a connection and login other than the current ones.
    const int today = QDate::currentDate().year();
    const int current = GetHijriYear(today);
    const int year = hijriYear > 0 ? hijriYear : current;
    mdlVCWrite::Operation op(conn, author, QStringLiteral("CreateZakatHeader"), message);
    if (const QString problem = HijriYearProblem(year, current); !problem.isEmpty()) {
        op.Refuse(problem);
        return 0;
    }
    // Confirms that the family belongs to the tenant before anything is written, and fetches the
    // token for the audit text.
    auto family = op.Query(QStringLiteral("SELECT TokenNo FROM tbl_VC_Family WHERE FamilyID = ? AND TenantID = ?"),
                           {familyId, author.tenantId});
    if (!family)
        return 0;
    if (family->Eof()) {
        op.Refuse(QStringLiteral("Select a family."));
        return 0;
    }
    const QString token = family->Text(QStringLiteral("TokenNo"));
    // The unique index keeps one row per tenant, family and year: a workstation that
    // comes second inserts nothing and takes the first one's.
    int inserted = 0;
    const QString now = db::NowText();
    // The result is not tested here, since op.Ok() below covers this statement and the read after
    // it. `inserted` stays 0 when the row already exists, and the existing row keeps its own nisab
    // and status.
    op.Exec(QStringLiteral("INSERT INTO tbl_VC_ZakatHeader (TenantID, BranchID, FamilyID, HijriYear, GregorianYear, "
                           "CalcDate, NisabAmount, NisabType, Status, CreatedBy, CreatedDate) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, 'SILVER', 'DRAFT', ?, ?) ON CONFLICT DO NOTHING"),
            {author.tenantId, author.branchId, familyId, year, today, now, MoneyValue(nisab), author.userId, now},
            &inserted);
    // The id is looked up by tenant, family and year instead of being taken from the insert,
    // because after a conflict there is no inserted id. The same query serves both outcomes.
    const int id = op.Scalar(QStringLiteral("SELECT ZakatID FROM tbl_VC_ZakatHeader WHERE TenantID = ? AND "
                                            "FamilyID = ? AND HijriYear = ?"),
                             {author.tenantId, familyId, year}, 0)
                       .toInt();
    if (!op.Ok())
        return 0;
    if (id <= 0) {
        op.Fail(QStringLiteral("The assessment could not be read back."));
        return 0;
    }
    // Only the call that really created the row writes an audit entry. Opening an existing
    // assessment commits without one.
    const bool kept = inserted > 0
        ? op.Commit(kHeaderTable, QStringLiteral("INSERT"), id, id,
                    kAuditTag + QStringLiteral("Header created for family ") + token + QStringLiteral(" | Hijri ")
                        + QString::number(year))
        : op.Commit();
    // The id is handed out only after a successful commit, so a caller never holds the id of a row
    // that was not kept.
    return kept ? id : 0;
}

int SaveZakatDetail(const Line& line, QString* message)
{
    if (!Allowed(kCalcKey, message))
        return 0;
    // Grams and sum are checked before the operation starts, so these refusals touch no data.
    if (const QString refusal = GramsRefusal(line.wealth); !refusal.isEmpty()) {
        *message = refusal;
        return 0;
    }
    const auto zakatable = ZakatableOf(line.wealth);
    if (!zakatable) {
        *message = QStringLiteral("The amounts are too large.");
        return 0;
    }
    mdlVCWrite::Operation op(QStringLiteral("SaveZakatDetail"), message);
    const int familyId = op.Scalar(QStringLiteral("SELECT FamilyID FROM tbl_VC_ZakatHeader WHERE ZakatID = ? AND "
                                                  "TenantID = ?"),
                                   {line.zakatId, gTenantID}, 0)
                             .toInt();
    // A refusal here or in the member check does not return at once. The op.Ok() test at the end
    // turns it into 0, so that test must stay.
    if (op.Ok() && familyId <= 0)
        op.Refuse(kLoadFirst);
    // A member is counted only in its own family's assessment.
    if (line.memberId > 0
        && op.Scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_Member m JOIN tbl_VC_Family f ON f.FamilyID = "
                                    "m.FamilyID WHERE m.MemberID = ? AND m.FamilyID = ? AND f.TenantID = ?"),
                     {line.memberId, familyId, gTenantID}, 0)
                   .toInt()
            == 0)
        op.Refuse(kLoadFirst);
    QVariantList values = LineValues(line, *zakatable);
    int id = line.detailId;
    if (line.detailId > 0) {
        // The two extra values fill the WHERE clause. Matching ZakatID as well as DetailID keeps a
        // line id from another assessment from being changed through this one, whose tenant was
        // checked above.
        values << line.detailId << line.zakatId;
        op.ExecExisting(QStringLiteral("UPDATE tbl_VC_ZakatDetail SET MemberID = ?, CashOnHand = ?, CashInBank = ?, "
                                       "GoldGrams = ?, GoldValue = ?, SilverGrams = ?, SilverValue = ?, "
                                       "BusinessInventory = ?, BusinessCash = ?, Investments = ?, LivestockValue = ?, "
                                       "DebtsOwedToMember = ?, DebtsOwedByMember = ?, PersonalUseAssets = ?, "
                                       "MemberZakatable = ?, MemberZakatDue = ?, Notes = ? "
                                       "WHERE DetailID = ? AND ZakatID = ?"),
                        values, QStringLiteral("The member line no longer exists."));
    } else {
        // The INSERT lists ZakatID first, before the 17 shared values, while the UPDATE needs it
        // last.
        values.prepend(line.zakatId);
        id = op.Insert(QStringLiteral("INSERT INTO tbl_VC_ZakatDetail (ZakatID, MemberID, CashOnHand, CashInBank, "
                                      "GoldGrams, GoldValue, SilverGrams, SilverValue, BusinessInventory, "
                                      "BusinessCash, Investments, LivestockValue, DebtsOwedToMember, "
                                      "DebtsOwedByMember, PersonalUseAssets, MemberZakatable, MemberZakatDue, Notes) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       values, QStringLiteral("DetailID"));
    }
    // Recompute must follow the write and share its operation, so that the sum includes the line
    // just stored and neither is kept without the other.
    return op.Ok() && Recompute(op, line.zakatId) && op.Commit() ? id : 0;
}

bool RecomputeZakatHeader(int zakatId, QString* message)
{
    if (!Allowed(kCalcKey, message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("RecomputeZakatHeader"), message);
    // Changes no line; it is of use when the settings gained a rate after the lines were entered.
    return Recompute(op, zakatId) && op.Commit();
}

bool MarkZakatPaid(int zakatId, Currency amount, const QDate& paidDate, QString* message)
{
    if (!Allowed(kPaidKey, message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("MarkZakatPaid"), message);
    auto header = op.Query(QStringLiteral("SELECT h.ZakatDue, h.ZakatPaid, f.TokenNo FROM tbl_VC_ZakatHeader h "
                                          "LEFT JOIN tbl_VC_Family f ON f.FamilyID = h.FamilyID AND f.TenantID = "
                                          "h.TenantID WHERE h.ZakatID = ? AND h.TenantID = ?"),
                           {zakatId, gTenantID});
    if (!header)
        return false;
    if (header->Eof())
        return op.Refuse(QStringLiteral("Load a zakat record first."));
    const Currency due = header->Money(QStringLiteral("ZakatDue"));
    const Currency unpaid = due - header->Money(QStringLiteral("ZakatPaid"));
    // What decides is the money, not the status: a record already marked PAID still takes a
    // further payment while part of its due is open. A due of 0, as below the nisab, is refused
    // here.
    if (due <= Currency() || unpaid <= Currency())
        return op.Refuse(kNoneDue);
    // Built once because two places use it: the check on the figures just read and the update that
    // changes no row. With a due of 5,000 and 2,000 paid, 3,000 is accepted and 3,001 refused.
    const QString outOfRange = QStringLiteral("Paid amount must be between 0 and ") + unpaid.Format();
    if (amount <= Currency() || amount > unpaid)
        return op.Refuse(outOfRange);
    // Conditional, so a payment another workstation recorded meanwhile counts too.
    int changed = 0;
    // Two workstations may both read 3,000 as unpaid and both send 3,000. The second update finds
    // that its sum would pass the due and changes no row. COALESCE is needed because NULL plus an
    // amount is NULL, which would lose the payment and fail the comparison. The amount is bound
    // twice, first and last.
    if (!op.Exec(QStringLiteral("UPDATE tbl_VC_ZakatHeader SET ZakatPaid = COALESCE(ZakatPaid, 0) + ?, PaidDate = ?, "
                                "Status = 'PAID', UpdatedBy = ?, UpdatedDate = ? WHERE ZakatID = ? AND TenantID = ? "
                                "AND COALESCE(ZakatPaid, 0) + ? <= COALESCE(ZakatDue, 0)"),
                 {MoneyValue(amount), db::DateText(paidDate), gUserID, db::NowText(), zakatId, gTenantID,
                  MoneyValue(amount)},
                 &changed))
        return false;
    if (changed == 0)
        return op.Refuse(outOfRange);
    return op.Commit(kHeaderTable, QStringLiteral("PAID"), zakatId, zakatId,
                     kAuditTag + QStringLiteral("Marked paid - amount ") + amount.Format()
                         + QStringLiteral(" for family ") + header->Text(QStringLiteral("TokenNo")));
}

// False covers both a failed query and an assessment not found for the tenant; `summary` is then
// left as it was. The values are listed in the order of the struct's fields, so the two must
// change together.
bool LoadSummary(int zakatId, Summary* summary)
{
    auto rs = gConn.Query(QStringLiteral("SELECT FamilyID, NisabAmount, TotalZakatable, ZakatDue, ZakatPaid, Status "
                                         "FROM tbl_VC_ZakatHeader WHERE ZakatID = ? AND TenantID = ?"),
                          {zakatId, gTenantID});
    if (!rs || rs->Eof())
        return false;
    *summary = {rs->Int(QStringLiteral("FamilyID")),
                rs->Money(QStringLiteral("NisabAmount")),
                rs->Money(QStringLiteral("TotalZakatable")),
                rs->Money(QStringLiteral("ZakatDue")),
                rs->Money(QStringLiteral("ZakatPaid")),
                rs->Text(QStringLiteral("Status"), QStringLiteral("DRAFT"))};
    return true;
}

bool LoadLines(int zakatId, QList<LineRow>* rows)
{
    // Emptied before the query, so a failure does not leave the lines of an earlier assessment in
    // the list.
    rows->clear();
    // The family condition belongs to the LEFT JOIN and not to the WHERE. A line whose member is
    // missing or now in another family still appears, and the rows shown keep adding up to the
    // header's total.
    auto rs = gConn.Query(QStringLiteral("SELECT d.DetailID, m.FullName, d.MemberZakatable FROM tbl_VC_ZakatDetail d "
                                         "JOIN tbl_VC_ZakatHeader h ON h.ZakatID = d.ZakatID "
                                         "LEFT JOIN tbl_VC_Member m ON m.MemberID = d.MemberID "
                                         "AND m.FamilyID = h.FamilyID "
                                         "WHERE d.ZakatID = ? AND h.TenantID = ? ORDER BY d.DetailID"),
                          {zakatId, gTenantID});
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int(QStringLiteral("DetailID")),
                      rs->IsNull(QStringLiteral("FullName")) ? QStringLiteral("(unknown)")
                                                             : rs->Text(QStringLiteral("FullName")),
                      rs->Money(QStringLiteral("MemberZakatable"))});
    return true;
}

bool LoadLine(int zakatId, int detailId, Line* line)
{
    auto rs = gConn.Query(QStringLiteral("SELECT d.* FROM tbl_VC_ZakatDetail d JOIN tbl_VC_ZakatHeader h ON "
                                         "h.ZakatID = d.ZakatID WHERE d.DetailID = ? AND d.ZakatID = ? AND "
                                         "h.TenantID = ?"),
                          {detailId, zakatId, gTenantID});
    if (!rs || rs->Eof())
        return false;
    // Grams are read through the same helper because Wealth holds them as Currency too. The names
    // below must follow the field order of Wealth: two swapped names would still compile and put
    // one amount in the other's place. The stored zakatable figure is not read, as SaveZakatDetail
    // works it out again from the wealth.
    const auto money = [&rs](const char* column) { return rs->Money(QString::fromLatin1(column)); };
    *line = {detailId,
             zakatId,
             rs->Int(QStringLiteral("MemberID")),
             {money("CashOnHand"), money("CashInBank"), money("GoldGrams"), money("GoldValue"), money("SilverGrams"),
              money("SilverValue"), money("BusinessInventory"), money("BusinessCash"), money("Investments"),
              money("LivestockValue"), money("DebtsOwedToMember"), money("DebtsOwedByMember"),
              money("PersonalUseAssets")},
             rs->Text(QStringLiteral("Notes"))};
    return true;
}

} // namespace mdlVCZakat
