/*
 * Walks one sale from sign-up to printed page in the session the sign-up leaves behind. Each step
 * feeds the next: the tenant and branch own the product, the customer and product go into the
 * invoice, and the posted invoice is paid and then printed. The ids are checked with ASSERT
 * because a zero id would make the later steps meaningless. The MsgBoxRecorder collects message
 * box texts, which are added to the failure output.
 */
#include "MenuWalk.h"
#include "MsgBoxRecorder.h"
#include "SalesRows.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlParty.h"
#include "print/mdlPrintEngine.h"
#include "print/mdlSalesPrintData.h"
#include "receipts/mdlPaymentRecording.h"
#include "sales/mdlSales.h"
#include <QFile>
#include <QRegularExpression>

using FirstSessionTest = MenuWalk::Test;

// The owner a sign-up leaves signed in sells to a new customer, takes her payment and prints
// the invoice, in that same session, with nothing set up by hand.
TEST_F(FirstSessionTest, TheOwnerSellsTakesThePaymentAndPrintsTheInvoice)
{
    const int tenant = MenuWalk::SignUpTenantAdministrator(QStringLiteral("Harbour Bakery"));
    ASSERT_GT(tenant, 0);
    ASSERT_EQ(gTenantID, tenant);
    MsgBoxRecorder msgs;

    mdlParty::PartyRecord customer;
    customer.partyName = QStringLiteral("GUEST HOUSE");
    customer.isCustomer = true;
    QString refusal;
    const int party = mdlParty::AddParty(customer, QStringLiteral("Party Added"), &refusal);
    ASSERT_GT(party, 0) << refusal.toStdString();
    const int product = SalesRows::AddStockedProduct(tenant, gBranchID, "BREAD", "2.50", "40", "1.20", "0");

    mdlSalesDocument::SalesDocument doc;
    doc.customerId = party;
    doc.typedNumber = QStringLiteral("AUTO");
    doc.invoiceDate = QDate::currentDate();
    doc.dueDate = doc.invoiceDate.addDays(30);
    // Four units at 2.50 with zero in the last two arguments make 10.00, the amount paid below and
    // looked for on the page. The line must be appended before ComputeTotals reads the lines.
    mdlSalesDocument::AppendLine(doc.lines, SalesRows::ComputedLine(product, "4", "2.50", "0", "0"));
    doc.totals = mdlSalesDocument::ComputeTotals(doc.lines, doc.customerId);
    const int invoice = mdlSales::SaveSalesDocument(doc, [](const QString&, QString*) { return false; });
    ASSERT_GT(invoice, 0) << msgs.texts.join(" | ").toStdString();
    ASSERT_TRUE(mdlSales::PostSalesInvoice(invoice)) << msgs.texts.join(" | ").toStdString();

    // MIN over no rows gives NULL, which toInt turns into 0, so a tenant without a cash method
    // stops at the next check.
    const int cash = ExecScalar(QStringLiteral("SELECT MIN(PaymentMethodID) FROM tbl_PaymentMethod WHERE TenantID = ? "
                                               "AND MethodType = 'CASH'"),
                                {tenant})
                         .toInt();
    ASSERT_GT(cash, 0) << "a signed-up tenant has a cash method";
    // As the invoice's payment dialog records it, on the invoice's day.
    const int receipt = mdlPaymentRecording::RecordPaymentLine(
        {.methodId = cash, .amount = Currency::FromUnits(10)},
        mdlPaymentRecording::Classify(QStringLiteral("SALES_INVOICE")), invoice, party, doc.invoiceDate);
    ASSERT_GT(receipt, 0) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(Currency::FromVariant(ExecScalar(QStringLiteral("SELECT PaidAmount FROM tbl_SalesInvoice WHERE InvoiceID = ?"),
                                               {invoice})),
              Currency::FromUnits(10));
    // Debits less credits on the customer's account: the invoice's 10.00 and the receipt's 10.00
    // must cancel out.
    EXPECT_EQ(Currency::FromVariant(ExecScalar(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM tbl_Ledger WHERE "
                                                              "TenantID = ? AND PartyID = ?"),
                                               {tenant, party})),
              Currency()) << "the customer owes nothing once paid";

    QString page;
    // The job's file is read inside the callback, and its tags are removed so that the checks
    // search the text of the page and not its markup.
    const auto previous = mdlPrintEngine::SetJobReceiver([&page](const mdlPrintEngine::PrintJob& job) {
        QFile file(job.filePath);
        if (file.open(QIODevice::ReadOnly))
            page = QString::fromUtf8(file.readAll()).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    });
    mdlPrintEngine::PrintDocument(mdlSales::kSeries, mdlSalesPrintData::GetPrintSize(mdlSales::kSeries),
                                  mdlSalesPrintData::BuildSalesInvoicePrintData(invoice));
    // The receiver holds a reference to the local page, so it must be replaced before this test
    // returns.
    mdlPrintEngine::SetJobReceiver(previous);
    EXPECT_TRUE(page.contains(QStringLiteral("GUEST HOUSE"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("10.00"))) << page.toStdString();
}
