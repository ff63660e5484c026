#pragma once
// A terminal's day: opened with a float, closed with the counted cash into the day's Z row,
// and X-REPORT snapshots between. The day's figures run from its opening; refunds stand
// apart from sales. Opening and closing each take the terminal's row lock and run in one
// transaction; a day never closes while a cashier shift is open on the terminal.
#include "core/db/Currency.h"
#include <QString>

namespace mdlPOSTerminal {

// Needs POSTERMINAL_OPEN. False after "No permission", "Terminal is already open" or
// "OpenTerminal Error: ...".
bool OpenTerminal(int terminalID, const Currency& openingBalance);

// Needs POSTERMINAL_CLOSE and POSREPORT_ZREPORT. The new Z's ReportID; 0 after "No permission", "Terminal
// is not open", "A shift is open on this terminal. Close the shift first." or
// "CloseTerminal Error: ...".
int CloseTerminal(int terminalID, const Currency& countedCash);

// Needs POSREPORT_XREPORT. The new X-REPORT's ReportID, in any state of the terminal; 0 after
// "No permission" or "GenerateXReport Error: ...".
int GenerateXReport(int terminalID);

// The tenant's terminal's number; empty when there is none.
QString TerminalNo(int terminalID);

} // namespace mdlPOSTerminal
