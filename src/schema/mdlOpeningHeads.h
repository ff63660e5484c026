#pragma once
// Openings that an older party form posted against a head named "OPENING BALANCE", brought
// together with the one opening equity head (coded OPENING_EQUITY, "Opening Balance Equity")
// where that changes no figure but the head's name: the rows move only between heads of the
// same group, and a tenant without an equity head has its older head named and coded as it.
namespace mdlOpeningHeads {

// Every tenant; returns the tenants changed, -1 when a statement failed. The emptied older
// head is made inactive, so it is offered no more.
int BringOpeningHeadsTogether();

} // namespace mdlOpeningHeads
