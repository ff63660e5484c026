#pragma once
// A ticket line keeps an agent commission typed 0 apart from none typed (NULL), which takes
// the agent's rate at the commit. An older program stored both as 0 and read 0 as none typed.
namespace mdlUntypedCommissions {

// Every ticket line stored with commission 0 on an invoice still to be committed (DRAFT or
// SOLD) is read as none typed again; returns the lines changed, -1 when the statement failed.
int LeaveUntypedCommissionsToTheAgentsRate();

} // namespace mdlUntypedCommissions
