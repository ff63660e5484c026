#include "mdlOwnerSummary.h"

namespace mdlOwnerSummary {

QString ReportTitle(const QString& reportName)
{
    const QString upper = reportName.toUpper();
    if (upper == QLatin1String("TRIAL_BALANCE"))
        return QStringLiteral("Trial Balance");
    if (upper == QLatin1String("LEDGER_STATEMENT"))
        return QStringLiteral("Ledger Statement");
    return reportName;
}

// Nothing is sent until the owner's gateways are wired in.
Outcome SendOwnerSms(const QString&)
{
    return {};
}

Outcome SendOwnerEmail(const QString&)
{
    return {};
}

} // namespace mdlOwnerSummary
