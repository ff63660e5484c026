/*
 * Prepares a tenant's customer and sales rights, builds documents from computed lines and saves
 * them through mdlSales. The reading helpers query the tables themselves, so tests judge what was
 * stored and not just what a call returned. Snapshot and FailEveryStatement work together: the
 * first turns the tables into one text, and the second breaks a call at one statement after
 * another and compares that text.
 */
#include "SalesFixture.h"
#include "FaultSweep.h"
#include "SalesRows.h"
#include "core/db/mdlDB.h"
#include "sales/mdlSales.h"
#include <QRegularExpression>
#include <algorithm>

void SalesTest::SetUp()
{
    LedgerTest::SetUp();
    customer = AddParty(QStringLiteral("ACME TRADERS"), 0);
    Grant({QStringLiteral("SALESINVOICE_VIEW"), QStringLiteral("SALESINVOICE_ADD"), QStringLiteral("SALESINVOICE_EDIT"),
           QStringLiteral("SALESINVOICE_POST"), QStringLiteral("SALESINVOICE_VOID"), QStringLiteral("SALESINVOICE_PRINT"),
           QStringLiteral("QUOTATION_APPROVE"), QStringLiteral("SALESORDER_APPROVE"), QStringLiteral("PRODUCT_VIEW"),
           QStringLiteral("PARTY_VIEW"), QStringLiteral("SALESMAN_ASSIGN")});
}

int SalesTest::AddProduct(const char* code, const char* price, const char* onHand, const char* cost,
                          const char* taxRate)
{
    return SalesRows::AddStockedProduct(tenant, branch, code, price, onHand, cost, taxRate);
}

mdlSalesDocument::SalesLine SalesTest::Line(int product, const char* qty, const char* price, const char* disc,
                                            const char* tax) const
{
    return SalesRows::ComputedLine(product, qty, price, disc, tax);
}

mdlSalesDocument::SalesDocument SalesTest::Document(const QList<mdlSalesDocument::SalesLine>& lines,
                                                    const QString& type) const
{
    mdlSalesDocument::SalesDocument doc;
    doc.customerId = customer;
    doc.invoiceType = type;
    doc.typedNumber = QStringLiteral("AUTO");
    // Fixed dates, 30 days apart, keep the documents the same on whatever day the tests run.
    doc.invoiceDate = QDate(2026, 3, 5);
    doc.dueDate = QDate(2026, 4, 4);
    for (const auto& line : lines)
        mdlSalesDocument::AppendLine(doc.lines, line);
    // Totals are taken from the lines as they stand now. A test that changes doc.lines afterwards
    // has to compute them again.
    doc.totals = mdlSalesDocument::ComputeTotals(doc.lines, doc.customerId);
    return doc;
}

int SalesTest::Save(const mdlSalesDocument::SalesDocument& doc) const
{
    return mdlSales::SaveSalesDocument(doc, [](const QString&, QString*) { return false; });
}

Currency SalesTest::OnHand(int product) const
{
    // Adds up the product's stock rows in all branches of the tenant.
    return Currency::FromVariant(ExecScalar(QStringLiteral("SELECT SUM(QuantityOnHand) FROM tbl_Stock WHERE TenantID = ? "
                                                          "AND ProductID = ?"),
                                            {tenant, product}));
}

// Zero means that debits and credits agree, but also that no rows were found, so it does not prove
// by itself that anything was posted.
Currency SalesTest::LedgerBalance(const QString& refType, int invoice) const
{
    Currency balance;
    for (const auto& line : Lines(refType, invoice))
        balance += line.debit - line.credit;
    return balance;
}

QString SalesTest::StatusOf(int invoice) const
{
    return ExecScalar(QStringLiteral("SELECT Status FROM tbl_SalesInvoice WHERE InvoiceID = ?"), {invoice}).toString();
}

QString SalesTest::Snapshot()
{
    // Each query is ordered so that equal data gives equal text. A table missing from this list is
    // not watched, and rows left in it would go unnoticed.
    return SnapshotOf({"SELECT * FROM tbl_SalesInvoice ORDER BY InvoiceID",
                       "SELECT * FROM tbl_SalesInvoiceLine ORDER BY InvoiceLineID",
                       "SELECT * FROM tbl_Stock ORDER BY StockID",
                       "SELECT * FROM tbl_StockLedger ORDER BY StockLedgerID",
                       "SELECT * FROM tbl_Ledger ORDER BY 1",
                       "SELECT * FROM tbl_StockReservation ORDER BY 1",
                       "SELECT * FROM tbl_Commission ORDER BY CommissionID",
                       "SELECT * FROM tbl_LoyaltyTransaction ORDER BY 1",
                       "SELECT PartyID, LoyaltyPoints FROM tbl_Party ORDER BY PartyID",
                       "SELECT * FROM tbl_NumberSeries ORDER BY 1",
                       "SELECT * FROM tbl_AuditLog ORDER BY 1"});
}

int SalesTest::FailEveryStatement(const std::function<bool()>& call)
{
    std::vector<db::TracedStatement> trace;
    // The first run only counts statements. Rolling it back gives the failing runs the same
    // starting data.
    gConn.BeginTrans();
    gConn.SetTrace(&trace);
    call();
    gConn.SetTrace(nullptr);
    gConn.RollbackTrans();
    // Transaction control is left out of the count, so the sweep is sized by the statements that
    // do the work.
    static const QRegularExpression control(QStringLiteral("^\\s*(BEGIN|COMMIT|ROLLBACK|SAVEPOINT|RELEASE)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto statements = std::count_if(trace.begin(), trace.end(), [](const db::TracedStatement& s) {
        return !control.match(s.sql).hasMatch();
    });
    const QString before = Snapshot();
    for (int failing = 1; failing <= statements; ++failing) {
        gConn.BeginTrans();
        gConn.FailNthStatement(failing);
        const bool done = call();
        // Disarmed before the snapshot, whose own queries could otherwise be hit when the call
        // stopped early.
        gConn.FailNthStatement(0);
        // A call may succeed although a statement failed, for instance a read it can do without.
        // Its changes are then legitimate and are not compared.
        if (!done) {
            // Compared before the rollback below, so it shows that the call undid its own work.
            // After the rollback the check would pass whatever the call had left.
            EXPECT_EQ(Snapshot(), before) << "statement " << failing;
        }
        gConn.RollbackTrans();
    }
    EXPECT_EQ(Snapshot(), before);
    // Lets the caller check that the sweep covered something, since a count of 0 means the loop
    // did not run.
    return static_cast<int>(statements);
}
