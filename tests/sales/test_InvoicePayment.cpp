#include "FaultSweep.h"
#include "MsgBoxRecorder.h"
#include "SalesFixture.h"
#include "core/db/mdlDB.h"
#include "receipts/mdlPaymentRecording.h"
#include "sales/mdlSales.h"

namespace invoice_payment_test {

class InvoicePaymentTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        Grant({QStringLiteral("RECEIPT_ADD")});
        rice = AddProduct("RICE", "25", "20", "15");
        cash = AddMethod(QStringLiteral("Cash"), QStringLiteral("CASH"), HeadId(QStringLiteral("Cash in Hand")));
        Exec("UPDATE tbl_Party SET AccountHeadID = ? WHERE PartyID = ?",
             {AddHead(QStringLiteral("ACME TRADERS A/C"), GroupId(QStringLiteral("Accounts Receivable"))), customer});
    }
    int rice = 0;
    int cash = 0;
};

// A payment collected on a posted invoice: a failure at any statement leaves neither the receipt
// nor the raised paid amount, and the run that goes through stores both, so the balance offered
// for collection is never one the customer has paid already.
TEST_F(InvoicePaymentTest, TheReceiptAndTheInvoicesPaidAmountAreStoredTogetherOrNotAtAll)
{
    const int id = Save(Document({Line(rice, "4", "25")}));
    ASSERT_TRUE(mdlSales::PostSalesInvoice(id));
    const mdlPaymentLine::PaymentLine line{.methodId = cash, .methodType = QStringLiteral("CASH"), .amount = Q("40")};
    const mdlPaymentRecording::DocumentClass sale = mdlPaymentRecording::Classify(QStringLiteral("SALES_INVOICE"));
    MsgBoxRecorder msgs;
    int receipt = 0;
    const int statements = FailEachStatementInTurn(
        [&] { return (receipt = mdlPaymentRecording::RecordPaymentLine(line, sale, id, customer)) > 0; },
        [&] {
            return SnapshotOf({"SELECT COUNT(*) FROM tbl_Receipt", "SELECT COUNT(*), SUM(Debit), SUM(Credit) FROM tbl_Ledger",
                               "SELECT AmountPaid, PaidAmount, BalanceAmount, PaymentStatus FROM tbl_SalesInvoice"});
        });
    EXPECT_GT(statements, 3);
    ASSERT_GT(receipt, 0) << msgs.texts.join(" | ").toStdString();
    const auto stored = mdlSales::ReadDocument(id);
    EXPECT_EQ(stored->paid, Q("40"));
    EXPECT_EQ(stored->balance, Q("60"));
    EXPECT_EQ(stored->paymentStatus, "PARTIAL");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Receipt WHERE TenantID = ? AND ReceiptID = ?", {tenant, receipt}), 1);
}

} // namespace invoice_payment_test
