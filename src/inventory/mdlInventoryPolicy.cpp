#include "inventory/mdlInventoryPolicy.h"
#include "core/base/Session.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlStockMovement.h"
#include <deque>
#include <optional>

namespace mdlInventoryPolicy {

namespace {

constexpr qint64 kMicro = 1000000;

// Whether each policy table has its flag column (without it no rows decide). Asked once per
// database: the flag arrives with a schema step at start-up, never while the program runs, and a
// catalogue query on every scan would cost more than the check itself.
struct PolicyFlags {
    bool product = false;
    bool tenant = false;
};

PolicyFlags FlagsOfDatabase()
{
    // The database last asked about: a check runs for every line taken, and a program works on
    // one database at a time.
    static QString path, server, database;
    static std::optional<PolicyFlags> flags;
    const db::ConnectionSettings& where = gConn.Settings();
    if (!flags || where.path != path || where.server != server || where.database != database) {
        const QString flag = QStringLiteral("AllowNegativeStock");
        flags = PolicyFlags{db::ColumnExists(QStringLiteral("tbl_ProductPolicy"), flag),
                            db::ColumnExists(QStringLiteral("tbl_GlobalPolicy"), flag)};
        path = where.path;
        server = where.server;
        database = where.database;
    }
    return *flags;
}

// The count of the policy rows that match and the least of their flags, for a select list;
// nothing without the column.
QString PolicyColumns(bool hasFlag, const QString& table, const QString& where, const QString& prefix)
{
    if (!hasFlag)
        return QStringLiteral("0 AS %1Rows, 1 AS %1Allows").arg(prefix);
    return QStringLiteral("(SELECT COUNT(*) FROM %1 WHERE %2) AS %3Rows, "
                          "(SELECT MIN(COALESCE(AllowNegativeStock, 1)) FROM %1 WHERE %2) AS %3Allows")
        .arg(table, where, prefix);
}

// A statement's text for the database's flags and a product column, built once: the check runs
// for every line a screen takes, and building its text cost more than the engine's read.
enum class Text { Policy, IssueFacts, CanIssue };

const QString& TextFor(Text text, const PolicyFlags& flags, const QString& productColumn)
{
    // A few texts in all, found by their parts rather than by a key text made and hashed per call;
    // a deque keeps the texts handed out in place while more are added.
    struct Built {
        int kind;
        QString productColumn;
        QString sql;
    };
    static std::deque<Built> built;
    const int kind = static_cast<int>(text) * 4 + flags.product * 2 + flags.tenant;
    for (const Built& b : built)
        if (b.kind == kind && b.productColumn == productColumn)
            return b.sql;
    QString sql;
    if (text == Text::CanIssue) {
        sql = QStringLiteral("SELECT %1 FROM (SELECT CAST(? AS INTEGER) AS ProductID) q")
                  .arg(TextFor(Text::IssueFacts, flags, productColumn));
    } else if (text == Text::IssueFacts) {
        QVariantList dateOfTheText; // the text is kept; each call appends its own date
        sql = TextFor(Text::Policy, flags, productColumn)
            + QStringLiteral(", (SELECT SUM(QuantityOnHand) FROM tbl_Stock WHERE TenantID = ? AND BranchID = ? "
                             "AND ProductID = %1 AND %2) AS BranchOnHand")
                  .arg(productColumn, mdlStockMovement::UnexpiredRow({}, &dateOfTheText));
    } else {
        sql = PolicyColumns(flags.product, QStringLiteral("tbl_ProductPolicy"),
                            QStringLiteral("TenantID = ? AND ProductID = %1").arg(productColumn),
                            QStringLiteral("ProductPolicy"))
            + QStringLiteral(", ")
            + PolicyColumns(flags.tenant, QStringLiteral("tbl_GlobalPolicy"), QStringLiteral("TenantID = ?"),
                            QStringLiteral("TenantPolicy"));
    }
    built.push_back({kind, productColumn, sql});
    return built.back().sql;
}

// The policy part's values, as its text for `flags` takes them.
void AppendPolicyParams(const PolicyFlags& flags, QVariantList* params)
{
    if (flags.product)
        *params << gTenantID << gTenantID;
    if (flags.tenant)
        *params << gTenantID << gTenantID;
}

void AppendIssueFactsParams(const PolicyFlags& flags, int branchID, QVariantList* params)
{
    AppendPolicyParams(flags, params);
    *params << gTenantID << (branchID == 0 ? gBranchID : branchID);
    // An expired row is not for sale: its text is the stock's own condition.
    mdlStockMovement::UnexpiredRow({}, params);
}

std::optional<bool> PolicyAllows(const db::Recordset& row, const QString& rowsColumn, const QString& allowsColumn)
{
    if (row.Int(rowsColumn) == 0)
        return std::nullopt;
    return row.Int(allowsColumn) != 0;
}

// A decimal text ("24", "2.5", "12.000000") as millionths; nothing for anything else.
std::optional<qint64> Millionths(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    bool ok = parts.size() <= 2;
    const qint64 whole = ok ? parts[0].toLongLong(&ok) : 0;
    if (!ok)
        return std::nullopt;
    qint64 fraction = 0;
    if (parts.size() == 2) {
        fraction = parts[1].left(6).leftJustified(6, QLatin1Char('0')).toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    return whole * kMicro + (text.trimmed().startsWith(QLatin1Char('-')) ? -fraction : fraction);
}

QString PlainMillionths(qint64 value)
{
    return mdlStockMovement::QuantityText(Currency::FromRaw(value / 100));
}

} // namespace

bool CanIssueQuantity(int productID, int branchID, Currency quantity)
{
    const PolicyFlags flags = FlagsOfDatabase();
    QVariantList params;
    params.reserve(8);
    AppendIssueFactsParams(flags, branchID, &params);
    const auto rs = gConn.Query(TextFor(Text::CanIssue, flags, QStringLiteral("q.ProductID")), params << productID);
    return MayIssue(rs && !rs->Eof() ? IssueFactsOf(*rs) : IssueFacts{}, quantity);
}

QString IssueFactsColumns(const QString& productColumn, int branchID, QVariantList* params)
{
    const PolicyFlags flags = FlagsOfDatabase();
    AppendIssueFactsParams(flags, branchID, params);
    return TextFor(Text::IssueFacts, flags, productColumn);
}

QString NegativeStockPolicyColumns(const QString& productColumn, QVariantList* params)
{
    const PolicyFlags flags = FlagsOfDatabase();
    AppendPolicyParams(flags, params);
    return TextFor(Text::Policy, flags, productColumn);
}

IssueFacts IssueFactsOf(const db::Recordset& row)
{
    return {NegativeStockPolicyOf(row), Currency::FromVariant(row.Value(QStringLiteral("BranchOnHand")))};
}

std::optional<bool> NegativeStockPolicyOf(const db::Recordset& row)
{
    const std::optional<bool> own =
        PolicyAllows(row, QStringLiteral("ProductPolicyRows"), QStringLiteral("ProductPolicyAllows"));
    return own ? own : PolicyAllows(row, QStringLiteral("TenantPolicyRows"), QStringLiteral("TenantPolicyAllows"));
}

bool MayIssue(const IssueFacts& facts, const Currency& quantity)
{
    return !facts.allowsNegative || *facts.allowsNegative || facts.onHand >= quantity;
}

QString FormatQuantityWithUOM(int productID, Currency quantity)
{
    const auto product = gConn.Query(QStringLiteral("SELECT UnitOfMeasure FROM tbl_Product WHERE ProductID = ? "
                                                    "AND TenantID = ?"),
                                     {productID, gTenantID});
    const QString base = product && !product->Eof() ? product->Text(QStringLiteral("UnitOfMeasure")) : QString();
    const auto pack = gConn.Query(QStringLiteral("SELECT UOMCode, ConversionFactor FROM tbl_ProductUOM WHERE TenantID = ? "
                                                 "AND ProductID = ? AND IsActive = 1 AND ConversionFactor > 1 "
                                                 "ORDER BY ConversionFactor DESC LIMIT 1"),
                                  {gTenantID, productID});
    if (!pack || pack->Eof())
        return FormatWithPack(quantity, base, {}, {});
    return FormatWithPack(quantity, base, pack->Text(QStringLiteral("UOMCode")),
                          pack->Text(QStringLiteral("ConversionFactor")));
}

QString FormatWithPack(Currency quantity, const QString& baseUnit, const QString& packCode, const QString& packFactor)
{
    QString text = QuantityText(quantity);
    const QString base = baseUnit.trimmed();
    if (!base.isEmpty())
        text += QLatin1Char(' ') + base;
    const std::optional<qint64> factor = Millionths(packFactor);
    if (packCode.isEmpty() || !factor || *factor <= 0)
        return text;
    const qint64 amount = quantity.Raw() * 100;
    const qint64 packs = amount >= 0 ? amount / *factor : 0;
    const qint64 rest = amount - packs * *factor;
    if (packs <= 0)
        return text;
    text += QStringLiteral(" (%1 %2").arg(packs).arg(packCode);
    if (rest > 0)
        text += QStringLiteral(" + %1 %2").arg(PlainMillionths(rest), base);
    return text + QLatin1Char(')');
}

QString QuantityText(Currency quantity)
{
    const Currency rounded = quantity.Round(2, Currency::Rounding::HalfAwayFromZero);
    QString text = mdlStockMovement::QuantityText(rounded);
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    for (qsizetype i = (point < 0 ? text.size() : point) - 3; i > 0; i -= 3)
        text.insert(i, QLatin1Char(','));
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace mdlInventoryPolicy
