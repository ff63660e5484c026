/*
 * Supplies the small pieces that rule evaluation is built from: SQL fragments with their bound
 * values, percentage arithmetic, and reading and writing numbers as text. The fragments and values
 * go together by position, so ValidNow pairs with NowAndToday, and UserRoleAllowsColumn fills the
 * caller's parameter list. The one piece of state is the rules counter.
 */
#include "inventory/mdlEngineCommon.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <QRegularExpression>

namespace mdlEngineCommon {

QString ValidNow(const QString& fromColumn, const QString& toColumn)
{
    return QStringLiteral("(%1 IS NULL OR %1 <= ?) AND (%2 IS NULL OR %2 >= ?)").arg(fromColumn, toColumn);
}

namespace {

// Lives in this process and starts at 0; its value means nothing except in comparison with an
// earlier reading.
quint64 g_rulesGeneration = 0;

} // namespace

void NoteRulesChanged()
{
    ++g_rulesGeneration;
}

quint64 RulesGeneration()
{
    return g_rulesGeneration;
}

QVariantList NowAndToday()
{
    // Both values come from one clock reading, so the pair cannot straddle midnight.
    const QString now = db::NowText();
    return {now, now.left(10)};
}

Currency PercentOf(const Currency& base, const Currency& percent)
{
    // Raw values carry four decimals, hence 10000 beside the 100. For 12.5 per cent of 200 the raw
    // percent is 125000, and 200 * 125000 / 1000000 is 25.
    return base.MulDiv(percent.Raw(), 100 * 10000);
}

Currency DocumentPercentOf(const Currency& base, const Currency& percent)
{
    return PercentOf(base, percent).ToColumn2();
}

Currency LeadingNumber(const QString& text)
{
    // "12.5kg" reads as 12.5 and "1,200" as 1, because a comma ends the number.
    static const QRegularExpression kLeading(QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch match = kLeading.match(text);
    if (!match.hasMatch())
        return {};
    QString number = match.captured(1);
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    if (number.startsWith(QLatin1Char('+')))
        number.remove(0, 1);
    return Currency::FromString(number);
}

bool IsPercent(const QString& type)
{
    return type.compare(QLatin1String("PERCENT"), Qt::CaseInsensitive) == 0;
}

bool UserRoleAllows(const QString& actionKey)
{
    QVariantList params;
    const QString sql = QStringLiteral("SELECT ") + UserRoleAllowsColumn(actionKey, &params);
    return ExecScalar(sql, params).toInt() > 0;
}

QString UserRoleAllowsColumn(const QString& actionKey, QVariantList* params)
{
    // This branch appends no values, as its text has no placeholder. Otherwise the four values
    // must land in the list where the column stands in the statement.
    if (gLoginScope.toUpper() == QLatin1String("SUPER"))
        return QStringLiteral("1");
    *params << gUserID << gTenantID << gTenantID << actionKey;
    return QStringLiteral("(SELECT COUNT(*) FROM tbl_ActionPermission ap JOIN tbl_User au ON au.RoleID = ap.RoleID "
                          "WHERE au.UserID = ? AND au.TenantID = ? AND ap.TenantID = ? AND ap.ActionKey = ? "
                          "AND ap.IsAllowed = 1)");
}

namespace {

QString WithoutTrailingZeros(QString text)
{
    // Without a decimal point the zeros are significant: "100" stays, while "1.50" becomes "1.5"
    // and "2.00" becomes "2".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

} // namespace

QString PlainNumber(const Currency& value)
{
    return WithoutTrailingZeros(value.ToString(4));
}

QString GroupedNumber(const Currency& value)
{
    // Format() groups the thousands with two decimals.
    return WithoutTrailingZeros(value.Round(2).Format());
}

} // namespace mdlEngineCommon
