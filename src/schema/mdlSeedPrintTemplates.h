#pragma once
// The standard print templates of a tenant: one row per document type and paper
// size, most of them with a built-in HTML body from the :/templates resources.
#include <QString>

namespace mdlSeedPrintTemplates {

// Adds the tenant's missing template rows and gives the standard rows that have
// no body yet their built-in one. A body that holds anything is never replaced,
// so a tenant's edits survive every later run. One transaction: false when a
// statement failed, with nothing kept (the error is on gConn).
bool SeedPrintTemplates(int tenantID);

// The sign-in entry of a real tenant: its print templates, then its default
// notification texts, each tried even when the other failed. Tenant 0 (the
// system) gets nothing here. False when either failed.
bool SeedTenantTemplates(int tenantID);

// The built-in body of a document type ("RECEIPT", "VC_ID_CARD", ...), empty
// when the type has none.
QString BuiltInTemplate(const QString& docType);

} // namespace mdlSeedPrintTemplates
