#pragma once
// A ticket number is kept as it is compared: without blanks or dashes, in capitals, so one
// index finds a ticket however it was typed. Older programs kept the numbers as typed, and an
// older desk still does: the database keeps what it writes (schema/mdlOlderWriterRows).
#include <QString>

namespace mdlStoredTicketNumbers {

// `value` (SQL) as a ticket number is kept.
QString KeptSql(const QString& value);

// Every ticket line's number and original number kept as typed (of the lines `rows` names, SQL
// over the table's columns; empty: all) is kept as compared; returns the lines changed, -1
// when the statement failed.
int KeepTicketNumbersAsCompared(const QString& rows = {});

} // namespace mdlStoredTicketNumbers
