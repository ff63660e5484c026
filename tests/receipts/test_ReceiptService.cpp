#include "ReceiptsFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "receipts/mdlPayment.h"
#include "receipts/mdlPaymentDetail.h"
#include "receipts/mdlReceipt.h"

namespace {

using mdlPaymentLine::PaymentLines;

// The documents' day: a number carries its year.
const QDate kDocumentDay(2025, 3, 14);

class ReceiptServiceTest : public ReceiptsTest {
protected:
    void SetUp() override
    {
        ReceiptsTest::SetUp();
        Grant({"RECEIPT_ADD", "RECEIPT_EDIT", "PAYMENT_ADD", "PAYMENT_EDIT"});
    }
    mdlMoneyDoc::Header Header(int id = 0, int partyId = 0) const
    {
        return {.id = id,
                .date = QDateTime(kDocumentDay, QTime(0, 0)),
                .partyId = partyId ? partyId : party,
                .referenceType = QStringLiteral("GENERAL"),
                .referenceId = 12,
                .remarks = QStringLiteral("O'NEIL PAID")};
    }
    static mdlPaymentLine::Attributes ChequeDetails(const char* number)
    {
        return mdlPaymentDetail::ChequePairs({.chequeNo = QString::fromLatin1(number),
                                              .chequeDate = QDate(2025, 4, 1),
                                              .bank = QStringLiteral("MAIN BANK"),
                                              .remarks = QStringLiteral("post-dated")});
    }
    // "number|type|status|amount|source|sourceId" of every cheque of the tenant.
    QStringList Cheques() const
    {
        QStringList rows;
        auto rs = gConn.Query(QStringLiteral("SELECT ChequeNo, ChequeType, Status, Amount, SourceType, SourceID, PartyID "
                                             "FROM tbl_Cheque WHERE TenantID = ? ORDER BY ChequeID"),
                              {tenant});
        for (; rs && !rs->Eof(); rs->MoveNext())
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                        .arg(rs->Text("ChequeNo"), rs->Text("ChequeType"), rs->Text("Status"),
                             rs->Money("Amount").ToString(2), rs->Text("SourceType"))
                        .arg(rs->Int("SourceID"));
        return rows;
    }
    int Rows(const char* table) const
    {
        return Count(qPrintable(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))));
    }
    // What any save may have left behind, table by table.
    QList<int> Footprint() const
    {
        return {Rows("tbl_Receipt"),       Rows("tbl_ReceiptDetail"), Rows("tbl_ReceiptDetailAttribute"),
                Rows("tbl_Payment"),       Rows("tbl_PaymentDetail"), Rows("tbl_PaymentDetailAttribute"),
                Rows("tbl_Cheque"),        Rows("tbl_Ledger"),        Rows("tbl_AuditLog"),
                Count("SELECT COALESCE(SUM(LastNumber), 0) FROM tbl_NumberSeries")};
    }
};

TEST_F(ReceiptServiceTest, TwoLineReceiptIsNumberedStoredPostedAndAudited)
{
    const int id = mdlReceipt::SaveReceipt(Header(), {Line(cash, 1000, QStringLiteral("TILL 1")),
                                                      Line(bank, 250, QStringLiteral("TRF 77"))});
    ASSERT_GT(id, 0);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('\n').toStdString();

    mdlReceipt::Document doc;
    ASSERT_TRUE(mdlReceipt::LoadReceiptByID(id, &doc));
    EXPECT_EQ(doc.header.number, Number("RCT", 1, kDocumentDay));
    EXPECT_EQ(doc.header.total, Currency::FromUnits(1250));
    EXPECT_EQ(doc.header.partyName, "ACME TRADERS");
    EXPECT_EQ(doc.header.remarks, "O'NEIL PAID");
    EXPECT_EQ(doc.header.referenceId, 12);
    ASSERT_EQ(doc.lines.size(), 2);
    EXPECT_EQ(doc.lines[0].methodName, "CASH");
    EXPECT_EQ(doc.lines[1].methodType, "BANK");
    EXPECT_EQ(doc.lines[1].reference, "TRF 77");

    const QString narration = QStringLiteral("Receipt : ") + Number("RCT", 1, kDocumentDay);
    const auto row = [&](int head, const char* dr, const char* cr) {
        return QStringLiteral("%1|%2|%3|%4").arg(head).arg(QString::fromLatin1(dr), QString::fromLatin1(cr), narration);
    };
    EXPECT_EQ(LedgerRows("RECEIPT", id), (QStringList{row(cashHead, "1000.00", "0.00"), row(partyHead, "0.00", "1000.00"),
                                                     row(bankHead, "250.00", "0.00"), row(partyHead, "0.00", "250.00")}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefID = ? AND EntryDate >= '2025-03-14' AND "
                    "EntryDate < '2025-03-15' AND TenantID = ? AND BranchID = ?",
                    {id, tenant, branch}),
              4);
    EXPECT_EQ(mdlLedger::GetAccountBalance(partyHead), -Currency::FromUnits(1250));
    EXPECT_EQ(mdlLedger::GetAccountBalance(cashHead), Currency::FromUnits(1000));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND TableName = 'tbl_Receipt' AND "
                    "Action = 'INSERT' AND OldRefID = 0 AND NewRefID = ? AND Description = ?",
                    {tenant, id,
                     QStringLiteral("Receipt created | No: %1 | Party: ACME TRADERS | Amount: 1250.00 | By: BOSS")
                         .arg(Number("RCT", 1, kDocumentDay))}),
              1);
    EXPECT_TRUE(Cheques().isEmpty());
}

TEST_F(ReceiptServiceTest, ChequeAndCardLinesKeepTheirDetailsAndRegisterTheCheque)
{
    const mdlPaymentLine::Attributes cardDetails = mdlPaymentDetail::CardPairs(
        {.cardType = QStringLiteral("VISA"), .cardNo = mdlPaymentDetail::LastFourDigits(QStringLiteral("4111 1111 1111 1234")),
         .approvalNo = QStringLiteral("AP9"), .bank = QStringLiteral("MAIN BANK"), .charge = Money("12.50")});
    const int id = mdlReceipt::SaveReceipt(Header(), {Line(cheque, 250, QStringLiteral("CHQ"), ChequeDetails("004512")),
                                                      Line(card, 40, {}, cardDetails)});
    ASSERT_GT(id, 0);
    EXPECT_EQ(LineDetails("tbl_ReceiptDetail", "tbl_ReceiptDetailAttribute", "ReceiptID", id),
              (QStringList{"CHEQUE_NO=004512", "CHEQUE_DATE=2025-04-01", "BANK_NAME=MAIN BANK", "CHEQUE_REMARKS=post-dated",
                           "CARD_TYPE=VISA", "CARD_NO=1234", "APPROVAL_NO=AP9", "BANK_NAME=MAIN BANK", "CARD_CHARGE=12.5",
                           "CARD_REMARKS="}));
    EXPECT_EQ(Cheques(), QStringList{QStringLiteral("004512|RECEIVABLE|IN_HAND|250.00|RECEIPT|%1").arg(id)});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque c JOIN tbl_ReceiptDetail d ON d.ReceiptDetailID = c.ReceiptDetailID "
                    "WHERE d.ReceiptID = ? AND c.PartyID = ? AND c.ChequeDate = '2025-04-01' AND c.BankName = 'MAIN BANK' "
                    "AND c.Remarks = 'post-dated'",
                    {id, party}),
              1);
    EXPECT_EQ(LedgerRows("RECEIPT", id).size(), 4);
}

TEST_F(ReceiptServiceTest, SavingAgainUpdatesInPlaceAndKeepsItsCheques)
{
    const int id = mdlReceipt::SaveReceipt(Header(), {Line(cheque, 250, {}, ChequeDetails("A1")),
                                                      Line(cheque, 300, {}, ChequeDetails("B2")),
                                                      Line(cash, 10)});
    ASSERT_GT(id, 0);
    mdlReceipt::Document doc;
    ASSERT_TRUE(mdlReceipt::LoadReceiptByID(id, &doc));
    ASSERT_EQ(doc.lines.size(), 3);
    EXPECT_EQ(doc.lines[1].details, ChequeDetails("B2"));

    // Cheque A1 changes its amount, B2 goes, a bank line comes.
    doc.lines[0].amount = Currency::FromUnits(275);
    doc.lines.removeAt(1);
    doc.lines.append(Line(bank, 5));
    doc.header.remarks = QStringLiteral("CORRECTED");
    ASSERT_EQ(mdlReceipt::SaveReceipt(doc.header, doc.lines), id);

    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Receipt WHERE TenantID = ?", {tenant}), 1);
    mdlReceipt::Document saved;
    ASSERT_TRUE(mdlReceipt::LoadReceiptByID(id, &saved));
    EXPECT_EQ(saved.header.number, Number("RCT", 1, kDocumentDay));
    EXPECT_EQ(saved.header.remarks, "CORRECTED");
    EXPECT_EQ(saved.header.total, Currency::FromUnits(290));
    EXPECT_EQ(saved.lines.size(), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ReceiptDetailAttribute"), 4);
    EXPECT_EQ(LedgerRows("RECEIPT", id).size(), 6);
    EXPECT_EQ(mdlLedger::GetAccountBalance(partyHead), -Currency::FromUnits(290));
    EXPECT_EQ(Cheques(), (QStringList{QStringLiteral("A1|RECEIVABLE|IN_HAND|275.00|RECEIPT|%1").arg(id),
                                      QStringLiteral("B2|RECEIVABLE|CANCELLED|300.00|RECEIPT|%1").arg(id)}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_Receipt' AND Action = 'UPDATE' AND "
                    "Description = ?",
                    {QStringLiteral("Receipt updated | ID: %1 | By: BOSS").arg(id)}),
              1);
    EXPECT_EQ(mdlLedger::GetAccountBalance(chequeHead), Currency::FromUnits(275));

    // A cheque that has left the drawer keeps its details; the edit only relinks it.
    Exec("UPDATE tbl_Cheque SET Status = 'DEPOSITED' WHERE ChequeNo = 'A1'");
    saved.lines[0].amount = Currency::FromUnits(999);
    ASSERT_EQ(mdlReceipt::SaveReceipt(saved.header, saved.lines), id);
    EXPECT_EQ(Cheques().first(), QStringLiteral("A1|RECEIVABLE|DEPOSITED|275.00|RECEIPT|%1").arg(id));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque c JOIN tbl_ReceiptDetail d ON d.ReceiptDetailID = c.ReceiptDetailID "
                    "WHERE c.ChequeNo = 'A1' AND d.ReceiptID = ?",
                    {id}),
              1);
}

TEST_F(ReceiptServiceTest, CancellingCancelsChequesAndRemovesLedgerRows)
{
    Grant({"RECEIPT_CANCEL"});
    const int id = mdlReceipt::SaveReceipt(Header(), {Line(cheque, 250, {}, ChequeDetails("C3")), Line(cash, 50)});
    ASSERT_GT(id, 0);
    const int cleared = mdlReceipt::SaveReceipt(Header(), {Line(cheque, 70, {}, ChequeDetails("D4"))});
    Exec("UPDATE tbl_Cheque SET Status = 'CLEARED' WHERE ChequeNo = 'D4'");

    msgs.answers = {MsgResult::No};
    EXPECT_FALSE(mdlReceipt::CancelReceipt(id));
    EXPECT_EQ(msgs.texts, QStringList{"Cancel Receipt?"});
    EXPECT_EQ(LedgerRows("RECEIPT", id).size(), 4);

    msgs.Clear();
    EXPECT_TRUE(mdlReceipt::CancelReceipt(id));
    EXPECT_EQ(msgs.texts, (QStringList{"Cancel Receipt?", "Receipt Cancelled"}));
    EXPECT_TRUE(LedgerRows("RECEIPT", id).isEmpty());
    EXPECT_EQ(Count("SELECT IsCancelled FROM tbl_Receipt WHERE ReceiptID = ?", {id}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ReceiptDetail WHERE ReceiptID = ?", {id}), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'CANCEL' AND TableName = 'tbl_Receipt' AND "
                    "OldRefID = ? AND NewRefID = ? AND Description = ?",
                    {id, id,
                     QStringLiteral("Receipt cancelled | No: %1 | Party: ACME TRADERS | Amount: 300.00 | By: BOSS")
                         .arg(Number("RCT", 1, kDocumentDay))}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque WHERE ChequeNo = 'C3' AND Status = 'CANCELLED' AND ReturnReason = ?",
                    {QStringLiteral("Receipt %1 cancelled").arg(Number("RCT", 1, kDocumentDay))}),
              1);

    // Once cancelled: not again, and no longer changed by a save.
    msgs.Clear();
    EXPECT_FALSE(mdlReceipt::CancelReceipt(id));
    mdlReceipt::Document doc;
    ASSERT_TRUE(mdlReceipt::LoadReceiptByID(id, &doc));
    EXPECT_EQ(mdlReceipt::SaveReceipt(doc.header, doc.lines), 0);
    EXPECT_EQ(msgs.texts, (QStringList{"Receipt is already cancelled.", "Receipt is cancelled and cannot be changed."}));
    EXPECT_TRUE(LedgerRows("RECEIPT", id).isEmpty());

    // A cleared cheque stays cleared when its receipt is cancelled.
    msgs.Clear();
    EXPECT_TRUE(mdlReceipt::CancelReceipt(cleared));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque WHERE ChequeNo = 'D4' AND Status = 'CLEARED'"), 1);

    const int third = mdlReceipt::SaveReceipt(Header(), {Line(cash, 5)});
    RevokeAll();
    msgs.Clear();
    EXPECT_FALSE(mdlReceipt::CancelReceipt(third));
    EXPECT_EQ(msgs.texts, QStringList{"No Cancel Permission: This needs the right \"Receipt Cancel\" (RECEIPT_CANCEL). "
                                      "No role holds it yet."});
    EXPECT_EQ(LedgerRows("RECEIPT", third).size(), 2);
}

TEST_F(ReceiptServiceTest, RefusalsWriteNothing)
{
    const int bare = AddParty(QStringLiteral("NO ACCOUNT"), false);
    const int foreignParty = AddParty(QStringLiteral("ELSEWHERE"), true, AddTenant("OTHER"));
    // A cheque whose details dialog was left without its number.
    mdlPaymentLine::PaymentLine blankCheque = Line(cheque, 10, QStringLiteral("CHQ"));
    blankCheque.methodType = QStringLiteral("CHEQUE");
    const struct {
        const char* name;
        int partyId;
        PaymentLines lines;
        QString message;
    } cases[] = {
        {"amount without a method", 0, {Line(cash, 10), Line(0, 5)}, mdlPaymentLine::kNoMethodText},
        {"no stored line", 0, {Line(cash, 0), Line(0, 0)}, QStringLiteral("Invalid Total Amount")},
        {"party without an account", bare, {Line(cash, 10)}, QStringLiteral("Party Ledger Not Found")},
        {"party of another tenant", foreignParty, {Line(cash, 10)}, QStringLiteral("Party Ledger Not Found")},
        {"method without an account", 0, {Line(cash, 10), Line(noHead, 5)},
         QStringLiteral("Payment Method Ledger Missing: the payment method \"WALLET\" has no account. Choose its account under Accounts > Payment Methods.")},
        {"cheque without its number", 0, {Line(cash, 10), blankCheque},
         QStringLiteral("A cheque line needs its cheque number: press Enter in its Reference to enter the cheque details.")},
    };
    const QList<int> before = Footprint();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.Clear();
        EXPECT_EQ(mdlReceipt::SaveReceipt(Header(0, c.partyId), c.lines), 0);
        EXPECT_EQ(msgs.texts, QStringList{c.message});
        EXPECT_EQ(Footprint(), before);
    }
}

TEST_F(ReceiptServiceTest, AFailureAtAnyStatementLeavesNothingBehind)
{
    Grant({"RECEIPT_CANCEL"});
    const PaymentLines lines{Line(cash, 100), Line(cheque, 250, {}, ChequeDetails("F1")),
                             Line(card, 40, {}, mdlPaymentDetail::CardPairs({.cardType = QStringLiteral("VISA")}))};
    const int kept = mdlReceipt::SaveReceipt(Header(), lines);
    ASSERT_GT(kept, 0);
    mdlReceipt::Document edited;
    ASSERT_TRUE(mdlReceipt::LoadReceiptByID(kept, &edited));
    edited.lines.removeAt(1);
    edited.lines.append(Line(cheque, 30, {}, ChequeDetails("F2")));
    int target = kept;

    const struct {
        const char* name;
        std::function<void()> prepare; // runs before the fault is armed
        std::function<bool()> act;
    } operations[] = {
        {"new receipt", {}, [&] { return mdlReceipt::SaveReceipt(Header(), lines) > 0; }},
        {"edit", {}, [&] { return mdlReceipt::SaveReceipt(edited.header, edited.lines) > 0; }},
        {"new payment", {}, [&] { return mdlPayment::SavePayment(Header(), lines) > 0; }},
        {"cancel", [&] { target = mdlReceipt::SaveReceipt(Header(), lines); }, [&] { return mdlReceipt::CancelReceipt(target); }},
    };
    for (const auto& op : operations) {
        SCOPED_TRACE(op.name);
        int swallowed = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE(n);
            if (op.prepare)
                op.prepare();
            const QList<int> before = Footprint();
            const QStringList ledger = LedgerRows("RECEIPT", target);
            const QStringList cheques = Cheques();
            const int errors = gConn.ErrorCount();
            gConn.FailNthStatement(n);
            const bool ok = op.act();
            const bool injected = gConn.ErrorCount() > errors;
            gConn.FailNthStatement(0);
            if (!injected) {
                EXPECT_TRUE(ok);
                EXPECT_GT(n, 10);
                break;
            }
            // Audit rows and the notification (its rule read, its log row) never fail the save
            // they describe; everything else does, whole.
            if (ok) {
                ++swallowed;
                continue;
            }
            EXPECT_EQ(Footprint(), before);
            EXPECT_EQ(LedgerRows("RECEIPT", target), ledger);
            EXPECT_EQ(Cheques(), cheques);
        }
        EXPECT_LE(swallowed, 5);
    }
}

TEST_F(ReceiptServiceTest, DocumentsOfAnotherTenantAreOutOfReach)
{
    Grant({"RECEIPT_CANCEL"});
    const int id = mdlReceipt::SaveReceipt(Header(), {Line(cash, 100)});
    ASSERT_GT(id, 0);
    const int home = tenant;
    gTenantID = AddTenant("OTHER");
    mdlReceipt::Document doc;
    EXPECT_FALSE(mdlReceipt::LoadReceiptByID(id, &doc));
    EXPECT_FALSE(mdlReceipt::CancelReceipt(id));
    EXPECT_EQ(mdlReceipt::SaveReceipt(Header(id), {Line(cash, 1)}), 0);
    QList<mdlReceipt::ListRow> rows;
    EXPECT_TRUE(mdlReceipt::LoadReceiptList({.from = QDate(2025, 1, 1), .to = QDate(2025, 12, 31)}, &rows));
    EXPECT_TRUE(rows.isEmpty());
    gTenantID = home;
    EXPECT_EQ(LedgerRows("RECEIPT", id).size(), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Receipt WHERE IsCancelled = 0"), 1);
}

TEST_F(ReceiptServiceTest, APaymentPostsThePartyOnTheDebitSideAndIssuesItsCheque)
{
    const int id = mdlPayment::SavePayment(Header(), {Line(bank, 80), Line(cheque, 250, {}, ChequeDetails("P1"))});
    ASSERT_GT(id, 0);
    const QString narration = QStringLiteral("Payment : ") + Number("PAY", 1, kDocumentDay);
    const auto row = [&](int head, const char* dr, const char* cr) {
        return QStringLiteral("%1|%2|%3|%4").arg(head).arg(QString::fromLatin1(dr), QString::fromLatin1(cr), narration);
    };
    EXPECT_EQ(LedgerRows("PAYMENT", id), (QStringList{row(partyHead, "80.00", "0.00"), row(bankHead, "0.00", "80.00"),
                                                     row(partyHead, "250.00", "0.00"), row(chequeHead, "0.00", "250.00")}));
    EXPECT_EQ(Cheques(), QStringList{QStringLiteral("P1|PAYABLE|IN_HAND|250.00|PAYMENT|%1").arg(id)});
    EXPECT_EQ(LineDetails("tbl_PaymentDetail", "tbl_PaymentDetailAttribute", "PaymentID", id).size(), 4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_Payment' AND Description = ?",
                    {QStringLiteral("Payment created | No: %1 | Party: ACME TRADERS | Amount: 330.00 | By: BOSS")
                         .arg(Number("PAY", 1, kDocumentDay))}),
              1);

    Grant({"PAYMENT_CANCEL"});
    msgs.Clear();
    EXPECT_TRUE(mdlPayment::CancelPayment(id));
    EXPECT_EQ(msgs.texts, (QStringList{"Cancel this payment?", "Payment cancelled."}));
    EXPECT_TRUE(LedgerRows("PAYMENT", id).isEmpty());
    EXPECT_EQ(Cheques(), QStringList{QStringLiteral("P1|PAYABLE|CANCELLED|250.00|PAYMENT|%1").arg(id)});
}

TEST_F(ReceiptServiceTest, ListFiltersByDaysTextReferenceTypeAndStatus)
{
    Grant({"RECEIPT_CANCEL"});
    const int other = AddParty(QStringLiteral("ZED STORES"));
    const auto save = [&](const QDateTime& when, int partyId, const char* refType) {
        mdlMoneyDoc::Header h = Header(0, partyId);
        h.date = when;
        h.referenceType = QString::fromLatin1(refType);
        return mdlReceipt::SaveReceipt(h, {Line(cash, 10)});
    };
    const int first = save(QDateTime(QDate(2025, 3, 1), QTime(0, 0)), party, "GENERAL");
    const int late = save(QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59)), other, "DONATION");
    const int vc = save(QDateTime(QDate(2025, 3, 15), QTime(9, 0)), party, "VC_DONATION");
    save(QDateTime(QDate(2025, 4, 1), QTime(0, 0)), party, "GENERAL");
    msgs.answers = {MsgResult::Yes};
    ASSERT_TRUE(mdlReceipt::CancelReceipt(vc));

    const struct {
        const char* name;
        mdlMoneyDoc::ListFilter filter;
        QList<int> ids;
    } cases[] = {
        {"the whole of March, newest first", {.from = QDate(2025, 3, 1), .to = QDate(2025, 3, 31)}, {vc, late, first}},
        {"blanks do not filter", {.from = QDate(2025, 3, 1), .to = QDate(2025, 3, 31), .search = "   "}, {vc, late, first}},
        {"part of a party's name", {.from = QDate(2025, 3, 1), .to = QDate(2025, 3, 31), .search = "zed"}, {late}},
        {"part of a number", {.from = QDate(2025, 3, 1), .to = QDate(2025, 3, 31), .search = "-00001"}, {first}},
        {"the whole reference type", {.from = QDate(2025, 3, 1), .to = QDate(2025, 3, 31), .referenceType = "DONATION"},
         {late}},
        {"active", {.from = QDate(2025, 3, 1), .to = QDate(2025, 3, 31), .status = "ACTIVE"}, {late, first}},
        {"cancelled", {.from = QDate(2025, 3, 1), .to = QDate(2025, 3, 31), .status = "CANCELLED"}, {vc}},
        {"from after to", {.from = QDate(2025, 3, 31), .to = QDate(2025, 3, 1)}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<mdlReceipt::ListRow> rows;
        ASSERT_TRUE(mdlReceipt::LoadReceiptList(c.filter, &rows));
        QList<int> ids;
        for (const auto& r : rows)
            ids << r.id;
        EXPECT_EQ(ids, c.ids);
    }
}

} // namespace
