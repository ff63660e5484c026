#pragma once
// The account heads the inventory documents post to, resolved per role for the current
// tenant. A role whose head is missing gets the tenant's standard inventory groups and
// heads made first. Nothing is cached: every call asks the database again.
namespace mdlInventoryGL_V524 {

// Adds the standard inventory groups and heads the tenant lacks (by name; existing ones
// keep their group, code and state), all together or none; a failure is written to the
// audit log as ENSURE_INV. Nothing without a current tenant.
void EnsureInventoryAccounts();

// Role lookups: an active head of the current tenant, or 0 when there is none (also when
// a query failed; the connection counts the error).
int GetSalesAccountID();
int GetInventoryAccountID();
int GetCashAccountID();
int GetReceivablesAccountID();

// The customer's own head when the party (of the current tenant) has one, else the
// receivables head.
int GetCustomerAccountID(int partyId);

} // namespace mdlInventoryGL_V524
