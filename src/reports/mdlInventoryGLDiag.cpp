/*
 * Puts permission keys and a confirmation in front of the stock core's ledger repairs, and passes
 * its status report through without a key test. Each repair checks its right first and hands a
 * refusal back as text. A back-fill then asks its question and runs only on a yes.
 */
#include "reports/mdlInventoryGLDiag.h"
#include "inventory/mdlInventoryGLBackfill.h"
#include "inventory/mdlInventoryAccounts.h"
#include "services/mdlPermission.h"

namespace mdlInventoryGLDiag {

namespace {

QString Refusal(const QString& key)
{
    // Empty means allowed; callers take any other text as the refusal to show.
    return mdlPermission::IsActionAllowed(key) ? QString() : mdlPermission::DeniedRight(key);
}

} // namespace

QString Report()
{
    return mdlInventoryGLBackfill::GetInventoryGLStatus();
}

QString AccountsRight()
{
    return QStringLiteral("ACCOUNTHEAD_ADD");
}

QString RightOf(Kind kind)
{
    return kind == Kind::SalesInvoices ? QStringLiteral("SALESINVOICE_POST") : QStringLiteral("GRN_POST");
}

QString EnsureAccounts()
{
    if (const QString refused = Refusal(AccountsRight()); !refused.isEmpty())
        return refused;
    return mdlInventoryAccounts::EnsureInventoryAccounts()
        ? QStringLiteral("Inventory accounts ensured. Re-running diagnostic.")
        : QStringLiteral("Inventory accounts could not be created; see the audit log (ENSURE_INV).");
}

Texts TextsOf(Kind kind)
{
    const QString gap = QStringLiteral("\r\n\r\n");
    if (kind == Kind::SalesInvoices)
        return {QStringLiteral("Backfill Sales Invoices"),
                QStringLiteral("Backfill GL entries for posted Sales Invoices that have no ledger rows?") + gap
                    + QStringLiteral("This adds Dr A/R / Cr Sales / Dr COGS / Cr Inventory entries for each. "
                                     "Existing ledger entries are NOT touched."),
                QStringLiteral(" sales invoice(s) backfilled to GL.")};
    // The result text opens with a space because the count goes before it: 3 gives "3 GRN(s)
    // backfilled to GL."
    return {QStringLiteral("Backfill GRNs"),
            QStringLiteral("Backfill GL entries for posted GRNs that have no ledger rows?") + gap
                + QStringLiteral("This adds Dr Inventory / Cr A/P entries for each."),
            QStringLiteral(" GRN(s) backfilled to GL.")};
}

Outcome Backfill(Kind kind, const std::function<bool(const Texts&)>& confirm)
{
    Outcome outcome;
    outcome.refusal = Refusal(RightOf(kind));
    // The order matters: with a refusal set, `confirm` is not called. A refusal and a declined
    // question both leave `run` false, and only `refusal` tells them apart. `confirm` must hold a
    // callable, since calling an empty std::function throws.
    if (!outcome.refusal.isEmpty() || !confirm(TextsOf(kind)))
        return outcome;
    outcome.run = true;
    const mdlInventoryGLBackfill::BackfillResult result = kind == Kind::SalesInvoices
        ? mdlInventoryGLBackfill::BackfillSalesInvoiceGL()
        : mdlInventoryGLBackfill::BackfillGrnGL();
    outcome.count = result.posted;
    outcome.error = result.error;
    return outcome;
}

} // namespace mdlInventoryGLDiag
