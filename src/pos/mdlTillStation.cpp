/*
 * Remembers which terminal this workstation sells on, and tells when another cashier's shift holds
 * one. The choice lives in a settings file under a key of tenant and branch, and is checked
 * against the branch's active terminals in the database each time it is asked for, so a terminal
 * since deactivated is not returned. KeptTerminal may write as well as read: it stores the
 * branch's only terminal by itself. HeldByOther is a separate question that neither of the keeping
 * calls asks.
 */
#include "pos/mdlTillStation.h"
#include "core/base/AppPaths.h"
#include "core/base/InstallSettings.h"
#include "core/base/Session.h"
#include "core/base/SettingsFile.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mdlTillStation {

namespace {

const QString kSection = QStringLiteral("Till");

// One key per tenant and branch: a workstation may serve several.
QString Key()
{
    return QStringLiteral("Terminal.%1.%2").arg(gTenantID).arg(gBranchID);
}

// Zero stands for no choice: a missing or unreadable file, an absent key and a value that is no
// number all end there.
int StoredTerminal()
{
    const QString path = SettingsPath();
    if (!QFileInfo::exists(path))
        return 0;
    SettingsFile file;
    QString error;
    if (!file.Load(path, &error))
        return 0;
    return file.Value(kSection, Key()).value_or(QString()).toInt();
}

bool Store(int terminalID, QString* error)
{
    const QString path = SettingsPath();
    // A file made here is closed at once: the settings file then replaces it.
    const bool there = QFileInfo::exists(path) || QFile(path).open(QIODevice::WriteOnly);
    // An existing file is not opened for writing above, which would empty it; the other keys in it
    // survive. A failed Load keeps its own error text, while the message below covers a file that
    // could not be created or a value that could not be set.
    SettingsFile file;
    if (there && !file.Load(path, error))
        return false;
    if (there && file.Set(kSection, Key(), QString::number(terminalID)))
        return true;
    *error = QStringLiteral("The workstation settings could not be written: ") + QDir::toNativeSeparators(path);
    return false;
}

} // namespace

QList<Terminal> BranchTerminals()
{
    QList<Terminal> terminals;
    auto rs = gConn.Query(QStringLiteral("SELECT TerminalID, TerminalNo, Status FROM tbl_POSTerminal WHERE TenantID = ? "
                                         "AND BranchID = ? AND COALESCE(IsActive, 1) = 1 ORDER BY TerminalID"),
                          {gTenantID, gBranchID});
    for (db::Recordset* r = rs ? &*rs : nullptr; r && !r->Eof(); r->MoveNext())
        terminals << Terminal{r->Int(QStringLiteral("TerminalID")), r->Text(QStringLiteral("TerminalNo")),
                              r->Text(QStringLiteral("Status")).toUpper()};
    return terminals;
}

QString SettingsPath()
{
    const QString install = CurrentInstall().path;
    return install.isEmpty() ? QDir(AppPaths::DataDir()).filePath(QStringLiteral("workstation.ini")) : install;
}

int KeptTerminal()
{
    const QList<Terminal> terminals = BranchTerminals();
    const int kept = StoredTerminal();
    for (const Terminal& t : terminals)
        if (t.id == kept)
            return kept;
    // With no match, a single terminal replaces even an outdated choice; none or several give 0.
    if (terminals.size() != 1)
        return 0;
    QString error;
    Store(terminals.first().id, &error); // a failed write only asks nothing again next time
    return terminals.first().id;
}

bool KeepTerminal(int terminalID, QString* error)
{
    error->clear();
    const int kept = StoredTerminal();
    bool keptIsActive = false;
    bool found = false;
    for (const Terminal& t : BranchTerminals()) {
        keptIsActive = keptIsActive || t.id == kept;
        found = found || t.id == terminalID;
    }
    // The right is asked only for leaving a choice that is still active. With 4 kept and active,
    // choosing 5 needs it and choosing 4 again does not; once 4 is inactive, 5 may be chosen
    // freely.
    if (keptIsActive && kept != terminalID && !mdlPermission::IsActionAllowed(QStringLiteral("POSTERMINAL_MANAGE"))) {
        *error = QStringLiteral("No permission");
        return false;
    }
    if (!found) {
        *error = QStringLiteral("Terminal not found");
        return false;
    }
    return Store(terminalID, error);
}

QString HeldByOther(int terminalID)
{
    auto rs = gConn.Query(QStringLiteral("SELECT t.TerminalNo, s.CashierUserID, u.Username FROM tbl_POSShift s "
                                         "JOIN tbl_POSTerminal t ON t.TerminalID = s.TerminalID AND t.TenantID = s.TenantID "
                                         "LEFT JOIN tbl_User u ON u.UserID = s.CashierUserID "
                                         "WHERE s.TenantID = ? AND s.TerminalID = ? AND s.Status = 'OPEN' "
                                         "ORDER BY s.ShiftID DESC LIMIT 1"),
                          {gTenantID, terminalID});
    // The user's own open shift does not hold the terminal against her.
    if (!rs || rs->Eof() || rs->Int(QStringLiteral("CashierUserID")) == gUserID)
        return {};
    return QStringLiteral("Terminal %1 is in the open shift of %2. Sell on this workstation's own terminal, or close "
                          "that shift first.")
        .arg(rs->Text(QStringLiteral("TerminalNo")), rs->Text(QStringLiteral("Username")));
}

} // namespace mdlTillStation
