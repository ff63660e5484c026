#pragma once
// The tenant's terminals as the terminal screen keeps them: listed with their drawer state,
// added and renamed. Opening and closing a terminal's day is mdlPOSTerminal's.
#include "core/db/Currency.h"
#include <QDateTime>
#include <QList>
#include <QString>

namespace mdlPOSTerminalRegister {

struct TerminalRow {
    int id = 0;
    QString number;
    QString name;
    QString branch;   // empty when the branch is gone
    QString status;   // CLOSED when empty
    Currency opening;
    Currency current; // the drawer's expected cash while its day is open (its open shift's, else the day's), else 0
    QString openedBy; // full name, else user name, else empty
    QDateTime openedAt;
};

// The tenant's active terminals of every branch, by number; false with `error`.
bool ListTerminals(QList<TerminalRow>* rows, QString* error);

// The terminal's stored status and name; empty when it is not the tenant's.
QString TerminalStatus(int terminalID);
QString TerminalName(int terminalID);

// A CLOSED terminal of the branch; its id, or 0 with `error`. Adding and renaming need
// POSTERMINAL_MANAGE ("No permission").
int AddTerminal(const QString& number, const QString& name, QString* error);
bool RenameTerminal(int terminalID, const QString& name, QString* error);

} // namespace mdlPOSTerminalRegister
