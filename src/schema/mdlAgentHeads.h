#pragma once
// What a tenant owes its agents is a liability: the head of a party that is only an agent
// stands under PARTY PAYABLE. Heads made before under PARTY RECEIVABLE are moved there, so
// the balance sheet shows the commission owed among the liabilities, not as negative assets.
namespace mdlAgentHeads {

// Moves the head of every party that is an agent and neither customer nor supplier from
// its tenant's PARTY RECEIVABLE group to its PARTY PAYABLE group; returns the heads moved,
// -1 when the statement failed. Ledger rows are not touched.
int MoveAgentHeadsToPayables();

} // namespace mdlAgentHeads
