#pragma once
// Shared by the bank book and reconciliation tests: the signed-in tenant's default chart
// (its cash and bank heads, and the expense head "Bank Charges") and ledger rows stamped
// at a chosen moment.
#include "LedgerFixture.h"
#include "core/db/mdlDB.h"
#include <QTreeWidget>
#include <memory>
#include "LedgerDay.h"

class BankTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        cash = HeadId(QStringLiteral("Cash in Hand"));
        bank = HeadId(QStringLiteral("Bank Account - Main"));
        charges = HeadId(QStringLiteral("Bank Charges"));
        ASSERT_GT(cash, 0);
        ASSERT_GT(bank, 0);
        ASSERT_GT(charges, 0);
    }

public:
    struct Row {
        int head = 0;
        QString at; // "yyyy-MM-dd hh:mm:ss"
        const char* debit = "0";
        const char* credit = "0";
        QString refNo = {};
        QString narration = {};
        int tenantId = 0;
    };
    // The new row's LedgerID.
    qint64 Post(const Row& r) const
    {
        return Insert("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, AccountHeadID, Debit, Credit, RefType, "
                      "RefID, RefNo, Narration, LedgerDate) VALUES (?, ?, ?, ?, ?, ?, 'TEST', 1, ?, ?, ?)",
                      {r.tenantId ? r.tenantId : tenant, branch, r.at, r.head,
                       QVariant::fromValue(Currency::FromString(QString::fromLatin1(r.debit))),
                       QVariant::fromValue(Currency::FromString(QString::fromLatin1(r.credit))),
                       r.refNo.isEmpty() ? QVariant() : QVariant(r.refNo),
                       r.narration.isEmpty() ? QVariant() : QVariant(r.narration), LedgerDayOf(r.at)},
                      "LedgerID");
    }

    static Currency Money(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }
    static QDate Day(const char* text) { return QDate::fromString(QString::fromLatin1(text), Qt::ISODate); }

    int cash = 0;
    int bank = 0;
    int charges = 0;
};

// The forms open as the menu opens them: by the form name of their menu row, into a
// main frame's workspace of a normal window size.
class BankFormTest : public BankTest {
protected:
    void TearDown() override;

public:
    // The workspace form now, or nullptr when it refused to open.
    QWidget* OpenFromMenu(const char* formName);
    QTreeWidget* Ledger() const { return Control<QTreeWidget>("lvwLedger"); }
    // The list as a view, whether of items or of rows made as they are shown.
    QTreeView* Rows() const { return Control<QTreeView>("lvwLedger"); }
    QStringList Cells(int column) const;
    QString Text(const char* label) const;
    void PressKey(Qt::Key key) const;
    // Nothing cramped: the form fits the workspace, the list has room and each column
    // shows its widest cell whole.
    void ExpectTidyLayout() const;
    // The first day of the current month at that time, as stored.
    static QString ThisMonth(const char* time);

    std::unique_ptr<QWidget> host;
};
