/*
 * Writes the rows that print tests start from: templates, overrides, settings, a party with its
 * account head, receipts, payments and ledger entries. The methods bind their values and hand the
 * statement to the inherited Insert, which also takes the name of the id column, or to Exec. Rows
 * belong to `tenant` unless a caller passes another tenant id. Call AddParty before AddLedger,
 * because ledger entries are posted to the `head` it sets, and pass the id from AddDocument to
 * AddLine.
 */
#include "DocumentPrintFixture.h"
#include <QDate>
#include <QLocale>
#include "LedgerDay.h"

int DocumentPrintTest::AddTemplate(const TemplateRow& row) const
{
    // The paper width and height are the same for each template, whatever `size` says. The name is
    // built from type and size, so RECEIPT with A5 is stored as "RECEIPT A5".
    return Insert("INSERT INTO tbl_PrintTemplate (TenantID, TemplateName, DocType, PrintSize, PaperWidth, PaperHeight, "
                  "PrinterName, Copies, HTMLContent, IsDefault, IsActive) VALUES (?, ?, ?, ?, 11906, 16838, ?, ?, ?, ?, ?)",
                  {tenant, row.docType + QLatin1Char(' ') + row.size, row.docType, row.size, row.printer, row.copies,
                   row.html, row.isDefault, row.active},
                  "TemplateID");
}

void DocumentPrintTest::AddOverride(const QVariant& branchId, const QString& docType, const QString& size,
                                    const QString& printer, bool autoPrint, const QVariant& copies) const
{
    // A plain insert that does not look for an earlier row, so a second call with the same branch,
    // type and size does not update the first.
    Exec("INSERT INTO tbl_PrintTemplateOverride (TenantID, BranchID, DocType, PrintSize, PrinterName, AutoPrint, "
         "Copies) VALUES (?, ?, ?, ?, ?, ?, ?)",
         {tenant, branchId, docType, size, printer, autoPrint ? 1 : 0, copies});
}

void DocumentPrintTest::SetSetting(const QString& key, const QString& value, const QVariant& branchId) const
{
    Exec("INSERT INTO tbl_SystemSettings (TenantID, BranchID, SettingKey, SettingValue) VALUES (?, ?, ?, ?)",
         {tenant, branchId, key, value});
}

void DocumentPrintTest::SetUserSetting(const QString& key, const QString& value) const
{
    Exec("INSERT INTO tbl_UserSetting (TenantID, UserID, SettingKey, SettingValue) VALUES (?, ?, ?, ?)",
         {tenant, user, key, value});
}

QString DocumentPrintTest::TodayText()
{
    // The English locale is fixed so that the month name does not follow the language of the
    // machine running the tests.
    return QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("dd-MMM-yyyy"));
}

void DocumentPrintTest::AddParty()
{
    // The account head goes in first because the party row stores its id. The party's name and
    // address contain & and < so that tests can tell escaped text from raw text.
    head = Insert("INSERT INTO tbl_AccountHead (TenantID, AccountName, IsActive) VALUES (?, 'ACME', 1)", {tenant},
                  "AccountHeadID");
    party = Insert("INSERT INTO tbl_Party (TenantID, PartyName, Phone, Email, Address, AccountHeadID, IsActive) "
                   "VALUES (?, 'ACME & Sons', '077 123', 'acme@example.org', '1 <Main> St', ?, 1)",
                   {tenant, head}, "PartyID");
}

int DocumentPrintTest::AddMethod(const char* name) const
{
    return Insert("INSERT INTO tbl_PaymentMethod (TenantID, MethodName, IsActive) VALUES (?, ?, 1)",
                  {tenant, QString::fromLatin1(name)}, "PaymentMethodID");
}

int DocumentPrintTest::AddDocument(const char* table, const QVariant& partyId, const QVariant& date,
                                   const QVariant& total, int tenantId) const
{
    // A table name other than tbl_Receipt is treated as a payment, and this flag then picks the
    // number column, the date column, the printed number and the id column together.
    const bool receipt = QLatin1String(table) == QLatin1String("tbl_Receipt");
    // Table and column names cannot be bound as parameters, so they are spliced into the text
    // while the values stay bound.
    const QString sql = QStringLiteral("INSERT INTO %1 (TenantID, BranchID, PartyID, %2, %3, TotalAmount, Remarks) "
                                       "VALUES (?, ?, ?, ?, ?, ?, 'Advance <for> March')")
                            .arg(QLatin1String(table), receipt ? "ReceiptNo" : "PaymentNo",
                                 receipt ? "ReceiptDate" : "PaymentDate");
    // A `tenantId` of 0 stands for the signed-in tenant. The branch and party stay those of the
    // fixture even when the row is given to another tenant.
    return Insert(sql.toLatin1().constData(),
                  {tenantId ? tenantId : tenant, branch, partyId, receipt ? "RCT-2025-00001" : "PAY-2025-00001",
                   date, total},
                  receipt ? "ReceiptID" : "PaymentID");
}

void DocumentPrintTest::AddLine(const char* table, const char* key, int id, const QVariant& method,
                                const QVariant& reference, const QVariant& amount) const
{
    // `key` is the column holding the parent's id, such as ReceiptID for tbl_ReceiptDetail. The
    // temporary byte array behind constData() lives until Exec returns.
    Exec(QStringLiteral("INSERT INTO %1 (%2, PaymentMethodID, ReferenceNo, Amount) VALUES (?, ?, ?, ?)")
             .arg(QLatin1String(table), QLatin1String(key))
             .toLatin1()
             .constData(),
         {id, method, reference, amount});
}

void DocumentPrintTest::AddLedger(const char* entryDate, const char* debit, const char* credit, int tenantId) const
{
    // Debit and credit are bound as text, so an amount like 1500.5 does not pass through a double
    // here. LedgerDate is derived from the same `entryDate`, which keeps the two columns in step.
    Exec("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, AccountHeadID, Debit, Credit, LedgerDate) "
         "VALUES (?, ?, ?, ?, ?, ?, ?)",
         {tenantId ? tenantId : tenant, branch, QString::fromLatin1(entryDate), head, QString::fromLatin1(debit),
          QString::fromLatin1(credit), LedgerDayOf(QString::fromLatin1(entryDate))});
}

