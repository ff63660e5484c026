#include "print/mdlLedgerStatementPrintData.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "print/mdlPrintValues.h"

namespace mdlLedgerStatementPrintData {

namespace {

struct Account {
    QString name;
    QString address;
    int headId = 0;
};

// The document's number as its row carries it, else the kind of document: never the
// row's internal id.
QString Reference(const QString& refType, const QString& refNo)
{
    return refNo.trimmed().isEmpty() ? refType : refNo;
}

} // namespace

QString NoAccountNote()
{
    return QStringLiteral("This party has no ledger account: there are no entries to list.");
}

mdlPrintEngine::PrintData BuildLedgerStatementPrintData(const StatementPrint& statement)
{
    Account account;
    bool noAccount = false;
    if (statement.partyId >= 1) {
        auto party = gConn.Query(QStringLiteral("SELECT PartyName, Address, AccountHeadID FROM tbl_Party "
                                                "WHERE PartyID = ? AND TenantID = ?"),
                                 {statement.partyId, gTenantID});
        if (!party || party->Eof())
            return {};
        account = {party->Text(QStringLiteral("PartyName")), party->Text(QStringLiteral("Address")),
                   party->Int(QStringLiteral("AccountHeadID"))};
        noAccount = account.headId <= 0;
    }

    const Currency opening = noAccount ? Currency() : statement.broughtForward;
    Currency totalDebit;
    Currency totalCredit;
    QString rows;
    if (noAccount) {
        rows = QStringLiteral("<tr><td colspan='6'>") + mdlPrintValues::EscapeHtml(NoAccountNote())
               + QStringLiteral("</td></tr>");
    } else {
        const QString cell = QStringLiteral("<td>");
        const QString amountCell = QStringLiteral("<td class='r'>");
        Currency running = opening;
        for (const Entry& entry : statement.entries) {
            running += entry.debit - entry.credit;
            totalDebit += entry.debit;
            totalCredit += entry.credit;
            rows += mdlPrintValues::TableRow(
                {{cell, mdlPrintValues::FormatDate(entry.day)},
                 {cell, Reference(entry.refType, entry.refNo)},
                 {cell, entry.narration},
                 {amountCell, mdlDocumentData::AmountIfPositive(entry.debit)},
                 {amountCell, mdlDocumentData::AmountIfPositive(entry.credit)},
                 {amountCell, mdlDocumentData::AbsoluteAmount(running) + QLatin1Char(' ')
                                  + mdlDocumentData::Side(running)}});
        }
    }
    const Currency closing = opening + totalDebit - totalCredit;
    return mdlDocumentData::InKeyOrder(
        QStringLiteral("LEDGER_STATEMENT"),
        {{QStringLiteral("FROM_DATE"), mdlPrintValues::FormatDate(statement.from)},
         {QStringLiteral("TO_DATE"), mdlPrintValues::FormatDate(statement.to)},
         {QStringLiteral("PRINT_DATE"), mdlDocumentData::PrintMoment()},
         {QStringLiteral("PARTY_NAME"), account.name.isEmpty() ? QStringLiteral("All Parties") : account.name},
         {QStringLiteral("PARTY_ADDRESS"), account.address},
         {QStringLiteral("BRANCH_NAME"), mdlDocumentData::BranchName(gBranchID)},
         {QStringLiteral("COMPANY_NAME"), mdlPrintEngine::StandardTokenValue(QStringLiteral("COMPANY_NAME"))},
         {QStringLiteral("OPENING_BALANCE"), mdlDocumentData::AbsoluteAmount(opening)},
         {QStringLiteral("OPENING_TYPE"), mdlDocumentData::Side(opening)},
         {QStringLiteral("ROWS"), rows},
         {QStringLiteral("PERIOD_DR"), totalDebit.Format()},
         {QStringLiteral("PERIOD_CR"), totalCredit.Format()},
         {QStringLiteral("CLOSING_BALANCE"), mdlDocumentData::AbsoluteAmount(closing)},
         {QStringLiteral("CLOSING_TYPE"), mdlDocumentData::Side(closing)}});
}

} // namespace mdlLedgerStatementPrintData
