#pragma once
// Cashier shifts on a terminal and the tenant's POS configuration. A terminal has at most
// one OPEN shift (checked under the terminal's row lock and kept by a unique index); a
// shift opens the terminal's day with it, and a close by the holder of the Z key closes it.
// The close stores the variance of the counted cash against the drawer's expected cash (and
// then the Z report row), all in one transaction.
#include "core/db/Currency.h"
#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace mdlPOSShift {

// From the tenant's configuration row; 500, true and true without one.
Currency GetMaxVarianceWithoutApproval();
bool GetRequireOpeningCashCount();
bool GetAllowBlindRefund();

// A variance needs a manager's approval when it is, either way, beyond the threshold.
bool NeedsApproval(const Currency& variance, const Currency& threshold);

// The terminal's OPEN shift of the current tenant (the highest when there were ever two);
// none for terminal 0 or on a failed query.
bool HasOpenShift(int terminalID);
int GetOpenShiftID(int terminalID);
// The till of the signed-in user's open shift in the login's branch (her newest); 0 when she has none.
int SignedInTill();
// The same as a subquery for a statement of the caller's, its values appended to `params`.
QString OpenShiftOf(int terminalID, QVariantList* params);

// Locks the tenant's terminal row, so that its shift's open and close, its sales and its
// refunds take turns; `claimed` (when given) is 0 when the terminal is not the tenant's.
// False when the statement failed.
bool LockTerminal(int terminalID, QString* error, int* claimed = nullptr);

// Needs POSTERMINAL_OPEN. The new ShiftID, 0 with `error` filled ("No permission", "A shift
// is already open on this terminal. Close it first.", "OpenShift error: ..."). A shift opened
// on a terminal whose day is open (a cashier closed hers before) goes on with that day.
int OpenShift(int terminalID, int openingUserID, const Currency& openingCash, QString* error);

// Needs POSTERMINAL_CLOSE, and for another cashier's shift POSTERMINAL_MANAGE. Closes an
// OPEN shift with its figures, or nothing; a variance goes into the books on the shift's day
// (mdlDrawerCashFlow::PostVariance). With the Z key (POSREPORT_ZREPORT) the terminal's day and
// its Z row go with it: every shift closed since the day opened, their figures summed; else the
// day stays open for the manager's close. A variance
// beyond the threshold, or an approver (a user of the tenant, 0 for none) other than the
// signed-in user, needs the approver's password and right, as `ValidateManagerApproval`
// checks them; an approver is stored only then.
// False with `error` ("No permission", "Invalid shift ID", "User not found", "Shift not
// found", "Shift is already closed", the approval's refusal, "CloseShift error: ...").
// `summary` lists the stored figures.
bool CloseShift(int shiftID, const Currency& declaredClosingCash, const QString& varianceReason, int approverUserID,
                const QString& approverPassword, QString* summary, QString* error);

// The shift's opening cash, terminal and opening; false when it is not the tenant's or on an error.
struct ShiftHead {
    int terminalID = 0;
    Currency openingCash;
    QString status;
    QDateTime opened;
};
bool ReadShift(int shiftID, ShiftHead* head, QString* error);

} // namespace mdlPOSShift
