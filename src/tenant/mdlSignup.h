#pragma once
// Self sign-up: a new business makes its own tenant from the login screen, with its
// owner as administrator and the defaults a tenant starts with.
#include <QString>

namespace mdlSignup {

// Creates the tenant, its "Main Office", its "Administrator" role with the tenant's
// keys, the owner user and every default, in one transaction, with its kind of business
// (`mdlWelcomeTour::BusinessKinds`; empty: the general kind) among its settings. Returns
// the new TenantID, or 0 with the reason in `message` (nothing of the tenant is then
// kept). The session state is left as it was found.
int CreateTenant(const QString& companyName, const QString& ownerName, const QString& email, const QString& phone,
                 const QString& password, int countryId, const QString& businessKind, QString* message);

// 3 to 16 upper-case letters and digits from the company name, made unique.
QString GenerateTenantCode(const QString& companyName);
// Any tenant has the code, in any letter case; a failed look-up answers false.
bool IsTenantCodeTaken(const QString& code);
// No user of any tenant has the e-mail, in any letter case; a failed look-up answers false.
bool IsEmailAvailable(const QString& email);
// The country's currency code; "USD" for no country or when it has none.
QString GetCountryCurrency(int countryId);
bool IsValidEmail(const QString& text);

// Every default a new business starts with (settings, chart, payment methods, its base currency,
// number series, party roles, the standard roles), in the caller's transaction: the one seeding
// of a business, whichever road made it. False with the reason in `error`.
bool SeedNewTenant(int tenantId, const QString& currency, QString* error);

// The tenant's own starting rows, each only when the tenant has none of them yet.
// False when a statement failed.
// The methods are tied to the accounts of their kinds in the tenant's chart, so seed it first.
bool SeedTenantPaymentMethods(int tenantId);
// Also makes `currencyCode` the tenant's one base currency.
bool SeedTenantCurrency(int tenantId, const QString& currencyCode);
bool SeedTenantNumberSeries(int tenantId);
bool SeedTenantPartyRoles(int tenantId);

// The new tenant's code; empty when it cannot be read.
QString TenantCode(int tenantId);

} // namespace mdlSignup
