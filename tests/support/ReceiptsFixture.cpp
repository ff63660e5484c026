/*
 * Seeds the account heads, the party and the payment methods that the receipt and payment tests
 * work on, and reads back the ledger and attribute rows a save wrote. SetUp builds on the tenant
 * that AdminFormTest prepares, and the Add helpers return the new row's id, which later rows refer
 * to. The readers turn database rows into plain strings so that a test can compare whole lists.
 * Keyboard and dialog helpers drive the open form.
 */
#include "ReceiptsFixture.h"
#include "core/db/mdlDB.h"
#include "widgets/Workspace.h"
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

void ReceiptsTest::SetUp()
{
    // The base runs first because the rows below belong to its tenant. Heads are inserted before
    // the methods, which store the head ids.
    AdminFormTest::SetUp();
    partyHead = AddHead(QStringLiteral("ACME TRADERS"));
    party = Insert("INSERT INTO tbl_Party (TenantID, PartyName, AccountHeadID, IsCustomer, IsActive) "
                   "VALUES (?, 'ACME TRADERS', ?, 1, 1)",
                   {tenant, partyHead}, "PartyID");
    cashHead = AddHead(QStringLiteral("Cash in Hand"));
    bankHead = AddHead(QStringLiteral("Bank Account - Main"));
    cardHead = AddHead(QStringLiteral("Card Clearing"));
    chequeHead = AddHead(QStringLiteral("Cheques in Hand"));
    cash = AddMethod(QStringLiteral("CASH"), QStringLiteral("CASH"), cashHead);
    bank = AddMethod(QStringLiteral("MAIN BANK"), QStringLiteral("BANK"), bankHead);
    card = AddMethod(QStringLiteral("VISA TERMINAL"), QStringLiteral("CARD"), cardHead);
    cheque = AddMethod(QStringLiteral("CHEQUE"), QStringLiteral("CHEQUE"), chequeHead);
    // Head id 0 is stored as NULL, which gives the tests a method without an account.
    noHead = AddMethod(QStringLiteral("WALLET"), QStringLiteral("EWALLET"), 0);
}

void ReceiptsTest::TearDown()
{
    // The form is closed while the base fixture is still in place; the base is torn down last.
    CloseWorkspaceForm();
    AdminFormTest::TearDown();
}

int ReceiptsTest::AddHead(const QString& name, int tenantId)
{
    // A tenantId of 0 means the fixture's own tenant; another id puts the head under that tenant.
    return Insert("INSERT INTO tbl_AccountHead (TenantID, AccountName, IsActive) VALUES (?, ?, 1)",
                  {tenantId ? tenantId : tenant, name}, "AccountHeadID");
}

int ReceiptsTest::AddParty(const QString& name, bool withAccount, int tenantId)
{
    const int owner = tenantId ? tenantId : tenant;
    // The party's head goes to the same owner as the party. Without an account the column stays
    // NULL, not 0.
    const QVariant head = withAccount ? QVariant(AddHead(name, owner)) : QVariant();
    return Insert("INSERT INTO tbl_Party (TenantID, PartyName, AccountHeadID, IsActive) VALUES (?, ?, ?, 1)",
                  {owner, name, head}, "PartyID");
}

int ReceiptsTest::AddMethod(const QString& name, const QString& type, int headId, int tenantId)
{
    return Insert("INSERT INTO tbl_PaymentMethod (TenantID, MethodName, MethodType, AccountHeadID, IsActive) "
                  "VALUES (?, ?, ?, ?, 1)",
                  {tenantId ? tenantId : tenant, name, type, headId ? QVariant(headId) : QVariant()}, "PaymentMethodID");
}

mdlPaymentLine::PaymentLine ReceiptsTest::Line(int methodId, qint64 units, const QString& reference,
                                               const mdlPaymentLine::Attributes& details)
{
    return {.methodId = methodId, .amount = Currency::FromUnits(units), .reference = reference, .details = details};
}

QString ReceiptsTest::Number(const char* prefix, int counter, const QDate& day)
{
    // The counter is padded with zeros to five digits: prefix RCT, counter 7 and a day in 2025
    // give RCT-2025-00007. A counter above 99999 is not cut.
    return QStringLiteral("%1-%2-%3").arg(QString::fromLatin1(prefix)).arg(day.year()).arg(counter, 5, 10, QLatin1Char('0'));
}

Currency ReceiptsTest::Money(const char* text)
{
    return Currency::FromString(QString::fromLatin1(text));
}

QStringList ReceiptsTest::LedgerRows(const char* refType, int refId)
{
    QStringList rows;
    auto rs = gConn.Query(QStringLiteral("SELECT AccountHeadID, Debit, Credit, Narration FROM tbl_Ledger "
                                         "WHERE RefType = ? AND RefID = ? ORDER BY LedgerID"),
                          {QString::fromLatin1(refType), refId});
    // A failed query gives an empty list, just like a document without ledger rows. The three
    // texts go into one arg call, so a percent sign followed by a digit in the narration is not
    // taken for a placeholder.
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(rs->Int(QStringLiteral("AccountHeadID")))
                    .arg(rs->Money(QStringLiteral("Debit")).ToString(2), rs->Money(QStringLiteral("Credit")).ToString(2),
                         rs->Text(QStringLiteral("Narration")));
    return rows;
}

QStringList ReceiptsTest::LineDetails(const char* detailTable, const char* attrTable, const char* docKey, int docId)
{
    // The line key is derived from the document key: ReceiptID becomes ReceiptDetailID. Both
    // tables must have a column of that derived name, since the join uses it on either side.
    const QString detailKey = QString::fromLatin1(docKey).replace(QLatin1String("ID"), QLatin1String("DetailID"));
    QStringList rows;
    auto rs = gConn.Query(QStringLiteral("SELECT a.AttributeKey, a.AttributeValue FROM %1 a JOIN %2 d ON d.%3 = a.%3 "
                                         "WHERE d.%4 = ? ORDER BY a.AttributeID")
                              .arg(QString::fromLatin1(attrTable), QString::fromLatin1(detailTable), detailKey,
                                   QString::fromLatin1(docKey)),
                          {docId});
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows << rs->Text(QStringLiteral("AttributeKey")) + QLatin1Char('=') + rs->Text(QStringLiteral("AttributeValue"));
    return rows;
}

void ReceiptsTest::PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    QWidget* target = QApplication::focusWidget();
    // Focus outside the form, or no focus at all, sends the key to the form itself.
    QTest::keyClick(target && form->isAncestorOf(target) ? target : form.data(), key, modifiers);
}

void ReceiptsTest::WhenDialogOpens(std::function<void(QDialog*)> answer)
{
    // Call this before the step that opens the dialog. A modal exec blocks the caller, and the
    // timer then fires inside the dialog's own event loop. The assertion leaves only the lambda,
    // so the answer is not run without a dialog.
    QTimer::singleShot(0, qApp, [answer = std::move(answer)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no modal dialog open";
        answer(dialog);
    });
}
