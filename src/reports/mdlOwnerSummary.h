#pragma once
// Tells the tenant's owner that a report was just produced: a one-line summary by SMS
// through the tenant's SMS gateway, or a short e-mail through its SMTP gateway. Only the
// summary travels; nothing is written to the database.
#include "core/base/MsgBox.h"
#include <QString>

namespace mdlOwnerSummary {

// What the preview window shows after a send: its text and its icon.
struct Outcome {
    QString text;
    MsgIcon icon = MsgIcon::None;
};

// "Trial Balance" and "Ledger Statement" for their report names (any case); any other
// name unchanged.
QString ReportTitle(const QString& reportName);

Outcome SendOwnerSms(const QString& reportName);
Outcome SendOwnerEmail(const QString& reportName);

} // namespace mdlOwnerSummary
