#pragma once
// The tenant's loans as the loan list shows them: filtered, searched, totalled in
// tiles and written to a CSV file.
#include "core/db/Currency.h"
#include "mdlVCLoan.h"
#include "villagecare/mdlVCUtils.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlVCLoanList {

struct Filter {
    QString direction; // TO_FAMILY, FROM_FAMILY, or empty for both
    QString status;    // a status, or empty for all
    QString search;    // found literally in the loan number, token, family name or party name
};

struct Row {
    mdlVCLoan::Loan loan;
    QString family; // token + " - " + family name
};
// The newest loan first; false when the loans could not be read.
bool LoadLoans(const Filter& filter, QList<Row>* rows);

struct Summary {
    Currency outstandingToFamilies;
    Currency outstandingFromFamilies;
    int activeLoans = 0;
    Currency writtenOff; // what the write-offs forgave
};
// Over all the tenant's loans, whatever the list shows.
bool LoadSummary(Summary* summary);

using mdlVCUtils::ListDate;

// The header and one line per row, every field quoted, amounts without separators.
QStringList CsvLines(const QList<Row>& rows);
// The lines as VC_Loans_<stamp>.csv in the export folder: its path, or "" with `error`.
QString ExportCsv(const QList<Row>& rows, QString* error);

} // namespace mdlVCLoanList
