#pragma once
// Sales on account for every tenant: a tenant whose payment methods came before "On Account"
// was seeded gets it, linked to its receivables head as a new tenant's is, so its tills take
// sales on account without one made by hand.
namespace mdlOnAccountMethod {

// Every tenant that has payment methods and none of type CREDIT; returns the tenants given
// it, -1 when a statement failed. A tenant without methods gets the whole default set when
// the seeds run.
int GiveOnAccountMethods();

} // namespace mdlOnAccountMethod
