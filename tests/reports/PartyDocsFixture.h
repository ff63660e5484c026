#pragma once
// Shared by the statement and aging tests: the signed-in tenant with customers and
// suppliers, and their sales, purchase, receipt and payment documents inserted as the
// document screens would leave them (dates as stored: a day, or a day and a time).
#include "AdminFixture.h"
#include "core/db/Currency.h"
#include "core/db/mdlDB.h"
#include <QApplication>
#include <QDate>
#include <QTest>

class PartyDocsTest : public AdminFormTest {
public: // the cases of a table drive the fixture too
    int AddParty(const QString& name, int tenantId = 0) const
    {
        return Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, IsSupplier, IsActive) "
                      "VALUES (?, ?, 1, 1, 1)",
                      {Tenant(tenantId), name}, "PartyID");
    }

    struct Doc {
        int party = 0;
        QString at;          // "yyyy-MM-dd" or "yyyy-MM-dd hh:mm:ss"
        const char* amount = "0";
        QVariant status = {}; // null unless given
        QString number = {};  // null when empty
        QVariant type = {};   // sales invoices: InvoiceType, null unless given
        int tenantId = 0;
        const char* balance = nullptr; // sales invoices: BalanceAmount; the amount when not given
        int branchId = 0;
    };

    int Invoice(const Doc& d) const
    {
        return Insert("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, CustomerID, InvoiceNo, InvoiceDate, InvoiceType, "
                      "Status, Total, BalanceAmount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {Tenant(d.tenantId), d.branchId ? d.branchId : branch, d.party, Number(d), d.at, d.type,
                       d.status, Money(d.amount), Money(d.balance ? d.balance : d.amount)},
                      "InvoiceID");
    }
    int CreditNote(const Doc& d) const
    {
        return Add({"tbl_CreditNote", "CreditNoteID", "CustomerID", "CreditNoteNo", "CreditDate", "Total", "Status"}, d,
                   d.status);
    }
    int SupplierInvoice(const Doc& d) const
    {
        return Add({"tbl_SupplierInvoice", "SupplierInvoiceID", "SupplierID", "SupplierInvoiceNo", "InvoiceDate", "Total",
                    "Status"},
                   d, d.status);
    }
    int PurchaseReturn(const Doc& d) const
    {
        return Add({"tbl_PurchaseReturn", "PurchaseReturnID", "SupplierID", "ReturnNo", "ReturnDate", "Total", "Status"},
                   d, d.status);
    }
    int Receipt(const Doc& d, bool cancelled = false) const
    {
        return Add({"tbl_Receipt", "ReceiptID", "PartyID", "ReceiptNo", "ReceiptDate", "TotalAmount", "IsCancelled"}, d,
                   cancelled ? 1 : 0);
    }
    int Payment(const Doc& d, bool cancelled = false) const
    {
        return Add({"tbl_Payment", "PaymentID", "PartyID", "PaymentNo", "PaymentDate", "TotalAmount", "IsCancelled"}, d,
                   cancelled ? 1 : 0);
    }

    // A key as the user presses it: on the control holding the focus, else on the form.
    void PressKey(Qt::Key key) const
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target && form->isAncestorOf(target) ? target : form.data(), key);
    }

    static QVariant Money(const char* text)
    {
        return QVariant::fromValue(Currency::FromString(QString::fromLatin1(text)));
    }
    static QDate Day(const char* text) { return QDate::fromString(QString::fromLatin1(text), Qt::ISODate); }

private:
    // The columns of a document table, in the order of the insert below.
    struct Columns {
        const char* table;
        const char* key;
        const char* party;
        const char* number;
        const char* date;
        const char* amount;
        const char* flag; // Status or IsCancelled
    };
    int Add(const Columns& c, const Doc& d, const QVariant& flag) const
    {
        const QString sql = QStringLiteral("INSERT INTO %1 (TenantID, BranchID, %2, %3, %4, %5, %6) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?)")
                                .arg(c.table, c.party, c.number, c.date, c.amount, c.flag);
        return Insert(sql.toLatin1().constData(), {Tenant(d.tenantId), branch, d.party, Number(d), d.at,
                                                    Money(d.amount), flag},
                      c.key);
    }
    int Tenant(int tenantId) const { return tenantId ? tenantId : tenant; }
    static QVariant Number(const Doc& d) { return d.number.isEmpty() ? QVariant() : QVariant(d.number); }
};
