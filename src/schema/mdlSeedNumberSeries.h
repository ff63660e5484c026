#pragma once
// Document number series of the sales, purchase, stock and point-of-sale documents.
namespace mdlSeedNumberSeries {

// The series for tenant 0 and for every active tenant.
bool SeedV523NumberSeries();
// The series for one tenant (a tenant created after the seeding pass).
bool SeedInventoryNumberSeries(int tenantID);

} // namespace mdlSeedNumberSeries
