#pragma once
// The program's, the schema's and the seed data's versions. Kept apart from the session so a
// version step rebuilds only what reads them.
#include <QString>

inline const QString kAppVersion = QStringLiteral("5.25.14");
inline const QString kSchemaVersion = QStringLiteral("5.24.31");
inline const QString kSeedVersion = QStringLiteral("5.24.3");
