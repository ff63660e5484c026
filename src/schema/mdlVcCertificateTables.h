#pragma once
// Village Care certificates, zakat assessments, interest-free loans, qurban animals
// with shares and distributions, inheritance calculations and family portal logins.
#include "core/db/TableDef.h"

namespace mdlVcCertificateTables {
QList<db::TableDef> Tables();
}
