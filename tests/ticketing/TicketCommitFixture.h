#pragma once
// A tenant selling tickets: a customer, a supplier and an agent with account heads, an airline,
// invoices made through the header save and lines through the line save.
#include "TicketInvoiceFixture.h"
#include <QVariantMap>

class TicketCommitTest : public TicketInvoiceTest {
protected:
    void SetUp() override;

public:
    struct Row {
        int head = 0;
        int party = 0;
        Currency debit;
        Currency credit;
        QString ledgerDate;
        QString refNo;
        QString description;
        QString narration;
    };
    // A DRAFT invoice of the customer dated 5 March 2026.
    int NewInvoice();
    // A ticket line saved on the invoice: fare 100, tax 20 ... (selling 127.50) unless changed.
    int SaveLine(int invoiceId, const QVariantMap& changes = {});
    bool Commit(int invoiceId, QString* message = nullptr);
    // The rows of one reference, in the order written.
    QList<Row> Rows(const QString& refType, int refId) const;
    static int LedgerRows() { return Count("SELECT COUNT(*) FROM tbl_Ledger"); }

    int customer = 0;
    int supplier = 0;
    int agent = 0;
    int airline = 0;
};
