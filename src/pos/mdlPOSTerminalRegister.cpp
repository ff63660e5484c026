/*
 * Reads the tenant's terminals for the terminal screen, and writes new ones and new names. One
 * query joins the branch, the opener and the open shift to each terminal; DrawerCash then asks
 * mdlPOSDrawer for the cash of each open row, so listing costs further work per open terminal.
 * Both writes ask for the same permission before they touch the table. Each statement is bound to
 * gTenantID, so the session's tenant must be set first. No state is kept between calls.
 */
#include "pos/mdlPOSTerminalRegister.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "pos/mdlPOSDrawer.h"
#include "services/mdlPermission.h"

namespace mdlPOSTerminalRegister {

namespace {

// Adding and renaming terminals is the terminal screen's management.
const QString kManageKey = QStringLiteral("POSTERMINAL_MANAGE");
const QString kNoPermission = QStringLiteral("No permission");

// The column name goes into the SQL text itself, since a placeholder can stand only for a value;
// callers therefore pass literal names. A failed read, an unknown id and another tenant's terminal
// all come back as the same empty string.
QString Column(int terminalID, const QString& column)
{
    auto rs = gConn.Query(QStringLiteral("SELECT %1 FROM tbl_POSTerminal WHERE TerminalID = ? AND TenantID = ?").arg(column),
                          {terminalID, gTenantID});
    return rs && !rs->Eof() ? rs->Text(column) : QString();
}

// What the drawer should hold now, as the X and the close read it: the open shift's expected
// cash, else the open day's; nothing once the day is closed.
std::optional<Currency> DrawerCash(const db::Recordset& rs, QString* error)
{
    if (rs.Text(QStringLiteral("Status")).toUpper() != QLatin1String("OPEN"))
        return Currency();
    const int shift = rs.Int(QStringLiteral("OpenShiftID"));
    // An open shift goes before the day. A day opened with 100.00 whose open shift 12 began with
    // 50.00 is read as ShiftFigures(12, 50.00); the day's figures from 100.00 are used when the
    // join found no open shift.
    const std::optional<mdlPOSDrawer::DrawerFigures> f = shift > 0
        ? mdlPOSDrawer::ShiftFigures(shift, rs.Money(QStringLiteral("ShiftOpening")), error)
        : mdlPOSDrawer::DayFigures(rs.Int(QStringLiteral("TerminalID")), rs.Money(QStringLiteral("OpeningBalance")),
                                   rs.DateTime(QStringLiteral("OpenedDate")), error);
    // A failed read stays apart from zero: nullopt ends the whole listing, while the zero of a
    // closed terminal is listed.
    return f ? std::optional<Currency>(f->Expected()) : std::nullopt;
}

} // namespace

bool ListTerminals(QList<TerminalRow>* rows, QString* error)
{
    // The left joins keep a terminal whose branch, opener or shift is absent. The shift join gives
    // a row per open shift, so the list relies on a terminal having at most one.
    auto rs = gConn.Query(
        QStringLiteral("SELECT t.TerminalID, t.TerminalNo, t.TerminalName, b.BranchName, t.Status, t.OpeningBalance, "
                       "COALESCE(NULLIF(u.FullName, ''), u.Username) AS Opener, t.OpenedDate, s.ShiftID AS OpenShiftID, "
                       "s.OpeningCash AS ShiftOpening "
                       "FROM tbl_POSTerminal t LEFT JOIN tbl_Branch b ON b.BranchID = t.BranchID AND b.TenantID = t.TenantID "
                       "LEFT JOIN tbl_User u ON u.UserID = t.OpenedBy AND u.TenantID = t.TenantID "
                       "LEFT JOIN tbl_POSShift s ON s.TenantID = t.TenantID AND s.TerminalID = t.TerminalID "
                       "AND s.Status = 'OPEN' "
                       "WHERE t.TenantID = ? AND COALESCE(t.IsActive, 1) = 1 ORDER BY t.TerminalNo, t.TerminalID"),
        {gTenantID}, error);
    if (!rs)
        return false;
    // Cleared only once the query has succeeded. The rows are complete only when true is returned,
    // as a later drawer read can still fail.
    rows->clear();
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString status = rs->Text(QStringLiteral("Status"));
        const std::optional<Currency> current = DrawerCash(*rs, error);
        if (!current)
            return false;
        rows->append({rs->Int(QStringLiteral("TerminalID")), rs->Text(QStringLiteral("TerminalNo")),
                      rs->Text(QStringLiteral("TerminalName")), rs->Text(QStringLiteral("BranchName")),
                      status.isEmpty() ? QStringLiteral("CLOSED") : status, rs->Money(QStringLiteral("OpeningBalance")),
                      *current, rs->Text(QStringLiteral("Opener")), rs->DateTime(QStringLiteral("OpenedDate"))});
    }
    return true;
}

// The status as stored: an empty one is not turned into CLOSED as ListTerminals does.
QString TerminalStatus(int terminalID)
{
    return Column(terminalID, QStringLiteral("Status"));
}

QString TerminalName(int terminalID)
{
    return Column(terminalID, QStringLiteral("TerminalName"));
}

int AddTerminal(const QString& number, const QString& name, QString* error)
{
    if (!mdlPermission::CheckAction(kManageKey, kNoPermission, error))
        return 0;
    return static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_POSTerminal (TenantID, BranchID, TerminalNo, TerminalName, Status, OpeningBalance, "
                       "CurrentBalance, IsActive) VALUES (?, ?, ?, ?, 'CLOSED', 0, 0, 1)"),
        {gTenantID, gBranchID, number, name}, QStringLiteral("TerminalID"), error));
}

bool RenameTerminal(int terminalID, const QString& name, QString* error)
{
    if (!mdlPermission::CheckAction(kManageKey, kNoPermission, error))
        return false;
    return gConn.Execute(QStringLiteral("UPDATE tbl_POSTerminal SET TerminalName = ? WHERE TerminalID = ? AND TenantID = ?"),
                         {name, terminalID, gTenantID}, error);
}

} // namespace mdlPOSTerminalRegister
