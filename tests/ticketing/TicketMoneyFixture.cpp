/*
 * Adds payment methods to the ticket sale and builds the states that come after it. SoldInvoice
 * saves and commits a line of round amounts, and PaidInvoice settles that invoice in full by way
 * of Payment. Balance and Snapshot read the database afterwards: one gives the effect on a single
 * account, the other a text to compare before and after an operation.
 */
#include "TicketMoneyFixture.h"
#include "FaultSweep.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlTicketSettlement.h"

void TicketMoneyTest::SetUp()
{
    // The base set-up comes first because the methods below are inserted for its tenant.
    TicketCommitTest::SetUp();
    Grant({QStringLiteral("TICKET_SETTLEMENT"), QStringLiteral("TICKET_INVOICE_DELETE"), QStringLiteral("TICKET_REFUND"),
           QStringLiteral("TICKET_ADM_CREATE"), QStringLiteral("TICKET_ADM_PAY"), QStringLiteral("SUPP_TICKET_PAY"),
           QStringLiteral("CREDIT_NOTE_APPLY")});
    cash = AddMethod(QStringLiteral("Cash"), QStringLiteral("CASH"));
    bank = AddMethod(QStringLiteral("Bank Transfer"), QStringLiteral("BANK"));
    cheque = AddMethod(QStringLiteral("Cheque"), QStringLiteral("CHEQUE"));
    card = AddMethod(QStringLiteral("Card"), QStringLiteral("CARD"));
}

int TicketMoneyTest::AddMethod(const QString& name, const QString& type, bool withHead)
{
    // Each method posts to a head of its own, named after it: "Cash" gets "Cash Account". Balance
    // can therefore be asked per method.
    const int head = withHead ? Insert("INSERT INTO tbl_AccountHead (TenantID, AccountName, IsActive) VALUES (?, ?, 1)",
                                       {tenant, name + QStringLiteral(" Account")}, "AccountHeadID")
                              : 0;
    // Without a head the column is NULL, which MethodHead reports as 0.
    return Insert("INSERT INTO tbl_PaymentMethod (TenantID, MethodName, MethodType, AccountHeadID, IsActive) "
                  "VALUES (?, ?, ?, ?, 1)",
                  {tenant, name, type, head ? QVariant(head) : QVariant()}, "PaymentMethodID");
}

int TicketMoneyTest::MethodHead(int methodId)
{
    return Count("SELECT COALESCE(AccountHeadID, 0) FROM tbl_PaymentMethod WHERE PaymentMethodID = ?", {methodId});
}

int TicketMoneyTest::SoldInvoice()
{
    const int invoice = NewInvoice();
    // Every default amount of SaveLine is overridden, so only fare and service fee remain: 1000 +
    // 250 = 1250. An amount left out here would keep its default and shift the total.
    SaveLine(invoice, {{QStringLiteral("MarketFare"), 1000},
                       {QStringLiteral("TaxAmount"), 0},
                       {QStringLiteral("STDCommissionAmt"), 0},
                       {QStringLiteral("ADMACMExp"), 0},
                       {QStringLiteral("ServiceFeeAmt"), 250},
                       {QStringLiteral("ExtraEarningAmt"), 0},
                       {QStringLiteral("CCChargesAmt"), 0},
                       {QStringLiteral("Discount"), 0}});
    // Called without a message pointer, so a refused commit is recorded as a failure.
    Commit(invoice);
    // Compared as amounts and not as text, so that "1250" and "1250.00" count as equal.
    EXPECT_EQ(Amt(InvoiceField(invoice, "TotalSelling").toLatin1().constData()), Amt("1250"));
    return invoice;
}

mdlPaymentLine::PaymentLine TicketMoneyTest::Payment(int methodId, const char* amount, const QString& type,
                                                     const mdlPaymentLine::Attributes& details)
{
    // The type is not looked up from methodId. A payment through bank, cheque or card needs its
    // type passed along, or it goes out as CASH.
    return {.methodId = methodId, .methodType = type, .amount = Amt(amount), .details = details};
}

int TicketMoneyTest::PaidInvoice()
{
    const int invoice = SoldInvoice();
    QString message;
    // The single payment equals the invoice's selling total, so nothing is left open.
    EXPECT_TRUE(mdlTicketSettlement::SettleTicketInvoice(invoice, {Payment(cash, "1250")}, message)) << message.toStdString();
    return invoice;
}

Currency TicketMoneyTest::Balance(int head)
{
    // COALESCE turns the NULL sums of a head without rows into 0. Debits of 1250 and credits of
    // 1000 give 250; a head credited more than debited comes out negative.
    auto rs = OpenRS(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) AS b FROM tbl_Ledger "
                                    "WHERE AccountHeadID = ?"),
                     {head});
    return rs && !rs->Eof() ? rs->Money(QStringLiteral("b")) : Currency();
}

// Meant to be taken twice: equal texts mean that none of the values read here changed in between.
QString TicketMoneyTest::Snapshot()
{
    // Tables read as counts and sums reveal added or removed rows, while those read row by row
    // also reveal a changed status or amount. The ORDER BY keeps the text stable between two
    // calls. The sum of LastNumber shows a document number used up even when the number of series
    // stays the same.
    return SnapshotOf({"SELECT COUNT(*), SUM(Debit), SUM(Credit) FROM tbl_Ledger",
                       "SELECT InvoiceID, Status, IsCancelled, RefundedAmount, RefundedDate, CreditNoteID FROM tbl_TicketInvoice "
                       "ORDER BY InvoiceID",
                       "SELECT ItemID, Status, SupplierPaidAmount, SupplierPaymentStatus, SupplierPaymentRefID FROM tbl_TicketItem "
                       "ORDER BY ItemID",
                       "SELECT COUNT(*), SUM(Amount) FROM tbl_TicketSettlement", "SELECT COUNT(*) FROM tbl_PaymentAttribute",
                       "SELECT ChequeID, Status FROM tbl_Cheque ORDER BY ChequeID",
                       "SELECT CommissionID, Status FROM tbl_Commission ORDER BY CommissionID",
                       "SELECT CreditNoteID, BalanceAmount, UsedAmount, Status FROM tbl_CreditNote ORDER BY CreditNoteID",
                       "SELECT COUNT(*) FROM tbl_CreditNoteUsage",
                       "SELECT ADMID, ADMType, Amount, SupplierPartyID, PaidAmount, Status FROM tbl_TicketADM ORDER BY ADMID",
                       "SELECT COUNT(*) FROM tbl_SupplierTicketPayment", "SELECT COUNT(*) FROM tbl_SupplierTicketPaymentItem",
                       "SELECT COUNT(*), SUM(LastNumber) FROM tbl_NumberSeries", "SELECT COUNT(*) FROM tbl_AuditLog"});
}

bool TicketMoneyTest::Outcome(bool done, const QString& text, QString* message)
{
    // Follows the same rule as Commit: whoever asks for the message judges the result, and
    // otherwise a refusal fails the test.
    if (message)
        *message = text;
    else
        EXPECT_TRUE(done) << text.toStdString();
    return done;
}
