/*
 * Puts a database back into older table layouts and reads its state as numbers and text, so a test
 * can compare it before and after a start. BuildOlderLayouts is the main step: it replaces tables,
 * alters menu rows, drops indexes and resets the version keys, going through Exec and Rebuild,
 * which fail the test on an error. The query helpers report failure through their return value
 * instead. All of them work on the shared connection gConn, so a change by one is seen by the
 * others.
 */
#include "RunOnceFixture.h"
#include "core/db/SchemaBuilder.h"
#include "core/mdlSystemKeys.h"
#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

namespace RunOnceFixture {

namespace {

void Exec(const QString& sql, const QVariantList& params = {})
{
    QString error;
    // A fatal assertion leaves only this function. The failure is recorded with the statement and
    // the database's message, but the caller goes on with its next step.
    ASSERT_TRUE(gConn.Execute(sql, params, &error)) << sql.toStdString() << ": " << error.toStdString();
}

void Rebuild(const db::TableDef& table)
{
    // The table must exist, as the DROP has no IF EXISTS, and its rows are lost.
    Exec(QStringLiteral("DROP TABLE ") + table.name);
    ASSERT_TRUE(db::CreateTableIfMissing(table)) << table.name.toStdString();
}

QString RowText(const QVariantList& row)
{
    QStringList values;
    for (const QVariant& v : row)
        values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
    return values.join(QLatin1Char('|'));
}

} // namespace

int Count(const QString& sql, const QVariantList& params)
{
    auto rs = gConn.Query(sql, params);
    // A COUNT query yields a row even when nothing matches, so there -1 means the query failed and
    // 0 means no match.
    return (rs && !rs->Eof()) ? rs->Value(0).toInt() : -1;
}

QString Text(const QString& sql, const QVariantList& params)
{
    auto rs = gConn.Query(sql, params);
    return (rs && !rs->Eof()) ? rs->Value(0).toString() : QString();
}

int AddTenant(const QString& code, bool active)
{
    // The code serves as the tenant's name too.
    return int(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_Tenant (TenantName, TenantCode, IsActive) VALUES (?, ?, ?)"),
        {code, code, active ? 1 : 0}, QStringLiteral("TenantID")));
}

QString SystemKey(const QString& key, int tenantID)
{
    return Text(QStringLiteral("SELECT SettingValue FROM tbl_SystemSettings WHERE SettingKey = ? AND TenantID = ?"),
                {key, tenantID});
}

int OrphanMenus()
{
    // Root entries have a NULL parent and are not counted as orphans.
    return Count(QStringLiteral("SELECT COUNT(*) FROM tbl_SystemMenu c WHERE c.ParentMenuID IS NOT NULL "
                                "AND NOT EXISTS (SELECT 1 FROM tbl_SystemMenu p WHERE p.MenuID = c.ParentMenuID)"));
}

QString Rows(const QStringList& tables)
{
    QString out;
    for (const QString& table : tables) {
        // Sorting by the first column keeps the order steady, so two snapshots can be compared as
        // text.
        auto rs = gConn.Query(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY 1"));
        // The first unreadable table ends the snapshot, and the text gathered so far is dropped.
        if (!rs)
            return table + QStringLiteral(" cannot be read");
        out += table + QLatin1Char(':') + rs->FieldNames().join(QLatin1Char(',')) + QLatin1Char('\n');
        for (const QVariantList& row : rs->Rows())
            out += RowText(row) + QLatin1Char('\n');
    }
    return out;
}

QString SortedRows(const QString& sql, const QVariantList& params, const QStringList& leftOut)
{
    auto rs = gConn.Query(sql, params);
    if (!rs)
        return sql + QStringLiteral(" cannot be read\n");
    QList<int> kept;
    QStringList names;
    for (int i = 0; i < rs->FieldNames().size(); ++i) {
        // Column names are matched without regard to case. Positions are kept so that the values
        // of each row can be picked in step with the names.
        if (!leftOut.contains(rs->FieldNames()[i], Qt::CaseInsensitive)) {
            kept << i;
            names << rs->FieldNames()[i];
        }
    }
    QStringList lines;
    for (const QVariantList& row : rs->Rows()) {
        QVariantList values;
        for (int i : kept)
            values << row[i];
        lines << RowText(values);
    }
    // Sorting comes after the columns are left out, so a left-out id has no influence on the
    // order. The sort is by text, which puts 10 before 2, and duplicate rows stay.
    lines.sort();
    return names.join(QLatin1Char(',')) + QLatin1Char('\n') + lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QStringList PerfIndexes()
{
    // BuildOlderLayouts drops the indexes by these names, so each must exist at that point.
    return {"IX_SystemMenu_Parent_Order", "IX_ActionPermission_T_R", "IX_UserMenuConfig_T_U",
            "IX_Branch_Tenant_Active",    "IX_Tenant_Code_Active",   "IX_SystemModule_Key"};
}

QString ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void BuildOlderLayouts()
{
    // Ticket and sales names side by side, each pair with one name missing or half filled.
    Rebuild({"tbl_CreditNote",
             {db::Key("CreditNoteID"), db::Int("TenantID"), db::Text("CreditNoteNo", 50), db::Int("CustomerPartyID"),
              db::Int("CustomerID"), db::DateTime("IssueDate"), db::Money("Total", "0"), db::Money("AmountUsed", "0"),
              db::Money("BalanceAmount", "0"), db::Text("Reason", 500)},
             {}});
    const QString creditNote = QStringLiteral(
        "INSERT INTO tbl_CreditNote (TenantID, CreditNoteNo, CustomerPartyID, CustomerID, IssueDate, Total, AmountUsed, "
        "BalanceAmount, Reason) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?)");
    // CN-1 has only CustomerPartyID and CN-2 only CustomerID. Neither stored balance is total less
    // used (70 against 0, 40 against 20), which makes a kept balance distinguishable from a
    // recomputed one.
    Exec(creditNote, {"CN-1", 5, QVariant(), "2024-01-05 00:00:00", "100", "30", "0", "DAMAGED"});
    Exec(creditNote, {"CN-2", QVariant(), 7, QVariant(), "50", "10", "20", QVariant()});

    Rebuild({"tbl_StockLedger",
             {db::Key("StockLedgerID"), db::Int("TenantID"), db::Text("TransactionType", 30),
              db::Text("ReferenceDocType", 50), db::Int("ReferenceDocID"), db::Int("ProductID"),
              db::Dec("QuantityMoved", 18, 4, "0"), db::DateTime("TransactionDate"), db::Text("Narration", 500),
              db::DateTime("MovementDate")},
             {}});
    const QString movement = QStringLiteral(
        "INSERT INTO tbl_StockLedger (TenantID, TransactionType, ReferenceDocType, ReferenceDocID, ProductID, "
        "QuantityMoved, TransactionDate, Narration, MovementDate) VALUES (1, ?, ?, ?, 1, ?, ?, ?, ?)");
    // The first movement has no MovementDate. The second has both dates, and they differ, so a
    // test can see which one was used.
    Exec(movement, {"IN", "GRN", 11, "2.5", "2024-02-01 00:00:00", "opening", QVariant()});
    Exec(movement, {"OUT", "INV", 12, "1", "2024-02-02 00:00:00", QVariant(), "2024-03-03 00:00:00"});

    // Only AmountPaid exists in this layout; there is no PaidAmount, balance or status column.
    Rebuild({"tbl_SalesInvoice",
             {db::Key("InvoiceID"), db::Int("TenantID"), db::Text("InvoiceNo", 50), db::Money("Total", "0"),
              db::Money("AmountPaid", "0")},
             {}});
    Exec(QStringLiteral("INSERT INTO tbl_SalesInvoice (TenantID, InvoiceNo, Total, AmountPaid) VALUES (1, ?, ?, ?)"),
         {"INV-1", "200", "50"});
    Exec(QStringLiteral("DROP TABLE tbl_SupplierInvoice"));

    // A renamed root and an entry whose parent no longer exists.
    Exec(QStringLiteral("UPDATE tbl_SystemMenu SET MenuCaption = ?, MenuOrder = 44 WHERE MenuKey = ?"),
         {"Old Inventory", "INV_ROOT"});
    // The parent id is put 1000 above the highest id in use: with 120 as the highest it becomes
    // 1120, which no entry has. OrphanMenus then counts this row.
    Exec(QStringLiteral("UPDATE tbl_SystemMenu SET ParentMenuID = (SELECT MAX(MenuID) + 1000 FROM tbl_SystemMenu) "
                        "WHERE MenuKey = ?"),
         {"INV_MGR_VARIANT"});
    Exec(QStringLiteral("UPDATE tbl_SystemMenu SET MenuCaption = ?, MenuOrder = 9 WHERE MenuKey = ?"),
         {"Product Fixed Margin (by Product)", "INV_PROD_MARGIN"});

    for (const QString& index : PerfIndexes())
        Exec(QStringLiteral("DROP INDEX ") + index);
    // The fingerprint gets an older value, while SCHEMA_VERSION is removed for all tenants, as the
    // DELETE names none. If the write fails, the function ends before the DELETE.
    ASSERT_TRUE(mdlSystemKeys::WriteSystemKey(QStringLiteral("V524_OPS_FINGERPRINT"), QStringLiteral("5.24.66")));
    Exec(QStringLiteral("DELETE FROM tbl_SystemSettings WHERE SettingKey = ?"), {"SCHEMA_VERSION"});
}

OwnDataFolder::OwnDataFolder() : m_previous(QCoreApplication::applicationName())
{
    // Qt builds its per-application data paths from the application name, so the object must exist
    // before a path is asked for. Nested objects have to end in reverse order to restore the first
    // name.
    QCoreApplication::setApplicationName(m_previous + QStringLiteral("-RunOnce"));
}

OwnDataFolder::~OwnDataFolder()
{
    QCoreApplication::setApplicationName(m_previous);
}

void KeepTicketNumbersAsTyped()
{
    // PostgreSQL requires the table in DROP TRIGGER, while SQLite does not accept it there.
    // Results are ignored, and nothing here creates the triggers again.
    const QString on = gConn.GetBackend() == db::Backend::PostgreSQL ? QStringLiteral(" ON tbl_TicketItem") : QString();
    for (const char* event : {"Insert", "Update"})
        gConn.Execute(QStringLiteral("DROP TRIGGER IF EXISTS TR_TicketItem_KeptNumber_%1%2").arg(QLatin1String(event), on));
}

} // namespace RunOnceFixture
