#pragma once
// A manager's approval at the counter: the manager types a user name and password; the
// password is checked against its stored hash once, the manager's role must allow
// POSTERMINAL_MANAGE, and the signed-in user never approves for herself. Five refusals in
// a row end the attempt.
#include <QString>
#include <QStringList>

namespace mdlPOSApproval {

inline constexpr int kMaxFailures = 5;
inline const QString kApprovalKey = QStringLiteral("POSTERMINAL_MANAGE");

// The approving manager's UserID (an active user of the tenant whose role allows every one of
// `keys`), 0 when refused.
int ValidateManagerApproval(const QString& userName, const QString& password,
                            const QStringList& keys = {kApprovalKey});
// The same check of an approver already chosen: the tenant's active user, their password
// and their role's rights.
bool ConfirmsApproval(int userID, const QString& password, const QStringList& keys = {kApprovalKey});

// A manager's approval handed to a service: the approver and their password, checked by the
// service itself. `needed` tells the caller it refused for want of one.
struct Approval {
    int approverUserID = 0;
    QString password;
    bool needed = false;
    QStringList keys{kApprovalKey}; // what the approver's role must allow, as the service asked
};

// `why` empty: nothing needs approving. Otherwise true when `approval` names an approver whose
// password and rights (`keys`) confirm it; else false with `error` the refusal, or `why` (and
// `needed` set, `keys` given back) when none was given.
bool Judge(const QString& why, Approval* approval, QString* error, const QStringList& keys = {kApprovalKey});

// The approver to store with what `approval` let through: its approver when something needed
// approving (`why` not empty), else none (0).
int ApproverOf(const QString& why, const Approval* approval);

// The audit row of an approval at the till, written with the row it approved: "<what>
// <amount> approved by <approver's user name>".
bool AuditApproval(const QString& table, int rowID, const QString& what, const QString& amount, int approverUserID,
                   QString* error);

// Counts refusals of one dialog's approvals.
class Attempts {
public:
    // The approver, or 0; a refusal counts towards the limit.
    int Check(const QString& userName, const QString& password, const QStringList& keys = {kApprovalKey});
    bool Exhausted() const { return m_failures >= kMaxFailures; }

private:
    int m_failures = 0;
};

inline const QString kRefused = QStringLiteral("Invalid manager PIN or user does not have authority.");
inline const QString kExhausted = QStringLiteral("Too many failed approvals. Ask a manager to try again later.");

} // namespace mdlPOSApproval
