/*
 * Opens and closes a terminal's day directly, without a cashier shift, and writes the X and Z
 * report rows. Each routine checks its permission first, then reads the terminal's state, has the
 * drawer figures worked out from the day's opening, and passes both to InsertReport. Opening and
 * closing wrap their changes and the audit row in one transaction, so these are stored together or
 * not at all. The user sees refusals and errors in message boxes, and the caller gets only false
 * or 0.
 */
#include "pos/mdlPOSTerminal.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "pos/mdlPOSDrawer.h"
#include "mdlPOSShift.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"

namespace mdlPOSTerminal {

namespace {

// The terminal's row as read at one moment. The opening balance and time are what DayFigures
// starts from.
struct TerminalState {
    QString status;
    Currency openingBalance;
    QDateTime openedAt;
};

// An empty result always means that the caller should stop. A missing row puts its own text in
// `error`, so that Fail shows it and not the connection's last error.
std::optional<TerminalState> ReadTerminal(int terminalID, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT Status, OpeningBalance, OpenedDate FROM tbl_POSTerminal "
                                         "WHERE TerminalID = ? AND TenantID = ?"),
                          {terminalID, gTenantID}, error);
    if (!rs)
        return std::nullopt;
    if (rs->Eof()) {
        *error = QStringLiteral("Terminal not found");
        return std::nullopt;
    }
    return TerminalState{rs->Text(QStringLiteral("Status")).toUpper(), rs->Money(QStringLiteral("OpeningBalance")),
                         rs->DateTime(QStringLiteral("OpenedDate"))};
}

// 12.5, -10: an amount without separators or trailing zeros.
QString Plain(const Currency& amount)
{
    // Four decimals give a text such as 12.5000, which is cut to 12.5. For 100.0000 the loop stops
    // at the point, so the zeros of the whole number stay, and the point itself is removed
    // afterwards to leave 100.
    QString text = amount.ToString(4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

void Warn(const QString& text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

// The 0 serves both kinds of caller: it is "no report" where an ID is returned and turns into
// false in OpenTerminal.
int Fail(const QString& routine, const QString& error)
{
    MsgBox(routine + QStringLiteral(" Error: ") + (error.isEmpty() ? gConn.LastError() : error));
    return 0;
}

// The report row of the day's figures with the cash the drawer should hold; the close adds what was counted.
int InsertReport(int terminalID, const char* type, const TerminalState& day, const mdlPOSDrawer::DrawerFigures& f,
                 const std::optional<Currency>& counted, QString* error)
{
    const QString now = db::NowText();
    const Currency expected = f.Expected();
    const Currency actual = counted.value_or(Currency());
    // Whether a count was given decides what kind of row this is. With one, the row gets its start
    // and end time and a variance: 1,480 counted against 1,500 expected stores -20. Without one,
    // the times stay NULL and the variance is 0; subtracting regardless would report the whole
    // expected 1,500 as missing.
    const bool close = counted.has_value();
    // Values are bound by position, so the column list, the placeholders and this list must be
    // changed together.
    return static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_POSTerminalReport (TenantID, BranchID, TerminalID, ReportType, ReportDate, StartTime, "
                       "EndTime, OpeningBalance, CashSales, CardSales, OtherSales, OnAccountSales, TotalSales, TaxCollected, "
                       "Discounts, CashDrawn, CashPaidIn, ExpectedBalance, ActualBalance, Variance, GeneratedBy, GeneratedDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {gTenantID, gBranchID, terminalID, QString::fromLatin1(type), now,
         close && day.openedAt.isValid() ? QVariant(db::DateTimeText(day.openedAt)) : QVariant(),
         close ? QVariant(now) : QVariant(), QVariant::fromValue(f.opening), QVariant::fromValue(f.cashSales),
         QVariant::fromValue(f.cardSales), QVariant::fromValue(f.otherSales), QVariant::fromValue(f.onAccount),
         QVariant::fromValue(f.totalSales), QVariant::fromValue(f.tax), QVariant::fromValue(f.discounts),
         QVariant::fromValue(f.CashOut()), QVariant::fromValue(f.payIns),
         QVariant::fromValue(expected), QVariant::fromValue(actual),
         QVariant::fromValue(close ? actual - expected : Currency()), gUserID, now},
        QStringLiteral("ReportID"), error));
}

} // namespace

bool OpenTerminal(int terminalID, const Currency& openingBalance)
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("POSTERMINAL_OPEN"))) {
        Warn(QStringLiteral("No permission"));
        return false;
    }
    QString error;
    db::Transaction tx(gConn);
    int opened = 0;
    // Test and change are one statement, so of two workstations opening the same terminal only one
    // matches the row. A terminal whose Status is NULL counts as closed and can be opened.
    if (!tx.Active()
        || !gConn.Execute(QStringLiteral("UPDATE tbl_POSTerminal SET Status = 'OPEN', OpeningBalance = ?, CurrentBalance = ?, "
                                         "OpenedBy = ?, OpenedDate = ? WHERE TerminalID = ? AND TenantID = ? "
                                         "AND UPPER(COALESCE(Status, 'CLOSED')) <> 'OPEN'"),
                          {QVariant::fromValue(openingBalance), QVariant::fromValue(openingBalance), gUserID,
                           db::NowText(), terminalID, gTenantID},
                          &error, &opened))
        return Fail(QStringLiteral("OpenTerminal"), error);
    // No row matched, which has two possible causes. Reading the terminal tells them apart: if it
    // is found it was already open, otherwise ReadTerminal has filled the error.
    if (opened == 0) {
        if (ReadTerminal(terminalID, &error))
            Warn(QStringLiteral("Terminal is already open"));
        else
            Fail(QStringLiteral("OpenTerminal"), error);
        return false;
    }
    // Written before the commit, so an opening that cannot be audited does not take place.
    if (!mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), QStringLiteral("tbl_POSTerminal"),
                                    QStringLiteral("OPEN"), terminalID, terminalID,
                                    QStringLiteral("Terminal opened with balance: ") + Plain(openingBalance), &error)
        || !tx.Commit())
        return Fail(QStringLiteral("OpenTerminal"), error);
    return true;
}

int CloseTerminal(int terminalID, const Currency& countedCash)
{
    // The day's close writes its Z, a manager's report.
    if (!mdlPermission::IsActionAllowed(QStringLiteral("POSTERMINAL_CLOSE"))
        || !mdlPermission::IsActionAllowed(QStringLiteral("POSREPORT_ZREPORT"))) {
        Warn(QStringLiteral("No permission"));
        return 0;
    }
    QString error;
    db::Transaction tx(gConn);
    int claimed = 0;
    // The row lock first: a shift opened meanwhile on another workstation waits for us.
    if (!tx.Active()
        || !gConn.Execute(QStringLiteral("UPDATE tbl_POSTerminal SET TenantID = TenantID WHERE TerminalID = ? AND TenantID = ? "
                                         "AND UPPER(Status) = 'OPEN'"),
                          {terminalID, gTenantID}, &error, &claimed))
        return Fail(QStringLiteral("CloseTerminal"), error);
    // A closed terminal, one without a status and one of another tenant all end here with the same
    // message, since the statement above matches none of them.
    if (claimed == 0) {
        Warn(QStringLiteral("Terminal is not open"));
        return 0;
    }
    // This check needs the lock taken above. Before it, a shift could still be opened between the
    // answer and the close, and would be left running on a closed terminal.
    if (mdlPOSShift::HasOpenShift(terminalID)) {
        Warn(QStringLiteral("A shift is open on this terminal. Close the shift first."));
        return 0;
    }
    // Read again under the lock, so the opening balance and time belong to the day now being
    // closed.
    const std::optional<TerminalState> day = ReadTerminal(terminalID, &error);
    if (!day)
        return Fail(QStringLiteral("CloseTerminal"), error);
    const std::optional<mdlPOSDrawer::DrawerFigures> f =
        mdlPOSDrawer::DayFigures(terminalID, day->openingBalance, day->openedAt, &error);
    if (!f)
        return Fail(QStringLiteral("CloseTerminal"), error);
    // The Z row comes first and the terminal is marked closed after it; if a later step fails, the
    // missing commit takes the report back as well.
    const int reportID = InsertReport(terminalID, "Z", *day, *f, countedCash, &error);
    const QString now = db::NowText();
    // The conditions run from left to right and stop at the first failure, so nothing is committed
    // unless the report, the terminal's update and the audit row all succeeded. The audited
    // variance is counted less expected cash, the same as in the report.
    if (reportID <= 0
        || !gConn.Execute(QStringLiteral("UPDATE tbl_POSTerminal SET Status = 'CLOSED', ClosingBalance = ?, LastClosedDate = ?, "
                                         "ClosedBy = ?, ClosedDate = ? WHERE TerminalID = ? AND TenantID = ?"),
                          {QVariant::fromValue(countedCash), now, gUserID, now, terminalID, gTenantID}, &error)
        || !mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), QStringLiteral("tbl_POSTerminal"),
                                       QStringLiteral("CLOSE"), terminalID, terminalID,
                                       QStringLiteral("Terminal closed. Variance: ") + Plain(countedCash - f->Expected()),
                                       &error)
        || !tx.Commit())
        return Fail(QStringLiteral("CloseTerminal"), error);
    return reportID;
}

// Shows no message: an unknown terminal and a failed query both give an empty text.
QString TerminalNo(int terminalID)
{
    auto rs = gConn.Query(QStringLiteral("SELECT TerminalNo FROM tbl_POSTerminal WHERE TerminalID = ? AND TenantID = ?"),
                          {terminalID, gTenantID});
    return rs && !rs->Eof() ? rs->Text(QStringLiteral("TerminalNo")) : QString();
}

// Stores a report row but leaves the terminal as it is, so it can be run repeatedly during a day,
// each run adding its own row. It takes no lock, so a sale finished during the run may or may not
// be in the figures.
int GenerateXReport(int terminalID)
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("POSREPORT_XREPORT"))) {
        Warn(QStringLiteral("No permission"));
        return 0;
    }
    QString error;
    const std::optional<TerminalState> day = ReadTerminal(terminalID, &error);
    if (!day)
        return Fail(QStringLiteral("GenerateXReport"), error);
    const std::optional<mdlPOSDrawer::DrawerFigures> f =
        mdlPOSDrawer::DayFigures(terminalID, day->openingBalance, day->openedAt, &error);
    if (!f)
        return Fail(QStringLiteral("GenerateXReport"), error);
    // Passing no count marks this as an interim report: the drawer was not counted, so only the
    // expected cash has a meaning.
    const int reportID = InsertReport(terminalID, "X-REPORT", *day, *f, std::nullopt, &error);
    return reportID > 0 ? reportID : Fail(QStringLiteral("GenerateXReport"), error);
}

} // namespace mdlPOSTerminal
