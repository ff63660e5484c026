/*
 * Takes cheques through deposit, clearing, return and cancellation, and imports cheque lines that
 * have no cheque record yet. What a move posts depends on where the cheque came from. One from a
 * receipt or payment already sits on the cheque method's account, so clearing it posts nothing,
 * while an opening cheque waits on a holding head (CHQ_IN_HAND or CHQ_PAYABLE) and clearing moves
 * it to the bank. A return removes an earlier clearing and charges the amount back to the party.
 * The tests compare status, ledger rows, balances and audit rows after each move.
 */
#include "ReceiptsFixture.h"
#include "books/mdlOpeningCheque.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "receipts/mdlCheque.h"
#include "receipts/mdlPaymentRecording.h"
#include "receipts/mdlReceipt.h"
#include "schema/mdlReceiptCancelRows.h"

namespace {

class ChequeLifecycleTest : public ReceiptsTest {
protected:
    void SetUp() override
    {
        ReceiptsTest::SetUp();
        // The rights to cancel documents and to override a period lock are left out; the tests
        // that need them grant them on the spot, so their absence can be tested first.
        Grant({"RECEIPT_ADD", "RECEIPT_EDIT", "PAYMENT_ADD", "PAYMENT_EDIT", "OPENING_CHEQUE_ENTRY", "CHEQUE_DEPOSIT",
               "CHEQUE_CLEAR", "CHEQUE_RETURN", "CHEQUE_CANCEL", "CHEQUE_IMPORT"});
    }
    // Registers a bare cheque without saving a receipt or payment behind it, so the default source
    // id is just a number. Tests that need the document's own postings save a real one instead.
    int Register(const QString& source, const QString& type = mdlCheque::kReceivable, int units = 1000,
                 int sourceId = 9) const
    {
        return mdlCheque::RegisterCheque({.chequeType = type,
                                          .chequeNo = QStringLiteral("123456"),
                                          .chequeDate = QDate(2025, 5, 2),
                                          .bankName = QStringLiteral("City Bank"),
                                          .partyId = party,
                                          .amount = Currency::FromUnits(units),
                                          .sourceType = source,
                                          .sourceId = sourceId});
    }
    // Unlike Register, this also posts: a receivable cheque debits the in-hand head and credits
    // the party, a payable one does the reverse on the payable head. The date, 31 January 2025, is
    // the earliest day on which it may be returned.
    int Opening(const QString& type, int units) const
    {
        QString error;
        const int id = mdlOpeningCheque::AddOpeningCheque({.chequeType = type,
                                                           .partyId = party,
                                                           .chequeNo = QStringLiteral("OP1"),
                                                           .bankAccountHeadId = bankHead,
                                                           .bankName = QStringLiteral("Bank Account - Main"),
                                                           .amount = Currency::FromUnits(units),
                                                           .chequeDate = QDate(2025, 1, 31)},
                                                          &error);
        EXPECT_GT(id, 0) << error.toStdString();
        return id;
    }
    // A NULL status comes back as an empty string, which equals the QString made from a null
    // pointer; the transition table relies on that.
    static QString Status(int id)
    {
        return ExecScalar("SELECT Status FROM tbl_Cheque WHERE ChequeID = ?", {id}).toString();
    }
    // Gives 0 when the tenant has no head with this code.
    int HeadByCode(const char* code) const
    {
        return ExecScalar("SELECT AccountHeadID FROM tbl_AccountHead WHERE TenantID = ? AND AccountCode = ?",
                          {tenant, QString::fromLatin1(code)})
            .toInt();
    }
    // Debits count as positive, so a payable head holding an issued cheque of 400 reads "-400.00".
    static QString Balance(int head) { return mdlLedger::GetAccountBalance(head).ToString(2); }
    // Clears on a fixed day, 3 June 2025, one day before Return's. When asked, posted tells
    // whether the clearing wrote ledger rows.
    static bool Clear(int id, int bank, QString* error, bool* posted = nullptr)
    {
        return mdlCheque::ClearCheque(id, bank, QDateTime(QDate(2025, 6, 3), QTime(10, 0)), error, posted);
    }
    static bool Return(int id, const QString& reason, QString* error)
    {
        return mdlCheque::ReturnCheque(id, QDateTime(QDate(2025, 6, 4), QTime(11, 0)), reason, error);
    }
};

TEST_F(ChequeLifecycleTest, EachStatusMovesOnOrIsRefusedAsTheTableSays)
{
    // The values index the actions array further down, so both must keep the same order.
    enum Move { Deposit, ClearIt, ReturnIt, Cancel };
    // Seven stored states times four moves. Deposit accepts IN_HAND alone, while clearing and
    // returning accept whatever they do not refuse by name, even NULL or an unknown word. With a
    // NULL status, deposit and cancel answer as if the cheque did not exist.
    const struct {
        const char* status; // nullptr: a row without status
        Move move;
        const char* result; // nullptr: refused with `error`
        const char* error;
    } cases[] = {
        {"IN_HAND", Deposit, "DEPOSITED", ""},
        {"IN_HAND", ClearIt, "CLEARED", ""},
        {"IN_HAND", ReturnIt, "RETURNED", ""},
        {"IN_HAND", Cancel, "CANCELLED", ""},
        {"DEPOSITED", Deposit, nullptr, "Only IN_HAND cheques can be deposited (current: DEPOSITED)"},
        {"DEPOSITED", ClearIt, "CLEARED", ""},
        {"DEPOSITED", ReturnIt, "RETURNED", ""},
        {"DEPOSITED", Cancel, "CANCELLED", ""},
        {"CLEARED", Deposit, nullptr, "Only IN_HAND cheques can be deposited (current: CLEARED)"},
        {"CLEARED", ClearIt, nullptr, "Already cleared"},
        {"CLEARED", ReturnIt, "RETURNED", ""},
        {"CLEARED", Cancel, nullptr, "Cannot cancel a CLEARED cheque - use Return instead"},
        {"RETURNED", Deposit, nullptr, "Only IN_HAND cheques can be deposited (current: RETURNED)"},
        {"RETURNED", ClearIt, nullptr, "Cannot clear a RETURNED cheque"},
        {"RETURNED", ReturnIt, nullptr, "Already returned"},
        {"RETURNED", Cancel, "CANCELLED", ""},
        {"CANCELLED", Deposit, nullptr, "Only IN_HAND cheques can be deposited (current: CANCELLED)"},
        {"CANCELLED", ClearIt, nullptr, "Cannot clear a CANCELLED cheque"},
        {"CANCELLED", ReturnIt, "RETURNED", ""},
        {"CANCELLED", Cancel, "CANCELLED", ""},
        {nullptr, Deposit, nullptr, "Cheque not found"},
        {nullptr, ClearIt, "CLEARED", ""},
        {nullptr, ReturnIt, "RETURNED", ""},
        {nullptr, Cancel, nullptr, "Cheque not found"},
        {"ODD", Deposit, nullptr, "Only IN_HAND cheques can be deposited (current: ODD)"},
        {"ODD", ClearIt, "CLEARED", ""},
        {"ODD", ReturnIt, "RETURNED", ""},
        {"ODD", Cancel, "CANCELLED", ""},
    };
    const char* const actions[] = {"DEPOSIT", "CLEAR", "RETURN", "CANCEL"};
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.status ? c.status : "(none)") + " " + actions[c.move]);
        const int id = Register(QStringLiteral("RECEIPT"));
        // The status is forced by SQL, so the row has no history: no clearing rows and no return
        // date. That is why a CANCELLED cheque can be returned here, although one that was
        // returned before its cancellation cannot.
        Exec("UPDATE tbl_Cheque SET Status = ? WHERE ChequeID = ?",
             {c.status ? QVariant(QString::fromLatin1(c.status)) : QVariant(), id});
        // An accepted move must empty the error, because the expected text is then "" and not this
        // leftover.
        QString error = QStringLiteral("stale");
        bool ok = false;
        switch (c.move) {
        case Deposit: ok = mdlCheque::DepositCheque(id, now, bankHead, &error); break;
        case ClearIt: ok = mdlCheque::ClearCheque(id, bankHead, now, &error); break;
        case ReturnIt: ok = mdlCheque::ReturnCheque(id, now, QStringLiteral("STOP"), &error); break;
        case Cancel: ok = mdlCheque::CancelCheque(id, QStringLiteral("LOST"), &error); break;
        }
        EXPECT_EQ(ok, c.result != nullptr);
        EXPECT_EQ(error, QString::fromLatin1(c.error));
        // A refused move leaves the status as it stood, including NULL.
        EXPECT_EQ(Status(id), QString::fromLatin1(ok ? c.result : c.status));
        // Only an accepted move stamps the user. The zero for refused moves also needs registering
        // to leave ModifiedBy without this user.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque WHERE ChequeID = ? AND ModifiedBy = ?", {id, user}), ok ? 1 : 0);
        // The audit row holds the cheque's id as both old and new reference; a refused move writes
        // none.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_Cheque' AND Action = ? "
                        "AND OldRefID = ? AND NewRefID = ?",
                        {QString::fromLatin1(actions[c.move]), id, id}),
                  ok ? 1 : 0);
    }
}

// Follows one issued cheque through three moves and checks the column each one fills, then tries
// all four moves on another tenant's cheque.
TEST_F(ChequeLifecycleTest, TransitionsWriteTheirColumnsAndKnowOnlyTheTenantsCheques)
{
    const int id = Register(QStringLiteral("PAYMENT"), mdlCheque::kPayable);
    QString error;
    ASSERT_TRUE(mdlCheque::DepositCheque(id, QDateTime(QDate(2025, 6, 1), QTime(9, 30)), 0, &error));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque WHERE ChequeID = ? AND DepositedDate = '2025-06-01' "
                    "AND DepositBankAccountHeadID IS NULL",
                    {id}),
              1)
        << "a deposit without bank keeps the column";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE OldRefID = ? AND Description = 'Deposited on 01-Jun-2025'",
                    {id}),
              1);
    ASSERT_TRUE(Clear(id, bankHead, &error));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque WHERE ChequeID = ? AND ClearedDate = '2025-06-03'", {id}), 1);
    ASSERT_TRUE(Return(id, QStringLiteral("Stop payment"), &error));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque WHERE ChequeID = ? AND ReturnedDate = '2025-06-04' "
                    "AND ReturnReason = 'Stop payment'",
                    {id}),
              1);

    // A deposit may go without a bank but a clearing may not, even for a receipt's cheque, whose
    // clearing posts nothing to that bank.
    EXPECT_FALSE(Clear(Register(QStringLiteral("RECEIPT")), 0, &error));
    EXPECT_EQ(error, "Select a bank account");

    const int other = AddTenant("OTHERCO");
    // The cheque is IN_HAND, a status that permits all four moves, so the refusals can come only
    // from the tenant. They say "not found" and do not reveal that it exists.
    const int foreign = Insert("INSERT INTO tbl_Cheque (TenantID, ChequeType, ChequeNo, Amount, Status) "
                               "VALUES (?, 'RECEIVABLE', 'F1', 10, 'IN_HAND')",
                               {other}, "ChequeID");
    EXPECT_FALSE(mdlCheque::DepositCheque(foreign, QDateTime::currentDateTime(), bankHead, &error));
    EXPECT_EQ(error, "Cheque not found");
    EXPECT_FALSE(Clear(foreign, bankHead, &error));
    EXPECT_EQ(error, "Cheque not found");
    EXPECT_FALSE(Return(foreign, QStringLiteral("x"), &error));
    EXPECT_EQ(error, "Cheque not found");
    EXPECT_FALSE(mdlCheque::CancelCheque(foreign, QStringLiteral("x"), &error));
    EXPECT_EQ(error, "Cheque not found");
    EXPECT_EQ(Status(foreign), "IN_HAND");
}

// Balances build up from one cheque to the next, so each figure depends on the moves before it;
// inserting a cheque midway changes the later ones.
TEST_F(ChequeLifecycleTest, OpeningChequesLeaveTheHoldingHeadsAtZeroWhenClearedOrReturned)
{
    const int cleared = Opening(mdlCheque::kReceivable, 1000);
    const int inHand = HeadByCode("CHQ_IN_HAND");
    ASSERT_GT(inHand, 0);
    EXPECT_EQ(Balance(inHand), "1000.00");
    QString error;
    bool posted = false;
    ASSERT_TRUE(Clear(cleared, bankHead, &error, &posted)) << error.toStdString();
    EXPECT_TRUE(posted);
    const QString narration = QStringLiteral("Cleared cheque OP1 - Bank Account - Main");
    // Each row reads account, debit, credit, narration. The bank is debited and the holding head
    // credited, which takes the 1000 off the head it has waited on since the opening entry.
    EXPECT_EQ(LedgerRows("CHQ_CLEAR", cleared),
              (QStringList{QStringLiteral("%1|1000.00|0.00|").arg(bankHead) + narration,
                           QStringLiteral("%1|0.00|1000.00|").arg(inHand) + narration}));
    EXPECT_EQ(Balance(inHand), "0.00");
    EXPECT_EQ(Balance(bankHead), "1000.00");

    // Returned while in hand: the party owes it again and the holding head is empty.
    const int bounced = Opening(mdlCheque::kReceivable, 300);
    // This cheque was never cleared, so the return credits the holding head and debits the party,
    // undoing the two sides of its opening entry.
    ASSERT_TRUE(Return(bounced, QStringLiteral("Insufficient funds"), &error)) << error.toStdString();
    EXPECT_EQ(LedgerRows("CHQ_RETURN", bounced),
              (QStringList{QStringLiteral("%1|300.00|0.00|BOUNCED cheque OP1 - Bank Account - Main | Insufficient funds")
                               .arg(partyHead),
                           QStringLiteral("%1|0.00|300.00|BOUNCED cheque OP1 - Bank Account - Main | Insufficient funds")
                               .arg(inHand)}));
    EXPECT_EQ(Balance(inHand), "0.00");

    // Cleared, then returned: the clearing goes, the bank is back where it was.
    const int clearedThenBounced = Opening(mdlCheque::kReceivable, 200);
    ASSERT_TRUE(mdlCheque::DepositCheque(clearedThenBounced, QDateTime::currentDateTime(), bankHead, &error));
    ASSERT_TRUE(Clear(clearedThenBounced, bankHead, &error));
    // 1000 from the first cheque plus this 200; the return has to bring it back to 1000.
    EXPECT_EQ(Balance(bankHead), "1200.00");
    ASSERT_TRUE(Return(clearedThenBounced, QString(), &error));
    // The clearing rows are removed, not reversed by new ones. With them gone the 200 is back on
    // the holding head, and the return takes it from there and not from the bank.
    EXPECT_TRUE(LedgerRows("CHQ_CLEAR", clearedThenBounced).isEmpty());
    EXPECT_EQ(LedgerRows("CHQ_RETURN", clearedThenBounced).value(0),
              QStringLiteral("%1|200.00|0.00|BOUNCED cheque OP1 - Bank Account - Main").arg(partyHead));
    EXPECT_EQ(Balance(inHand), "0.00");
    EXPECT_EQ(Balance(bankHead), "1000.00");
    // The openings credited the party with 1000 + 300 + 200, and the two returns debited 300 +
    // 200, leaving the cleared 1000.
    EXPECT_EQ(Balance(partyHead), "-1000.00");

    // An issued cheque mirrors this: the opening debits the party 400, and clearing debits the
    // payable head and credits the bank, 1000 - 400 = 600.
    const int issued = Opening(mdlCheque::kPayable, 400);
    const int payable = HeadByCode("CHQ_PAYABLE");
    EXPECT_EQ(Balance(payable), "-400.00");
    ASSERT_TRUE(Clear(issued, bankHead, &error));
    EXPECT_EQ(Balance(payable), "0.00");
    EXPECT_EQ(Balance(bankHead), "600.00");
    const int issuedBounced = Opening(mdlCheque::kPayable, 50);
    ASSERT_TRUE(Return(issuedBounced, QStringLiteral("Stop payment"), &error));
    EXPECT_EQ(Balance(payable), "0.00");
    // -1000 + 400 = -600; the issued 50 was debited at the opening and credited again by the
    // return.
    EXPECT_EQ(Balance(partyHead), "-600.00");
}

// Sources whose document has already posted the money must clear without rows, or the amount would
// be booked twice. OPENING, REFUND and an empty source have no such posting and move from the
// holding head to the bank.
TEST_F(ChequeLifecycleTest, OnlyChequesWaitingOnAHoldingHeadPostWhenCleared)
{
    const struct {
        const char* source;
        const QString& type;
        bool rows;
    } cases[] = {{"RECEIPT", mdlCheque::kReceivable, false},  {"PAYMENT", mdlCheque::kPayable, false},
                 {"SETTLEMENT", mdlCheque::kReceivable, false}, {"SALES_INVOICE", mdlCheque::kReceivable, false},
                 {"POS", mdlCheque::kReceivable, false},       {"PURCHASE_ORDER", mdlCheque::kPayable, false},
                 {"OPENING", mdlCheque::kReceivable, true},    {"REFUND", mdlCheque::kPayable, true},
                 {"", mdlCheque::kReceivable, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const int id = Register(QString::fromLatin1(c.source), c.type, 75);
        QString error;
        // Starts as the opposite of the expected value, so a clearing that left it unset would
        // fail.
        bool posted = !c.rows;
        ASSERT_TRUE(Clear(id, bankHead, &error, &posted)) << error.toStdString();
        EXPECT_EQ(posted, c.rows);
        const QStringList rows = LedgerRows("CHQ_CLEAR", id);
        ASSERT_EQ(rows.size(), c.rows ? 2 : 0);
        if (c.rows) {
            // The debit goes to the account that gains: the bank for a cheque received, the
            // payable head for one issued, whose liability is being settled.
            const int holding = HeadByCode(c.type == mdlCheque::kReceivable ? "CHQ_IN_HAND" : "CHQ_PAYABLE");
            const int debit = c.type == mdlCheque::kReceivable ? bankHead : holding;
            EXPECT_TRUE(rows.at(0).startsWith(QStringLiteral("%1|75.00|0.00|").arg(debit))) << rows.at(0).toStdString();
        }
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ? AND AccountCode = 'CHQ_IN_HAND'", {tenant}), 1)
        << "the second clearing reuses the head";

    // A cheque taken in the payment dialog: its receipt already posted to the cheque method.
    const mdlPaymentLine::PaymentLine line{.methodId = cheque,
                                           .methodType = QStringLiteral("CHEQUE"),
                                           .amount = Currency::FromUnits(60),
                                           .details = {{QStringLiteral("CHEQUE_NO"), QStringLiteral("D1")}}};
    const int receipt =
        mdlPaymentRecording::RecordPaymentLine(line, mdlPaymentRecording::Classify(QStringLiteral("SALES_INVOICE")), 77, party);
    ASSERT_GT(receipt, 0);
    // The cheque is filed under the invoice, SALES_INVOICE 77, and not under the receipt just
    // made. An import that looked only for RECEIPT with that receipt's id would miss it and
    // register it a second time.
    const int dialogCheque =
        ExecScalar("SELECT ChequeID FROM tbl_Cheque WHERE SourceType = 'SALES_INVOICE' AND SourceID = 77").toInt();
    ASSERT_GT(dialogCheque, 0);
    QString error;
    bool posted = true;
    ASSERT_TRUE(Clear(dialogCheque, bankHead, &error, &posted));
    EXPECT_FALSE(posted);
    EXPECT_TRUE(LedgerRows("CHQ_CLEAR", dialogCheque).isEmpty());
    // The 60 stays on the cheque method's account, since the clearing added no rows.
    EXPECT_EQ(Balance(chequeHead), "60.00");
    const mdlCheque::ImportResult imported = mdlCheque::ImportUntrackedCheques();
    EXPECT_EQ(imported.imported, 0) << "the dialog's receipt carries its cheque already";
}

TEST_F(ChequeLifecycleTest, AReturnedReceiptChequeReversesTheReceipt)
{
    // Saves a receipt of 25 with a single cheque line and finds the cheque that the save
    // registered. There must be one cheque per receipt, because the look-up takes a single value.
    const auto receiptWithCheque = [&](const char* number, const char* bank = "City Bank") {
        const int id = mdlReceipt::SaveReceipt(
            {.date = QDateTime(QDate(2025, 5, 2), QTime(9, 0)), .partyId = party},
            {Line(cheque, 25, {}, {{QStringLiteral("CHEQUE_NO"), QString::fromLatin1(number)},
                                   {QStringLiteral("BANK_NAME"), QString::fromLatin1(bank)}})});
        EXPECT_GT(id, 0);
        return ExecScalar("SELECT ChequeID FROM tbl_Cheque WHERE SourceType = 'RECEIPT' AND SourceID = ?", {id}).toInt();
    };
    const int id = receiptWithCheque("123456");
    QString error;
    ASSERT_TRUE(Return(id, QStringLiteral("Insufficient funds"), &error)) << error.toStdString();
    const QString narration = QStringLiteral("BOUNCED cheque 123456 - City Bank | Insufficient funds");
    // The receipt debited the cheque method's account and credited the party; the return posts the
    // opposite, so both end at zero.
    EXPECT_EQ(LedgerRows("CHQ_RETURN", id), (QStringList{QStringLiteral("%1|25.00|0.00|").arg(partyHead) + narration,
                                                          QStringLiteral("%1|0.00|25.00|").arg(chequeHead) + narration}));
    EXPECT_EQ(Balance(chequeHead), "0.00");
    EXPECT_EQ(Balance(partyHead), "0.00");

    // No bank named: the narration leaves the empty part out.
    const int noBank = receiptWithCheque("500123", "");
    ASSERT_TRUE(Return(noBank, QStringLiteral("NSF"), &error)) << error.toStdString();
    EXPECT_EQ(LedgerRows("CHQ_RETURN", noBank).value(1),
              QStringLiteral("%1|0.00|25.00|BOUNCED cheque 500123 | NSF").arg(chequeHead));

    // Deposited and cleared: neither moved it off the cheque method's account, so it comes back
    // from there, never from the bank it went to.
    const int deposited = receiptWithCheque("777");
    ASSERT_TRUE(mdlCheque::DepositCheque(deposited, QDateTime::currentDateTime(), bankHead, &error));
    ASSERT_TRUE(Clear(deposited, bankHead, &error));
    ASSERT_TRUE(Return(deposited, QString(), &error));
    EXPECT_EQ(LedgerRows("CHQ_RETURN", deposited).value(1),
              QStringLiteral("%1|0.00|25.00|BOUNCED cheque 777 - City Bank").arg(chequeHead));
    EXPECT_EQ(Balance(chequeHead), "0.00");
    EXPECT_EQ(Balance(bankHead), "0.00");

    // Without a party account, or from a settlement never deposited: no rows, still returned.
    const int settlement = Register(QStringLiteral("SETTLEMENT"));
    const int noParty = Register(QStringLiteral("RECEIPT"));
    Exec("UPDATE tbl_Cheque SET PartyID = ? WHERE ChequeID = ?", {AddParty(QStringLiteral("NO HEAD"), false), noParty});
    for (const int quiet : {settlement, noParty}) {
        ASSERT_TRUE(Return(quiet, QStringLiteral("x"), &error));
        EXPECT_EQ(Status(quiet), "RETURNED");
        EXPECT_TRUE(LedgerRows("CHQ_RETURN", quiet).isEmpty());
    }

    // The look-up takes the document's id, not the cheque's, hence the inner query. It ignores the
    // case of the source type, and gives 0 where there is no account to name: a settlement, or a
    // document id of 0.
    EXPECT_EQ(mdlCheque::GetChequeMethodAccount(QStringLiteral("receipt"),
                                                ExecScalar("SELECT SourceID FROM tbl_Cheque WHERE ChequeID = ?", {id}).toInt()),
              chequeHead);
    EXPECT_EQ(mdlCheque::GetChequeMethodAccount(QStringLiteral("SETTLEMENT"), 9), 0);
    EXPECT_EQ(mdlCheque::GetChequeMethodAccount(QStringLiteral("RECEIPT"), 0), 0);
}

// A document whose cheque came back is not cancelled as well: the return took its money back,
// so the books, a saved reconciliation and the cheque's status stay as the return left them.
TEST_F(ChequeLifecycleTest, ADocumentWhoseChequeCameBackIsNotCancelled)
{
    // With the rights granted, a refusal can only be about the returned cheque and not about a
    // missing key.
    Grant({"RECEIPT_CANCEL", "PAYMENT_CANCEL"});
    // What happens around the return: nothing more, a clearing with every row reconciled before
    // it, or a cancellation of the cheque after it.
    enum Then { InHand, ClearedAndReconciled, CancelledSince };
    const struct {
        const char* name;
        bool receipt;
        Then then;
        const char* status;
    } cases[] = {
        {"received, in hand", true, InHand, "RETURNED"},
        {"received, cleared and reconciled", true, ClearedAndReconciled, "RETURNED"},
        {"received, the cheque cancelled since", true, CancelledSince, "CANCELLED"},
        {"issued", false, InHand, "RETURNED"},
    };
    // The ledger's rows, what they move and how many are reconciled.
    const auto Books = [&] {
        // One text holds the row count, the debit total and the number of reconciled rows, so a
        // row added, removed or unmarked by a refused cancellation shows up as a difference.
        return ExecScalar("SELECT COUNT(*) || '|' || COALESCE(SUM(Debit), 0) || '|' || COALESCE(SUM(IsReconciled), 0) "
                          "FROM tbl_Ledger WHERE TenantID = ?",
                          {tenant})
            .toString();
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own number, 901 to 904. Receipts and payments count their ids
        // separately, so the look-up by source id below needs the number to tell two cheques
        // apart.
        const QString number = QStringLiteral("90%1").arg(++n);
        const mdlMoneyDoc::Header header{.date = QDateTime(QDate(2025, 5, 2), QTime(9, 0)), .partyId = party};
        const mdlPaymentLine::PaymentLines lines{Line(cheque, 100, {}, {{QStringLiteral("CHEQUE_NO"), number}})};
        const mdlMoneyDoc::Kind kind = c.receipt ? mdlMoneyDoc::Kind::Receipt : mdlMoneyDoc::Kind::Payment;
        const int doc = mdlMoneyDoc::Save(kind, header, lines);
        ASSERT_GT(doc, 0);
        const int id = ExecScalar("SELECT ChequeID FROM tbl_Cheque WHERE SourceID = ? AND ChequeNo = ?", {doc, number}).toInt();
        QString error;
        if (c.then == ClearedAndReconciled) {
            ASSERT_TRUE(Clear(id, bankHead, &error)) << error.toStdString();
            Exec("UPDATE tbl_Ledger SET IsReconciled = 1 WHERE TenantID = ?", {tenant});
        }
        ASSERT_TRUE(Return(id, QStringLiteral("NSF"), &error)) << error.toStdString();
        if (c.then == CancelledSince) {
            ASSERT_TRUE(mdlCheque::CancelCheque(id, QStringLiteral("void"), &error)) << error.toStdString();
        }
        // Taken after the return and any later cancellation, so the comparison covers the refused
        // attempts alone.
        const QString books = Books();
        const QString docNo = ExecScalar(c.receipt ? "SELECT ReceiptNo FROM tbl_Receipt WHERE ReceiptID = ?"
                                                   : "SELECT PaymentNo FROM tbl_Payment WHERE PaymentID = ?",
                                         {doc})
                                  .toString();

        msgs.Clear();
        // Cancel reports its refusal as a message, CancelWithin hands it back through the pointer;
        // both must give the same text.
        EXPECT_FALSE(mdlMoneyDoc::Cancel(kind, doc));
        EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("%1 %2 cannot be cancelled: its cheque %3 was returned on 04/06/2025, "
                                                         "and the return has taken its money back already.")
                                              .arg(c.receipt ? "Receipt" : "Payment", docNo, number)});
        QString within;
        EXPECT_FALSE(mdlMoneyDoc::CancelWithin(kind, doc, &within));
        EXPECT_EQ(within, msgs.texts.value(0));
        // A desk of 5.25.10 marks the document alone: the database refuses it, naming the release.
        {
            db::Transaction tx(gConn);
            QString error;
            EXPECT_FALSE(gConn.Execute(c.receipt ? "UPDATE tbl_Receipt SET IsCancelled = 1 WHERE ReceiptID = ?"
                                                 : "UPDATE tbl_Payment SET IsCancelled = 1 WHERE PaymentID = ?",
                                       {doc}, &error));
            EXPECT_TRUE(error.contains(mdlReceiptCancelRows::CancelRefusal())) << error.toStdString();
        }
        EXPECT_EQ(Books(), books);
        EXPECT_EQ(Status(id), c.status);
        // A NULL flag counts as not cancelled, like a stored 0.
        EXPECT_EQ(Count(c.receipt ? "SELECT COUNT(*) FROM tbl_Receipt WHERE ReceiptID = ? AND COALESCE(IsCancelled, 0) = 0"
                                  : "SELECT COUNT(*) FROM tbl_Payment WHERE PaymentID = ? AND COALESCE(IsCancelled, 0) = 0",
                        {doc}),
                  1);
    }
    // What the party owes is what it owed before the cheques: every receipt and payment and its return net out.
    EXPECT_EQ(Balance(partyHead), "0.00");
}

TEST_F(ChequeLifecycleTest, AChequeClearsOnceAndReturnsOnce)
{
    const int id = Opening(mdlCheque::kReceivable, 100);
    QString error;
    ASSERT_TRUE(Clear(id, bankHead, &error));
    EXPECT_FALSE(Clear(id, bankHead, &error));
    EXPECT_EQ(error, "Already cleared");
    // One debit and one credit; the refused second clearing added nothing.
    EXPECT_EQ(LedgerRows("CHQ_CLEAR", id).size(), 2);

    ASSERT_TRUE(Return(id, QStringLiteral("first"), &error));
    EXPECT_FALSE(Return(id, QStringLiteral("second"), &error));
    EXPECT_EQ(error, "Already returned");
    // Returned, then cancelled: still returned once.
    ASSERT_TRUE(mdlCheque::CancelCheque(id, QStringLiteral("void"), &error));
    // The status is CANCELLED by now, which by itself would allow a return, so the refusal has to
    // rest on the earlier return and not on the status.
    EXPECT_FALSE(Return(id, QStringLiteral("third"), &error));
    EXPECT_EQ(error, "Already returned");
    EXPECT_EQ(Status(id), "CANCELLED");
    EXPECT_EQ(LedgerRows("CHQ_RETURN", id).size(), 2);
    // The cancellation writes its reason into the same column, so "void" has replaced "first".
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque WHERE ChequeID = ? AND ReturnReason = 'void'", {id}), 1);
}

// Fails each statement of a clearing in turn on the same cheque. Since the cheque is not made anew
// between attempts, each failed one must undo everything, or the next would start from a changed
// state.
TEST_F(ChequeLifecycleTest, AFaultAtAnyStatementOfAClearingLeavesTheChequeAsItWas)
{
    // The first clearing of the tenant makes its holding head and group too.
    const int id = Register(QStringLiteral("OPENING"), mdlCheque::kReceivable, 500);
    // Counted after registering and before the first attempt, so a holding head or group left
    // behind by a failed clearing is noticed.
    const int ledgerRows = Count("SELECT COUNT(*) FROM tbl_Ledger");
    const int heads = Count("SELECT COUNT(*) FROM tbl_AccountHead");
    const int groups = Count("SELECT COUNT(*) FROM tbl_AccountGroup");
    int n = 1;
    // The loop has no upper bound: it ends when an attempt runs out of statements to fail, or
    // succeeds in spite of the fault.
    for (;; ++n) {
        SCOPED_TRACE(n);
        const int errors = gConn.ErrorCount();
        gConn.FailNthStatement(n);
        QString error;
        const bool ok = Clear(id, bankHead, &error);
        // Disarmed before the checks, whose own queries would otherwise be counted.
        gConn.FailNthStatement(0);
        // A rise in the error count shows that the fault was reached. Without it, n lies beyond
        // the last statement and the clearing simply ran.
        const bool faulted = gConn.ErrorCount() != errors;
        if (!faulted) {
            EXPECT_TRUE(ok) << error.toStdString();
            break;
        }
        if (ok) {
            // Only the audit row may fail without undoing the clearing.
            EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'CLEAR' AND OldRefID = ?", {id}), 0);
            EXPECT_EQ(LedgerRows("CHQ_CLEAR", id).size(), 2);
            break;
        }
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(Status(id), "IN_HAND");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger"), ledgerRows);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountHead"), heads);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountGroup"), groups);
    }
    // n is the first attempt that went through, so at least five earlier statements were failed
    // and undone.
    EXPECT_GE(n, 6) << "read, status, head look-up and insert, two ledger rows";
    EXPECT_EQ(Status(id), "CLEARED");
}

TEST_F(ChequeLifecycleTest, ImportRegistersUntrackedChequeLinesOnceAndSaysHowFarItGot)
{
    // Writes the document by SQL, since saving a receipt would register its cheque and leave
    // nothing to import. The header goes into a QByteArray so that the texts are compared and not
    // the pointers.
    const auto document = [&](const char* header, const char* number, bool cancelled) {
        const bool receipt = QByteArray(header) == "tbl_Receipt";
        return Insert(receipt ? "INSERT INTO tbl_Receipt (TenantID, ReceiptNo, ReceiptDate, PartyID, IsCancelled) "
                                "VALUES (?, ?, '2025-04-10 12:00:00', ?, ?)"
                              : "INSERT INTO tbl_Payment (TenantID, PaymentNo, PaymentDate, PartyID, IsCancelled) "
                                "VALUES (?, ?, '2025-04-10 12:00:00', ?, ?)",
                      {tenant, QString::fromLatin1(number), party, cancelled ? 1 : 0},
                      receipt ? "ReceiptID" : "PaymentID");
    };
    // Adds one line to a document together with its attributes, such as number, date and bank,
    // each stored as a key and value row.
    const auto line = [&](bool receipt, int doc, int method, int units, QList<std::pair<const char*, const char*>> attrs) {
        const int lineId = receipt ? Insert("INSERT INTO tbl_ReceiptDetail (ReceiptID, PaymentMethodID, Amount) VALUES (?, ?, ?)",
                                            {doc, method, units}, "ReceiptDetailID")
                                   : Insert("INSERT INTO tbl_PaymentDetail (PaymentID, PaymentMethodID, Amount) VALUES (?, ?, ?)",
                                            {doc, method, units}, "PaymentDetailID");
        for (const auto& [key, value] : attrs)
            Exec(receipt ? "INSERT INTO tbl_ReceiptDetailAttribute (ReceiptDetailID, AttributeKey, AttributeValue) VALUES (?, ?, ?)"
                         : "INSERT INTO tbl_PaymentDetailAttribute (PaymentDetailID, AttributeKey, AttributeValue) VALUES (?, ?, ?)",
                 {lineId, QString::fromLatin1(key), QString::fromLatin1(value)});
    };
    // R-1 has two cheque lines and one of cash, R-2 is cancelled, R-3 has no number, R-4 is
    // tracked already and P-1 is a payment. That gives A1, A2 and P1 as imported and R-3 as
    // skipped; the cash, cancelled and tracked lines count as neither.
    const int twoCheques = document("tbl_Receipt", "R-1", false);
    line(true, twoCheques, cheque, 10, {{"CHEQUE_NO", "A1"}, {"CHEQUE_DATE", "2025-04-20"}, {"BANK_NAME", "City Bank"}});
    line(true, twoCheques, cheque, 20, {{"CHEQUE_NO", "A2"}});
    line(true, twoCheques, cash, 30, {});
    line(true, document("tbl_Receipt", "R-2", true), cheque, 40, {{"CHEQUE_NO", "C1"}});
    line(true, document("tbl_Receipt", "R-3", false), cheque, 50, {});
    const int tracked = document("tbl_Receipt", "R-4", false);
    line(true, tracked, cheque, 60, {{"CHEQUE_NO", "T1"}});
    // The registered cheque is numbered 123456 while the line says T1, so the import has to
    // recognise it by its source document and not by its number.
    Register(QStringLiteral("RECEIPT"), mdlCheque::kReceivable, 60, tracked);
    const int payment = document("tbl_Payment", "P-1", false);
    line(false, payment, cheque, 70, {{"CHEQUE_NO", "P1"}});

    mdlCheque::ImportResult result = mdlCheque::ImportUntrackedCheques();
    EXPECT_EQ(result.imported, 3);
    EXPECT_EQ(result.skipped, 1) << "the line without a number";
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    auto rs = gConn.Query("SELECT ChequeNo, ChequeType, ChequeDate, BankName, Amount, SourceType, SourceID, Remarks, Status "
                          "FROM tbl_Cheque WHERE TenantID = ? AND Remarks LIKE 'Auto-imported%' ORDER BY ChequeID",
                          {tenant});
    QStringList rows;
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows << QStringList{rs->Text("ChequeNo"), rs->Text("ChequeType"), rs->Date("ChequeDate").toString(Qt::ISODate),
                            rs->Text("BankName"), rs->Money("Amount").ToString(2), rs->Text("SourceType"),
                            QString::number(rs->Int("SourceID")), rs->Text("Remarks"), rs->Text("Status")}
                    .join('|');
    // A2 and P1 carry no cheque date and take their document's, 10 April; a missing bank stays
    // empty. Received cheques become receivable, paid ones payable, and all start IN_HAND.
    EXPECT_EQ(rows, (QStringList{
                        QStringLiteral("A1|RECEIVABLE|2025-04-20|City Bank|10.00|RECEIPT|%1|Auto-imported from R-1|IN_HAND").arg(twoCheques),
                        QStringLiteral("A2|RECEIVABLE|2025-04-10||20.00|RECEIPT|%1|Auto-imported from R-1|IN_HAND").arg(twoCheques),
                        QStringLiteral("P1|PAYABLE|2025-04-10||70.00|PAYMENT|%1|Auto-imported from P-1|IN_HAND").arg(payment)}));

    // A second run finds the three cheques tracked. The line without a number is counted as
    // skipped again, because nothing was stored for it.
    result = mdlCheque::ImportUntrackedCheques();
    EXPECT_EQ(result.imported, 0);
    EXPECT_EQ(result.skipped, 1);

    // A cheque date that is no date stops the run there; the payments wait for the next one.
    line(true, document("tbl_Receipt", "R-5", false), cheque, 80, {{"CHEQUE_NO", "B1"}});
    line(true, document("tbl_Receipt", "R-6", false), cheque, 90, {{"CHEQUE_NO", "B2"}, {"CHEQUE_DATE", "soon"}});
    line(false, document("tbl_Payment", "P-2", false), cheque, 95, {{"CHEQUE_NO", "P2"}});
    result = mdlCheque::ImportUntrackedCheques();
    // B1 came before the bad date and stays registered: stopping does not undo what the run has
    // already imported. The count below confirms that neither B2 nor P2 followed.
    EXPECT_EQ(result.imported, 1);
    EXPECT_EQ(result.error, "Receipt R-6: the cheque date \"soon\" is not a date");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque WHERE ChequeNo IN ('B1', 'B2', 'P2')"), 1);
}

} // namespace

// Calls ReturnCheque directly because the Return helper fixes the day at 4 June, and the day is
// what matters here.
TEST_F(ChequeLifecycleTest, AReturnStandsOnTheBanksDayNeverBeforeTheChequesNorLockedWithoutTheOverride)
{
    const int id = Opening(mdlCheque::kReceivable, 100); // dated 31/01/2025
    const QDateTime bankDay(QDate(2025, 2, 10), QTime(9, 0));
    QString error;
    // One day before the cheque's own date, and refused before a period lock exists, so the date
    // rule acts by itself.
    EXPECT_FALSE(mdlCheque::ReturnCheque(id, QDateTime(QDate(2025, 1, 30), QTime(9, 0)), "NSF", &error));
    EXPECT_EQ(error, "A cheque dated 31/01/2025 cannot be returned before that day.");

    // The lock reaches to 28 February, so the bank's day, 10 February, is late enough for the
    // cheque but falls in a closed period.
    Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate, Reason, LockedBy) VALUES (?, '2025-02-28', 'Close', ?)",
         {tenant, user});
    error.clear();
    EXPECT_FALSE(mdlCheque::ReturnCheque(id, bankDay, "NSF", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Status(id), "IN_HAND");

    Grant({"PERIOD_LOCK_OVERRIDE"});
    // Overriding the lock takes a yes and a written reason, so both answers are lined up before
    // the call.
    msgs.answers = {MsgResult::Yes};
    msgs.inputs = {QStringLiteral("The bank's letter came late")};
    ASSERT_TRUE(mdlCheque::ReturnCheque(id, bankDay, "NSF", &error)) << error.toStdString();
    EXPECT_EQ(Status(id), "RETURNED");
    // The cheque and both of its ledger rows carry the bank's day, not the day on which the return
    // is entered.
    EXPECT_EQ(ExecScalar("SELECT ReturnedDate FROM tbl_Cheque WHERE ChequeID = ?", {id}).toDate(), bankDay.date());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'CHQ_RETURN' AND RefID = ? AND LedgerDate = ?",
                    {id, db::DateText(bankDay.date())}),
              2);
}
