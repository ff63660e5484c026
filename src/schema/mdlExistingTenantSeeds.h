#pragma once
// What a release seeds for a new tenant and posts to, given to the tenants that came before it:
// the chart's seeded heads, the profit-and-loss stock adjustments head, a row of every declared
// setting and the seeded payment methods, each only where the tenant has none of that role, so a
// head of its own (by name or code) or a method of that kind is kept. Once per tenant and
// release: the tenant's key holds the release that gave them.
namespace mdlExistingTenantSeeds {

// Every tenant whose key names another release; one read when there is none, so it runs at
// every start (a tenant an older workstation set up after the upgrade gets them at the next).
// The tenants given something.
int GiveSeedsToExistingTenants();

} // namespace mdlExistingTenantSeeds
