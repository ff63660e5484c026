/*
 * Reads the rows of the collection screens with queries bound to the current tenant and writes
 * nothing to the database. A loader empties its output, builds its SQL with the parameters in the
 * order of their placeholders, sends it through Run, which words any error, and copies the result
 * into plain structs. The two charge lists share one column list and one row reader, so a column
 * added to one needs its counterpart in the other. The collection report is made of two queries,
 * the second adding the advances still held below the period rows.
 */
#include "mdlVCCollectionLists.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"

namespace mdlVCCollectionLists {

namespace {

// Caps the family search; matches beyond the first 500 by token are reached only by a narrower
// search text.
constexpr int kFamilySearchLimit = 500;

// Runs the loader's query; false with "<label> Error: ..." when it fails.
std::optional<db::Recordset> Run(const char* label, const QString& sql, const QVariantList& params, QString* message)
{
    // Cleared first, so after a success the caller finds no text left from an earlier failure.
    message->clear();
    QString error;
    auto rs = gConn.Query(sql, params, &error);
    if (!rs)
        *message = QString::fromLatin1(label) + QStringLiteral(" Error: ") + error;
    return rs;
}

// Names the area's families rather than filtering the joined family row, so a planner starts from
// those few families and their charges, not from every open charge of the tenant.
void AddAreaFilter(int areaId, QString* sql, QVariantList* params)
{
    // Zero or less means any area and leaves text and parameters untouched. Otherwise two values
    // are appended, so the call must come while the text is still in its WHERE clause and after
    // the values of all earlier placeholders. The query must use the alias s for a table with a
    // FamilyID; both the charge and the advance queries do.
    if (areaId <= 0)
        return;
    *sql += QStringLiteral(" AND s.FamilyID IN (SELECT g.FamilyID FROM tbl_VC_Family g "
                           "WHERE g.TenantID = ? AND g.AreaID = ?)");
    *params << gTenantID << areaId;
}

// Position of a column by name, ignoring case, or -1 when the result has no such column.
int ColumnOf(const db::Recordset& rs, const QString& name)
{
    const QStringList& names = rs.FieldNames();
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The charge columns' places, found once per result rather than by name for every row.
struct ChargeColumns {
    explicit ChargeColumns(const db::Recordset& rs)
        : scheduleId(ColumnOf(rs, QStringLiteral("ScheduleID"))), familyId(ColumnOf(rs, QStringLiteral("FamilyID"))),
          token(ColumnOf(rs, QStringLiteral("TokenNo"))), familyName(ColumnOf(rs, QStringLiteral("FamilyName"))),
          areaName(ColumnOf(rs, QStringLiteral("AreaName"))), year(ColumnOf(rs, QStringLiteral("PeriodYear"))),
          month(ColumnOf(rs, QStringLiteral("PeriodMonth"))), dueDate(ColumnOf(rs, QStringLiteral("DueDate"))),
          due(ColumnOf(rs, QStringLiteral("AmountDue"))), paid(ColumnOf(rs, QStringLiteral("AmountPaid"))),
          balance(ColumnOf(rs, QStringLiteral("Balance"))), status(ColumnOf(rs, QStringLiteral("Status")))
    {
    }
    // Token, family name and area name are -1 for LoadOutstanding, whose query does not select
    // them; the rest come from kChargeColumns and are found in both lists.
    int scheduleId, familyId, token, familyName, areaName, year, month, dueDate, due, paid, balance, status;
};

// Turns a column the query did not select into empty text, which lets one reader serve both charge
// lists.
QString TextAt(const db::Recordset& rs, int column)
{
    return column < 0 ? QString() : rs.Value(column).toString();
}

ChargeRow ChargeOf(const db::Recordset& rs, const ChargeColumns& c)
{
    ChargeRow row;
    // The numbers, dates and amounts are read without a check for -1, so a query whose rows come
    // through here must select kChargeColumns.
    row.scheduleId = rs.Value(c.scheduleId).toInt();
    row.familyId = rs.Value(c.familyId).toInt();
    row.token = TextAt(rs, c.token);
    row.familyName = TextAt(rs, c.familyName);
    row.areaName = TextAt(rs, c.areaName);
    row.year = rs.Value(c.year).toInt();
    row.month = rs.Value(c.month).toInt();
    row.dueDate = db::ToDate(rs.Value(c.dueDate));
    row.due = Currency::FromVariant(rs.Value(c.due));
    row.paid = Currency::FromVariant(rs.Value(c.paid));
    row.balance = Currency::FromVariant(rs.Value(c.balance));
    row.status = TextAt(rs, c.status);
    return row;
}

// Needs the charge table under the alias s. Missing amounts count as 0, so a charge of 3000 with
// no paid amount has a balance of 3000. The aliases are the names ChargeColumns looks up.
const QString kChargeColumns = QStringLiteral(
    "s.ScheduleID, s.FamilyID, s.PeriodYear, s.PeriodMonth, s.DueDate, COALESCE(s.AmountDue, 0) AS AmountDue, "
    "COALESCE(s.AmountPaid, 0) AS AmountPaid, COALESCE(s.AmountDue, 0) - COALESCE(s.AmountPaid, 0) AS Balance, s.Status");

} // namespace

// Zero padding keeps the texts in date order even when sorted as text: 2025-09 comes before
// 2025-10.
QString PeriodText(int year, int month)
{
    return QStringLiteral("%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

bool LoadOutstanding(int familyId, QList<ChargeRow>* rows, QString* message)
{
    rows->clear();
    // The label given to Run is the name shown in the error text and need not match the function:
    // a failure here reads "LoadOutstandingGrid Error: ...".
    auto rs = Run("LoadOutstandingGrid",
                  QStringLiteral("SELECT ") + kChargeColumns
                      + QStringLiteral(" FROM tbl_VC_ChargeSchedule s WHERE s.TenantID = ? AND s.FamilyID = ? "
                                       "AND s.Status IN ('PENDING', 'PARTIAL') ORDER BY s.PeriodYear, s.PeriodMonth"),
                  {gTenantID, familyId}, message);
    if (!rs)
        return false;
    const ChargeColumns columns(*rs);
    for (; !rs->Eof(); rs->MoveNext())
        rows->append(ChargeOf(*rs, columns));
    return true;
}

// Joins two sources into one list: payments applied to charges, and the unused part of each
// advance. An advance of 5000 with 3000 applied adds a row of 2000; the 3000 appears as the
// payments it made, so no money is listed twice.
bool LoadPaymentHistory(int familyId, QList<HistoryRow>* rows, QString* message)
{
    rows->clear();
    // The receipt of a row (its alias x) and the method it was paid by.
    const QString receiptJoins =
        QStringLiteral("JOIN tbl_Receipt r ON r.ReceiptID = x.ReceiptID AND r.TenantID = x.TenantID "
                       "LEFT JOIN tbl_ReceiptDetail d ON d.ReceiptID = r.ReceiptID "
                       "LEFT JOIN tbl_PaymentMethod m ON m.PaymentMethodID = d.PaymentMethodID AND m.TenantID = r.TenantID ");
    // The halves of the UNION are matched by position and take their names from the first, so
    // their columns must stay in step. Both use the alias x for the table that holds the
    // ReceiptID, as the shared joins require, and each binds tenant and family, hence the repeated
    // pair. On the same date advances come before payments, then higher keys first.
    auto rs = Run("LoadPaymentHistoryGrid",
                  QStringLiteral("SELECT x.AppliedDate, s.PeriodYear, s.PeriodMonth, x.AmountApplied, r.ReceiptNo, "
                                 "m.MethodName, 0 AS IsAdvance, x.CollectionPaymentID AS RowKey FROM tbl_VC_CollectionPayment x "
                                 "JOIN tbl_VC_ChargeSchedule s ON s.ScheduleID = x.ScheduleID AND s.TenantID = x.TenantID ")
                      + receiptJoins
                      + QStringLiteral("WHERE x.TenantID = ? AND s.FamilyID = ? "
                                       "UNION ALL SELECT x.AdvanceDate, 0, 0, COALESCE(x.Amount, 0) - COALESCE(x.AmountApplied, 0), "
                                       "r.ReceiptNo, m.MethodName, 1, x.AdvanceID FROM tbl_VC_FamilyAdvance x ")
                      + receiptJoins
                      + QStringLiteral("WHERE x.TenantID = ? AND x.FamilyID = ? "
                                       "AND COALESCE(x.Amount, 0) > COALESCE(x.AmountApplied, 0) "
                                       "ORDER BY AppliedDate DESC, IsAdvance DESC, RowKey DESC"),
                  {gTenantID, familyId, gTenantID, familyId}, message);
    if (!rs)
        return false;
    // An advance's row has 0 for year and month, so its flag must be tested before a period is
    // shown.
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Date(QStringLiteral("AppliedDate")), rs->Int(QStringLiteral("PeriodYear")),
                      rs->Int(QStringLiteral("PeriodMonth")), rs->Money(QStringLiteral("AmountApplied")),
                      rs->Text(QStringLiteral("ReceiptNo")), rs->Text(QStringLiteral("MethodName")),
                      rs->Int(QStringLiteral("IsAdvance")) == 1});
    return true;
}

bool LoadPendingList(const PendingFilter& filter, QList<ChargeRow>* rows, QString* message)
{
    rows->clear();
    // The area is a LEFT JOIN so that charges of families without an area stay in the list, with
    // an empty area name.
    QString sql = QStringLiteral("SELECT ") + kChargeColumns
                  + QStringLiteral(", f.TokenNo, f.FamilyName, a.AreaName FROM tbl_VC_ChargeSchedule s "
                                   "JOIN tbl_VC_Family f ON f.FamilyID = s.FamilyID AND f.TenantID = s.TenantID "
                                   "LEFT JOIN tbl_VC_Area a ON a.AreaID = f.AreaID AND a.TenantID = f.TenantID "
                                   "WHERE s.TenantID = ? AND s.Status IN ('PENDING', 'PARTIAL')");
    QVariantList params{gTenantID};
    // From here each filter adds its condition and its value together, which keeps placeholders
    // and parameters aligned. Area 4 and year 2025 with any month bind tenant, tenant, 4, 2025.
    AddAreaFilter(filter.areaId, &sql, &params);
    if (filter.year > 0) {
        sql += QStringLiteral(" AND s.PeriodYear = ?");
        params << filter.year;
    }
    // Independent of the year: a month alone selects that month in every year.
    if (filter.month > 0) {
        sql += QStringLiteral(" AND s.PeriodMonth = ?");
        params << filter.month;
    }
    if (filter.overdueOnly) {
        // A missing due date makes this comparison NULL in SQL, which drops the charge from the
        // overdue list.
        sql += QStringLiteral(" AND s.DueDate < ?");
        params << db::NowText();
    }
    sql += QStringLiteral(" ORDER BY s.PeriodYear, s.PeriodMonth, f.TokenNo");
    auto rs = Run("LoadPendingList", sql, params, message);
    if (!rs)
        return false;
    // The list has no limit and may hold every open charge of the tenant, so its space is taken at
    // once.
    rows->reserve(rs->RecordCount());
    const ChargeColumns columns(*rs);
    for (; !rs->Eof(); rs->MoveNext())
        rows->append(ChargeOf(*rs, columns));
    return true;
}

namespace {

// What the advances taken in the years still hold, by area: collected money no charge has taken.
bool AddHeldAdvances(int firstYear, int lastYear, int areaId, QList<ReportRow>* rows, QString* message)
{
    // The advance table takes the alias s so that AddAreaFilter fits here too. A family with two
    // advances still held counts once, while both remainders are summed; advances used up entirely
    // are left out.
    QString sql = QStringLiteral(
        "SELECT COALESCE(a.AreaName, '(none)') AS AreaName, COUNT(DISTINCT s.FamilyID) AS Families, "
        "SUM(COALESCE(s.Amount, 0) - COALESCE(s.AmountApplied, 0)) AS Held FROM tbl_VC_FamilyAdvance s "
        "JOIN tbl_VC_Family f ON f.FamilyID = s.FamilyID AND f.TenantID = s.TenantID "
        "LEFT JOIN tbl_VC_Area a ON a.AreaID = f.AreaID AND a.TenantID = f.TenantID "
        "WHERE s.TenantID = ? AND s.AdvanceDate >= ? AND s.AdvanceDate < ? "
        "AND COALESCE(s.Amount, 0) > COALESCE(s.AmountApplied, 0)");
    // The upper bound is the first day after the last year and is excluded: 2024 to 2025 runs from
    // 1 January 2024 up to, not including, 1 January 2026, so the whole of 31 December counts
    // whatever time is stored.
    QVariantList params{gTenantID, db::DateText(QDate(firstYear, 1, 1)), db::DateText(QDate(lastYear + 1, 1, 1))};
    AddAreaFilter(areaId, &sql, &params);
    // AreaName itself is not grouped, only its COALESCE, so MIN reduces the test for a missing
    // area to one value per group that can be sorted by.
    sql += QStringLiteral(" GROUP BY COALESCE(a.AreaName, '(none)') "
                          "ORDER BY MIN(CASE WHEN a.AreaName IS NULL THEN 0 ELSE 1 END), COALESCE(a.AreaName, '(none)')");
    auto rs = Run("LoadCollectionReport", sql, params, message);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        // Fields not named keep their defaults: period and status counts 0, due and outstanding
        // empty. The rows are appended, never cleared, because the period rows are already in the
        // list.
        ReportRow row{.areaName = rs->Text(QStringLiteral("AreaName")),
                      .families = rs->Int(QStringLiteral("Families")),
                      .collected = rs->Money(QStringLiteral("Held")),
                      .advance = true};
        rows->append(row);
    }
    return true;
}

} // namespace

// Within a row, due less collected equals outstanding. An open charge of 3000 with 1000 paid adds
// 3000, 1000 and 2000; the same charge once waived adds 1000, 1000 and 0 and is not counted as a
// family. A waived charge with nothing paid is filtered out, so it cannot produce a row of zeros.
bool LoadCollectionReport(int firstYear, int lastYear, int areaId, QList<ReportRow>* rows, QString* message)
{
    rows->clear();
    // A waived charge counts only with what was paid into it before the waiver.
    QString sql = QStringLiteral(
        "SELECT s.PeriodYear, s.PeriodMonth, COALESCE(a.AreaName, '(none)') AS AreaName, "
        "SUM(CASE WHEN s.Status = 'WAIVED' THEN 0 ELSE 1 END) AS TotalFamilies, "
        "SUM(CASE WHEN s.Status = 'PAID' THEN 1 ELSE 0 END) AS PaidCount, "
        "SUM(CASE WHEN s.Status = 'PARTIAL' THEN 1 ELSE 0 END) AS PartialCount, "
        "SUM(CASE WHEN s.Status = 'PENDING' THEN 1 ELSE 0 END) AS PendingCount, "
        "SUM(CASE WHEN s.Status = 'WAIVED' THEN COALESCE(s.AmountPaid, 0) ELSE COALESCE(s.AmountDue, 0) END) AS TotalDue, "
        "SUM(COALESCE(s.AmountPaid, 0)) AS TotalCollected, "
        "SUM(CASE WHEN s.Status = 'WAIVED' THEN 0 ELSE COALESCE(s.AmountDue, 0) - COALESCE(s.AmountPaid, 0) END) "
        "AS TotalOutstanding "
        "FROM tbl_VC_ChargeSchedule s "
        "JOIN tbl_VC_Family f ON f.FamilyID = s.FamilyID AND f.TenantID = s.TenantID "
        "LEFT JOIN tbl_VC_Area a ON a.AreaID = f.AreaID AND a.TenantID = f.TenantID "
        "WHERE s.TenantID = ? AND s.PeriodYear >= ? AND s.PeriodYear <= ? "
        "AND (s.Status IN ('PENDING', 'PARTIAL', 'PAID') OR (s.Status = 'WAIVED' AND s.AmountPaid > 0))");
    // These years are compared with the period of the charge, whereas AddHeldAdvances compares
    // them with the date the advance was taken.
    QVariantList params{gTenantID, firstYear, lastYear};
    // Has to come before GROUP BY is appended, since it extends the WHERE clause.
    AddAreaFilter(areaId, &sql, &params);
    // "(none)" sorts before the named areas.
    sql += QStringLiteral(" GROUP BY s.PeriodYear, s.PeriodMonth, COALESCE(a.AreaName, '(none)') "
                          "ORDER BY s.PeriodYear, s.PeriodMonth, MIN(CASE WHEN a.AreaName IS NULL THEN 0 ELSE 1 END), "
                          "COALESCE(a.AreaName, '(none)')");
    auto rs = Run("LoadCollectionReport", sql, params, message);
    if (!rs)
        return false;
    // Filled by position, so the order must follow the fields of ReportRow; the advance flag, last
    // in the struct, is left at false.
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int(QStringLiteral("PeriodYear")), rs->Int(QStringLiteral("PeriodMonth")),
                      rs->Text(QStringLiteral("AreaName")), rs->Int(QStringLiteral("TotalFamilies")),
                      rs->Int(QStringLiteral("PaidCount")), rs->Int(QStringLiteral("PartialCount")),
                      rs->Int(QStringLiteral("PendingCount")), rs->Money(QStringLiteral("TotalDue")),
                      rs->Money(QStringLiteral("TotalCollected")), rs->Money(QStringLiteral("TotalOutstanding"))});
    // If this second query fails, the result is false while the period rows stay in the list, so
    // callers must go by the return value and not by whether rows are present.
    return AddHeldAdvances(firstYear, lastYear, areaId, rows, message);
}

bool FindFamilies(const QString& search, QList<FamilyChoice>* families, QString* message)
{
    families->clear();
    QString sql = QStringLiteral("SELECT f.FamilyID, f.TokenNo, f.FamilyName FROM tbl_VC_Family f "
                                 "WHERE f.TenantID = ? AND f.IsCancelled = 0");
    QVariantList params{gTenantID};
    // An empty search adds no condition and lists the first families by token.
    if (!search.isEmpty()) {
        // Members are tested with EXISTS rather than joined, so a family with several matching
        // members still appears once.
        sql += QStringLiteral(" AND (f.TokenNo LIKE ? ESCAPE '\\' OR f.FamilyName LIKE ? ESCAPE '\\' OR f.ContactNo "
                              "LIKE ? ESCAPE '\\' "
                              "OR EXISTS (SELECT 1 FROM tbl_VC_Member m WHERE m.FamilyID = f.FamilyID "
                              "AND (m.FullName LIKE ? ESCAPE '\\' OR m.NIC LIKE ? ESCAPE '\\')))");
        const QString pattern = db::ContainsPattern(search);
        // One value for each of the five LIKE placeholders: token, family name, contact number,
        // member name and NIC. A further searched column needs this count raised with it.
        for (int i = 0; i < 5; ++i)
            params << pattern;
    }
    // The limit is put into this fragment before it is appended, so the text built above is not
    // touched by arg.
    sql += QStringLiteral(" ORDER BY f.TokenNo LIMIT %1").arg(kFamilySearchLimit);
    auto rs = Run("LoadFamiliesCombo", sql, params, message);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        families->append({rs->Int(QStringLiteral("FamilyID")),
                          rs->Text(QStringLiteral("TokenNo")) + QStringLiteral(" - ") + rs->Text(QStringLiteral("FamilyName"))});
    return true;
}

bool LoadPaymentMethods(QList<MethodChoice>* methods, QString* message)
{
    methods->clear();
    // Methods with no tenant are shared, so they are offered beside the tenant's own.
    auto rs = Run("LoadPaymentMethods",
                  QStringLiteral("SELECT PaymentMethodID, MethodName, MethodType FROM tbl_PaymentMethod "
                                 "WHERE (TenantID = ? OR TenantID IS NULL) AND IsActive = 1 ORDER BY MethodName"),
                  {gTenantID}, message);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        methods->append({rs->Int(QStringLiteral("PaymentMethodID")), rs->Text(QStringLiteral("MethodName")),
                         rs->Text(QStringLiteral("MethodType")).toUpper()});
    return true;
}

bool FamilyInfoLine(int familyId, std::optional<QString>* line, QString* message)
{
    // Emptied first, so that a true result with no line can mean only that the tenant has no such
    // family.
    line->reset();
    // NULLIF turns a charge of 0 into NULL, so 0 and missing both fall through to the default:
    // with a default of 1500, a family at 0 shows 1500 and one at 800 shows 800. Without a
    // settings row or a default the line shows 0. Area and street are LEFT JOINs, so a family
    // lacking either is still found.
    auto rs = Run("LoadFamilyData",
                  // A family without a charge of its own is charged the tenant's default.
                  QStringLiteral("SELECT f.TokenNo, f.FamilyName, f.ContactNo, f.Status, f.IsExempt, "
                                 "COALESCE(NULLIF(f.MonthlyCharge, 0), (SELECT c.DefaultMonthlyCharge FROM "
                                 "tbl_VC_CollectionConfig c WHERE c.TenantID = f.TenantID ORDER BY c.ConfigID LIMIT 1), 0) "
                                 "AS MonthlyCharge, "
                                 "a.AreaName, t.StreetName FROM tbl_VC_Family f "
                                 "LEFT JOIN tbl_VC_Area a ON a.AreaID = f.AreaID AND a.TenantID = f.TenantID "
                                 "LEFT JOIN tbl_VC_Street t ON t.StreetID = f.StreetID AND t.TenantID = f.TenantID "
                                 "WHERE f.FamilyID = ? AND f.TenantID = ?"),
                  {familyId, gTenantID}, message);
    if (!rs)
        return false;
    // An unknown family is not an error: the result is true and the line stays empty.
    if (rs->Eof())
        return true;
    const QString street = rs->Text(QStringLiteral("StreetName"));
    QString text = rs->Text(QStringLiteral("TokenNo")) + QStringLiteral("  -  ") + rs->Text(QStringLiteral("FamilyName"))
                   + QStringLiteral("   |  ") + rs->Text(QStringLiteral("AreaName"));
    // The separator is added only with a street, so a family without one does not show a trailing
    // slash after its area.
    if (!street.isEmpty())
        text += QStringLiteral(" / ") + street;
    text += QStringLiteral("   |  ") + rs->Text(QStringLiteral("ContactNo")) + QStringLiteral("   |  Monthly: ")
            + rs->Money(QStringLiteral("MonthlyCharge")).Format() + QStringLiteral("   [")
            + rs->Text(QStringLiteral("Status")) + QLatin1Char(']');
    if (rs->Int(QStringLiteral("IsExempt")) == 1)
        text += QStringLiteral("   (EXEMPT)");
    *line = text;
    return true;
}

} // namespace mdlVCCollectionLists
