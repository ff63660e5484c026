/*
 * Prepares account heads of the different natures and writes single ledger rows against them, for
 * tests that read statements back. Set-up looks up five heads of the default chart by name, adds
 * three more and stops if an id is missing. Cases then describe a posting as a Row and pass it to
 * Post, which does not ask for a matching opposite entry.
 */
#pragma once
// Shared by the statement tests: the signed-in tenant's default chart with a head of each
// nature, a head whose group has no nature, and ledger rows stamped at a chosen moment.
#include "LedgerFixture.h"
#include "core/db/mdlDB.h"
#include "LedgerDay.h"

class ReportTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        cash = HeadId(QStringLiteral("Cash in Hand"));
        bank = HeadId(QStringLiteral("Bank Account - Main"));
        receivable = HeadId(QStringLiteral("Accounts Receivable"));
        sales = HeadId(QStringLiteral("Sales Revenue"));
        office = HeadId(QStringLiteral("Office Expenses"));
        loan = AddHead(QStringLiteral("Bank Loan"), GroupId(QStringLiteral("Liabilities")));
        // Its group is made here with the type EQUITY, so the head's nature does not depend on the
        // default chart.
        capital = AddHead(QStringLiteral("Owner Capital"), AddTypedGroup(QStringLiteral("Capital"), "EQUITY"));
        suspense = AddHead(QStringLiteral("Suspense"), AddGroup(QStringLiteral("Suspense Group"), "MISC"));
        // An id of 0 would let a case post to no real head and fail far from the cause.
        for (int head : {cash, bank, receivable, sales, office, loan, capital, suspense})
            ASSERT_GT(head, 0);
    }

public:
    int AddTypedGroup(const QString& name, const char* groupType, int tenantId = 0)
    {
        return Insert("INSERT INTO tbl_AccountGroup (TenantID, GroupName, GroupType, IsActive) VALUES (?, ?, ?, 1)",
                      {tenantId ? tenantId : tenant, name, QString::fromLatin1(groupType)}, "AccountGroupID");
    }

    // Callers fill this by position: {cash, "2024-02-01 09:00:00", "300"} is a debit of 300 with
    // credit "0". Debit and credit share a type, so swapping the fields would still compile and
    // turn postings round.
    struct Row {
        int head = 0;
        QString at; // "yyyy-MM-dd hh:mm:ss"
        const char* debit = "0";
        const char* credit = "0";
        QString refType = QStringLiteral("TEST");
        int refId = 1;
        QString narration = {};
        int tenantId = 0;
    };
    // The new row's LedgerID. An empty reference type is stored as NULL.
    int Post(const Row& r) const
    {
        // LedgerDate is derived from the same text as EntryDate, so a case cannot give the two
        // different days.
        return Insert("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, AccountHeadID, Debit, Credit, RefType, "
                      "RefID, Narration, LedgerDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {r.tenantId ? r.tenantId : tenant, branch, r.at, r.head, QVariant::fromValue(Money(r.debit)),
                       QVariant::fromValue(Money(r.credit)), r.refType.isEmpty() ? QVariant() : QVariant(r.refType),
                       r.refId, r.narration.isEmpty() ? QVariant() : QVariant(r.narration), LedgerDayOf(r.at)},
                      "LedgerID");
    }

    static Currency Money(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }
    static QDate Day(const char* text) { return QDate::fromString(QString::fromLatin1(text), Qt::ISODate); }

    int cash = 0;
    int bank = 0;
    int receivable = 0;
    int sales = 0;
    int office = 0;
    int loan = 0;
    int capital = 0;
    int suspense = 0;
};
