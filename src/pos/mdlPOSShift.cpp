/*
 * Opens and closes cashier shifts and answers small questions about the tenant's POS settings.
 * Opening and closing both run in one transaction that first takes the terminal's row lock through
 * ClaimTerminal, because the checks after it hold only while no other workstation can change the
 * same till. Closing goes from the shift's head to the drawer figures, then the approval, then
 * CloseRows, which also writes the day's Z when the user may close the day. Errors travel up
 * through the `error` pointer, and Fail decides at the end whether the text gets the operation's
 * prefix.
 */
#include "mdlPOSShift.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "mdlDrawerCashFlow.h"
#include "mdlPOSApproval.h"
#include "mdlPOSDayShifts.h"
#include "mdlPOSDrawer.h"
#include "services/mdlPermission.h"

namespace mdlPOSShift {

namespace {

// The column name is put into the text because a placeholder can only stand for a value, so
// callers must pass a literal of their own and never user input. A null result covers three cases
// alike: the query failed, the tenant has no row, or the column is NULL.
QVariant ConfigValue(const char* column)
{
    auto rs = gConn.Query(QStringLiteral("SELECT %1 FROM tbl_POSConfig WHERE TenantID = ? ORDER BY ConfigID LIMIT 1")
                              .arg(QLatin1String(column)),
                          {gTenantID});
    return rs && !rs->Eof() ? rs->Value(0) : QVariant();
}

bool ConfigFlag(const char* column)
{
    // Null counts as true, so a flag is off only where a 0 is stored.
    const QVariant value = ConfigValue(column);
    return value.isNull() || value.toInt() != 0;
}

// Fail recognises these refusals by comparing the text, so code that refuses for these reasons
// must use the constants and not a retyped message.
const QString kShiftNotFound = QStringLiteral("Shift not found");
const QString kTerminalNotFound = QStringLiteral("Terminal not found");

// A refusal stands as it is; a database error gets the operation's prefix.
bool Fail(QString* error, const QString& prefix)
{
    // The result is false on every path, so CloseShift can return it directly while OpenShift
    // ignores it and returns 0. An empty text, as when the transaction did not start, is filled
    // from the connection's last error.
    if (*error == kShiftNotFound || *error == kTerminalNotFound)
        return false;
    *error = prefix + (error->isEmpty() ? gConn.LastError() : *error);
    return false;
}

// The terminal's row locked; false when the terminal is not the tenant's.
bool ClaimTerminal(int terminalID, QString* error)
{
    // Must run inside a transaction, since the lock lasts only as long as that does. A failed
    // statement keeps the database's text, while a count of 0 becomes the refusal that Fail passes
    // on without a prefix.
    int claimed = 0;
    if (!LockTerminal(terminalID, error, &claimed))
        return false;
    if (claimed == 0)
        *error = kTerminalNotFound;
    return claimed > 0;
}

// A variance beyond the threshold, or an approver other than the cashier, stands for a
// manager's approval: checked here as the close dialog checks it, not taken on trust.
bool Approved(const Currency& variance, int approverUserID, const QString& password, QString* error)
{
    // Naming oneself as approver counts as naming nobody. With a threshold of 500, a variance of
    // -500 passes without a password, while -500.01, or a variance of 0 with another user named,
    // goes on to the password check.
    if (!NeedsApproval(variance, GetMaxVarianceWithoutApproval()) && (approverUserID <= 0 || approverUserID == gUserID))
        return true;
    if (mdlPOSApproval::ConfirmsApproval(approverUserID, password))
        return true;
    *error = mdlPOSApproval::kRefused;
    return false;
}

// A cashier closes her own shift; another's is terminal management, the manager's. A
// shift that is not there is left to the close to refuse; a failed read refuses.
bool MayCloseShift(int shiftID)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT CashierUserID FROM tbl_POSShift WHERE ShiftID = ? AND TenantID = ?"),
                                {shiftID, gTenantID});
    return rs
        && (rs->Eof() || rs->Int(QStringLiteral("CashierUserID")) == gUserID
            || mdlPermission::IsActionAllowed(QStringLiteral("POSTERMINAL_MANAGE")));
}

// The day's Z: every shift of the terminal closed since its day opened (this one included),
// each on the Z with its own figures, the day's those of the one drawer they handed on.
bool WriteDayZ(int shiftID, const ShiftHead& head, const QString& reason, const QVariant& approver, const QString& now,
               QString* error)
{
    // Relies on CloseRows having already marked this shift CLOSED, as ClosedShifts would otherwise
    // not find it. The end of the range is the same `now` that was stored as the shift's
    // ClosedDate.
    auto day = gConn.Query(QStringLiteral("SELECT OpenedDate FROM tbl_POSTerminal WHERE TerminalID = ? AND TenantID = ?"),
                           {head.terminalID, gTenantID}, error);
    if (!day || day->Eof())
        return false;
    const QDateTime opened = day->DateTime(QStringLiteral("OpenedDate"));
    // The period starts at the earlier of the two openings. A day opened at 08:00 with this shift
    // opened at 14:00 starts at 08:00; if the terminal has no valid opening, or a later one, the
    // shift's own opening is used.
    const QDateTime start = opened.isValid() && opened < head.opened ? opened : head.opened;
    const std::optional<QList<mdlPOSDayShifts::DayShift>> shifts =
        mdlPOSDayShifts::ClosedShifts(head.terminalID, start, db::ToDateTime(now), error);
    if (!shifts)
        return false;
    const mdlPOSDrawer::DrawerFigures f = mdlPOSDayShifts::Sum(*shifts);
    const Currency counted = mdlPOSDayShifts::LastCount(*shifts);
    const auto money = [](const Currency& amount) { return QVariant::fromValue(amount); };
    // Tenant, branch, terminal and shift are copied from the shift's row, so the Z belongs to the
    // branch where the shift was opened even if the closing user is signed in elsewhere. The
    // values are bound by position: a column added here needs its placeholder and its value at the
    // same place in the list.
    return gConn.Execute(
        QStringLiteral("INSERT INTO tbl_POSTerminalReport (TenantID, BranchID, TerminalID, ReportType, ReportDate, StartTime, "
                       "EndTime, OpeningBalance, CashSales, CardSales, OtherSales, OnAccountSales, TotalSales, TaxCollected, "
                       "Discounts, CashDrawn, CashPaidIn, ExpectedBalance, ActualBalance, Variance, VarianceReason, "
                       "VarianceApprovedBy, ShiftID, GeneratedBy, GeneratedDate) "
                       "SELECT TenantID, BranchID, TerminalID, 'Z', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "ShiftID, ?, ? FROM tbl_POSShift WHERE ShiftID = ? AND TenantID = ?"),
        {now, db::DateTimeText(start), now, money(f.opening), money(f.cashSales), money(f.cardSales),
         money(f.otherSales), money(f.onAccount), money(f.cashSales + f.cardSales + f.otherSales + f.onAccount),
         money(f.tax), money(f.discounts), money(f.CashOut()), money(f.payIns), money(f.Expected()), money(counted),
         money(mdlPOSDayShifts::VarianceSum(*shifts)), reason, approver, gUserID, now, shiftID, gTenantID},
        error);
}

// The shift's row and its variance in the books; with `closesDay` the terminal's day and the
// day's Z too. No approver is stored where nobody approved.
bool CloseRows(int shiftID, const ShiftHead& head, const mdlPOSDrawer::DrawerFigures& f, const Currency& declared,
               const QString& reason, int approverUserID, bool closesDay, QString* error)
{
    // One timestamp serves the shift, the terminal and the Z, so that the three rows agree and the
    // Z's range ends exactly at this close.
    const QString now = db::NowText();
    const Currency expected = f.Expected();
    // Negative means cash is missing: 1,150 declared against 1,200 expected gives -50.
    const Currency variance = declared - expected;
    const QVariant approver = approverUserID > 0 && approverUserID != gUserID ? QVariant(approverUserID) : QVariant();
    int closed = 0;
    // The condition on Status makes the UPDATE itself the last check. CloseShift read the status
    // before it held the lock, so another workstation may have closed the shift in between; then
    // no row matches and `closed` stays 0. The shift row takes sales on account within
    // TotalOtherSales, whereas the Z has a column for them.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_POSShift SET ClosedDate = ?, DeclaredClosingCash = ?, "
                                      "ExpectedClosingCash = ?, Variance = ?, VarianceReason = ?, ApprovedByUserID = ?, "
                                      "TotalCashSales = ?, TotalCardSales = ?, TotalOtherSales = ?, TotalRefunds = ?, "
                                      "TransactionCount = ?, Status = 'CLOSED' "
                                      "WHERE ShiftID = ? AND TenantID = ? AND Status = 'OPEN'"),
                       {now, QVariant::fromValue(declared), QVariant::fromValue(expected), QVariant::fromValue(variance),
                        reason, approver, QVariant::fromValue(f.cashSales), QVariant::fromValue(f.cardSales),
                        QVariant::fromValue(f.otherSales + f.onAccount), QVariant::fromValue(f.refunds), f.count,
                        shiftID, gTenantID},
                       error, &closed))
        return false;
    if (closed == 0) {
        *error = QStringLiteral("Shift is already closed");
        return false;
    }
    // The variance is booked on the day the shift was opened: a shift from Monday 18:00 to Tuesday
    // 01:00 goes into Monday's books. Today's date is used only when the opening cannot be read.
    const QDate day = head.opened.isValid() ? head.opened.date() : QDate::currentDate();
    if (!mdlDrawerCashFlow::PostVariance(shiftID, variance, day, error))
        return false;
    // The variance is posted before this return, so it reaches the books whether or not the day
    // closes too.
    if (!closesDay)
        return true;
    // Leaves the terminal's OpenedDate alone, because WriteDayZ reads it right afterwards to find
    // where the day began.
    return gConn.Execute(QStringLiteral("UPDATE tbl_POSTerminal SET Status = 'CLOSED', ClosingBalance = ?, ClosedBy = ?, "
                                        "ClosedDate = ?, LastClosedDate = ? WHERE TerminalID = ? AND TenantID = ?"),
                         {QVariant::fromValue(declared), gUserID, now, now, head.terminalID, gTenantID}, error)
        && WriteDayZ(shiftID, head, reason, approver, now, error);
}

} // namespace

// A failed query also gives 0, so the caller cannot tell it from having no open shift.
int SignedInTill()
{
    auto rs = gConn.Query(QStringLiteral("SELECT TerminalID FROM tbl_POSShift WHERE TenantID = ? AND BranchID = ? "
                                         "AND CashierUserID = ? AND Status = 'OPEN' ORDER BY ShiftID DESC LIMIT 1"),
                          {gTenantID, gBranchID, gUserID});
    return rs && !rs->Eof() ? rs->Int(QStringLiteral("TerminalID")) : 0;
}

Currency GetMaxVarianceWithoutApproval()
{
    const QVariant value = ConfigValue("MaxVarianceWithoutApproval");
    // A stored 0 is a real threshold and not a missing one: with it, a variance of any size needs
    // approval.
    return value.isNull() ? Currency::FromUnits(500) : Currency::FromVariant(value);
}

bool GetRequireOpeningCashCount()
{
    return ConfigFlag("RequireOpeningCashCount");
}

bool GetAllowBlindRefund()
{
    return ConfigFlag("AllowBlindRefund");
}

bool NeedsApproval(const Currency& variance, const Currency& threshold)
{
    // The sign is dropped first, so a shortage and a surplus are treated alike, and the limit
    // itself still passes: against 500, both 620 and -620 need approval and 500 does not.
    return (variance < Currency() ? -variance : variance) > threshold;
}

bool HasOpenShift(int terminalID)
{
    return GetOpenShiftID(terminalID) > 0;
}

int GetOpenShiftID(int terminalID)
{
    if (terminalID <= 0)
        return 0;
    QVariantList params;
    auto rs = gConn.Query(OpenShiftOf(terminalID, &params), params);
    // MAX returns a row even when no shift is open, with NULL in it, and toInt turns that into 0.
    return rs && !rs->Eof() ? rs->Value(0).toInt() : 0;
}

// Appends the tenant first and the terminal second, in the order of the placeholders. A caller
// that embeds the text must call this at the point where the subquery stands among its own
// parameters, or the values after it shift.
QString OpenShiftOf(int terminalID, QVariantList* params)
{
    *params << gTenantID << terminalID;
    return QStringLiteral("SELECT MAX(ShiftID) FROM tbl_POSShift WHERE TenantID = ? AND TerminalID = ? AND Status = 'OPEN'");
}

// Takes no lock, so what it reads may be out of date by the time the caller acts on it. `head` is
// filled only on success, and the status is put in upper case so that callers can compare it with
// OPEN.
bool ReadShift(int shiftID, ShiftHead* head, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT TerminalID, OpeningCash, Status, OpenedDate FROM tbl_POSShift "
                                         "WHERE ShiftID = ? AND TenantID = ?"),
                          {shiftID, gTenantID}, error);
    if (!rs)
        return false;
    if (rs->Eof()) {
        *error = kShiftNotFound;
        return false;
    }
    head->terminalID = rs->Int(QStringLiteral("TerminalID"));
    head->openingCash = rs->Money(QStringLiteral("OpeningCash"));
    head->status = rs->Text(QStringLiteral("Status")).toUpper();
    head->opened = rs->DateTime(QStringLiteral("OpenedDate"));
    return true;
}

bool LockTerminal(int terminalID, QString* error, int* claimed)
{
    // Writes the column's own value back: no data changes, but the UPDATE holds the row until the
    // transaction ends.
    return gConn.Execute(QStringLiteral("UPDATE tbl_POSTerminal SET TenantID = TenantID WHERE TerminalID = ? AND TenantID = ?"),
                         {terminalID, gTenantID}, error, claimed);
}

int OpenShift(int terminalID, int openingUserID, const Currency& openingCash, QString* error)
{
    error->clear();
    if (!mdlPermission::IsActionAllowed(QStringLiteral("POSTERMINAL_OPEN"))) {
        *error = QStringLiteral("No permission");
        return 0;
    }
    // Every return before Commit leaves the transaction uncommitted, so a shift row never stays
    // without its terminal update.
    db::Transaction tx(gConn);
    if (!tx.Active() || !ClaimTerminal(terminalID, error)) {
        Fail(error, QStringLiteral("OpenShift error: "));
        return 0;
    }
    // Counted after the lock: of two workstations opening the same till, the second waits in
    // ClaimTerminal and then finds the first one's shift here.
    auto open = gConn.Query(QStringLiteral("SELECT COUNT(*) FROM tbl_POSShift WHERE TenantID = ? AND TerminalID = ? "
                                           "AND Status = 'OPEN'"),
                            {gTenantID, terminalID}, error);
    if (!open || open->Eof()) {
        Fail(error, QStringLiteral("OpenShift error: "));
        return 0;
    }
    if (open->Value(0).toInt() > 0) {
        *error = QStringLiteral("A shift is already open on this terminal. Close it first.");
        return 0;
    }
    const QString now = db::NowText();
    const int shiftID = static_cast<int>(
        gConn.InsertReturningId(QStringLiteral("INSERT INTO tbl_POSShift (TenantID, BranchID, TerminalID, CashierUserID, "
                                               "OpenedDate, OpeningCash, Status) VALUES (?, ?, ?, ?, ?, ?, 'OPEN')"),
                                {gTenantID, gBranchID, terminalID, openingUserID, now, QVariant::fromValue(openingCash)},
                                QStringLiteral("ShiftID"), error));
    // The terminal is updated only if its day is not open, and matching no row is no error. If the
    // day opened at 08:00 with 200 and a second shift starts at 14:00 with 350, the terminal keeps
    // 08:00 and 200, and the 350 stands in the shift row alone.
    if (shiftID <= 0
        || !gConn.Execute(QStringLiteral("UPDATE tbl_POSTerminal SET Status = 'OPEN', OpeningBalance = ?, CurrentBalance = ?, "
                                         "OpenedBy = ?, OpenedDate = ? WHERE TerminalID = ? AND TenantID = ? "
                                         "AND UPPER(COALESCE(Status, 'CLOSED')) <> 'OPEN'"),
                          {QVariant::fromValue(openingCash), QVariant::fromValue(openingCash), openingUserID, now,
                           terminalID, gTenantID},
                          error)
        || !tx.Commit()) {
        Fail(error, QStringLiteral("OpenShift error: "));
        return 0;
    }
    return shiftID;
}

bool CloseShift(int shiftID, const Currency& declaredClosingCash, const QString& varianceReason, int approverUserID,
                const QString& approverPassword, QString* summary, QString* error)
{
    // Filled again only after the commit, so a summary with text in it means that the close was
    // stored.
    summary->clear();
    error->clear();
    if (!mdlPermission::IsActionAllowed(QStringLiteral("POSTERMINAL_CLOSE")) || !MayCloseShift(shiftID)) {
        *error = QStringLiteral("No permission");
        return false;
    }
    if (shiftID <= 0) {
        *error = QStringLiteral("Invalid shift ID");
        return false;
    }
    *error = db::ForeignRowRefusal({db::OptionalRow(db::TenantRow::User, approverUserID)});
    // An empty text means the approver passed; 0 is allowed here because it stands for no
    // approver.
    if (!error->isEmpty())
        return false;
    db::Transaction tx(gConn);
    ShiftHead head;
    // The shift is read before the lock because its row tells which terminal to lock.
    if (!tx.Active() || !ReadShift(shiftID, &head, error))
        return Fail(error, QStringLiteral("CloseShift error: "));
    if (head.status != QStringLiteral("OPEN")) {
        *error = QStringLiteral("Shift is already closed");
        return false;
    }
    if (!ClaimTerminal(head.terminalID, error))
        return Fail(error, QStringLiteral("CloseShift error: "));
    // Worked out under the lock, so that a sale or refund that takes the same lock cannot change
    // the expected cash between this sum and the commit.
    const std::optional<mdlPOSDrawer::DrawerFigures> figures = mdlPOSDrawer::ShiftFigures(shiftID, head.openingCash, error);
    // A refused approval returns its own text without the prefix. Failed figures skip this test
    // and are reported below.
    if (figures && !Approved(declaredClosingCash - figures->Expected(), approverUserID, approverPassword, error))
        return false;
    // Lacking the Z right is no refusal here: the shift closes and the terminal's day stays open.
    if (!figures
        || !CloseRows(shiftID, head, *figures, declaredClosingCash, varianceReason, approverUserID,
                      mdlPermission::IsActionAllowed(QStringLiteral("POSREPORT_ZREPORT")), error)
        || !tx.Commit())
        return Fail(error, QStringLiteral("CloseShift error: "));
    *summary = mdlPOSDrawer::SummaryText(*figures, declaredClosingCash);
    return true;
}

} // namespace mdlPOSShift
