#pragma once
// Shared by the ticketing dashboard and ticket report tests: parties, invoices with their
// lines, settlements, memos, credit notes and commissions of the signed-in tenant, made on
// demand with only the columns a case cares about.
#include "ReportFixture.h"
#include <QDateTime>

class TicketFiguresTest : public ReportTest {
public:
    struct PartyKind {
        bool customer = false;
        bool supplier = false;
        bool agent = false;
        bool active = true;
    };
    int Party(const QString& name, PartyKind kind, int tenantId = 0) const
    {
        return Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, IsSupplier, IsAgent, IsActive) "
                      "VALUES (?, ?, ?, ?, ?, ?)",
                      {tenantId ? tenantId : tenant, name, kind.customer ? 1 : 0, kind.supplier ? 1 : 0,
                       kind.agent ? 1 : 0, kind.active ? 1 : 0},
                      "PartyID");
    }

    struct Invoice {
        QString at = QStringLiteral("2024-03-10 10:00:00"); // empty: no date
        int customer = 0;
        const char* selling = "0";
        const char* cost = "0";
        const char* profit = "0";
        QString status = QStringLiteral("SOLD");
        QVariant cancelled = 0; // a null QVariant stores NULL
        QString number = QStringLiteral("TI-1");
        int tenantId = 0;
    };
    int AddInvoice(const Invoice& i) const
    {
        return Insert("INSERT INTO tbl_TicketInvoice (TenantID, BranchID, DocumentNo, DocumentDate, CustomerPartyID, "
                      "TotalSelling, TotalCost, TotalProfit, Status, IsCancelled) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {i.tenantId ? i.tenantId : tenant, branch, i.number, i.at.isEmpty() ? QVariant() : QVariant(i.at),
                       i.customer ? QVariant(i.customer) : QVariant(), Amount(i.selling), Amount(i.cost),
                       Amount(i.profit), i.status, i.cancelled},
                      "InvoiceID");
    }
    static QVariant Amount(const char* text)
    {
        return text ? QVariant::fromValue(Money(text)) : QVariant();
    }
    static QString Stamp(const QDate& day, const char* time = "10:00:00")
    {
        return day.toString(Qt::ISODate) + QLatin1Char(' ') + QString::fromLatin1(time);
    }
};
