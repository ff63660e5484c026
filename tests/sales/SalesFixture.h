#pragma once
// A signed-in tenant with a customer, stocked products and every sales right; documents are
// built through the line model as the entry screen builds them.
#include "LedgerFixture.h"
#include "core/db/Currency.h"
#include "sales/mdlSalesDocument.h"
#include <functional>

class SalesTest : public LedgerTest {
protected:
    void SetUp() override;

public:
    static Currency Q(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }
    // A product selling at `price` with stock `onHand` at `cost` in the fixture's branch.
    int AddProduct(const char* code, const char* price, const char* onHand = "100", const char* cost = "4",
                   const char* taxRate = "0");
    // A line as Add Line makes it ("FREE" as the discount makes a typed free line).
    mdlSalesDocument::SalesLine Line(int product, const char* qty, const char* price, const char* disc = "0",
                                     const char* tax = "0") const;
    mdlSalesDocument::SalesDocument Document(const QList<mdlSalesDocument::SalesLine>& lines,
                                             const QString& type = mdlSalesDocument::kTax) const;
    // Saves with the policy prompt declining; the id or 0.
    int Save(const mdlSalesDocument::SalesDocument& doc) const;
    Currency OnHand(int product) const;
    // Debits minus credits of the document's ledger rows of that reference.
    Currency LedgerBalance(const QString& refType, int invoice) const;
    QString StatusOf(int invoice) const;
    // Every row the sales operations write, to see that a failed call left nothing.
    static QString Snapshot();
    // Runs `call` once with each of its statements failing in turn, each run inside a transaction
    // the test rolls back, so reads that may fail quietly do not end the sweep: every failed run
    // must leave the snapshot as it was. Returns the number of statements the call runs.
    static int FailEveryStatement(const std::function<bool()>& call);

    int customer = 0;
};
