/*
 * Rewords one cell of the stored profit and loss templates through the shared replacement helper.
 */
#include "mdlProfitLossWords.h"
#include "mdlStoredWords.h"

namespace mdlProfitLossWords {

int NameAgentCommissions()
{
    // The match includes the cell's tags, so the same words elsewhere in a template stay.
    return mdlStoredWords::ReplaceStoredWords(QStringLiteral("tbl_PrintTemplate"), QStringLiteral("HTMLContent"),
                                              QStringLiteral("DocType = 'PL_STATEMENT'"),
                                              QStringLiteral("<td>Commissions Paid</td>"),
                                              QStringLiteral("<td>Agent Commissions</td>"));
}

} // namespace mdlProfitLossWords
