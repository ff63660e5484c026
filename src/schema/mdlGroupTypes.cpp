/*
 * Derives the nature of an account group from words in its main type, once in memory and once as
 * SQL updates, both driven by the same ordered table.
 */
#include "schema/mdlGroupTypes.h"
#include "core/db/mdlDB.h"

namespace mdlGroupTypes {

namespace {

// The first word found in the main type decides; the repair goes in the same order.
struct NatureWord {
    const char* word;
    const char* groupType;
};
// Order decides: "INCOME FROM ASSETS" becomes ASSET. The stem LIABILIT covers both LIABILITY and
// LIABILITIES.
constexpr NatureWord kNatureWords[] = {
    {"ASSET", "ASSET"},   {"LIABILIT", "LIABILITY"}, {"EQUITY", "EQUITY"},   {"CAPITAL", "EQUITY"},
    {"INCOME", "INCOME"}, {"REVENUE", "INCOME"},     {"EXPENSE", "EXPENSE"},
};

} // namespace

QString GroupTypeOfMainType(const QString& mainType)
{
    const QString upper = mainType.toUpper();
    for (const auto& nature : kNatureWords) {
        if (upper.contains(QLatin1String(nature.word)))
            return QLatin1String(nature.groupType);
    }
    return {};
}

bool RepairGroupTypes()
{
    for (const auto& nature : kNatureWords) {
        // The pattern becomes "%ASSET%". Only empty types are filled, so an earlier word's result
        // is not overwritten by a later one.
        if (!gConn.Execute(QStringLiteral("UPDATE tbl_AccountGroup SET GroupType = ? WHERE COALESCE(GroupType, '') = '' "
                                          "AND UPPER(COALESCE(MainType, '')) LIKE ?"),
                           {QLatin1String(nature.groupType), QStringLiteral("%%1%").arg(QLatin1String(nature.word))}))
            return false;
    }
    return true;
}

} // namespace mdlGroupTypes
