#pragma once
// The one key the secrets kept in the database (secret settings, gateway credentials)
// are encrypted under, so every workstation of the installation can read them. It lives
// in the configuration folder beside the portal secret and is copied to each workstation;
// the database holds only a mark of which key it is, never the key.
#include <QByteArray>
#include <QString>

namespace InstallationKey {

inline const QString kFileName = QStringLiteral("installation.key");

// The installation's key from kFileName in this account's configuration folder, checked
// against the database's mark. Made (file and mark) at first need, while the database
// has no mark. False with `error` filled when this workstation lacks the key (a missing
// or different file: MissingMessage()) or the database could not be asked.
bool Get(QByteArray* key, QString* error);

// "This workstation lacks the installation key: copy installation.key from ... into ...".
QString MissingMessage();

} // namespace InstallationKey
