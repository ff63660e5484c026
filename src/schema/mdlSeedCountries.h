#pragma once
// Currency codes of the countries in the global country list.
#include <QString>

namespace mdlSeedCountries {

// Gives `currencyCode` to the countries named `countryName` (whole name, any case)
// whose code is missing, empty or USD.
bool SetCountryCurrency(const QString& countryName, const QString& currencyCode);

// Applies the built-in codes, gives USD to countries still without one, and takes a
// user's e-mail-like user name as the address of users without an e-mail.
bool ApplyCountryCurrencies();

} // namespace mdlSeedCountries
