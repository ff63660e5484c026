/*
 * Prepares a signed-in portal party, so that a test starts where a customer stands after login.
 * SetUp builds the chain in the order its links need: party and account head, the link between
 * them, the role with its keys, the login on that role, and the sign-in last. The IDs are kept in
 * members, and AddLedger falls back on the party's head from there.
 */
#pragma once
// A party of the fixture's tenant with its own account head, signed in to the portal with a
// role allowed every portal screen; ledger rows, receipts and methods made on demand.
#include "PortalFixture.h"
#include "core/base/Session.h"
#include "portal/mdlPartyAuth.h"
#include <QDate>

class PartySessionTest : public PortalTest {
protected:
    void SetUp() override
    {
        PortalTest::SetUp();
        party = AddParty(QStringLiteral("ACME TRAVEL"));
        head = AddHead(QStringLiteral("ACME TRAVEL"));
        Exec("UPDATE tbl_Party SET AccountHeadID = ? WHERE PartyID = ?", {head, party});
        portalRole = AddPartyRole(QStringLiteral("CUSTOMER"), AllPortalKeys());
        login = AddLogin(party, QStringLiteral("alice"), QStringLiteral("Secret 1"), portalRole);
        // A failed sign-in ends the set-up here, and the test body is then not run.
        ASSERT_TRUE(SignInParty());
    }
    static QStringList AllPortalKeys()
    {
        return {"PARTY_DASHBOARD_VIEW", "PARTY_STATEMENT_VIEW", "PARTY_TRANSACTIONS_VIEW", "PARTY_PAYMENT_MAKE",
                "PARTY_REQUEST_CREATE", "PARTY_REQUEST_VIEW",   "PARTY_PROFILE_EDIT",      "PARTY_TICKETS_VIEW"};
    }
    // The defaults match the login made in SetUp; a test passes other values to try another user
    // or a wrong password.
    bool SignInParty(const QString& user = QStringLiteral("alice"), const QString& password = QStringLiteral("Secret 1"))
    {
        QString message;
        return mdlPartyAuth::PartyLogin(QStringLiteral("ADMIN1"), user, password, &message);
    }
    int AddHead(const QString& name)
    {
        return Insert("INSERT INTO tbl_AccountHead (TenantID, AccountName, IsActive) VALUES (?, ?, 1)", {tenant, name},
                      "AccountHeadID");
    }
    int AddMethod(const QString& name, const QString& type, bool withHead = true, bool active = true)
    {
        // With withHead the method gets an account head of its own, so "CASH" is booked on "CASH
        // A/C". Without it the column is null.
        return Insert("INSERT INTO tbl_PaymentMethod (TenantID, MethodName, MethodType, AccountHeadID, IsActive) "
                      "VALUES (?, ?, ?, ?, ?)",
                      {tenant, name, type, withHead ? AddHead(name + QStringLiteral(" A/C")) : QVariant(), active ? 1 : 0},
                      "PaymentMethodID");
    }
    // A row on `account` (the party's head by default); `ledgerDate` null: the day of its entry date.
    int AddLedger(const QString& entryDate, const QVariant& ledgerDate, const QString& debit, const QString& credit,
                  const QString& refType = QStringLiteral("JOURNAL"), const QVariant& refNo = {}, int refId = 0,
                  int account = 0)
    {
        // A null ledgerDate becomes the first ten characters of entryDate, so "2024-03-10
        // 12:30:00" gives "2024-03-10". Amounts are passed as text, so no binary rounding takes
        // place on the way to the statement.
        return Insert("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, LedgerDate, AccountHeadID, Debit, Credit, "
                      "RefType, RefNo, RefID, Description) VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {tenant, entryDate, ledgerDate.isNull() ? QVariant(entryDate.left(10)) : ledgerDate, account ? account : head, debit, credit, refType, refNo, refId,
                       refType + QStringLiteral(" row")},
                      "LedgerID");
    }
    static QString Day(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }
    int party = 0;
    int head = 0;
    int portalRole = 0;
    int login = 0;
};
