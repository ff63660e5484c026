#pragma once
// The signed-in party's contact details and the party user's own password.
#include <QString>
#include <optional>

namespace mdlPartyProfile {

struct Profile {
    QString code; // read only
    QString name;
    QString email;
    QString phone;
    QString address;
    QString nic;
};

// gPartyID's row in gTenantID; nothing when there is none or it cannot be read.
std::optional<Profile> Load();

// Needs the portal right PARTY_PROFILE_EDIT. Refuses an empty name and one another party or an
// account head (other than the party's own) of the tenant bears, then writes the five fields
// as typed and the audit row in one transaction. False with the refusal or the error in
// `message`.
bool Save(const Profile& profile, QString* message);

// Which box a refused password change concerns.
enum class PasswordBox { None, Old, New, Confirm };

// The checks in order (an active login that may edit its profile, current password given,
// the party password rule, confirmation, a change at all, the current password), then the
// new hash and the audit row in one transaction. False with `message` and `box`.
bool ChangePassword(const QString& oldPassword, const QString& newPassword, const QString& confirmation,
                    QString* message, PasswordBox* box);

} // namespace mdlPartyProfile
