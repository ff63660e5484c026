// Many clerks of one business with two branches at once on one database, each a process of its
// own doing what its screens do: sales invoices saved and posted, payments collected on them,
// orders received as goods, till sales, transfers between the branches and journal vouchers, on
// the same products and parties. Prints operations per second, p50 and p99 per kind, what was
// refused and why, and whether stock, ledger, numbers and payments add up. With --outage the server
// is stopped AFTER seconds into the run and started again FOR seconds later (the commands given),
// and every refusal is counted as before or after the moment it accepted connections again.
//   clerks_load --clerks N [--ops M]     (the database from VORN_TEST_DB and VORN_TEST_PG*)
//     [--outage AFTER:FOR --server-stop SHELL-COMMAND --server-start SHELL-COMMAND]
#include "BenchInvoices.h"
#include "BenchSupport.h"
#include "TestDatabases.h"
#include "books/mdlVoucher.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/base/UserActions.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlStockTransfer.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSSale.h"
#include "pos/mdlPOSShift.h"
#include "purchasing/mdlGoodsReceipt.h"
#include "purchasing/mdlGoodsReceiptPost.h"
#include "purchasing/mdlPurchase.h"
#include "receipts/mdlPaymentRecording.h"
#include "sales/mdlSales.h"
#include "sales/mdlSalesDocument.h"
#include "schema/mdlSeedInventory.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

namespace {

// A small pool of products keeps the clerks meeting on the same stock rows.
constexpr int kProducts = 8;
constexpr int kCustomers = 4;
// Must not exceed kProducts, or documents get fewer lines than this. With 3 of 8 products, two
// random documents share at least one in 46 of 56 cases, so contention is the normal state.
constexpr int kLinesPerDocument = 3;
// The position is the kind's number in Clerk::Do, and the words are the keys that Invariants looks
// up. Each must stay a single word, because RunLoad splits a clerk's output line at spaces.
const char* const kKinds[] = {"invoice", "payment", "receipt", "till", "transfer", "voucher"};
// A clerk told the server cannot be reached reads the box before pressing again.
constexpr int kReadUnreachableMs = 250;

// Returns the word that follows the name, or the fallback when the name is absent or is the last
// word.
QString Arg(const QStringList& args, const char* name, const QString& fallback = {})
{
    const int at = args.indexOf(QLatin1String(name));
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : fallback;
}

QVariant Scalar(const QString& sql, const QVariantList& params = {})
{
    return ExecScalar(sql, params);
}

// Inserts one set-up row and returns the value of its key column. The process is aborted on
// failure, because later rows need the ID.
int Insert(const QString& sql, const QVariantList& params, const QString& key)
{
    const int id = static_cast<int>(gConn.InsertReturningId(sql, params, key));
    if (id <= 0)
        qFatal("set-up insert failed: %s", qPrintable(gConn.LastError()));
    return id;
}

// Sets the session globals directly, without a login. All clerks are user 1 of tenant 1 and differ
// only in the branch, which later code here reads back from gBranchID.
void SignIn(int branch)
{
    gLoginScope = QStringLiteral("SUPER");
    gTenantID = 1;
    gUserID = 1;
    gBranchID = branch;
}

// The business: two branches stocked with the same products, customers with their accounts, a
// supplier, a cash method, a till with its open shift and a large approved order per clerk.
void SetUp(int clerks)
{
    // The accounts must exist before the rest, since the cash account is looked up by name below.
    if (!BenchSupport::MakeSignedInTenantRows(2) || !mdlSeedInventory::SeedInventoryTenant(1))
        qFatal("the business was not set up: %s", qPrintable(gConn.LastError()));
    SignIn(1);
    // Clerks of both branches act as user 1, so that one user is assigned to both.
    BenchSupport::Exec(QStringLiteral("INSERT INTO tbl_UserBranch (UserID, BranchID) VALUES (1, 1), (1, 2)"));
    const QVariant cash = Scalar(QStringLiteral("SELECT AccountHeadID FROM tbl_AccountHead WHERE TenantID = 1 "
                                                "AND AccountName = 'Cash in Hand' ORDER BY AccountHeadID LIMIT 1"));
    // Clerks find this method again by its name, CASH, and the payments they record use its ID.
    Insert(QStringLiteral("INSERT INTO tbl_PaymentMethod (TenantID, MethodName, MethodType, AccountHeadID, IsActive) "
                          "VALUES (1, 'CASH', 'CASH', ?, 1)"),
           {cash}, QStringLiteral("PaymentMethodID"));
    const QVariant group = Scalar(QStringLiteral("SELECT AccountGroupID FROM tbl_AccountHead WHERE TenantID = 1 "
                                                 "AND AccountName = 'Cash in Hand' ORDER BY AccountHeadID LIMIT 1"));
    // The account goes in before the party that points to it. The customers' accounts share the
    // cash account's group, and clerks later select the parties by the LOAD CUSTOMER prefix.
    for (int c = 1; c <= kCustomers; ++c) {
        const int head = Insert(QStringLiteral("INSERT INTO tbl_AccountHead (TenantID, AccountGroupID, AccountName, "
                                               "OpeningBalance, OpeningType, IsActive) VALUES (1, ?, ?, 0, 'DR', 1)"),
                                {group, QStringLiteral("LOAD CUSTOMER %1").arg(c)}, QStringLiteral("AccountHeadID"));
        Insert(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, AccountHeadID, IsCustomer, IsActive) "
                              "VALUES (1, ?, ?, 1, 1)"),
               {QStringLiteral("LOAD CUSTOMER %1").arg(c), head}, QStringLiteral("PartyID"));
    }
    const int supplier = Insert(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, IsSupplier, IsActive) "
                                               "VALUES (1, 'LOAD SUPPLIER', 1, 1)"),
                                {}, QStringLiteral("PartyID"));
    QList<int> products;
    for (int p = 1; p <= kProducts; ++p) {
        // Cost 4, price 10 and no tax keep document totals round: three lines of one unit come to
        // 30 at the till. The LP prefix of the code is how clerks find these products.
        const int product = Insert(QStringLiteral("INSERT INTO tbl_Product (TenantID, BranchID, ProductCode, ProductName, "
                                                  "CostPrice, PurchasePrice, SalesPrice, TaxRate, IsActive) "
                                                  "VALUES (1, 1, ?, ?, 4, 4, 10, 0, 1)"),
                                   {QStringLiteral("LP%1").arg(p), QStringLiteral("LOAD PRODUCT %1").arg(p)},
                                   QStringLiteral("ProductID"));
        products << product;
        // The opening stock has its ledger row, so the ledger sums to the stock from the start.
        for (int branch = 1; branch <= 2; ++branch) {
            // A million units in each branch cannot run out. The default run is 24 x 70 = 1680
            // operations, and a document takes at most one unit of a product, so a refusal is not
            // caused by a shortage. The value is 1,000,000 x 4 = 4,000,000.
            BenchSupport::Exec(QStringLiteral("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, QuantityOnHand, "
                                              "QuantityReserved, QuantityAvailable, CostPrice, StockValue, IsActive) "
                                              "VALUES (1, ?, ?, 1000000, 0, 1000000, 4, 4000000, 1)"),
                               {branch, product});
            BenchSupport::Exec(QStringLiteral("INSERT INTO tbl_StockLedger (TenantID, BranchID, TransactionType, "
                                              "ReferenceDocType, ReferenceDocID, ProductID, QuantityMoved, CostPrice, "
                                              "TransactionDate) VALUES (1, ?, 'IN', 'OPENING', 0, ?, 1000000, 4, ?)"),
                               {branch, product, db::NowText()});
        }
    }
    for (int clerk = 0; clerk < clerks; ++clerk) {
        // Must use the same formula as the Clerk constructor, so that a clerk's till and order
        // belong to the branch it will work in: clerk 0 gets branch 1, clerk 1 branch 2, clerk 2
        // branch 1.
        SignIn(1 + clerk % 2);
        const int terminal = Insert(QStringLiteral("INSERT INTO tbl_POSTerminal (TenantID, BranchID, TerminalNo, Status) "
                                                   "VALUES (1, ?, ?, 'CLOSED')"),
                                    {gBranchID, QStringLiteral("LOAD%1").arg(clerk)}, QStringLiteral("TerminalID"));
        QString message;
        // The terminal is inserted as CLOSED and the shift is opened through the program's own
        // code, with 100 in the drawer. The drawer check in Invariants measures from that opening
        // balance.
        if (mdlPOSShift::OpenShift(terminal, 1, Currency::FromUnits(100), &message) <= 0)
            qFatal("no shift: %s", qPrintable(message));
        mdlPurchase::PurchaseOrder order;
        order.supplierID = supplier;
        // The note is the tag by which the clerk's own process finds its order. It matches the
        // terminal number given above.
        order.notes = QStringLiteral("LOAD%1").arg(clerk);
        order.poDate = order.requiredDate = QDate::currentDate();
        // A receipt takes one unit of a product, so an order for a million stays open for the
        // whole run.
        for (int product : products)
            order.lines << mdlPurchase::ComputePOLine(product, {}, {}, 1000000, Currency::FromUnits(4), 0, 0);
        const int id = mdlPurchase::SaveOrder(order, std::nullopt, &message);
        // Approval is tried only on an order that was saved. The clerks receive goods against the
        // approved order.
        if (id <= 0 || !mdlPurchase::ApprovePurchaseOrder(id, &message))
            qFatal("no order: %s", qPrintable(message));
    }
    BenchSupport::Analyze();
}

// One clerk's session: what it was told of each operation, on stdout.
class Clerk {
public:
    // Runs in the clerk's own process, on a connection already opened by main, and reads back by
    // name or tag what SetUp stored. The IDs are not passed on the command line.
    Clerk(int index, int ops) : m_index(index), m_ops(ops)
    {
        SignIn(1 + index % 2);
        // Nobody is there to press a button, so a yes-or-no question gets Yes and other boxes get
        // OK. The text is kept, as it is the only account of a refusal for operations that return
        // just true or false. The handler holds a pointer to this object, so the clerk must stay
        // where it is while boxes can appear.
        SetMsgBoxHandler([this](const MsgBoxRequest& request) {
            m_told << request.text;
            return request.buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::OK;
        });
        for (auto rs = OpenRS(QStringLiteral("SELECT ProductID FROM tbl_Product WHERE TenantID = 1 AND ProductCode LIKE 'LP%' "
                                             "ORDER BY ProductID"));
             rs && !rs->Eof(); rs->MoveNext())
            m_products << rs->Int(QStringLiteral("ProductID"));
        for (auto rs = OpenRS(QStringLiteral("SELECT PartyID FROM tbl_Party WHERE TenantID = 1 AND PartyName LIKE "
                                             "'LOAD CUSTOMER%' ORDER BY PartyID"));
             rs && !rs->Eof(); rs->MoveNext())
            m_customers << rs->Int(QStringLiteral("PartyID"));
        const QString own = QStringLiteral("LOAD%1").arg(index);
        // The tag is compared whole, so clerk 1 with LOAD1 does not pick up the till of LOAD10.
        m_terminal = Scalar(QStringLiteral("SELECT TerminalID FROM tbl_POSTerminal WHERE TerminalNo = ?"), {own}).toInt();
        m_order = Scalar(QStringLiteral("SELECT PurchaseOrderID FROM tbl_PurchaseOrder WHERE Notes = ?"), {own}).toInt();
        // A missing row reads as 0. Without a till or an order two of the six kinds could never
        // succeed, so the clerk stops at once.
        if (m_terminal <= 0 || m_order <= 0)
            qFatal("clerk %d has no till or order: %s", index, qPrintable(m_told.join(QStringLiteral(" | "))));
        m_cash = Scalar(QStringLiteral("SELECT PaymentMethodID FROM tbl_PaymentMethod WHERE TenantID = 1 AND MethodName = 'CASH'"))
                     .toInt();
        m_cashHead = Scalar(QStringLiteral("SELECT AccountHeadID FROM tbl_AccountHead WHERE TenantID = 1 "
                                           "AND AccountName = 'Cash in Hand' ORDER BY AccountHeadID LIMIT 1"))
                         .toInt();
        // The account with the highest ID in the tenant, whichever that is. The customers'
        // accounts were added after the cash account, so the voucher gets two different accounts.
        m_salesHead = Scalar(QStringLiteral("SELECT MAX(AccountHeadID) FROM tbl_AccountHead WHERE TenantID = 1")).toInt();
    }

    // Writes one line per operation with four fields: kind, milliseconds, result and start time.
    // RunLoad skips lines with any other number of fields, so a change here needs the same change
    // there.
    void Run()
    {
        QTextStream out(stdout);
        for (int op = 0; op < m_ops; ++op) {
            // The six kinds are equally likely, except that a payment drawn before the first
            // posted invoice becomes an invoice.
            int kind = Pick(6);
            if (kind == 1 && m_lastInvoice == 0)
                kind = 0; // a payment needs an invoice of its own first
            // Texts left from the operation before would otherwise decide the reason given for
            // this one.
            m_told.clear();
            UserActions::StartNext(); // each operation is the clerk's next action
            // The start is taken from the system clock because the parent process compares it with
            // the moment the server came back. The duration comes from a separate elapsed timer,
            // which has finer steps.
            const qint64 started = QDateTime::currentMSecsSinceEpoch();
            QString message;
            QElapsedTimer timer;
            timer.start();
            const bool done = Do(kind, &message);
            const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            // A message may also accompany a success. It does no harm there, because Reason is
            // asked only after a failure.
            if (!message.isEmpty())
                m_told << message;
            const QString result = done ? QStringLiteral("ok") : Reason();
            out << kKinds[kind] << ' ' << ms << ' ' << result << ' ' << started << '\n';
            // Flushed line by line, so operations already finished still reach the parent if the
            // process ends early.
            out.flush();
            // The pause comes after the timer was read. It lowers the operations per second but
            // does not enter the latencies.
            if (result == QLatin1String("unreachable"))
                QThread::msleep(kReadUnreachableMs);
        }
    }

private:
    // A number from 0 to n - 1, so the result can be used directly as an index into a list of n.
    int Pick(int n) { return static_cast<int>(m_random.bounded(n)); }

    // Distinct products in a random order: the lines of one document.
    QList<int> Lines()
    {
        // The shuffle works on a copy and leaves the member list in its order. As the order is
        // random, one clerk may name products 1, 2, 3 while another names 3, 2, 1, which is the
        // case where saves that lock rows in document order would block each other.
        QList<int> products = m_products;
        std::shuffle(products.begin(), products.end(), m_random);
        return products.mid(0, kLinesPerDocument);
    }

    // Sorts the collected texts into one word for the output line. The tests run in order, so a
    // text that mentions a deadlock counts as one even if it also contains the text about another
    // user saving.
    QString Reason() const
    {
        const QString told = m_told.join(QStringLiteral(" | "));
        if (told.contains(QLatin1String("deadlock"), Qt::CaseInsensitive))
            return QStringLiteral("deadlock");
        if (told.contains(db::AnotherUserSavingText()) || told.contains(QLatin1String("lock timeout")))
            return QStringLiteral("lockwait");
        if (told.contains(db::DatabaseUnreachableText()))
            return QStringLiteral("unreachable");
        // The full text goes to the error stream, which the parent passes through to the terminal.
        // Standard output must carry only result lines.
        QTextStream(stderr) << "refused: " << told << '\n';
        return QStringLiteral("other");
    }

    // The case numbers are positions in kKinds. Kinds that take the message pointer report through
    // it, the others through message boxes, and Run brings both together in m_told.
    bool Do(int kind, QString* message)
    {
        switch (kind) {
        case 0: return Invoice();
        case 1: return Payment();
        case 2: return Receipt(message);
        case 3: return TillSale();
        case 4: return Transfer(message);
        default: return Voucher(message);
        }
    }

    bool Invoice()
    {
        mdlSalesDocument::SalesDocument doc =
            BenchInvoices::NewInvoice(m_customers.at(Pick(static_cast<int>(m_customers.size()))));
        // One unit of each product. A line that cannot be added ends the operation before anything
        // is saved.
        for (int product : Lines())
            if (!BenchInvoices::AddLine(doc, product, QStringLiteral("LP"), QStringLiteral("LP"), QStringLiteral("1")))
                return false;
        doc.totals = mdlSalesDocument::ComputeTotals(doc.lines, doc.customerId);
        // The callback answers false whatever it is passed. Posting is a second step: if it is
        // refused, the saved invoice remains, which is why Invariants counts only posted ones.
        const int id = mdlSales::SaveSalesDocument(doc, [](const QString&, QString*) { return false; });
        if (id <= 0 || !mdlSales::PostSalesInvoice(id))
            return false;
        // Remembered only after posting, so a payment never goes to an invoice that was merely
        // saved. Invoice and customer are set together because Payment passes them as a pair.
        m_lastInvoice = id;
        m_lastCustomer = doc.customerId;
        return true;
    }

    // Needs an invoice in m_lastInvoice, which Run ensures. The same invoice is paid 5 at a time
    // until the clerk posts a newer one.
    bool Payment()
    {
        const mdlPaymentLine::PaymentLine line{.methodId = m_cash,
                                               .methodType = QStringLiteral("CASH"),
                                               .amount = Currency::FromUnits(5)};
        return mdlPaymentRecording::RecordPaymentLine(line, mdlPaymentRecording::Classify(QStringLiteral("SALES_INVOICE")),
                                                      m_lastInvoice, m_lastCustomer)
            > 0;
    }

    bool Receipt(QString* message)
    {
        mdlGoodsReceipt::GoodsReceipt receipt;
        // Loads all the order's lines. The loop below then keeps those of three random products
        // and accepts one unit of each.
        if (!mdlGoodsReceipt::LoadFromPO(m_order, &receipt, message))
            return false;
        QList<int> chosen = Lines();
        QList<mdlGoodsReceipt::ReceiptLine> lines;
        for (mdlGoodsReceipt::ReceiptLine& line : receipt.lines)
            if (chosen.contains(line.productID)) {
                line.accepted = 1;
                lines << line;
            }
        // The filter keeps the lines in the order in which they were loaded, so they are shuffled
        // again to give receipts a random order like the other documents.
        std::shuffle(lines.begin(), lines.end(), m_random);
        receipt.lines = lines;
        const int grn = mdlGoodsReceipt::SaveGRN(receipt, std::nullopt, message);
        // As with invoices, a receipt that was saved but not posted counts as refused.
        return grn > 0 && mdlGoodsReceiptPost::PostGRN(grn, message);
    }

    bool TillSale()
    {
        // The cart belongs to the process and not to one sale. A sale that was refused may have
        // left products in it, and they would be added to this one.
        mdlPOS::ClearCart();
        for (int product : Lines())
            if (!mdlPOS::AddToCart(product, 1))
                return false;
        POSPaymentLine cash;
        cash.PaymentMethod = QStringLiteral("CASH");
        // Exactly the price of the cart: three products at 10 each, without tax.
        cash.AmountPaid = Currency::FromUnits(30);
        return mdlPOSSale::CompleteTransaction(m_terminal, 0, {cash}) > 0;
    }

    bool Transfer(QString* message)
    {
        mdlStockTransfer::Transfer t;
        t.date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        t.fromBranchID = gBranchID;
        // The other branch: 3 - 1 = 2 and 3 - 2 = 1. Clerks of the two branches thus send the same
        // products in opposite directions at the same time.
        t.toBranchID = 3 - gBranchID;
        for (int product : Lines())
            t.lines.append({product, {}, {}, {}, Currency::FromUnits(1), {}});
        // Save receives the transfer by pointer, and the ID is read from it afterwards, so the two
        // calls must stay in this order.
        return mdlStockTransfer::Save(&t, message)
            && mdlStockTransfer::Advance(t.transferID, mdlStockTransfer::Step::PostDirect, message);
    }

    bool Voucher(QString* message)
    {
        // Two lines with 7 on opposite sides, so the voucher balances, as the ledger check in
        // Invariants requires.
        const QList<mdlVoucher::JournalLine> lines{{m_cashHead, 0, Currency::FromUnits(7), {}, {}},
                                                   {m_salesHead, 0, {}, Currency::FromUnits(7), {}}};
        return mdlVoucher::SaveJournalVoucher(QDateTime::currentDateTime(), {}, QStringLiteral("Load"), lines, message) > 0;
    }

    int m_index;
    int m_ops;
    // Seeded with the process ID, so clerks running side by side draw different sequences. A run
    // therefore cannot be repeated exactly.
    QRandomGenerator m_random{static_cast<quint32>(QCoreApplication::applicationPid())};
    QList<int> m_products, m_customers;
    int m_terminal = 0, m_order = 0, m_cash = 0, m_cashHead = 0, m_salesHead = 0;
    // Zero means that this clerk has not posted an invoice yet.
    int m_lastInvoice = 0, m_lastCustomer = 0;
    // What the program said during the current operation, through boxes and messages.
    QStringList m_told;
};

// Takes the values by copy, so sorting does not disturb the caller's list. The index is the share
// of the count, rounded down: of 200 values, 0.5 picks index 100 and 0.99 picks index 198. The
// limit to the last index matters for a share of 1, and an empty list gives 0.
double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    return values[at];
}

// Zero rows from each check: what the clerks were told they saved adds up.
int Invariants(QTextStream& out, const QHash<QString, int>& saved)
{
    // Each query selects the rows that break its rule. Stock with no ledger row at all is caught
    // by the IS NULL test, and an invoice without receipts is compared as 0 with 0. Numbers are
    // grouped with their branch, so two branches may use the same one. For the drawer, an opening
    // balance of 100 and two sales of 30 must give 160 - 100 = 60.
    const struct {
        const char* name;
        const char* sql;
    } checks[] = { // numbers once in each branch's series
        {"stock equals its ledger", "SELECT s.ProductID FROM (SELECT ProductID, BranchID, SUM(QuantityOnHand) AS q FROM "
                                    "tbl_Stock GROUP BY ProductID, BranchID) s LEFT JOIN (SELECT ProductID, BranchID, "
                                    "SUM(QuantityMoved) AS q FROM tbl_StockLedger GROUP BY ProductID, BranchID) l ON "
                                    "l.ProductID = s.ProductID AND l.BranchID = s.BranchID WHERE l.q IS NULL OR l.q <> s.q"},
        {"the ledger balances per document", "SELECT RefType, RefID FROM tbl_Ledger GROUP BY RefType, RefID "
                                             "HAVING SUM(Debit) <> SUM(Credit)"},
        {"invoice numbers once", "SELECT InvoiceNo FROM tbl_SalesInvoice GROUP BY BranchID, InvoiceNo HAVING COUNT(*) > 1"},
        {"till numbers once", "SELECT TransactionNo FROM tbl_POSTransaction GROUP BY BranchID, TransactionNo HAVING COUNT(*) > 1"},
        {"receipt numbers once", "SELECT ReceiptNo FROM tbl_Receipt GROUP BY BranchID, ReceiptNo HAVING COUNT(*) > 1"},
        {"goods receipt numbers once", "SELECT GRNNo FROM tbl_GoodsReceiptNote GROUP BY BranchID, GRNNo HAVING COUNT(*) > 1"},
        {"transfer numbers once", "SELECT TransferNumber FROM tbl_StockTransfer GROUP BY FromBranchID, TransferNumber HAVING COUNT(*) > 1"},
        {"voucher numbers once", "SELECT VoucherNo FROM tbl_Voucher GROUP BY BranchID, VoucherNo HAVING COUNT(*) > 1"},
        {"invoices paid as their receipts", "SELECT i.InvoiceID FROM tbl_SalesInvoice i LEFT JOIN (SELECT ReferenceID, "
                                            "SUM(TotalAmount) AS paid FROM tbl_Receipt WHERE ReferenceType = "
                                            "'SALES_INVOICE' GROUP BY ReferenceID) r ON r.ReferenceID = i.InvoiceID "
                                            "WHERE COALESCE(i.AmountPaid, 0) <> COALESCE(r.paid, 0)"},
        {"drawers hold the till's cash", "SELECT t.TerminalID FROM tbl_POSTerminal t WHERE t.TerminalNo LIKE 'LOAD%' AND "
                                         "COALESCE(t.CurrentBalance, 0) - COALESCE(t.OpeningBalance, 0) <> (SELECT COALESCE(SUM(p.AmountPaid), 0) FROM "
                                         "tbl_POSPayment p JOIN tbl_POSTransaction x ON x.TransactionID = "
                                         "p.TransactionID WHERE x.TerminalID = t.TerminalID)"},
    };
    int broken = 0;
    for (const auto& check : checks) {
        auto rs = gConn.Query(QString::fromLatin1(check.sql));
        // A query that fails gives -1 and is reported as broken, so it cannot pass for an empty
        // result.
        const int rows = rs ? rs->RecordCount() : -1;
        out << QStringLiteral("  %1 %2\n").arg(rows == 0 ? QStringLiteral("ok    ") : QStringLiteral("BROKEN"),
                                               QString::fromLatin1(check.name));
        broken += rows == 0 ? 0 : 1;
    }
    // Kinds that are saved and then posted count only posted rows, as a clerk reports success only
    // after posting. The others are saved in one call, so all their rows count. This relies on the
    // database holding no such rows before the clerks start.
    const struct {
        const char* kind;
        const char* sql;
    } stored[] = {{"invoice", "SELECT COUNT(*) FROM tbl_SalesInvoice WHERE Status = 'POSTED'"},
                  {"payment", "SELECT COUNT(*) FROM tbl_Receipt"},
                  {"receipt", "SELECT COUNT(*) FROM tbl_GoodsReceiptNote WHERE Status = 'POSTED'"},
                  {"till", "SELECT COUNT(*) FROM tbl_POSTransaction"},
                  {"transfer", "SELECT COUNT(*) FROM tbl_StockTransfer WHERE Status = 'POSTED'"},
                  {"voucher", "SELECT COUNT(*) FROM tbl_Voucher"}};
    for (const auto& kind : stored) {
        const int rows = Scalar(QString::fromLatin1(kind.sql)).toInt();
        // A kind that never succeeded has no entry and reads as 0.
        const int told = saved.value(QString::fromLatin1(kind.kind));
        out << QStringLiteral("  %1 %2 told saved %3, stored %4\n")
                   .arg(rows == told ? QStringLiteral("ok    ") : QStringLiteral("BROKEN"), QLatin1String(kind.kind))
                   .arg(told)
                   .arg(rows);
        // Both directions are errors: fewer rows than told means a confirmed save was lost, more
        // rows means a save went in although its clerk was told otherwise.
        broken += rows == told ? 0 : 1;
    }
    return broken;
}

// The server stopped while the clerks run and started again, by shell commands of the caller's.
struct Outage {
    double after = 0, length = 0; // seconds
    QString stop, start;
    // The stop command alone decides, because main accepts an outage only when both commands are
    // given.
    bool IsSet() const { return !stop.isEmpty(); }
};

// One operation as its clerk met it.
struct Action {
    QString kind;
    QString result;
    qint64 started; // ms since the epoch
    bool Refused() const { return result != QLatin1String("ok"); }
    // Another clerk's save at the same time refuses under any load; an outage does not explain it.
    bool RefusedByServer() const { return Refused() && result != QLatin1String("deadlock") && result != QLatin1String("lockwait"); }
};

// Waits for the command to end, so a start command has to return and leave the server running in
// the background. A command that cannot be started or that crashes gives a negative result and
// ends the run too.
void Shell(const QString& command)
{
    if (QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), command}) != 0)
        qFatal("outage: '%s' failed", qPrintable(command));
}

// Stops and starts the server; the moment it accepts connections again (ms since the epoch), found
// by reopening this process's own connection every 10 ms.
qint64 RunOutage(const Outage& outage, const db::ConnectionSettings& settings, QTextStream& out, const QElapsedTimer& wall)
{
    // Counted from just after the clerks' processes were launched. Fractions work: 2.5 becomes
    // 2500 ms.
    QThread::msleep(static_cast<unsigned long>(outage.after * 1000));
    const double stopped = static_cast<double>(wall.elapsed()) / 1000.0;
    Shell(outage.stop);
    QThread::msleep(static_cast<unsigned long>(outage.length * 1000));
    const double starting = static_cast<double>(wall.elapsed()) / 1000.0;
    Shell(outage.start);
    QElapsedTimer waiting;
    waiting.start();
    // Opening gConn here also gives this process a working connection again, which the checks
    // after the run need. After a minute without success the run is aborted.
    while (!gConn.Open(settings)) {
        if (waiting.elapsed() > 60000)
            qFatal("outage: the server did not come back");
        QThread::msleep(10);
    }
    // Uses the same clock as the start times that the clerks print. It is read after the
    // successful open, so an action begun just before that still counts as before.
    const qint64 back = QDateTime::currentMSecsSinceEpoch();
    out << QStringLiteral("outage: server stopped at %1 s, started at %2 s, accepting connections at %3 s\n")
               .arg(stopped, 0, 'f', 2)
               .arg(starting, 0, 'f', 2)
               .arg(static_cast<double>(wall.elapsed()) / 1000.0, 0, 'f', 2);
    return back;
}

// Refusals before and after the server was back, per kind, and the longest run of refusals a clerk
// had after it; false when a clerk was refused by the server past its first action after it.
bool OutageRefusals(QTextStream& out, const QList<QList<Action>>& clerks, qint64 back)
{
    // The three counters start at zero when a kind is first met. The third is part of the second:
    // it leaves out deadlocks and lock waits.
    std::map<QString, std::array<int, 3>> counts; // before, after, after by the server
    int longest = 0, longestClerk = -1, lateRefusals = 0;
    for (int clerk = 0; clerk < clerks.size(); ++clerk) {
        // Both start again for each clerk: the number of its actions since the server came back,
        // and its current run of refusals.
        int after = 0, run = 0;
        for (const Action& action : clerks.at(clerk)) {
            std::array<int, 3>& count = counts[action.kind];
            // The start decides, so an action begun during the outage counts as before even if it
            // ended later.
            if (action.started < back) {
                count[0] += action.Refused() ? 1 : 0;
                continue;
            }
            ++after;
            count[1] += action.Refused() ? 1 : 0;
            count[2] += action.RefusedByServer() ? 1 : 0;
            // The first action after the return is forgiven. For a clerk with unreachable,
            // unreachable, ok, the first refusal is excused, the second adds 1 here, and its run
            // is 2 long.
            lateRefusals += action.RefusedByServer() && after > 1 ? 1 : 0;
            // A deadlock or lock wait ends a run just as a success does, because it shows that the
            // server answered.
            run = action.RefusedByServer() ? run + 1 : 0;
            if (run > longest) {
                longest = run;
                longestClerk = clerk;
            }
        }
    }
    out << QStringLiteral("%1 %2 %3 %4\n")
               .arg(QStringLiteral("refused"), -10)
               .arg(QStringLiteral("before"), 7)
               .arg(QStringLiteral("after"), 7)
               .arg(QStringLiteral("after, not a conflict"), 22);
    for (const auto& [kind, count] : counts)
        out << QStringLiteral("%1 %2 %3 %4\n").arg(kind, -10).arg(count[0], 7).arg(count[1], 7).arg(count[2], 22);
    out << QStringLiteral("longest run of refusals after the server was back: %1%2\n")
               .arg(longest)
               .arg(longestClerk >= 0 ? QStringLiteral(" (clerk %1)").arg(longestClerk) : QString());
    return lateRefusals == 0;
}

// Sets up a database of its own, runs the clerks as child processes, gathers their lines into the
// table and then checks the stored data. The set-up has to be complete before the first clerk
// starts, because clerks look for their till and order at once.
int RunLoad(int clerks, int ops, const Outage& outage)
{
    const db::ConnectionSettings settings = TestDatabases::NewDatabaseSettings();
    QString error;
    if (!TestDatabases::CreateFromTemplate(settings, &error))
        qFatal("%s", qPrintable(error));
    TestDatabases::Use(settings);
    if (!gConn.Open(settings, &error))
        qFatal("%s", qPrintable(error));
    SetUp(clerks);

    QList<QProcess*> processes;
    QElapsedTimer wall;
    // Started before the processes, so launching them and opening their connections count in the
    // operations per second.
    wall.start();
    for (int clerk = 0; clerk < clerks; ++clerk) {
        auto* process = new QProcess;
        // Errors of the clerks appear directly on the terminal, while their standard output is
        // kept for parsing below.
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Runs this same program in its clerk role. The argument is the file path when no database
        // name is set, and main puts it back into the field that the backend uses.
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--clerk"), QString::number(clerk), QStringLiteral("--ops"), QString::number(ops),
                        QStringLiteral("--database"), settings.database.isEmpty() ? settings.path : settings.database});
        processes << process;
    }
    QTextStream out(stdout);
    // Blocks here for the whole outage while the clerks carry on in their own processes.
    const qint64 back = outage.IsSet() ? RunOutage(outage, settings, out, wall) : 0;
    QList<QList<Action>> actions;
    std::map<QString, std::vector<double>> times;
    std::map<QString, std::map<QString, int>> refused;
    QHash<QString, int> saved;
    int total = 0;
    for (QProcess* process : processes) {
        // No time limit: a run lasts as long as its slowest clerk.
        process->waitForFinished(-1);
        // One list per process, added even if it stays empty, so that the position in the list is
        // the clerk's number.
        actions.emplaceBack();
        for (const QByteArray& line : process->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.trimmed().split(' ');
            // Also drops the empty piece that follows the last line break.
            if (parts.size() != 4)
                continue;
            const QString kind = QString::fromLatin1(parts[0]);
            actions.last().append({kind, QString::fromLatin1(parts[2]), parts[3].toLongLong()});
            ++total;
            times[kind].push_back(parts[1].toDouble());
            if (parts[2] == "ok")
                ++saved[kind];
            else
                ++refused[kind][QString::fromLatin1(parts[2])];
        }
        delete process;
    }
    // Read after the last clerk has finished, so an outage and the clerks' pauses lower the rate.
    const double seconds = static_cast<double>(wall.elapsed()) / 1000.0;

    out << QStringLiteral("%1 clerks, %2 operations in %3 s: %4 operations/s\n")
               .arg(clerks)
               .arg(total)
               .arg(seconds, 0, 'f', 1)
               .arg(total / seconds, 0, 'f', 1);
    out << QStringLiteral("%1 %2 %3 %4 %5  %6\n")
               .arg(QStringLiteral("kind"), -10)
               .arg(QStringLiteral("count"), 6)
               .arg(QStringLiteral("p50 ms"), 9)
               .arg(QStringLiteral("p99 ms"), 9)
               .arg(QStringLiteral("max ms"), 9)
               .arg(QStringLiteral("refused"));
    int refusals = 0;
    for (const auto& [kind, values] : times) {
        QStringList why;
        // A kind without refusals gets an empty map here, and its column then shows 0.
        for (const auto& [reason, count] : refused[kind]) {
            why << QStringLiteral("%1 %2").arg(count).arg(reason);
            refusals += count;
        }
        out << QStringLiteral("%1 %2 %3 %4 %5  %6\n")
                   .arg(kind, -10)
                   .arg(values.size(), 6)
                   .arg(Percentile(values, 0.5), 9, 'f', 1)
                   .arg(Percentile(values, 0.99), 9, 'f', 1)
                   .arg(*std::max_element(values.begin(), values.end()), 9, 'f', 1)
                   .arg(why.isEmpty() ? QStringLiteral("0") : why.join(QStringLiteral(", ")));
    }
    out << QStringLiteral("refused: %1\n").arg(refusals);
    // Without an outage the function is not called and its table is not printed.
    const bool backAtOnce = !outage.IsSet() || OutageRefusals(out, actions, back);
    out << "invariants:\n";
    out.flush();
    int broken = Invariants(out, saved);
    if (outage.IsSet()) {
        out << QStringLiteral("  %1 no save refused past the first action after the server was back\n")
                   .arg(backAtOnce ? QStringLiteral("ok    ") : QStringLiteral("BROKEN"));
        // Late refusals add one to the broken checks, however many there were.
        broken += backAtOnce ? 0 : 1;
    }
    out.flush();
    // Closed first, because a server such as PostgreSQL refuses to drop a database that still has
    // connections.
    gConn.Close();
    TestDatabases::Drop(settings);
    // Refusals alone do not fail the run. It fails when a check is broken or when lines are
    // missing: 24 clerks with 70 operations must deliver 1680, so a clerk that died early shows up
    // here.
    return broken == 0 && total == clerks * ops ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The child role. The connection settings are built anew in this process, and only the
    // database comes from the command line.
    if (args.contains(QStringLiteral("--clerk"))) {
        db::ConnectionSettings settings = TestDatabases::NewDatabaseSettings();
        const QString database = Arg(args, "--database");
        if (settings.backend == db::Backend::SQLite)
            settings.path = database;
        else
            settings.database = database;
        QString error;
        if (!gConn.Open(settings, &error))
            qFatal("clerk: %s", qPrintable(error));
        Clerk clerk(Arg(args, "--clerk").toInt(), Arg(args, "--ops").toInt());
        clerk.Run();
        return 0;
    }
    const int clerks = Arg(args, "--clerks", QStringLiteral("24")).toInt();
    const int ops = Arg(args, "--ops", QStringLiteral("70")).toInt();
    Outage outage;
    // A value such as 5:3 stops the server after 5 seconds and starts it 3 seconds later. A value
    // without exactly one colon leaves the outage unset, and the run goes on without it.
    if (const QStringList times = Arg(args, "--outage").split(QLatin1Char(':')); times.size() == 2) {
        outage = {times.at(0).toDouble(), times.at(1).toDouble(), Arg(args, "--server-stop"), Arg(args, "--server-start")};
        if (outage.stop.isEmpty() || outage.start.isEmpty())
            qFatal("--outage AFTER:FOR needs --server-stop and --server-start");
    }
    return RunLoad(clerks, ops, outage);
}
