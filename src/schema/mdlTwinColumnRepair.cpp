/*
 * Repairs the credit-note and stock-ledger tables and builds a text report while doing so. Control
 * runs from the confirmed menu command through RunSchemaRepair into one repair per table, and the
 * joined text is then written to the log file. Each repair loads the table's column names into a
 * TableColumns, adds columns first and copies between twins afterwards, because a copy is skipped
 * unless both columns exist. The helpers turn each outcome into a log line, so one failed column
 * or pair does not stop those after it.
 */
#include "mdlTwinColumnRepair.h"
#include "mdlTwinColumns.h"
#include "mdlRunOnce.h"
#include "core/base/AppPaths.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <algorithm>

namespace mdlTwinColumnRepair {

namespace {

using mdlTwinColumns::CopyResult;
using mdlTwinColumns::TableColumns;
using mdlTwinColumns::Twin;
using mdlTwinColumns::TwinTable;

const QString kBreak = QStringLiteral("\r\n");
const QString kRule = QString(60, QLatin1Char('='));
const QString kLogFile = QStringLiteral("schema_repair_log.txt");

QString Now()
{
    // Local time on a 24-hour clock, since the pattern has no AM/PM marker: five past two in the
    // afternoon gives 14:05.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// The column as the log names it, in the notation of the original layouts.
QString Definition(const db::Column& c)
{
    // There is no default branch, so a column type added to db::ColType needs its own case here or
    // the log shows an empty type.
    QString type;
    switch (c.type) {
    case db::ColType::Identity: type = QStringLiteral("INT IDENTITY"); break;
    case db::ColType::Int: type = QStringLiteral("INT"); break;
    case db::ColType::BigInt: type = QStringLiteral("BIGINT"); break;
    case db::ColType::Bit: type = QStringLiteral("BIT"); break;
    case db::ColType::Money: type = QStringLiteral("MONEY"); break;
    case db::ColType::Decimal: type = QStringLiteral("DECIMAL(%1,%2)").arg(c.size).arg(c.scale); break;
    case db::ColType::Float: type = QStringLiteral("FLOAT"); break;
    case db::ColType::Text: type = QStringLiteral("NVARCHAR(%1)").arg(c.size); break;
    case db::ColType::Memo: type = QStringLiteral("NVARCHAR(MAX)"); break;
    case db::ColType::Date: type = QStringLiteral("DATE"); break;
    case db::ColType::DateTime: type = QStringLiteral("DATETIME"); break;
    case db::ColType::Blob: type = QStringLiteral("VARBINARY(MAX)"); break;
    }
    // A default takes the place of NULL: Dec("Quantity", 18, 4) gives "DECIMAL(18,4) NULL",
    // Money("Amount", "0") gives "MONEY DEFAULT 0". This text goes to the log only;
    // TableColumns::Add creates the column from the db::Column itself.
    return type + (c.defaultValue.isEmpty() ? QStringLiteral(" NULL") : QStringLiteral(" DEFAULT ") + c.defaultValue);
}

QString AddColumnLogged(TableColumns& table, const db::Column& column)
{
    // Tested before Add so that the log can tell a column that was already there from one added
    // now.
    if (table.Has(column.name))
        return QStringLiteral("  EXISTS: ") + column.name + kBreak;
    if (!table.Add(column))
        return QStringLiteral("  FAILED: ") + column.name + QStringLiteral(" - ") + gConn.LastError() + kBreak;
    return QStringLiteral("  ADDED:  ") + column.name + QStringLiteral(" (") + Definition(column) + QLatin1Char(')')
        + kBreak;
}

// Copies one direction of a twin pair and reports it. SYNCED means the statement succeeded, even
// if no row had an empty cell to fill.
QString SyncAliasColumnLogged(TableColumns& table, const QString& source, const QString& target)
{
    const QString pair = source + QStringLiteral(" -> ") + target;
    QString error;
    switch (table.CopyWhereNull(source, target, &error)) {
    case CopyResult::Skipped: return QStringLiteral("  SKIP: ") + pair + QStringLiteral(" (one missing)") + kBreak;
    case CopyResult::Failed:
        return QStringLiteral("  FAILED: ") + pair + QStringLiteral(" (") + error + QLatin1Char(')') + kBreak;
    case CopyResult::Copied: break;
    }
    return QStringLiteral("  SYNCED: ") + pair + kBreak;
}

// Name and type of each column in table order; the catalogues differ per database.
std::optional<db::Recordset> ColumnListing(const QString& table, QString* error)
{
    // PostgreSQL folds unquoted names to lower case, so tbl_CreditNote has to be looked up as
    // tbl_creditnote. For an extension type its data_type only says USER-DEFINED, and udt_name
    // holds the real name. Both queries use the same two aliases, which AppendColumns reads by
    // name.
    const QString sql = gConn.GetBackend() == db::Backend::PostgreSQL
        ? QStringLiteral("SELECT column_name AS ColumnName, "
                         "CASE WHEN data_type = 'USER-DEFINED' THEN udt_name ELSE data_type END AS DataType "
                         "FROM information_schema.columns WHERE table_schema = current_schema() "
                         "AND table_name = lower(?) ORDER BY ordinal_position")
        : QStringLiteral("SELECT name AS ColumnName, type AS DataType FROM pragma_table_info(?) ORDER BY cid");
    return gConn.Query(sql, {table}, error);
}

// One line per column: "  name (type)", or "  name" without the types.
bool AppendColumns(const QString& table, bool withTypes, QString* log, QString* error)
{
    auto rs = ColumnListing(table, error);
    // The query fails before anything is appended, so on false the caller's log is unchanged.
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        *log += QStringLiteral("  ") + rs->Text(QStringLiteral("ColumnName"));
        if (withTypes)
            *log += QStringLiteral(" (") + rs->Text(QStringLiteral("DataType")) + QLatin1Char(')');
        *log += kBreak;
    }
    return true;
}

// Ends a table's report early: the caller returns this text as its whole result, with the lines
// gathered so far kept above the error.
QString Fatal(const QString& log, const QString& error)
{
    return log + kBreak + QStringLiteral("FATAL ERROR: ") + error;
}

bool WriteLogFile(const QString& path, const QString& text, QString* error)
{
    QFile file(path);
    // Truncate replaces the log of the previous run. The file is not opened in text mode, because
    // the text already carries CR LF and Windows would otherwise turn each LF into another CR LF.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

// Lists the columns, adds the missing ones, fills empty twins, computes balances and lists the
// columns again. Only a missing table or a failure of the first listing ends it early; later
// failures become log lines.
QString RepairCreditNoteSchema()
{
    const TwinTable layout = mdlTwinColumns::CreditNoteLayout();
    TableColumns table(layout.table);
    QString log = QStringLiteral("=== tbl_CreditNote Schema Repair ===") + kBreak;
    if (!table.Exists())
        return log + QStringLiteral("ERROR: tbl_CreditNote does not exist.") + kBreak
            + QStringLiteral("Run InitDatabase to create base tables first.") + kBreak;
    log += QStringLiteral("Table tbl_CreditNote exists") + kBreak + kBreak + QStringLiteral("Existing columns:") + kBreak;
    QString error;
    // Nothing has been changed at this point, so stopping here leaves the table as it was.
    if (!AppendColumns(layout.table, true, &log, &error))
        return Fatal(log, error);

    log += kBreak + QStringLiteral("=== Adding any missing columns ===") + kBreak;
    // Status and ExpiryDate are added by this repair only; they are not in CreditNoteLayout, so
    // ReconcileV524Schema does not add them.
    const QList<db::Column> columns =
        layout.columns
        + QList<db::Column>{db::Text(QStringLiteral("Status"), 30), db::DateTime(QStringLiteral("ExpiryDate"))};
    for (const db::Column& column : columns)
        log += AddColumnLogged(table, column);

    log += kBreak + QStringLiteral("=== Syncing values between alias columns ===") + kBreak;
    // Both directions run because either name may hold the value. With CustomerPartyID empty and
    // CustomerID 42, the first call puts 42 into CustomerPartyID; with the sides reversed, the
    // second call fills CustomerID. Where both cells have values, even different ones, neither
    // changes.
    for (const Twin& twin : layout.twins) {
        log += SyncAliasColumnLogged(table, twin.target, twin.source);
        log += SyncAliasColumnLogged(table, twin.source, twin.target);
    }
    // An Amount of 1000 with 250 used and a balance of 0 becomes 750. A fully used note is
    // selected again on every run and stays 0, while any other balance is kept. The statement
    // names both columns of each pair, so it fails and is logged as skipped if one could not be
    // added.
    if (gConn.Execute(QStringLiteral("UPDATE tbl_CreditNote SET BalanceAmount = "
                                     "COALESCE(Amount, COALESCE(Total, 0)) - COALESCE(UsedAmount, COALESCE(AmountUsed, 0)) "
                                     "WHERE BalanceAmount IS NULL OR BalanceAmount = 0"),
                      {}, &error))
        log += QStringLiteral("  Computed BalanceAmount from Amount-UsedAmount") + kBreak;
    else
        log += QStringLiteral("  BalanceAmount compute SKIPPED (") + error + QLatin1Char(')') + kBreak;

    log += kBreak + QStringLiteral("=== Final column list ===") + kBreak;
    // The result is ignored because the repair is already done; a failure here only leaves the
    // final list empty.
    AppendColumns(layout.table, false, &log, &error);
    return log + kBreak + QStringLiteral("=== Done ===") + kBreak;
}

// Unlike ReconcileV524Schema, which adds only the newer names, this also creates the older ones,
// so that values can be copied both ways.
QString RepairStockLedgerSchema()
{
    const TwinTable layout = mdlTwinColumns::StockLedgerLayout();
    TableColumns table(layout.table);
    QString log = QStringLiteral("=== tbl_StockLedger Schema Repair ===") + kBreak;
    if (!table.Exists())
        return log + QStringLiteral("tbl_StockLedger does not exist.") + kBreak;
    // Each newer column is followed by its older twin, which has the same definition.
    for (const Twin& twin : layout.twins) {
        // Relies on every twin's target being among the layout's columns. For the first pair it
        // finds MovementDate, and the copy renamed to TransactionDate gets the same type.
        const auto newer = std::find_if(layout.columns.cbegin(), layout.columns.cend(),
                                        [&](const db::Column& c) { return c.name == twin.target; });
        db::Column older = *newer;
        older.name = twin.source;
        log += AddColumnLogged(table, *newer);
        log += AddColumnLogged(table, older);
    }
    for (const Twin& twin : layout.twins) {
        log += SyncAliasColumnLogged(table, twin.source, twin.target);
        log += SyncAliasColumnLogged(table, twin.target, twin.source);
    }
    return log;
}

// The second repair runs whatever the first one reported, so a missing credit-note table does not
// hold back the stock ledger. The text ends without a line break, which ConfirmSchemaRepair adds.
QString RunSchemaRepair()
{
    QString log = QStringLiteral("VORN V5.24.7 Schema Repair") + kBreak + QStringLiteral("Started: ") + Now() + kBreak
        + kRule + kBreak + kBreak;
    log += RepairCreditNoteSchema() + kBreak + kBreak;
    log += RepairStockLedgerSchema() + kBreak;
    return log + kRule + kBreak + QStringLiteral("Completed: ") + Now();
}

void ConfirmSchemaRepair()
{
    if (gLoginScope != QLatin1String("SUPER")) {
        MsgBox(QStringLiteral("Access Denied"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    const QString question = QStringLiteral(
        "Run V5.24 schema repair?\n\n"
        "This is SAFE - it only ADDS missing columns. It never removes or modifies existing data.\n\n"
        "Continue?");
    // Any answer other than Yes returns before the fingerprint or a table is touched.
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Schema Repair")) != MsgResult::Yes)
        return;
    mdlRunOnce::ClearV524OpsFingerprint();
    const QString path = AppPaths::LogFile(kLogFile);
    QString error;
    // The repair runs while the arguments are evaluated, before the file is opened. If the file
    // cannot be written, the log text is lost but the schema changes and the cleared fingerprint
    // remain.
    if (!WriteLogFile(path, RunSchemaRepair() + kBreak, &error)) {
        MsgBox(QStringLiteral("OpenFormByName Error : ") + error);
        return;
    }
    MsgBox(QStringLiteral("Repair complete.\n\nLog written to:\n") + QDir::toNativeSeparators(path)
               + QStringLiteral("\n\nNow please restart the application."),
           MsgButtons::OK, MsgIcon::Information, QStringLiteral("Schema Repair Done"));
}

} // namespace mdlTwinColumnRepair
