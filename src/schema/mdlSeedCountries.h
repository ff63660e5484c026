#pragma once
// The global country list: its built-in rows and their currency codes.
#include <QString>

namespace mdlSeedCountries {

// Fills an empty tbl_Country with the built-in list (active, no currency code); a
// table holding any row, inactive ones included, receives nothing. A failed test of
// the table is shown with "CreateDefaultCountries Error: ".
bool CreateDefaultCountries();

// Gives `currencyCode` to the countries named `countryName` (whole name, any case)
// whose code is missing, empty or USD.
bool SetCountryCurrency(const QString& countryName, const QString& currencyCode);

// Applies the built-in codes, gives USD to countries still without one, and takes a
// user's e-mail-like user name as the address of users without an e-mail.
bool ApplyCountryCurrencies();

} // namespace mdlSeedCountries
