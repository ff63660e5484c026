#include "mdlProfitLossWords.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"

namespace mdlProfitLossWords {

int NameAgentCommissions()
{
    const QString before = QStringLiteral("<td>Commissions Paid</td>");
    int changed = 0;
    const bool ok = gConn.Execute(
        QStringLiteral("UPDATE tbl_PrintTemplate SET HTMLContent = REPLACE(HTMLContent, ?, ?) "
                       "WHERE DocType = 'PL_STATEMENT' AND HTMLContent LIKE ? ESCAPE '\\'"),
        {before, QStringLiteral("<td>Agent Commissions</td>"), db::ContainsPattern(before)}, nullptr, &changed);
    return ok ? changed : -1;
}

} // namespace mdlProfitLossWords
