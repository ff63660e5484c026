#pragma once
// Money after the sale: payment methods with their account heads, a sold invoice of
// 1,250.00 (cost 1,000.00), account balances and a snapshot of every table the
// settlement, refund, memo and payment operations write.
#include "TicketCommitFixture.h"
#include "receipts/mdlPaymentLine.h"

class TicketMoneyTest : public TicketCommitTest {
protected:
    void SetUp() override;

public:
    // A payment method of the tenant, with an account head of its own unless asked.
    int AddMethod(const QString& name, const QString& type, bool withHead = true);
    static int MethodHead(int methodId);
    // A committed invoice of the customer: one line selling 1,250.00 at a cost of 1,000.00.
    int SoldInvoice();
    static mdlPaymentLine::PaymentLine Payment(int methodId, const char* amount, const QString& type = QStringLiteral("CASH"),
                                               const mdlPaymentLine::Attributes& details = {});
    // Settled through the cash method in one payment.
    int PaidInvoice();
    // Debit less credit of the head over the tenant's ledger.
    static Currency Balance(int head);
    static QString Snapshot();
    // An operation's result: its message handed to `message` when asked for, else it must have gone through.
    static bool Outcome(bool done, const QString& text, QString* message);

    int cash = 0;
    int bank = 0;
    int cheque = 0;
    int card = 0;
};
