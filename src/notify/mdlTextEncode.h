#pragma once
// Text conversions: the encoders of the HTTP transports (JSON string values, URL query
// components, Basic authorization; texts go out as UTF-8), the national form of a phone
// number and the whole number typed into a box.
#include <QString>

namespace mdlTextEncode {

// The text ready to stand between the quotation marks of a JSON string: backslash,
// quotation mark and every control character escaped.
QString JsonEscape(const QString& text);

// Percent-encodes the UTF-8 bytes of every character but A-Z, a-z, 0-9, "-", "_", "."
// and "~"; a blank becomes %20, never "+".
QString UrlEncode(const QString& text);

// RFC 4648 Base64 of the UTF-8 bytes, standard alphabet, no line breaks.
QString Base64Encode(const QString& text);

// Drops blanks, "-", "(" and ")", then a leading "+"; a number that then begins with
// `countryCode` gets `trunkPrefix` in its place ("+94 77 123" -> "077123" for 94 and 0).
// Anything else stays: other country codes, a leading 00, letters, commas.
QString ToNationalPhone(const QString& phone, const QString& countryCode, const QString& trunkPrefix);

// The number at the start of a typed text ("2.5 days" -> 2.5, none -> 0), rounded to the
// nearest whole number with halves to the even one; false when the result lies outside
// [minimum, maximum].
bool WholeNumberFromText(const QString& text, int minimum, int maximum, int* value);

} // namespace mdlTextEncode
