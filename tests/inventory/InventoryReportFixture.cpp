/*
 * Inserts the rows that inventory report tests read straight into the invoice, party, receipt and
 * suggestion tables. The key that Insert returns for an invoice or a receipt is used at once for
 * its line, so the two belong together. The inserts take tenant and the default branch from the
 * fixture, which must be set up first; SetProduct changes existing products, and Rows turns a
 * query's result into text that a test can compare.
 */
#include "InventoryReportFixture.h"
#include "core/db/mdlDB.h"

int InventoryReportTest::AddSale(int product, const char* quantity, const char* amount, const QString& when,
                                 const QString& status) const
{
    const int invoice = Insert("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, InvoiceNo, InvoiceDate, Status) "
                               "VALUES (?, ?, 'SI', ?, ?)",
                               {tenant, branch, when, status}, "InvoiceID");
    // LineAmount and LineTotal get the same figure, so a report gives one result whichever of the
    // two it sums.
    Exec("INSERT INTO tbl_SalesInvoiceLine (InvoiceID, ProductID, Quantity, LineAmount, LineTotal) VALUES (?, ?, ?, ?, ?)",
         {invoice, product, QVariant::fromValue(Q(quantity)), QVariant::fromValue(Q(amount)),
          QVariant::fromValue(Q(amount))});
    return invoice;
}

int InventoryReportTest::AddSupplier(const QString& name, const QString& type, bool active) const
{
    return Insert("INSERT INTO tbl_Party (TenantID, PartyName, PartyType, IsSupplier, IsActive) VALUES (?, ?, ?, 1, ?)",
                  {tenant, name, type, active ? 1 : 0}, "PartyID");
}

void InventoryReportTest::Receive(int product, int supplier, const QString& day) const
{
    // The time is appended here, so "2026-03-05" is stored as "2026-03-05 09:00:00"; a day that
    // already holds a time would give a malformed text.
    const int grn = Insert("INSERT INTO tbl_GoodsReceiptNote (TenantID, BranchID, GRNNo, SupplierID, ReceiptDate, Status) "
                           "VALUES (?, ?, 'GRN', ?, ?, 'POSTED')",
                           {tenant, branch, supplier, day + QStringLiteral(" 09:00:00")}, "GRNID");
    Exec("INSERT INTO tbl_GoodsReceiptNoteLine (GRNID, ProductID, QuantityAccepted) VALUES (?, ?, 1)", {grn, product});
}

int InventoryReportTest::AddSuggestion(int product, const char* stock, const char* level, const char* suggested,
                                       const char* price, int branchId) const
{
    // A branchId of 0 means the fixture's own branch. The date and the OPEN status are fixed, so
    // suggestions made here cannot be told apart by age.
    return Insert("INSERT INTO tbl_ReorderSuggestion (TenantID, BranchID, ProductID, CurrentStock, ReorderLevel, "
                  "SuggestedQty, LastPurchasePrice, GeneratedDate, Status) VALUES (?, ?, ?, ?, ?, ?, ?, "
                  "'2026-03-05 08:30:00', 'OPEN')",
                  {tenant, branchId ? branchId : branch, product, QVariant::fromValue(Q(stock)),
                   QVariant::fromValue(Q(level)), QVariant::fromValue(Q(suggested)), QVariant::fromValue(Q(price))},
                  "SuggestionID");
}

void InventoryReportTest::SetProduct(int product, const QVariantMap& values)
{
    // The column name goes into the SQL text because a placeholder can bind a value but not a
    // name. ASSERT_TRUE leaves at the first failure, so the columns after it in key order stay
    // unchanged.
    for (auto it = values.begin(); it != values.end(); ++it)
        ASSERT_TRUE(gConn.Execute(QStringLiteral("UPDATE tbl_Product SET %1 = ? WHERE ProductID = ?").arg(it.key()),
                                  {it.value(), product}))
            << it.key().toStdString();
}

QStringList InventoryReportTest::Rows(const char* sql, const QVariantList& params)
{
    QStringList rows;
    auto rs = gConn.Query(QString::fromLatin1(sql), params);
    // ASSERT cannot be used in a function that returns a value, so a failed query is reported here
    // and the loop's test of rs then yields an empty list.
    EXPECT_TRUE(rs.has_value()) << gConn.LastError().toStdString();
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        QStringList cells;
        for (int c = 0; c < rs->FieldCount(); ++c)
            cells << rs->Value(c).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}
