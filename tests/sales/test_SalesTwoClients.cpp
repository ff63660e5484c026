// Two workstations saving and posting invoices at the same time: the other one is a second
// run of this program on the same database, so each has its own connection and session.
#include "SalesFixture.h"
#include "TestDatabases.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include "sales/mdlSales.h"
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <iostream>

namespace sales_two_clients_test {

// Each side sells one unit of every product per invoice, so with two sides a product goes from
// 1000 on hand to 1000 - 80 = 920.
constexpr int kInvoicesEach = 40;
constexpr auto kPeerVariable = "VORN_SALES_PEER";
// The parent looks for this text in the peer's merged output, so nothing the peer prints earlier
// may contain it.
constexpr auto kReady = "peer ready";

// Both workstations sell every product of the list, in opposite orders, so a post that
// locked stock rows in line order would deadlock against the other.
mdlSalesDocument::SalesDocument Invoice(int customer, const QList<int>& products)
{
    mdlSalesDocument::SalesDocument doc;
    doc.customerId = customer;
    doc.typedNumber = QStringLiteral("AUTO");
    doc.invoiceDate = QDate(2026, 3, 5);
    doc.dueDate = QDate(2026, 4, 4);
    for (const int product : products) {
        mdlSalesDocument::LineEntry entry;
        entry.productId = product;
        entry.code = entry.name = QStringLiteral("P%1").arg(product);
        entry.quantityText = QStringLiteral("1");
        entry.priceText = QStringLiteral("10");
        entry.discountText = entry.taxText = QStringLiteral("0");
        QString offer, error;
        // A line that ComputeLine refuses is left out without a message; the stock and ledger
        // checks at the end would then come out short.
        if (const auto line = mdlSalesDocument::ComputeLine(entry, &offer, &error))
            mdlSalesDocument::AppendLine(doc.lines, *line);
    }
    // Totals are worked out from the finished lines, so this has to follow the loop.
    doc.totals = mdlSalesDocument::ComputeTotals(doc.lines, doc.customerId);
    return doc;
}

// Saves and posts `count` invoices; the number that went through.
int SaveAndPostMany(int customer, const QList<int>& products, int count)
{
    const mdlSalesDocument::SalesDocument doc = Invoice(customer, products);
    int done = 0;
    for (int i = 0; i < count; ++i) {
        // The same document is saved again on each pass, so a fresh number must come from the save
        // itself. The callback declines whatever it is asked, so no invoice gets through on an
        // override.
        const int id = mdlSales::SaveSalesDocument(doc, [](const QString&, QString*) { return false; });
        // An id of 0 skips the posting and adds nothing. A failure is not retried, so the caller
        // sees it as a count below the one it asked for.
        done += id > 0 && mdlSales::PostSalesInvoice(id) ? 1 : 0;
    }
    return done;
}

class SalesTwoClientsTest : public SalesTest {};

// The other workstation's side; runs only when the test below starts it.
TEST(SalesPeerWorkstation, DISABLED_SavesAndPostsItsInvoices)
{
    // The fields are database, tenant, branch, user, role, customer and product ids, in the order
    // the parent joins them. An unset variable splits into one empty field and stops at the size
    // check.
    const QStringList peer = qEnvironmentVariable(kPeerVariable).split(QLatin1Char('|'));
    ASSERT_EQ(peer.size(), 7);
    db::ConnectionSettings settings = TestDatabases::NewDatabaseSettings();
    // The parent sends a file path for SQLite and a database name otherwise, so the value goes
    // into both members and replaces the ones just generated.
    settings.path = settings.database = peer[0];
    TestDatabases::Use(settings);
    QString error;
    ASSERT_TRUE(gConn.Open(settings, &error)) << error.toStdString();
    // There is no login here: the session globals are filled from the parent's values, and the
    // role must be set before its permissions are loaded.
    gLoginScope = QStringLiteral("TENANT");
    gTenantID = peer[1].toInt();
    gBranchID = peer[2].toInt();
    gUserID = peer[3].toInt();
    gRoleID = peer[4].toInt();
    mdlPermission::LoadActionPermissions(gRoleID);
    // Prepending reverses the list: ids sent as 1,2,3,4 are sold as 4,3,2,1.
    QList<int> products;
    for (const QString& id : peer[6].split(QLatin1Char(',')))
        products.prepend(id.toInt());
    MsgBoxRecorder boxes;
    // std::endl also flushes. Output to a pipe is buffered, so without the flush the parent could
    // wait for the marker while this side was already selling.
    std::cout << kReady << std::endl; // both start selling together
    EXPECT_EQ(SaveAndPostMany(peer[5].toInt(), products, kInvoicesEach), kInvoicesEach)
        << boxes.texts.join(QStringLiteral(" | ")).toStdString();
    gConn.Close();
}

TEST_F(SalesTwoClientsTest, InvoicesPostedAtOnceKeepNumbersStockAndLedgerWhole)
{
    QList<int> products;
    QStringList ids;
    for (const char* code : {"TEA", "RICE", "SOAP", "OIL"}) {
        products << AddProduct(code, "10", "1000", "4");
        ids << QString::number(products.last());
    }
    const db::ConnectionSettings settings = gConn.Settings();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child would inherit these from a sharded run and apply them to its single test. With 4
    // shards and index 2, that test belongs to shard 0 and would not run.
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    env.insert(QString::fromLatin1(kPeerVariable),
               QStringList{settings.backend == db::Backend::SQLite ? settings.path : settings.database,
                           QString::number(tenant), QString::number(branch), QString::number(user),
                           QString::number(role), QString::number(customer), ids.join(QLatin1Char(','))}
                   .join(QLatin1Char('|')));
    QProcess peer;
    peer.setProcessEnvironment(env);
    peer.setProcessChannelMode(QProcess::MergedChannels);
    // Starts this same executable again. The filter picks the peer test alone, and the second flag
    // is needed because a DISABLED_ test is otherwise skipped.
    peer.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=SalesPeerWorkstation.DISABLED_SavesAndPostsItsInvoices"),
                QStringLiteral("--gtest_also_run_disabled_tests")});
    QByteArray peerOutput;
    // The marker may arrive in pieces, so output is accumulated before it is searched. The wait
    // returns false after 60 seconds of silence or when the peer ends, which leaves the loop.
    while (!peerOutput.contains(kReady) && peer.waitForReadyRead(60000))
        peerOutput += peer.readAll();
    ASSERT_TRUE(peerOutput.contains(kReady)) << peerOutput.toStdString();

    EXPECT_EQ(SaveAndPostMany(customer, products, kInvoicesEach), kInvoicesEach) << msgs.texts.join(" | ").toStdString();
    // The peer may still be posting when this side is done; counting before it exits would give
    // totals from the middle of its run.
    ASSERT_TRUE(peer.waitForFinished(300000));
    EXPECT_EQ(peer.exitCode(), 0) << (peerOutput + peer.readAll()).toStdString();

    constexpr int kAll = 2 * kInvoicesEach;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SalesInvoice WHERE TenantID = ? AND Status = 'POSTED'", {tenant}), kAll);
    // 80 posted invoices with 80 distinct numbers means that no number was given out twice.
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT InvoiceNo) FROM tbl_SalesInvoice WHERE TenantID = ?", {tenant}), kAll);
    // A stock update lost between the two connections would leave more than 920 on hand.
    for (const int product : products)
        EXPECT_EQ(OnHand(product), Currency::FromUnits(1000 - kAll)) << product;
    // 10 a unit x 4 products x 80 invoices = 3,200. The product cost of 4 is not part of the
    // debits expected under this RefType.
    const Currency sold = Currency::FromUnits(10 * static_cast<qint64>(products.size()) * kAll);
    const auto sum = [this](const char* sql) {
        return Currency::FromVariant(ExecScalar(QString::fromLatin1(sql), {tenant}));
    };
    EXPECT_EQ(sum("SELECT SUM(Debit) FROM tbl_Ledger WHERE TenantID = ? AND RefType = 'SALESINVOICE'"), sold);
    // Taken over all of the tenant's ledger rows, whatever their RefType, debits and credits must
    // cancel out.
    EXPECT_EQ(sum("SELECT SUM(Debit) - SUM(Credit) FROM tbl_Ledger WHERE TenantID = ?"), Currency());
}

} // namespace sales_two_clients_test
