#pragma once
// A signed-in tenant with a customer and a supplier on heads of their own, cash and cheque
// methods, stocked products, and documents posted through the services; the ledger's own
// sums per head, party and day to hold the reports against.
#include "LedgerFixture.h"
#include "purchasing/mdlSupplierInvoice.h"
#include "receipts/mdlPaymentLine.h"
#include "sales/mdlSalesDocument.h"

class AgreementTest : public LedgerTest {
protected:
    void SetUp() override;

public:
    static Currency Q(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }

    // A product selling at `price` with `onHand` in stock at `cost`.
    int AddProduct(const char* code, const char* price, const char* onHand = "100", const char* cost = "4");
    mdlSalesDocument::SalesLine Line(int product, const char* qty, const char* price, const char* disc = "0",
                                     const char* tax = "0") const;
    // A tax invoice of the customer on `day`, saved and posted; its id.
    int PostInvoice(const QList<mdlSalesDocument::SalesLine>& lines, const QDate& day, int customerId = 0);
    // A receipt of the customer on `day` against `invoice` (0: none) by cash, or by cheque
    // numbered `chequeNo`; its id.
    int Receive(const Currency& amount, const QDate& day, int invoice = 0, const QString& chequeNo = {});
    // An approved order of the supplier with one line, received in full on `day` and posted; the
    // receipt's id.
    int ReceiveGoods(int product, int quantity, const char* price, double discountPercent, double taxRate,
                     const QDate& day);

    // The supplier's invoice of the goods receipt, its lines loaded from it, saved and posted.
    mdlSupplierInvoice::Invoice BillReceipt(int grn, const QDate& day);

    // Debits less credits of the head's rows of business days up to `upTo` (all when invalid).
    Currency HeadBalance(int head, const QDate& upTo = {}) const;
    // Credits less debits of the heads of one group type in [from, to].
    Currency GroupTypeNet(const QString& groupType, const QDate& from, const QDate& to) const;

    int customer = 0;
    int customerHead = 0;
    int supplier = 0;
    int supplierHead = 0;
    int cashHead = 0;
    int chequeHead = 0;
    int cash = 0;
    int cheque = 0;
    QString message;
};
