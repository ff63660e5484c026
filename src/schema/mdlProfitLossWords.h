#pragma once
// The words of the stored Profit & Loss templates seeded before the agents' commission was
// called what it is: an expense owed to the agents, not a payment made.

namespace mdlProfitLossWords {

// Every stored PL_STATEMENT template whose commission row still reads "Commissions Paid", as
// the built-in one did, says "Agent Commissions"; a row the user worded otherwise stays. The
// templates changed; -1 when the statement failed.
int NameAgentCommissions();

} // namespace mdlProfitLossWords
