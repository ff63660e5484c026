#pragma once
// The eight welfare flags of a member, which relief and the reports count by.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace mdlVCWelfare {

inline constexpr int kFlagCount = 8;
using Flags = std::array<bool, kFlagCount>;

// The flag columns in the order of Flags: widow, widower, orphan, disabled, elderly,
// chronically ill, sole earner, below poverty.
QStringList FlagColumns();

struct Status {
    QString fullName;
    QDate dob;              // invalid: not set
    QString maritalStatus;  // empty: not set
    Flags flags{};
};

// One of the tenant's members; false with `error` empty when there is none.
bool LoadWelfareStatus(int memberID, Status* status, QString* error);

// The texts the screen shows of a loaded member: "DOB: yyyy-mm-dd" or "DOB: not set",
// "Age: <completed years> years" (empty without a birth date), and "Marital Status: "
// with the status or "(not set)".
struct StatusTexts {
    QString birth;
    QString age;
    QString maritalStatus;
};
StatusTexts DescribeStatus(const Status& status, const QDate& today = QDate::currentDate());

// Writes only the flags `shown` changes from `loaded`, so a flag set meanwhile elsewhere
// (a widow by a recorded death) survives. `message` gets "Member not found." for a member
// that is gone or another tenant's, or "cmdSave_Click Error: " and the error.
bool SaveWelfareChanges(int memberID, const Flags& loaded, const Flags& shown, QString* message);

} // namespace mdlVCWelfare
