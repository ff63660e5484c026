#pragma once
// Action keys and menu entries of ticket invoicing, ADM payment and credit notes,
// and of the hotel, vehicle-type and service-type masters with their default
// reference rows. Functions return false when a statement failed.
namespace mdlSeedMenusTicketing {

bool SeedTicketingActionsAndMenus();
bool SeedAdmActionsAndMenus();

// The master keys go to the administrator role of `tenantID` (0: of every tenant);
// a real tenant also gets its default service types, currencies and vehicle types.
bool SeedMasterActionsAndMenus(int tenantID);

} // namespace mdlSeedMenusTicketing
