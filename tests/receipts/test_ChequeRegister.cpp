#include "ReceiptsFixture.h"
#include "core/db/mdlDB.h"
#include "receipts/mdlCheque.h"
#include "receipts/mdlPaymentDetail.h"

namespace {

class ChequeRegisterTest : public ReceiptsTest {
protected:
    mdlCheque::Cheque Cheque(const char* number, const char* amount) const
    {
        return {.chequeType = QStringLiteral("receivable"),
                .chequeNo = QString::fromLatin1(number),
                .chequeDate = QDate(2025, 5, 2),
                .bankName = QStringLiteral("MAIN BANK"),
                .partyId = party,
                .amount = Money(amount),
                .sourceType = QStringLiteral("RECEIPT"),
                .sourceId = 9,
                .remarks = QStringLiteral("first")};
    }
};

TEST_F(ChequeRegisterTest, RegistersInHandOrNothing)
{
    const struct {
        const char* number;
        const char* amount;
        bool registered;
    } cases[] = {{"   ", "100", false}, {"X1", "0", false}, {"X1", "-5", false}, {" 004512 ", "25000", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        QString error;
        const int id = mdlCheque::RegisterCheque(Cheque(c.number, c.amount), &error);
        EXPECT_EQ(id > 0, c.registered);
        EXPECT_TRUE(error.isEmpty());
    }
    auto rs = gConn.Query(QStringLiteral("SELECT * FROM tbl_Cheque WHERE TenantID = ?"), {tenant});
    ASSERT_TRUE(rs && rs->RecordCount() == 1);
    EXPECT_EQ(rs->Text("ChequeNo"), " 004512 ");
    EXPECT_EQ(rs->Text("ChequeType"), "RECEIVABLE");
    EXPECT_EQ(rs->Text("Status"), "IN_HAND");
    EXPECT_EQ(rs->Date("TxnDate"), QDate::currentDate());
    EXPECT_EQ(rs->Date("ChequeDate"), QDate(2025, 5, 2));
    EXPECT_EQ(rs->Int("BranchID"), branch);
    EXPECT_EQ(rs->Int("CreatedBy"), user);
    EXPECT_TRUE(rs->IsNull("DepositedDate"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_Cheque' AND Action = 'CREATE' AND "
                    "OldRefID = ? AND NewRefID = ? AND Description = 'receivable cheque  004512  for 25,000.00'",
                    {rs->Int("ChequeID"), rs->Int("ChequeID")}),
              1);

    mdlCheque::Cheque noParty = Cheque("N1", "10");
    noParty.partyId = 0;
    const int id = mdlCheque::RegisterCheque(noParty);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque WHERE ChequeID = ? AND PartyID IS NULL", {id}), 1);
}

TEST_F(ChequeRegisterTest, CancellingRefusesClearedAndForeignCheques)
{
    Grant({"CHEQUE_CANCEL"});
    const int cleared = mdlCheque::RegisterCheque(Cheque("C1", "10"));
    const int held = mdlCheque::RegisterCheque(Cheque("H1", "10"));
    Exec("UPDATE tbl_Cheque SET Status = 'CLEARED' WHERE ChequeID = ?", {cleared});
    QString error;
    EXPECT_FALSE(mdlCheque::CancelCheque(cleared, QStringLiteral("x"), &error));
    EXPECT_EQ(error, "Cannot cancel a CLEARED cheque - use Return instead");
    EXPECT_FALSE(mdlCheque::CancelCheque(held + 100, QStringLiteral("x"), &error));
    EXPECT_EQ(error, "Cheque not found");
    EXPECT_TRUE(mdlCheque::CancelCheque(held, QStringLiteral("LOST"), &error));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque WHERE ChequeID = ? AND Status = 'CANCELLED' AND ReturnReason = 'LOST' "
                    "AND ModifiedBy = ?",
                    {held, user}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'CANCEL' AND OldRefID = ? AND "
                    "Description = 'Cancelled: LOST'",
                    {held}),
              1);
}

TEST_F(ChequeRegisterTest, CardNumbersKeepTheirLastFourDigits)
{
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"4111 1111 1111 1234", "1234"}, {"5500-0000-0000-0004", "0004"}, {"12", "12"}, {"", ""}, {"XXXX", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(mdlPaymentDetail::LastFourDigits(QString::fromLatin1(c.typed)), QString::fromLatin1(c.kept)) << c.typed;
    const auto pairs = mdlPaymentDetail::CardPairs({.cardType = QStringLiteral("AMEX"), .cardNo = QStringLiteral("0004"),
                                                    .approvalNo = QStringLiteral("A"), .bank = QStringLiteral("B"),
                                                    .charge = Money("0"), .remarks = QStringLiteral("r")});
    QStringList texts;
    for (const auto& p : pairs)
        texts << p.key + QLatin1Char('=') + p.value;
    EXPECT_EQ(texts, (QStringList{"CARD_TYPE=AMEX", "CARD_NO=0004", "APPROVAL_NO=A", "BANK_NAME=B", "CARD_CHARGE=0",
                                  "CARD_REMARKS=r"}));
}

TEST_F(ChequeRegisterTest, SourceAttributesReplaceTheOldOnesAndRegisterTheChequeOnce)
{
    const int invoice = Insert("INSERT INTO tbl_TicketInvoice (TenantID, CustomerPartyID, RefundedAmount) VALUES (?, ?, 250)",
                               {tenant, party}, "InvoiceID");
    const int unrefunded = Insert("INSERT INTO tbl_TicketInvoice (TenantID, CustomerPartyID, RefundedAmount) VALUES (?, ?, 0)",
                                  {tenant, party}, "InvoiceID");
    const auto attributes = [&](int source) {
        return Count("SELECT COUNT(*) FROM tbl_PaymentAttribute WHERE TenantID = ? AND SourceID = ?", {tenant, source});
    };
    Grant({"TICKET_REFUND"});
    mdlPaymentDetail::ClearPaymentDetailBuffer();
    mdlPaymentDetail::gPaymentDetail.cheque = {.chequeNo = QStringLiteral("R1"), .chequeDate = QDate(2025, 6, 1),
                                               .bank = QStringLiteral("MAIN BANK")};
    QString error;
    // Written in lower case, stored so, still a refund.
    ASSERT_TRUE(mdlPaymentDetail::SavePaymentAttributes(QStringLiteral("refund"), invoice, QStringLiteral("cheque"), &error))
        << error.toStdString();
    ASSERT_TRUE(mdlPaymentDetail::SavePaymentAttributes(QStringLiteral("refund"), invoice, QStringLiteral("CHEQUE"), &error));
    EXPECT_EQ(attributes(invoice), 4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque WHERE SourceType = 'refund' AND SourceID = ? AND ChequeType = 'PAYABLE' "
                    "AND Amount = 250 AND PartyID = ?",
                    {invoice, party}),
              1);

    ASSERT_TRUE(mdlPaymentDetail::SavePaymentAttributes(QStringLiteral("REFUND"), unrefunded, QStringLiteral("CHEQUE"), &error));
    EXPECT_EQ(attributes(unrefunded), 4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque WHERE SourceID = ?", {unrefunded}), 0);

    // Paid in cash at last: the earlier details go.
    ASSERT_TRUE(mdlPaymentDetail::SavePaymentAttributes(QStringLiteral("REFUND"), invoice, QStringLiteral("CASH"), &error));
    EXPECT_EQ(attributes(invoice), 0);

    mdlPaymentDetail::gPaymentDetail.cardCancelled = true;
    ASSERT_TRUE(mdlPaymentDetail::SavePaymentAttributes(QStringLiteral("REFUND"), invoice, QStringLiteral("CARD"), &error));
    EXPECT_EQ(attributes(invoice), 0);
}

TEST_F(ChequeRegisterTest, SourceAttributesAreSavedOnlyUnderTheRightOfTheSourcesScreen)
{
    const int invoice = Insert("INSERT INTO tbl_TicketInvoice (TenantID, CustomerPartyID, RefundedAmount) VALUES (?, ?, 250)",
                               {tenant, party}, "InvoiceID");
    const int payment = Insert("INSERT INTO tbl_SupplierTicketPayment (TenantID, PaymentNo, SupplierPartyID, TotalAmount) "
                               "VALUES (?, 'SP-1', ?, 300)",
                               {tenant, party}, "PaymentID");
    const int settlement = Insert("INSERT INTO tbl_TicketSettlement (TenantID, InvoiceID, Amount) VALUES (?, ?, 120)",
                                  {tenant, invoice}, "SettlementID");
    const int foreignInvoice = Insert("INSERT INTO tbl_TicketInvoice (TenantID, RefundedAmount) VALUES (?, 250)",
                                      {AddTenant("OTHER")}, "InvoiceID");
    const auto written = [](const char* source, int id) {
        return Count("SELECT COUNT(*) FROM tbl_PaymentAttribute WHERE SourceType = ? AND SourceID = ?", {source, id})
               + Count("SELECT COUNT(*) FROM tbl_Cheque WHERE SourceType = ? AND SourceID = ?", {source, id});
    };
    mdlPaymentDetail::ClearPaymentDetailBuffer();
    mdlPaymentDetail::gPaymentDetail.cheque = {.chequeNo = QStringLiteral("R7"), .chequeDate = QDate(2025, 6, 1),
                                               .bank = QStringLiteral("MAIN BANK")};
    const struct {
        const char* source;
        int id;
        const char* right;
        const char* rightName;
    } cases[] = {{"REFUND", invoice, "TICKET_REFUND", "Refund Ticket Invoice"},
                 {"SUPPLIER_PAYMENT", payment, "SUPP_TICKET_PAY", "Pay Supplier for Tickets"},
                 {"SETTLEMENT", settlement, "TICKET_SETTLEMENT", "Settle Ticket Invoice"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        RevokeAll();
        Grant({"POSSALE_ADD", "RECEIPT_ADD", "CHEQUE_CANCEL"}); // a cashier's
        QString error;
        EXPECT_FALSE(mdlPaymentDetail::SavePaymentAttributes(c.source, c.id, QStringLiteral("CHEQUE"), &error));
        EXPECT_EQ(error, QStringLiteral("Access Denied: This needs the right \"%1\" (%2). No role holds it yet.")
                             .arg(QLatin1String(c.rightName), QLatin1String(c.right)));
        EXPECT_EQ(written(c.source, c.id), 0);

        Grant({c.right});
        EXPECT_TRUE(mdlPaymentDetail::SavePaymentAttributes(c.source, c.id, QStringLiteral("CHEQUE"), &error))
            << error.toStdString();
        EXPECT_EQ(written(c.source, c.id), 5); // four attributes and the registered cheque
    }

    // Under every right still only the tenant's own source, and only a known kind of source.
    Grant({"TICKET_REFUND"});
    const struct {
        const char* source;
        int id;
        const char* refusal;
    } refused[] = {{"REFUND", foreignInvoice, "Ticket invoice not found"},
                   {"REFUND", 0, "Ticket invoice not found"},
                   {"RECEIPT", invoice, "Unknown payment source: RECEIPT"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.refusal);
        QString error;
        EXPECT_FALSE(mdlPaymentDetail::SavePaymentAttributes(r.source, r.id, QStringLiteral("CHEQUE"), &error));
        EXPECT_EQ(error, r.refusal);
        EXPECT_EQ(written(r.source, r.id), 0);
    }
}

} // namespace
