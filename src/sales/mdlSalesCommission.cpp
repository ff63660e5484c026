/*
 * Turns a posted invoice into commission rows and later takes back what credits or a void undo.
 * PostInvoiceCommission reads policy, invoice and rules at once, then writes one row for the whole
 * invoice or one per line. Both ways pick the rule through FindCommissionRule and price it through
 * CommissionAmount. FollowCredit and TakeBackPaidOnVoid share TakeBack, which works out what each
 * commission should still earn and removes the difference from what its source holds. The source
 * type and source id on a row tie these two halves together.
 */
#include "mdlSalesCommission.h"
#include "core/base/Session.h"
#include "core/db/QuantityShare.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlEngineCommon.h"
#include "mdlSalesPolicy.h"
#include <algorithm>

namespace mdlSalesCommission {

namespace {

// With this source type SourceID is an invoice id, with the next one an invoice line id. OfInvoice
// and kSourcesSql spell the same texts out in SQL, so a change here must be made there too.
const QString kInvoiceSource = QStringLiteral("SALES_INVOICE");
const QString kLineSource = QStringLiteral("SALES_INVOICELINE");

// A blank category equals a blank category, so a category rule without a name meets a line whose
// product has none.
bool SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Compared in place: a document's lines test every rule, so no upper-cased copies.
bool IsScope(const QString& scope, const char* name)
{
    return scope.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// 1 (salesman and product) to 6 (default); 0 when the rule does not apply to the line.
int ScopeRank(const CommissionRule& r, int salesmanId, int productId, const QString& category)
{
    // The smaller rank wins in FindCommissionRule, and 0 drops the rule before its priority is
    // looked at.
    const QString& scope = r.scopeType;
    if (IsScope(scope, "SALESMAN_PRODUCT"))
        return r.salesmanId == salesmanId && r.productId == productId ? 1 : 0;
    if (IsScope(scope, "SALESMAN_CATEGORY"))
        return r.salesmanId == salesmanId && SameText(r.category, category) ? 2 : 0;
    // A SALESMAN rule that also names a product or a category does not apply at all; it is not
    // read as one of the narrower scopes.
    if (IsScope(scope, "SALESMAN"))
        return r.salesmanId == salesmanId && r.productId == 0 && r.category.isEmpty() ? 3 : 0;
    if (IsScope(scope, "PRODUCT"))
        return r.productId == productId && r.salesmanId == 0 ? 4 : 0;
    if (IsScope(scope, "CATEGORY"))
        return SameText(r.category, category) && r.salesmanId == 0 ? 5 : 0;
    // A scope type not listed above gives 0, so such a rule never matches.
    return IsScope(scope, "DEFAULT") ? 6 : 0;
}

// Higher thresholds first; a blank one after every value.
bool ThresholdBefore(const Currency& a, bool aBlank, const Currency& b, bool bBlank)
{
    // When just one side is blank, `a` comes first if the blank one is `b`: a threshold of 0 that
    // was entered goes before one left empty.
    if (aBlank != bBlank)
        return bBlank;
    return a > b;
}

// Within one scope: the higher priority, then the higher amount, then the higher quantity
// threshold.
bool Outranks(const CommissionRule& r, const CommissionRule& other)
{
    // The larger number wins: priority 100 goes before 50. Rules equal in priority and both
    // thresholds outrank neither way, so FindCommissionRule keeps the one it met first.
    if (r.priority != other.priority)
        return r.priority > other.priority;
    if (r.minAmount != other.minAmount || r.minAmountBlank != other.minAmountBlank)
        return ThresholdBefore(r.minAmount, r.minAmountBlank, other.minAmount, other.minAmountBlank);
    return ThresholdBefore(r.minQty, r.minQtyBlank, other.minQty, other.minQtyBlank);
}

// The header values that the rows of one post share. The salesman here is the fallback for lines
// that name none of their own.
struct Invoice {
    int salesmanId = 0;
    Currency total;
    int branchId = 0;
    QString earnedAt; // read once: every row of one post carries the same time
};

// The salesman is passed apart from the invoice because a line may have its own. Base and percent
// are brought to two decimals here; the amount comes from CommissionAmount and is already in that
// form.
bool InsertCommission(const Invoice& invoice, int salesmanId, const QString& source, int sourceId,
                      const Currency& base, const RuleMatch& match, const Currency& amount, const QString& note,
                      QString* error)
{
    // Decides nothing after it: goes with the post's next statement.
    return gConn.ExecuteDeferred(
        QStringLiteral("INSERT INTO tbl_Commission (TenantID, BranchID, PartyID, SourceType, SourceID, BaseAmount, "
                       "CommissionPercent, CommissionAmount, Status, EarnedDate, Notes) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'PENDING', ?, ?)"),
        {gTenantID, invoice.branchId, salesmanId, source, sourceId, QVariant::fromValue(base.ToColumn2()),
         QVariant::fromValue(match.percent.ToColumn2()), QVariant::fromValue(amount), invoice.earnedAt, note},
        error);
}

// Whether the invoice (or one of its lines) has earned commission already, as a column.
const QString kEarnedColumn = QStringLiteral(
    "(SELECT COUNT(*) FROM tbl_Commission WHERE TenantID = ? AND ((SourceType = ? AND SourceID = ?) OR "
    "(SourceType = ? AND SourceID IN (SELECT InvoiceLineID FROM tbl_SalesInvoiceLine WHERE InvoiceID = ?)))) AS Earned");

// The alias `r` must be tbl_CommissionRule in any query using this list. RuleOf reads these
// columns by name, so a column it needs has to be added here as well.
const QString kRuleColumns = QStringLiteral("r.RuleID, r.ScopeType, r.SalesmanPartyID, r.ProductID, r.CategoryName, "
                                            "r.MinQty, r.MinAmount, r.CommissionPercent, r.Priority");

CommissionRule RuleOf(const db::Recordset& r)
{
    // Filled by position: the order must follow the fields of CommissionRule, with the two blank
    // flags between the thresholds and the percent. A rule without a priority counts as 100.
    return CommissionRule{r.Int(QStringLiteral("RuleID")),
                          r.Text(QStringLiteral("ScopeType")),
                          r.Int(QStringLiteral("SalesmanPartyID")),
                          r.Int(QStringLiteral("ProductID")),
                          r.Text(QStringLiteral("CategoryName")),
                          r.Money(QStringLiteral("MinQty")),
                          r.Money(QStringLiteral("MinAmount")),
                          r.IsNull(QStringLiteral("MinQty")),
                          r.IsNull(QStringLiteral("MinAmount")),
                          r.Money(QStringLiteral("CommissionPercent")),
                          r.Int(QStringLiteral("Priority"), 100)};
}

// Writes at most one row, on the invoice total and for the header's salesman; salesmen set on
// lines play no part in this scope.
bool PostInvoiceScope(int invoiceId, const Invoice& invoice, const QList<CommissionRule>& rules, QString* error)
{
    // Nothing to earn on, or nobody to earn it, is a success: false would make the caller roll
    // back the post.
    if (invoice.total <= Currency() || invoice.salesmanId < 1)
        return true;
    // There is no single product, category or quantity for a whole invoice, so blanks and zero are
    // passed. Rules naming a product or a category do not match, and neither does one with a
    // minimum quantity above zero.
    const RuleMatch match = FindCommissionRule(rules, invoice.salesmanId, 0, QString(), Currency(), invoice.total);
    const Currency amount = CommissionAmount(invoice.total, match.percent);
    // This also covers the case of no matching rule, whose percent is zero.
    if (match.percent <= Currency() || amount <= Currency())
        return true;
    return InsertCommission(invoice, invoice.salesmanId, kInvoiceSource, invoiceId, invoice.total, match, amount,
                            QStringLiteral("Invoice-level rule %1").arg(match.ruleId), error);
}

// Each line is matched by itself: its own quantity and amount are held against the thresholds, not
// the sum of several lines, and two lines may fall under different rules and salesmen.
bool PostLineScope(int invoiceId, const Invoice& invoice, const QList<CommissionRule>& rules, QString* error)
{
    // The left join keeps a line whose product is not found for the tenant; it then has no
    // category but can still meet a salesman or default rule.
    auto lines = gConn.Query(QStringLiteral("SELECT l.InvoiceLineID, l.ProductID, l.Quantity, l.LineAmount, "
                                            "l.SalesmanID, p.Category FROM tbl_SalesInvoiceLine l "
                                            "LEFT JOIN tbl_Product p ON p.ProductID = l.ProductID AND p.TenantID = ? "
                                            "WHERE l.InvoiceID = ? ORDER BY l.InvoiceLineID"),
                             {gTenantID, invoiceId}, error);
    if (!lines)
        return false;
    const QString onInvoice = QStringLiteral(" on invoice ") + QString::number(invoiceId);
    for (db::Recordset& line = *lines; !line.Eof(); line.MoveNext()) {
        const int own = line.Int(QStringLiteral("SalesmanID"));
        const int salesmanId = own != 0 ? own : invoice.salesmanId;
        const Currency base = line.Money(QStringLiteral("LineAmount"));
        // Only this line is passed over; the ones after it can still earn.
        if (base <= Currency() || salesmanId < 1)
            continue;
        const RuleMatch match =
            FindCommissionRule(rules, salesmanId, line.Int(QStringLiteral("ProductID")),
                               line.Text(QStringLiteral("Category")), line.Money(QStringLiteral("Quantity")), base);
        const Currency amount = CommissionAmount(base, match.percent);
        if (match.percent <= Currency() || amount <= Currency())
            continue;
        const int lineId = line.Int(QStringLiteral("InvoiceLineID"));
        // The row points to the line, not the invoice, so the note carries the invoice number for
        // a reader of the register.
        if (!InsertCommission(invoice, salesmanId, kLineSource, lineId, base, match, amount,
                              QStringLiteral("Line rule ") + QString::number(match.ruleId) + onInvoice, error))
            return false;
    }
    return true;
}

// Rows (of the alias `a`) of the invoice or its lines.
QString OfInvoice(const QString& a)
{
    return QStringLiteral("((%1SourceType = 'SALES_INVOICE' AND %1SourceID = ?) OR (%1SourceType = 'SALES_INVOICELINE' "
                          "AND %1SourceID IN (SELECT InvoiceLineID FROM tbl_SalesInvoiceLine WHERE InvoiceID = ?)))")
        .arg(a);
}

// The invoice's commissions as earned (a positive amount, not cancelled), each with what its
// source still holds (the rows taken back of it counted) and what the standing credit notes took
// of its base: the invoice's credited total, or its line's credited quantity.
const QString kSourcesSql = QStringLiteral(
    "SELECT c.CommissionID, c.BranchID, c.PartyID, c.SourceType, c.SourceID, c.Status, c.BaseAmount, "
    "c.CommissionPercent, c.CommissionAmount, "
    "o.Standing, o.StandingBase, l.Quantity AS Sold, l.LineAmount AS LineBase, "
    "(SELECT i.Total FROM tbl_SalesInvoice i WHERE i.InvoiceID = ? AND i.TenantID = c.TenantID) AS InvoiceBase, "
    "(SELECT COALESCE(SUM(cl.Quantity), 0) FROM tbl_CreditNoteLine cl JOIN tbl_CreditNote cn "
    "ON cn.CreditNoteID = cl.CreditNoteID WHERE cn.TenantID = c.TenantID AND cl.InvoiceLineID = l.InvoiceLineID "
    "AND UPPER(COALESCE(cn.Status, '')) NOT IN ('VOID', 'CANCELLED')) AS LineCredited, "
    "(SELECT COALESCE(SUM(cn.Total), 0) FROM tbl_CreditNote cn WHERE cn.TenantID = c.TenantID AND cn.InvoiceID = ? "
    "AND UPPER(COALESCE(cn.Status, '')) NOT IN ('VOID', 'CANCELLED')) AS NoteCredited "
    "FROM tbl_Commission c JOIN (SELECT PartyID, SourceType, SourceID, SUM(CommissionAmount) AS Standing, "
    "SUM(BaseAmount) AS StandingBase FROM tbl_Commission WHERE TenantID = ? AND Status NOT IN ('CANCELLED', 'REVERSED') "
    "AND %1 GROUP BY PartyID, SourceType, SourceID) o ON o.PartyID = c.PartyID AND o.SourceType = c.SourceType "
    "AND o.SourceID = c.SourceID "
    "LEFT JOIN tbl_SalesInvoiceLine l ON c.SourceType = 'SALES_INVOICELINE' "
    "AND l.InvoiceLineID = c.SourceID AND l.InvoiceID = ? "
    "WHERE c.TenantID = ? AND c.CommissionAmount > 0 AND c.Status IN ('PENDING', 'EARNED', 'PAID') "
    "AND %2 ORDER BY c.CommissionID")
        .arg(OfInvoice(QString()), OfInvoice(QStringLiteral("c.")));

// Nine values in the order of the placeholders in kSourcesSql: the invoice total, the credit
// notes, the tenant of the grouped rows, two for the first OfInvoice, the line join, the outer
// tenant, two for the second OfInvoice. A change to that text must be matched here.
QVariantList SourcesParams(int invoiceId)
{
    return {invoiceId, invoiceId, gTenantID, invoiceId, invoiceId, invoiceId, gTenantID, invoiceId, invoiceId};
}

// What the part of a commission's base still standing earns: nothing once a void or the credits
// took all of it. The base is what it was earned on (the invoice's total, or its line's amount),
// whatever an earlier credit lowered the row's to.
Currency StillEarned(const db::Recordset& c, bool voided, Currency* standingBase)
{
    // Stays zero for a voided invoice, so nothing is earned whatever was credited before.
    Currency left;
    if (!voided && c.Text(QStringLiteral("SourceType")) == kLineSource) {
        const Currency base = c.Money(QStringLiteral("LineBase"));
        const Currency sold = c.Money(QStringLiteral("Sold"));
        const Currency credited = c.Money(QStringLiteral("LineCredited"));
        // The credited quantity's share of the line goes: 100.00 for 4 sold with 1 credited leaves
        // 75.00, which at 5 percent still earns 3.75.
        left = base - QuantityShare(base, Currency(), sold, sold, credited);
    } else if (!voided) {
        // The invoice scope goes by money: a total of 1000.00 with notes of 200.00 leaves 800.00,
        // which at 5 percent earns 40.00.
        left = c.Money(QStringLiteral("InvoiceBase")) - c.Money(QStringLiteral("NoteCredited"));
    }
    *standingBase = left > Currency() ? left : Currency();
    return standingBase->IsZero() ? Currency() : CommissionAmount(*standingBase, c.Money(QStringLiteral("CommissionPercent")));
}

// Opens no transaction, so after false the caller must roll back what earlier turns of the loop
// wrote. `takenBack` grows row by row and holds good only when the result is true.
bool TakeBack(int invoiceId, bool voided, const QString& reference, QString* error, Currency* takenBack)
{
    auto rs = gConn.Query(kSourcesSql, SourcesParams(invoiceId), error);
    if (!rs)
        return false;
    const QString now = db::NowText();
    for (db::Recordset& c = *rs; !c.Eof(); c.MoveNext()) {
        Currency standingBase;
        const Currency earned = StillEarned(c, voided, &standingBase);
        // Standing already includes earlier negative rows, so running again takes nothing twice.
        // With 50.00 paid and 40.00 still earned, 10.00 goes back; the next run finds 50.00 -
        // 10.00 = 40.00 standing and nothing over.
        const Currency over = c.Money(QStringLiteral("Standing")) - earned;
        if (over <= Currency())
            continue;
        const int id = c.Int(QStringLiteral("CommissionID"));
        const QString status = c.Text(QStringLiteral("Status"));
        // An unpaid commission is lowered in its own row. A paid one stays as it was paid, and the
        // difference goes into a new row below.
        if (status != QLatin1String("PAID")) {
            // The base is set outright while the amount is reduced by the excess. The remark is
            // added behind the existing notes and the whole cut to 500 characters.
            if (!gConn.Execute(QStringLiteral("UPDATE tbl_Commission SET BaseAmount = ?, CommissionAmount = "
                                              "CommissionAmount - ?, Notes = SUBSTR(COALESCE(Notes, '') || ?, 1, 500) "
                                              "WHERE CommissionID = ? AND TenantID = ?"),
                               {QVariant::fromValue(standingBase.ToColumn2()), QVariant::fromValue(over),
                                QStringLiteral(" | %1 taken back by credit note %2").arg(over.Format(), reference), id,
                                gTenantID},
                               error))
                return false;
            continue;
        }
        // Same party, source type and source id as the paid row, so the grouping in kSourcesSql
        // nets the two. The base is negative as well: 800.00 still standing against 1000.00 gives
        // -200.00 beside an amount of -10.00.
        if (!gConn.Execute(
                QStringLiteral("INSERT INTO tbl_Commission (TenantID, BranchID, PartyID, SourceType, SourceID, SourceRefNo, "
                               "BaseAmount, CommissionPercent, CommissionAmount, Status, EarnedDate, Notes) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'PENDING', ?, ?)"),
                {gTenantID, c.Value(QStringLiteral("BranchID")), c.Int(QStringLiteral("PartyID")),
                 c.Text(QStringLiteral("SourceType")), c.Int(QStringLiteral("SourceID")), reference,
                 QVariant::fromValue((standingBase - c.Money(QStringLiteral("StandingBase"))).ToColumn2()),
                 QVariant::fromValue(c.Money(QStringLiteral("CommissionPercent")).ToColumn2()),
                 QVariant::fromValue(Currency() - over), now,
                 voided ? QStringLiteral("Paid commission %1 taken back: invoice %2 voided").arg(id).arg(reference)
                        : QStringLiteral("Paid commission %1 taken back by credit note %2").arg(id).arg(reference)},
                error))
            return false;
        // Counts only commission that had been paid out; lowering an unpaid row is not reported.
        if (takenBack)
            *takenBack += over;
    }
    return true;
}

} // namespace

// The amounts come from the invoice's standing credit notes together, not from the one named;
// `reference` only labels what is written.
bool FollowCredit(int invoiceId, const QString& reference, QString* error, Currency* takenBack)
{
    return TakeBack(invoiceId, false, reference, error, takenBack);
}

// Takes whatever is left after earlier credits: of 50.00 paid with 10.00 already taken back,
// another 40.00.
bool TakeBackPaidOnVoid(int invoiceId, const QString& reference, QString* error, Currency* takenBack)
{
    return TakeBack(invoiceId, true, reference, error, takenBack);
}

std::optional<Currency> PaidStanding(int invoiceId)
{
    auto rs = gConn.Query(kSourcesSql, SourcesParams(invoiceId));
    if (!rs)
        return std::nullopt;
    Currency paid;
    // The query returns only commissions with a positive amount. Negative rows are not met here by
    // themselves but have already reduced Standing, so 50.00 paid less 10.00 taken back adds
    // 40.00.
    for (; !rs->Eof(); rs->MoveNext())
        if (rs->Text(QStringLiteral("Status")) == QLatin1String("PAID"))
            paid += rs->Money(QStringLiteral("Standing"));
    return paid;
}

std::optional<QList<CommissionRule>> LoadCommissionRules(QString* error)
{
    // A rule whose active flag is blank counts as active. The order by id settles full ties in
    // FindCommissionRule: the lowest id wins.
    auto rs = gConn.Query(QStringLiteral("SELECT %1 FROM tbl_CommissionRule r WHERE r.TenantID = ? "
                                         "AND COALESCE(r.IsActive, 1) <> 0 ORDER BY r.RuleID")
                              .arg(kRuleColumns),
                          {gTenantID}, error);
    // A tenant without rules gets an empty list, which is different from nothing.
    if (!rs)
        return std::nullopt;
    QList<CommissionRule> rules;
    for (db::Recordset& r = *rs; !r.Eof(); r.MoveNext())
        rules << RuleOf(r);
    return rules;
}

RuleMatch FindCommissionRule(const QList<CommissionRule>& rules, int salesmanId, int productId,
                             const QString& category, const Currency& quantity, const Currency& amount)
{
    // Points into `rules`; the id and percent are copied out before returning.
    const CommissionRule* best = nullptr;
    int bestRank = 0;
    for (const CommissionRule& r : rules) {
        // Both thresholds must be reached, and reaching one exactly is enough: a minimum of 500.00
        // admits an amount of 500.00.
        if (r.minQty > quantity || r.minAmount > amount)
            continue;
        const int rank = ScopeRank(r, salesmanId, productId, category);
        if (rank == 0)
            continue;
        // Scope comes before priority: a SALESMAN rule of priority 1 beats a DEFAULT rule of
        // priority 900, since rank 3 is below rank 6.
        const bool better = !best || rank < bestRank || (rank == bestRank && Outranks(r, *best));
        if (better) {
            best = &r;
            bestRank = rank;
        }
    }
    return best ? RuleMatch{best->ruleId, best->percent} : RuleMatch{};
}

// Reads the rules anew on every call, so a loop over lines should load them once and use the other
// overload. A failed read gives the same empty match as no rule.
RuleMatch FindCommissionRule(int salesmanId, int productId, const QString& category, const Currency& quantity,
                             const Currency& amount)
{
    const auto rules = LoadCommissionRules();
    return rules ? FindCommissionRule(*rules, salesmanId, productId, category, quantity, amount) : RuleMatch{};
}

// Posting and taking back both calculate here; rounding that differed between them would show up
// as an excess to take back.
Currency CommissionAmount(const Currency& base, const Currency& percent)
{
    return mdlEngineCommon::DocumentPercentOf(base, percent);
}

// The invoice must already be POSTED when this runs, as the join finds it only in that status.
bool PostInvoiceCommission(int invoiceId, QString* error)
{
    db::Transaction tx(gConn);
    if (!tx.Active())
        return false;
    // The scope, what was earned already, the invoice and the rules, in one read: a row per rule.
    auto rs = gConn.Query(
        QStringLiteral("SELECT pol.CommissionScope, %1, i.InvoiceID, i.SalesmanID, i.Total, i.BranchID, %2 "
                       "FROM (SELECT 1 AS One) one LEFT JOIN (%3) pol ON 1 = 1 "
                       "LEFT JOIN tbl_SalesInvoice i ON i.InvoiceID = ? AND i.TenantID = ? AND i.Status = 'POSTED' "
                       "LEFT JOIN tbl_CommissionRule r ON r.TenantID = ? AND COALESCE(r.IsActive, 1) <> 0 "
                       "ORDER BY r.RuleID")
            .arg(kEarnedColumn, kRuleColumns, mdlSalesPolicy::PolicyRowSql(QStringLiteral("CommissionScope"))),
        {gTenantID, kInvoiceSource, invoiceId, kLineSource, invoiceId, gTenantID, invoiceId, gTenantID, gTenantID},
        error);
    if (!rs)
        return false;
    db::Recordset& r = *rs;
    // The one-row table at the start of the joins gives a row even without policy, invoice or
    // rules, so a missing invoice shows as a blank InvoiceID. Nothing has been written yet at this
    // point.
    if (r.Eof() || r.Int(QStringLiteral("Earned")) > 0 || r.IsNull(QStringLiteral("InvoiceID")))
        return true;
    const QString scope = mdlSalesPolicy::CommissionScopeOf(r.Value(QStringLiteral("CommissionScope")));
    // Policy and invoice values repeat on every row, so they are taken from the first one before
    // the loop moves on. An invoice without a branch uses the session's.
    const Invoice invoice{r.Int(QStringLiteral("SalesmanID")), r.Money(QStringLiteral("Total")),
                          r.Int(QStringLiteral("BranchID"), gBranchID), db::NowText()};
    QList<CommissionRule> rules;
    // Starts on the row just read, since it holds the first rule too. A tenant without rules has a
    // single row with a blank RuleID.
    for (; !r.Eof(); r.MoveNext())
        if (!r.IsNull(QStringLiteral("RuleID")))
            rules << RuleOf(r);
    // Any scope other than INVOICE is handled by line.
    const bool written = scope.toUpper() == QLatin1String("INVOICE") ? PostInvoiceScope(invoiceId, invoice, rules, error)
                                                                     : PostLineScope(invoiceId, invoice, rules, error);
    // A failed insert skips the commit, and a failed commit is reported as false as well.
    return written && tx.Commit();
}

} // namespace mdlSalesCommission
