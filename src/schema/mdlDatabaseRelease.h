#pragma once
// The release a database asks of the desks that open it: the one whose upgrade brought it to
// its schema. A desk of an earlier schema refuses to open it naming that release, and so does
// every refusal of an older desk's write.
#include <QString>

namespace mdlDatabaseRelease {

// The program release that last upgraded the database's schema, written beside SCHEMA_VERSION.
inline const QString kReleaseKey = QStringLiteral("SCHEMA_APP_VERSION");

// That release where the database stands at this program's schema, else (an upgrade under way,
// or a database before the key) this program's own.
QString OpeningRelease();

} // namespace mdlDatabaseRelease
