#pragma once
// The eleven standard roles of a tenant with their default action and module
// permissions. Only what is missing is added: a role that exists by name is reused
// and an existing permission row keeps its values, so a tenant's changes survive. The
// keys of a role's job beyond its module grants (a ticket issued, stock written off or
// transferred, a collection or donation recorded, a receipt cancelled) come with a role
// made now and reach one that still stands as seeded (no key denied, none allowed beyond
// its standard grants); a role its administrator changed keeps its keys, and the tenant's
// audit trail names what it lacks.
namespace mdlDefaultRoles {

// Completes the action-key catalogue, then gives every tenant its standard roles
// (the run-once batch: the tenants that exist already).
void EnsureDefaultRoles();

// The same for one tenant, e.g. right after it was set up; tenant 0 (the system)
// gets nothing. One transaction per tenant: false when a statement failed, with
// nothing of that tenant kept.
bool EnsureTenantDefaultRoles(int tenantID);

} // namespace mdlDefaultRoles
