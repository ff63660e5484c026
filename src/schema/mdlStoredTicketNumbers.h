#pragma once
// A ticket number is kept as it is compared: without blanks or dashes, in capitals, so one
// index finds a ticket however it was typed. Older programs kept the numbers as typed.
namespace mdlStoredTicketNumbers {

// Every ticket line's number and original number kept as typed is kept as compared; returns
// the lines changed, -1 when the statement failed.
int KeepTicketNumbersAsCompared();

} // namespace mdlStoredTicketNumbers
