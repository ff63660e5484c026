/*
 * Works out the texts and the result of the redemption dialog without writing anything. The typed
 * text goes through PointsOf, then with the current configuration and balance to
 * mdlLoyalty::PlanRedemption, whose plan supplies the value and points for both the preview and
 * the final check. Configuration and balance are read again on each call, so Check may differ from
 * an earlier preview if they changed in between.
 */
#include "mdlLoyaltyRedeem.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlLoyalty.h"
#include <QLocale>
#include <algorithm>
#include <optional>

namespace mdlLoyaltyRedeem {

namespace {

using mdlLoyalty::LoyaltyConfig;

// An empty box is 0 points; anything but a whole number is no number.
std::optional<int> PointsOf(const QString& text)
{
    // Spaces around the number are ignored. "2.5", "1,000" and numbers beyond the int range fail,
    // while "-5" is read as -5 and left to the callers.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    const int points = trimmed.toInt(&ok);
    return ok ? std::optional<int>(points) : std::nullopt;
}

// The mode names that PlanRedemption receives; Check also hands them back in Choice.
QString Mode(bool percentMode)
{
    return percentMode ? QStringLiteral("PERCENT") : QStringLiteral("FIXED");
}

// Fixed to English so that 1250 reads "1,250" whatever the system's locale.
QString Whole(qint64 n)
{
    return QLocale(QLocale::English).toString(n);
}

} // namespace

Lines ReadLines(int customerId, const Currency& subtotal)
{
    const LoyaltyConfig config = mdlLoyalty::ReadConfig(gConn);
    const int balance = mdlLoyalty::GetLoyaltyPoints(customerId);
    const QString name = customerId > 0 ? ExecScalar(QStringLiteral("SELECT PartyName FROM tbl_Party "
                                                                     "WHERE PartyID = ? AND TenantID = ?"),
                                                     {customerId, gTenantID})
                                              .toString()
                                        : QString();
    // A subtotal of 2,000.00 at 20 percent gives a cap of 400.00; a negative percentage counts as
    // 0.
    const Currency cap = subtotal.MulDiv(std::max(config.maxRedeemPct, 0), 100);
    // Asking for the whole balance in FIXED mode makes the plan return the most that can be
    // redeemed on this subtotal.
    const mdlLoyalty::Redemption most =
        mdlLoyalty::PlanRedemption(config, balance, balance, QStringLiteral("FIXED"), subtotal);
    return {QStringLiteral("Customer: ") + name + QStringLiteral("   |   Available: ") + Whole(balance)
                + QStringLiteral(" pts   |   Max redeemable: ") + Whole(most.points) + QStringLiteral(" pts"),
            QStringLiteral("Invoice subtotal: ") + subtotal.Format() + QStringLiteral("   |   Max redeem cap: ")
                + QString::number(config.maxRedeemPct) + QStringLiteral("% = ") + cap.Format()};
}

QString BoxCaption(bool percentMode)
{
    return percentMode ? QStringLiteral("Percent off:") : QStringLiteral("Points to redeem:");
}

QString PreviewText(int customerId, const Currency& subtotal, const QString& pointsText, bool percentMode)
{
    const std::optional<int> points = PointsOf(pointsText);
    // Unreadable, empty, zero and negative input all end here, before any database read.
    if (!points || *points <= 0)
        return QStringLiteral("= 0.00 off");
    const mdlLoyalty::Redemption plan =
        mdlLoyalty::PlanRedemption(mdlLoyalty::ReadConfig(gConn),
                                        mdlLoyalty::GetLoyaltyPoints(customerId), *points, Mode(percentMode),
                                        subtotal);
    QString text = QStringLiteral("= ") + plan.value.Format() + QStringLiteral(" off");
    // The percentage shown is the plan's, not the typed one.
    if (percentMode)
        text += QStringLiteral(" (%1%)").arg(plan.percent);
    // What the redemption takes, named before it is taken.
    if (plan.points > 0)
        text += QStringLiteral(" for ") + Whole(plan.points) + (plan.points == 1 ? QStringLiteral(" point") : QStringLiteral(" points"));
    return text;
}

// Turns the typed text into a Choice. It starts as not ok, so each early return is a refusal that
// carries only its message.
Choice Check(int customerId, const Currency& subtotal, const QString& pointsText, bool percentMode)
{
    Choice choice;
    const std::optional<int> points = PointsOf(pointsText);
    if (!points) {
        choice.message = percentMode ? QStringLiteral("Enter the percent off as a whole number.")
                                     : QStringLiteral("Enter the points to redeem as a whole number.");
        return choice;
    }
    // One configuration serves the plan, the test and the message, so the minimum named is the one
    // that was applied.
    const LoyaltyConfig config = mdlLoyalty::ReadConfig(gConn);
    const mdlLoyalty::Redemption plan = mdlLoyalty::PlanRedemption(
        config, mdlLoyalty::GetLoyaltyPoints(customerId), *points, Mode(percentMode), subtotal);
    if (!mdlLoyalty::IsRedeemable(plan, config)) {
        // At least 1 is named, even when the configured minimum is 0.
        choice.message =
            QStringLiteral("Minimum %1 points required to redeem.").arg(std::max(config.minPointsForRedeem, 1));
        return choice;
    }
    choice.ok = true;
    // The plan's points, not the typed number: in PERCENT mode a typed 10 can stand for 16 points.
    choice.points = plan.points;
    choice.mode = Mode(percentMode);
    choice.value = plan.value;
    return choice;
}

} // namespace mdlLoyaltyRedeem
