#pragma once
// The nature of an account group (GroupType), which the statements read, derived from
// the words of its main type.
#include <QString>

namespace mdlGroupTypes {

// ASSET, LIABILITY, EQUITY, INCOME or EXPENSE for main type words such as "CURRENT
// ASSETS" or "CAPITAL"; empty when the words name none of them.
QString GroupTypeOfMainType(const QString& mainType);

// Fills the empty group types of every tenant's groups from their main type. False when
// a statement failed.
bool RepairGroupTypes();

} // namespace mdlGroupTypes
