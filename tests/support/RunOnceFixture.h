#pragma once
// Shared by the tests of the run-once operations: small queries, tenant rows,
// the menu orphan check and a database rebuilt in the layouts of older releases.
#include "core/db/mdlDB.h"
#include <QString>
#include <QVariantList>

namespace RunOnceFixture {

// Line break of the run-once logs.
inline const QString kBreak = QStringLiteral("\r\n");

// First column of the first row; -1 (or the empty text) when there is none.
int Count(const QString& sql, const QVariantList& params = {});
QString Text(const QString& sql, const QVariantList& params = {});

int AddTenant(const QString& code, bool active = true);

// A tenant-0 system key (tenant 0, no branch); empty when missing.
QString SystemKey(const QString& key, int tenantID = 0);

// Menu entries whose ParentMenuID names no entry.
int OrphanMenus();

// Every row of the tables with their column names, as text: what a start could change.
QString Rows(const QStringList& tables);
// The rows of the query as sorted lines of text after a line of its column names, without
// the columns named in `leftOut`; "cannot be read" when the query fails.
QString SortedRows(const QString& sql, const QVariantList& params = {}, const QStringList& leftOut = {});

// The secondary indexes the base tables declare for the menu, permissions and sign-in.
QStringList PerfIndexes();

// The whole text of a file; empty when it cannot be read.
QString ReadFile(const QString& path);

// Rebuilds the twin-column document tables in older layouts (one name of each pair
// missing, rows with one twin filled), drops tbl_SupplierInvoice, leaves stale menu
// rows (a renamed inventory root, an entry whose parent is gone), drops the
// performance indexes and puts an older version into the run-once fingerprint and
// the schema version, so the next start takes the full path.
void BuildOlderLayouts();

// Ticket lines are stored from here on as an older program stored them, before the database
// kept their numbers compact: its triggers of them are dropped.
void KeepTicketNumbersAsTyped();

// Data-folder files of these tests go to a folder of their own while it lives, so
// other test programs starting at the same time cannot rewrite them.
class OwnDataFolder {
public:
    OwnDataFolder();
    ~OwnDataFolder();

private:
    QString m_previous;
};

} // namespace RunOnceFixture
