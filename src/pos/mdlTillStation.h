#pragma once
// The terminal a workstation sells on: chosen once for the signed-in tenant's branch and kept
// in the workstation's own settings file (its installation settings file, else
// "workstation.ini" in its data folder), so two tills of a branch never share one by accident.
// A terminal in another cashier's open shift is hers until she closes it.
#include <QList>
#include <QString>

namespace mdlTillStation {

struct Terminal {
    int id = 0;
    QString number;
    QString status; // OPEN or CLOSED
};

// The branch's active terminals, lowest first.
QList<Terminal> BranchTerminals();

// The settings file this workstation keeps its terminal in.
QString SettingsPath();

// The kept terminal while it is still an active terminal of the branch; else the branch's
// only one (kept then, as nothing is to be asked); 0 when there is none or a choice is needed.
int KeptTerminal();

// Keeps `terminalID` (a terminal of the branch) for this workstation. Changing a terminal
// already kept needs POSTERMINAL_MANAGE. False with `error` ("No permission", "Terminal not
// found", "The workstation settings could not be written: ...").
bool KeepTerminal(int terminalID, QString* error);

// Why the signed-in user may not sell on the terminal: another cashier's open shift holds it
// ("Terminal T01 is in the open shift of ANNA. ..."); empty when she may.
QString HeldByOther(int terminalID);

} // namespace mdlTillStation
