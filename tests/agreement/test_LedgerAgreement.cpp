// A month of documents posted through the services, and each report held against what the
// stored ledger rows add up to: per head, per party, per period and at a past cutoff.
#include "AgreementFixture.h"
#include "core/db/mdlDB.h"
#include "books/mdlFixedAsset.h"
#include "sales/mdlSalesCreditNote.h"
#include "schema/mdlSeedBookKeys.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlLedgerLookup.h"
#include "reports/mdlTicketingPL.h"
#include "receipts/mdlCheque.h"
#include "receipts/mdlPaymentRecording.h"
#include "reports/mdlPartyStatement.h"
#include "reports/mdlPartyAging.h"
#include "reports/mdlProfitLoss.h"
#include "reports/mdlReceivablesAging.h"
#include "sales/mdlSales.h"
#include "schema/mdlLedgerParties.h"
#include "schema/mdlStartupStep.h"

namespace ledger_agreement_test {

using mdlPartyAging::Side;

const QDate kMonthStart(2026, 3, 1);
const QDate kMonthEnd(2026, 3, 31);

class LedgerAgreementTest : public AgreementTest {
public:
    static mdlPartyAging::PartyAging AgingOf(Side side, int party, const QDate& asOf)
    {
        mdlPartyAging::Aging aging;
        QString error;
        EXPECT_TRUE(mdlPartyAging::Run(side, asOf, party, false, &aging, &error)) << error.toStdString();
        return aging.parties.value(0);
    }
    // The receivables aging's total at the end of `cutoff`.
    static Currency ReceivablesAt(const QDate& cutoff)
    {
        mdlReceivablesAging::Aging aging;
        QString error;
        EXPECT_TRUE(mdlReceivablesAging::Load(cutoff, &aging, &error)) << error.toStdString();
        return aging.grandTotal;
    }
    static mdlSales::StoredDocument Stored(int invoice)
    {
        const auto doc = mdlSales::ReadDocument(invoice);
        EXPECT_TRUE(doc.has_value());
        return doc.value_or(mdlSales::StoredDocument{});
    }
    int CreditLine(int invoice, const char* quantity)
    {
        const int line = Count("SELECT MIN(InvoiceLineID) FROM tbl_SalesInvoiceLine WHERE InvoiceID = ?", {invoice});
        const int note = mdlSalesCreditNote::CreateLinkedCreditNote(
            invoice, QStringLiteral("%1|%2").arg(line).arg(QString::fromLatin1(quantity)), QStringLiteral("damaged"),
            true, &message);
        EXPECT_GT(note, 0) << message.toStdString();
        return note;
    }
};

// Every row on a party's head is the party's, whichever service wrote it; stored rows
// that name no party are named once by the version batch.
TEST_F(LedgerAgreementTest, ThePartyAgingCountsEveryRowOnThePartysHead)
{
    const int soap = AddProduct("SOAP", "100");
    const int invoice = PostInvoice({Line(soap, "3", "100")}, QDate(2026, 3, 2));
    Receive(Q("120"), QDate(2026, 3, 10), invoice);
    Receive(Q("30"), QDate(2026, 3, 12));
    const int bar = AddProduct("BAR", "5", "0", "0");
    ReceiveGoods(bar, 10, "7.50", 0, 0, QDate(2026, 3, 3));

    const auto customerAging = AgingOf(Side::Customer, customer, kMonthEnd);
    EXPECT_EQ(customerAging.partyID, customer);
    EXPECT_EQ(customerAging.total, HeadBalance(customerHead, kMonthEnd));
    EXPECT_EQ(customerAging.total, Q("150"));
    const auto supplierAging = AgingOf(Side::Supplier, supplier, kMonthEnd);
    EXPECT_EQ(supplierAging.partyID, supplier);
    EXPECT_EQ(supplierAging.total, -HeadBalance(supplierHead, kMonthEnd));
    EXPECT_EQ(supplierAging.total, Q("75"));

    // A row stored before: no party named, until the repair names it (and leaves named rows alone).
    AddLedgerRow(customerHead, Q("40"), {}, QStringLiteral("OLD"), 7);
    Exec("UPDATE tbl_Ledger SET PartyID = NULL WHERE RefType = 'OLD'");
    const int other = AddParty(QStringLiteral("OTHER"), AddHead(QStringLiteral("OTHER"), GroupId("PARTY RECEIVABLE")));
    Exec("UPDATE tbl_Ledger SET PartyID = ? WHERE RefType = 'RECEIPT' AND Credit = 30", {other});
    mdlLedgerParties::NamePartiesOnTheirHeads(mdlStartupStep::kEveryRow);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OLD' AND PartyID = ?", {customer}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'RECEIPT' AND PartyID = ?", {other}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE COALESCE(PartyID, 0) = 0 AND AccountHeadID IN (?, ?)",
                    {customerHead, supplierHead}),
              0);
}

// The accounts menu's statement is the income and expense heads' own result: refunds and
// credit notes netted, the ticketing heads shown apart and counted once.
TEST_F(LedgerAgreementTest, TheProfitAndLossIsWhatTheIncomeAndExpenseHeadsAddUpTo)
{
    const int soap = AddProduct("SOAP", "100");
    const int invoice = PostInvoice({Line(soap, "3", "100")}, QDate(2026, 3, 2));
    const int line = Count("SELECT InvoiceLineID FROM tbl_SalesInvoiceLine WHERE InvoiceID = ?", {invoice});
    ASSERT_GT(mdlSalesCreditNote::CreateLinkedCreditNote(invoice, QStringLiteral("%1|1").arg(line), QStringLiteral("damaged"),
                                                   true, &message),
              0)
        << message.toStdString();
    const auto head = [](const char* code, const char* name, const char* type) {
        return mdlLedgerLookup::GetOrCreateAccountHead(QString::fromLatin1(code), QString::fromLatin1(name),
                                                       QString::fromLatin1(type));
    };
    const int ticketSales = head("TKT_SALES", "Ticket Sales", "INCOME");
    const int ticketCost = head("TKT_COST", "Cost of Ticket Sales", "EXPENSES");
    const int commission = head("TKT_AGENT_COMM", "Agent Commission Expense", "EXPENSES");
    const QDateTime day(QDate(2026, 3, 9), QTime(12, 0));
    const auto pair = [&](int debit, int credit, const char* amount) {
        ASSERT_TRUE(mdlLedger::PostLedger(day, debit, Q(amount), {}, mdlTicketingPL::kTicketInvoiceRef, 1, "TI-1"));
        ASSERT_TRUE(mdlLedger::PostLedger(day, credit, {}, Q(amount), mdlTicketingPL::kTicketInvoiceRef, 1, "TI-1"));
    };
    pair(customerHead, ticketSales, "500");
    pair(ticketCost, supplierHead, "320.55");
    pair(commission, supplierHead, "25");

    const QDate to = QDate::currentDate();
    mdlProfitLoss::Statement statement;
    QString error;
    ASSERT_TRUE(mdlProfitLoss::LoadProfitLoss(kMonthStart, to, {}, &statement, &error)) << error.toStdString();
    const Currency result = GroupTypeNet(QStringLiteral("INCOME"), kMonthStart, to)
        + GroupTypeNet(QStringLiteral("EXPENSE"), kMonthStart, to);
    EXPECT_EQ(statement.netCaption, QStringLiteral("NET PROFIT: ") + result.Format());
    const auto data = mdlTicketingPL::BuildTicketingPLPrintData(kMonthStart, to, {});
    EXPECT_EQ(mdlTicketingPL::NumberOf(data, QStringLiteral("NET_PROFIT_N")), result);
    EXPECT_EQ(mdlTicketingPL::NumberOf(data, QStringLiteral("TOTAL_INCOME_N")),
              GroupTypeNet(QStringLiteral("INCOME"), kMonthStart, to));
    EXPECT_EQ(mdlTicketingPL::NumberOf(data, QStringLiteral("TICKET_SALES_N")), Q("500"));
    EXPECT_EQ(mdlTicketingPL::NumberOf(data, QStringLiteral("TICKET_COST_N")), Q("320.55"));
    EXPECT_EQ(mdlTicketingPL::NumberOf(data, QStringLiteral("COMMISSIONS_N")), Q("25"));
    // 300 sold less 100 credited, and the tickets' 500.
    EXPECT_EQ(mdlTicketingPL::NumberOf(data, QStringLiteral("OTHER_INCOME_N")), Q("200"));
}

// The goods receipt books what the supplier bills: the order's discount off the goods, its
// tax on purchase tax; the supplier invoice bills the same at the order's rate, so the
// supplier statement meets the ledger.
TEST_F(LedgerAgreementTest, PurchaseTaxAndDiscountsReachTheLedgerAtTheOrdersTerms)
{
    const int bar = AddProduct("BAR", "5", "0", "0");
    Exec("UPDATE tbl_Product SET TaxRate = 15 WHERE ProductID = ?", {bar}); // the master's rate plays no part
    const int grn = ReceiveGoods(bar, 7, "12.35", 10, 8, QDate(2026, 3, 6));
    // 7 x 12.35 = 86.45, less 10 % = 77.81 (8.64 off), 8 % tax on it 6.22: billed 84.03.
    const int inventory = HeadId(QStringLiteral("Inventory"));
    const int purchaseTax = HeadId(QStringLiteral("Tax Receivable - Purchase"));
    EXPECT_EQ(HeadBalance(inventory), Q("77.81"));
    EXPECT_EQ(HeadBalance(purchaseTax), Q("6.22"));
    EXPECT_EQ(HeadBalance(supplierHead), -Q("84.03"));
    // The stock holds the goods at what the ledger holds them.
    EXPECT_EQ(Currency::FromVariant(ExecScalar("SELECT StockValue FROM tbl_Stock WHERE ProductID = ?", {bar})),
              Q("77.81"));

    const mdlSupplierInvoice::Invoice bill = BillReceipt(grn, QDate(2026, 3, 6));
    ASSERT_EQ(bill.lines.size(), 1);
    EXPECT_EQ(bill.lines[0].taxAmount, Q("6.22"));
    EXPECT_EQ(bill.lines[0].discountAmount, Q("8.64"));
    EXPECT_EQ(bill.lines[0].lineTotal, Q("84.03"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SupplierInvoice WHERE TenantID = ? AND Total = ? AND TaxAmount = ? "
                    "AND DiscountAmount = ?",
                    {tenant, QVariant::fromValue(Q("84.03")), QVariant::fromValue(Q("6.22")),
                     QVariant::fromValue(Q("8.64"))}),
              1);
    mdlPartyStatement::Statement statement;
    QString error;
    ASSERT_TRUE(mdlPartyStatement::Load(mdlPartyStatement::Kind::Supplier, supplier, QStringLiteral("SUPPLIER ONE"),
                                        kMonthStart, kMonthEnd, &statement, &error))
        << error.toStdString();
    EXPECT_EQ(statement.Closing(), -HeadBalance(supplierHead, kMonthEnd));
}

// At a past cutoff what is open is what was open at the end of that day: a later payment
// lowers today's balance, never the cutoff's.
TEST_F(LedgerAgreementTest, TheReceivablesAgingAtAPastCutoffIsWhatWasOpenThatDay)
{
    const int soap = AddProduct("SOAP", "100");
    const int invoice = PostInvoice({Line(soap, "3", "100")}, QDate(2026, 3, 2));
    Receive(Q("120"), QDate(2026, 3, 10), invoice);
    Receive(Q("100"), QDate(2026, 4, 5), invoice);
    for (const QDate& cutoff :
         {QDate(2026, 3, 2), QDate(2026, 3, 9), QDate(2026, 3, 10), kMonthEnd, QDate(2026, 4, 5)}) {
        mdlReceivablesAging::Aging aging;
        QString error;
        ASSERT_TRUE(mdlReceivablesAging::Load(cutoff, &aging, &error)) << error.toStdString();
        ASSERT_EQ(aging.customers.size(), 1) << cutoff.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(aging.grandTotal, HeadBalance(customerHead, cutoff)) << cutoff.toString(Qt::ISODate).toStdString();
    }
    mdlReceivablesAging::Aging before;
    QString error;
    ASSERT_TRUE(mdlReceivablesAging::Load(QDate(2026, 3, 1), &before, &error));
    EXPECT_TRUE(before.customers.isEmpty()) << "the invoice came later";
}

// A received cheque that bounces is taken back from where it stands in the ledger: the
// cheque method's account its receipt debited, which deposit and clearing never moved.
TEST_F(LedgerAgreementTest, ABouncedReceivedChequeIsTakenBackFromWhereItStands)
{
    const int bank = AddHead(QStringLiteral("CITY BANK"), GroupId(QStringLiteral("Cash & Bank")));
    const int receipt = Receive(Q("250.40"), QDate(2026, 3, 11), 0, QStringLiteral("448811"));
    const int chequeId =
        Count("SELECT ChequeID FROM tbl_Cheque WHERE SourceType = 'RECEIPT' AND SourceID = ?", {receipt});
    ASSERT_GT(chequeId, 0);
    QString error;
    ASSERT_TRUE(mdlCheque::DepositCheque(chequeId, QDateTime(QDate(2026, 3, 12), QTime(9, 0)), bank, &error));
    ASSERT_TRUE(mdlCheque::ClearCheque(chequeId, bank, QDateTime(QDate(2026, 3, 14), QTime(9, 0)), &error));
    ASSERT_TRUE(mdlCheque::ReturnCheque(chequeId, QDateTime(QDate(2026, 3, 16), QTime(9, 0)), QStringLiteral("funds"),
                                        &error))
        << error.toStdString();
    EXPECT_EQ(HeadBalance(chequeHead), Currency());
    EXPECT_EQ(HeadBalance(bank), Currency()) << "the bank never received it";
    EXPECT_EQ(HeadBalance(customerHead), Currency()) << "the customer owes it again";
    EXPECT_EQ(AgingOf(Side::Customer, customer, kMonthEnd).total, HeadBalance(customerHead, kMonthEnd));
}

// Goods a credit note returns to stock put their cost back, as the till refund does: the
// ledger's inventory follows the stock's value.
TEST_F(LedgerAgreementTest, ACreditNoteReturningGoodsPutsTheirCostBackIntoInventory)
{
    const int soap = AddProduct("SOAP", "100", "50", "4.25");
    const auto stockValue = [&] {
        return Currency::FromVariant(ExecScalar("SELECT StockValue FROM tbl_Stock WHERE ProductID = ?", {soap}));
    };
    const Currency stockBefore = stockValue();
    const int invoice = PostInvoice({Line(soap, "3", "100")}, QDate(2026, 3, 2));
    const int line = Count("SELECT InvoiceLineID FROM tbl_SalesInvoiceLine WHERE InvoiceID = ?", {invoice});
    const int note = mdlSalesCreditNote::CreateLinkedCreditNote(invoice, QStringLiteral("%1|2").arg(line),
                                                         QStringLiteral("damaged"), true, &message);
    ASSERT_GT(note, 0) << message.toStdString();
    const int inventory = HeadId(QStringLiteral("Inventory"));
    const int cogs = HeadId(QStringLiteral("Cost of Goods Sold"));
    const Currency stockAfter = stockValue();
    EXPECT_EQ(stockAfter - stockBefore, -Q("4.25"));
    EXPECT_EQ(HeadBalance(inventory), stockAfter - stockBefore);
    EXPECT_EQ(HeadBalance(cogs), Q("4.25"));
    const auto rows = Lines(QStringLiteral("CREDIT_NOTE_COGS"), note);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].head, inventory);
    EXPECT_EQ(rows[0].debit, Q("8.50"));

    // Credited without returning the goods: no cost comes back.
    const int kept = mdlSalesCreditNote::CreateLinkedCreditNote(invoice, QStringLiteral("%1|1").arg(line),
                                                         QStringLiteral("late"), false, &message);
    ASSERT_GT(kept, 0) << message.toStdString();
    EXPECT_TRUE(Lines(QStringLiteral("CREDIT_NOTE_COGS"), kept).isEmpty());
}

// A month's depreciation run later belongs to the month it depreciates.
TEST_F(LedgerAgreementTest, DepreciationIsDatedInTheMonthItDepreciates)
{
    Grant({mdlSeedBookKeys::kAssetPurchase, mdlSeedBookKeys::kDepreciationRun});
    const auto asset = mdlFixedAsset::ReadEntry({.name = QStringLiteral("DELIVERY VAN"),
                                                 .category = QStringLiteral("VEHICLES"),
                                                 .purchaseDate = QDate(2026, 1, 5),
                                                 .cost = QStringLiteral("12000"),
                                                 .salvage = QStringLiteral("0"),
                                                 .life = QStringLiteral("5"),
                                                 .method = QStringLiteral("STRAIGHT"),
                                                 .rate = QStringLiteral("20")});
    ASSERT_TRUE(asset.has_value());
    ASSERT_GT(mdlFixedAsset::AddAsset(*asset), 0);
    for (const QDate& month : {QDate(2026, 2, 1), kMonthStart}) {
        mdlFixedAsset::RunCounts counts;
        ASSERT_TRUE(mdlFixedAsset::PostMonthlyDepreciation(month, &counts));
        EXPECT_EQ(counts.posted, 1);
    }
    const auto rows = [&](const QDate& from, const QDate& to) {
        return GroupTypeNet(QStringLiteral("EXPENSE"), from, to);
    };
    EXPECT_EQ(rows(QDate(2026, 2, 1), QDate(2026, 2, 28)), -Q("200"));
    EXPECT_EQ(rows(kMonthStart, kMonthEnd), -Q("200"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ? AND RefType = 'DEPRECIATION' "
                    "AND EntryDate >= '2026-03-31' AND EntryDate < '2026-04-01'",
                    {tenant}),
              2);
    mdlProfitLoss::Statement statement;
    QString error;
    ASSERT_TRUE(mdlProfitLoss::LoadProfitLoss(kMonthStart, kMonthEnd, {}, &statement, &error));
    EXPECT_EQ(statement.netCaption, QStringLiteral("NET LOSS: 200.00"));
}

// What an invoice posts and asks to be paid is what it prints, in cents: its lines' discount
// and tax each to the cent, its total their sum, the receipt of it the same.
TEST_F(LedgerAgreementTest, TheLedgerHoldsTheDocumentsAmountsInCents)
{
    const int tea = AddProduct("TEA", "21.9737");
    const int cups = AddProduct("CUPS", "3.3333", "100", "1");
    const int invoice = PostInvoice({Line(tea, "3", "21.9737", "12.5", "7.5"), Line(cups, "7", "3.3333", "0", "15")},
                                    QDate(2026, 3, 18));
    const Currency total =
        Currency::FromVariant(ExecScalar("SELECT Total FROM tbl_SalesInvoice WHERE InvoiceID = ?", {invoice}));
    // 65.92 less 8.24 is 57.68, with 4.33 tax 62.01; 23.33 with 3.50 tax 26.83: 88.84.
    EXPECT_EQ(total, Q("88.84"));
    Receive(total, QDate(2026, 3, 20), invoice);
    auto rs =
        gConn.Query("SELECT RefType, Debit, Credit FROM tbl_Ledger WHERE TenantID = ? ORDER BY LedgerID", {tenant});
    ASSERT_TRUE(rs.has_value());
    int rows = 0;
    for (; !rs->Eof(); rs->MoveNext(), ++rows)
        for (const char* column : {"Debit", "Credit"})
            EXPECT_EQ(rs->Money(column).Raw() % 100, 0) << rs->Text("RefType").toStdString() << " " << column << " "
                                                        << rs->Money(column).ToString(4).toStdString();
    EXPECT_GT(rows, 4);
    EXPECT_EQ(HeadBalance(customerHead), Currency()) << "paid what it printed";
    EXPECT_EQ(Lines(QStringLiteral("SALESINVOICE"), invoice).first().debit, total);
}

// What a linked credit note credits is no longer owed on its invoice: the stored balance and
// payment state follow the customer's head, today and at a cutoff before the note.
TEST_F(LedgerAgreementTest, ACreditNoteLowersWhatItsInvoiceIsOwed)
{
    const int soap = AddProduct("SOAP", "100");
    const int invoice = PostInvoice({Line(soap, "3", "100")}, QDate(2026, 3, 2));
    Receive(Q("100"), QDate(2026, 3, 10), invoice);
    CreditLine(invoice, "1");
    auto doc = Stored(invoice);
    EXPECT_EQ(doc.balance, Q("100"));
    EXPECT_EQ(doc.paid, Q("200"));
    EXPECT_EQ(doc.paymentStatus, QStringLiteral("PARTIAL"));
    EXPECT_EQ(doc.status, QStringLiteral("POSTED"));
    EXPECT_EQ(doc.balance, HeadBalance(customerHead));
    EXPECT_EQ(ReceivablesAt(QDate::currentDate()), HeadBalance(customerHead));
    EXPECT_EQ(ReceivablesAt(kMonthEnd), HeadBalance(customerHead, kMonthEnd)) << "the note came later";
    EXPECT_EQ(ReceivablesAt(kMonthEnd), Q("200"));

    // The last unit credited: nothing is owed, the invoice is settled.
    CreditLine(invoice, "1");
    doc = Stored(invoice);
    EXPECT_EQ(doc.balance, Currency());
    EXPECT_EQ(doc.paymentStatus, QStringLiteral("PAID"));
    EXPECT_EQ(HeadBalance(customerHead), Currency());
    EXPECT_EQ(ReceivablesAt(QDate::currentDate()), Currency());
}

// A received cheque that bounces no longer pays the invoice it was taken against, whether
// its receipt refers to the invoice or the invoice's payment dialog took it.
TEST_F(LedgerAgreementTest, ABouncedChequeReopensTheInvoiceItPaid)
{
    const int soap = AddProduct("SOAP", "100");
    const int invoice = PostInvoice({Line(soap, "3", "100")}, QDate(2026, 3, 2));
    const int receipt = Receive(Q("300"), QDate(2026, 3, 11), invoice, QStringLiteral("448812"));
    EXPECT_EQ(Stored(invoice).paymentStatus, QStringLiteral("PAID"));
    const int chequeId =
        Count("SELECT ChequeID FROM tbl_Cheque WHERE SourceType = 'RECEIPT' AND SourceID = ?", {receipt});
    QString error;
    ASSERT_TRUE(mdlCheque::ReturnCheque(chequeId, QDateTime(QDate(2026, 3, 16), QTime(9, 0)), QStringLiteral("funds"),
                                        &error))
        << error.toStdString();
    auto doc = Stored(invoice);
    EXPECT_EQ(doc.paid, Currency());
    EXPECT_EQ(doc.balance, Q("300"));
    EXPECT_EQ(doc.paymentStatus, QStringLiteral("UNPAID"));
    EXPECT_EQ(doc.balance, HeadBalance(customerHead));
    for (const QDate& cutoff : {QDate(2026, 3, 10), QDate(2026, 3, 11), QDate(2026, 3, 15), QDate(2026, 3, 16),
                                QDate::currentDate()})
        EXPECT_EQ(ReceivablesAt(cutoff), HeadBalance(customerHead, cutoff))
            << cutoff.toString(Qt::ISODate).toStdString();
    EXPECT_FALSE(mdlCheque::ReturnCheque(chequeId, QDateTime(QDate(2026, 3, 17), QTime(9, 0)), {}, &error));
    EXPECT_EQ(Stored(invoice).balance, Q("300")) << "a second return reopens nothing";

    // Taken through the invoice's own payment dialog: the cheque names the invoice.
    const mdlPaymentLine::PaymentLine line{
        .methodId = cheque,
        .amount = Q("120"),
        .details = {{QStringLiteral("CHEQUE_NO"), QStringLiteral("448813")},
                    {QStringLiteral("BANK_NAME"), QStringLiteral("City Bank")}}};
    ASSERT_GT(mdlPaymentRecording::RecordPaymentLine(line, mdlPaymentRecording::Classify(QStringLiteral("SALES_INVOICE")),
                                                     invoice, customer),
              0);
    EXPECT_EQ(Stored(invoice).balance, Q("180"));
    const int dialogCheque =
        Count("SELECT ChequeID FROM tbl_Cheque WHERE SourceType = 'SALES_INVOICE' AND SourceID = ?", {invoice});
    ASSERT_GT(dialogCheque, 0);
    ASSERT_TRUE(mdlCheque::ReturnCheque(dialogCheque, QDateTime::currentDateTime(), QStringLiteral("funds"), &error))
        << error.toStdString();
    doc = Stored(invoice);
    EXPECT_EQ(doc.balance, Q("300"));
    EXPECT_EQ(doc.paymentStatus, QStringLiteral("UNPAID"));
    EXPECT_EQ(doc.balance, HeadBalance(customerHead));
}

// Cost of goods is posted in cents: each line's quantity times its cost rounded, the
// inventory side the same, so the invoice's cost pair balances to the cent.
TEST_F(LedgerAgreementTest, CostOfGoodsIsPostedInCents)
{
    const int cups = AddProduct("CUPS", "5", "100", "3.3333");
    const int jars = AddProduct("JARS", "9", "100", "2.0051");
    const int invoice = PostInvoice({Line(cups, "7", "5"), Line(jars, "3", "9")}, QDate(2026, 3, 18));
    const auto rows = Lines(QStringLiteral("SALESINVOICE_COGS"), invoice);
    ASSERT_EQ(rows.size(), 2);
    // 7 x 3.3333 = 23.3331 is 23.33; 3 x 2.0051 = 6.0153 is 6.02.
    EXPECT_EQ(rows[0].head, HeadId(QStringLiteral("Cost of Goods Sold")));
    EXPECT_EQ(rows[0].debit, Q("29.35"));
    EXPECT_EQ(rows[1].head, HeadId(QStringLiteral("Inventory")));
    EXPECT_EQ(rows[1].credit, Q("29.35"));
}

// A varied month through the posting services, every report held against the ledger's own
// sums: each document balances, in cents; the agings per party, the receivables at a past
// cutoff, the profit and loss of the month and the supplier's statement.
TEST_F(LedgerAgreementTest, AMonthOfDocumentsAgreesWithTheLedgerInEveryReport)
{
    Grant({mdlSeedBookKeys::kAssetPurchase, mdlSeedBookKeys::kDepreciationRun});
    const int tea = AddProduct("TEA", "21.9737", "100", "2.7183");
    const int soap = AddProduct("SOAP", "100", "50", "4");
    const int first = PostInvoice({Line(tea, "3", "21.9737", "12.5", "7.5"), Line(soap, "2", "100", "0", "15")},
                                  QDate(2026, 3, 3));
    const int second = PostInvoice({Line(soap, "4", "95", "5", "0")}, QDate(2026, 3, 12));
    Receive(Q("150"), QDate(2026, 3, 8), first);
    const int bounced = Receive(Q("80.25"), QDate(2026, 3, 14), second, QStringLiteral("777001"));
    const int chequeId =
        Count("SELECT ChequeID FROM tbl_Cheque WHERE SourceID = ? AND ChequeType = 'RECEIVABLE'", {bounced});
    QString error;
    ASSERT_TRUE(mdlCheque::ReturnCheque(chequeId, QDateTime(QDate(2026, 3, 16), QTime(9, 0)), QStringLiteral("funds"),
                                        &error))
        << error.toStdString();
    Receive(Q("200"), QDate(2026, 4, 2), second);
    const int line = Count("SELECT InvoiceLineID FROM tbl_SalesInvoiceLine WHERE InvoiceID = ?", {second});
    ASSERT_GT(mdlSalesCreditNote::CreateLinkedCreditNote(second, QStringLiteral("%1|1").arg(line), QStringLiteral("damaged"),
                                                   true, &message),
              0)
        << message.toStdString();
    const int bar = AddProduct("BAR", "5", "0", "0");
    BillReceipt(ReceiveGoods(bar, 7, "12.35", 10, 8, QDate(2026, 3, 6)), QDate(2026, 3, 6));
    const auto asset = mdlFixedAsset::ReadEntry({.name = QStringLiteral("VAN"), .category = QStringLiteral("VEHICLES"),
                                                 .purchaseDate = QDate(2026, 1, 5), .cost = QStringLiteral("9000"),
                                                 .salvage = QStringLiteral("0"), .life = QStringLiteral("5"),
                                                 .method = QStringLiteral("STRAIGHT"), .rate = QStringLiteral("20")});
    ASSERT_TRUE(asset.has_value());
    ASSERT_GT(mdlFixedAsset::AddAsset(*asset), 0);
    mdlFixedAsset::RunCounts counts;
    ASSERT_TRUE(mdlFixedAsset::PostMonthlyDepreciation(kMonthStart, &counts));

    // Every document balances, in cents.
    auto docs = gConn.Query("SELECT RefType, RefID, SUM(Debit) AS D, SUM(Credit) AS C FROM tbl_Ledger "
                            "WHERE TenantID = ? GROUP BY RefType, RefID",
                            {tenant});
    ASSERT_TRUE(docs.has_value());
    for (; !docs->Eof(); docs->MoveNext()) {
        const std::string doc = docs->Text("RefType").toStdString() + " " + std::to_string(docs->Int("RefID"));
        EXPECT_EQ(docs->Money("D"), docs->Money("C")) << doc;
        EXPECT_EQ(docs->Money("D").Raw() % 100, 0) << doc;
    }
    // Per party at the month's end; the invoices' stored balances, and the receivables today
    // and at past cutoffs before and after the cheque bounced and the note was issued.
    EXPECT_EQ(AgingOf(Side::Customer, customer, kMonthEnd).total, HeadBalance(customerHead, kMonthEnd));
    EXPECT_EQ(AgingOf(Side::Supplier, supplier, kMonthEnd).total, -HeadBalance(supplierHead, kMonthEnd));
    EXPECT_EQ(Stored(first).balance + Stored(second).balance, HeadBalance(customerHead));
    for (const QDate& cutoff : {QDate(2026, 3, 14), QDate(2026, 3, 16), kMonthEnd, QDate(2026, 4, 2),
                                QDate::currentDate()})
        EXPECT_EQ(ReceivablesAt(cutoff), HeadBalance(customerHead, cutoff))
            << cutoff.toString(Qt::ISODate).toStdString();
    // The month's result.
    mdlProfitLoss::Statement statement;
    ASSERT_TRUE(mdlProfitLoss::LoadProfitLoss(kMonthStart, kMonthEnd, {}, &statement, &error)) << error.toStdString();
    const Currency result = GroupTypeNet(QStringLiteral("INCOME"), kMonthStart, kMonthEnd)
        + GroupTypeNet(QStringLiteral("EXPENSE"), kMonthStart, kMonthEnd);
    const bool loss = result < Currency();
    const QString caption = loss ? QStringLiteral("NET LOSS: ") : QStringLiteral("NET PROFIT: ");
    EXPECT_EQ(statement.netCaption, caption + (loss ? -result : result).Format());
    // The supplier's statement.
    mdlPartyStatement::Statement bills;
    ASSERT_TRUE(mdlPartyStatement::Load(mdlPartyStatement::Kind::Supplier, supplier, QStringLiteral("SUPPLIER ONE"),
                                        kMonthStart, kMonthEnd, &bills, &error))
        << error.toStdString();
    EXPECT_EQ(bills.Closing(), -HeadBalance(supplierHead, kMonthEnd));
    // The customer's statement holds the bounced cheque, by its number, and the next month opens where it closed.
    mdlPartyStatement::Statement sales;
    ASSERT_TRUE(mdlPartyStatement::Load(mdlPartyStatement::Kind::Customer, customer, QStringLiteral("CUSTOMER ONE"),
                                        kMonthStart, kMonthEnd, &sales, &error))
        << error.toStdString();
    EXPECT_EQ(sales.Closing(), HeadBalance(customerHead, kMonthEnd));
    QStringList returned;
    for (const mdlPartyStatement::Line& l : sales.lines)
        if (l.docType == QLatin1String("CHQ RETURN"))
            returned << mdlPartyStatement::LineCells(l).join(QLatin1Char('|'));
    EXPECT_EQ(returned.size(), 1);
    EXPECT_TRUE(returned.value(0).startsWith(QStringLiteral("2026-03-16|CHQ RETURN|777001|80.25||"))) << returned.value(0).toStdString();
    mdlPartyStatement::Statement april;
    ASSERT_TRUE(mdlPartyStatement::Load(mdlPartyStatement::Kind::Customer, customer, QStringLiteral("CUSTOMER ONE"),
                                        kMonthEnd.addDays(1), kMonthEnd.addDays(30), &april, &error))
        << error.toStdString();
    EXPECT_EQ(april.opening, sales.Closing());
    EXPECT_EQ(april.Closing(), HeadBalance(customerHead, kMonthEnd.addDays(30)));
}

} // namespace ledger_agreement_test
