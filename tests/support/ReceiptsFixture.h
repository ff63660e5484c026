#pragma once
// Shared by the receipt and payment tests: the signed-in tenant of AdminFormTest with a
// party on its own account head and payment methods of each kind, each on its head
// (one without a head), and helpers to read what a save wrote.
#include "AdminFixture.h"
#include "receipts/mdlPaymentLine.h"
#include <functional>

class QDialog;

class ReceiptsTest : public AdminFormTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    int AddHead(const QString& name, int tenantId = 0);
    // A party on a head of its own; without one when `withAccount` is false.
    int AddParty(const QString& name, bool withAccount = true, int tenantId = 0);
    int AddMethod(const QString& name, const QString& type, int headId, int tenantId = 0);

    static mdlPaymentLine::PaymentLine Line(int methodId, qint64 units, const QString& reference = {},
                                            const mdlPaymentLine::Attributes& details = {});
    // The current year's number of a series: "RCT-2025-00001".
    // A series number of the year of `day`.
    static QString Number(const char* prefix, int counter, const QDate& day = QDate::currentDate());
    static Currency Money(const char* text);
    // The ledger rows of a document as "account|debit|credit|narration", in the order written.
    static QStringList LedgerRows(const char* refType, int refId);
    // Rows of the document's lines' attributes as "KEY=value", in the order written.
    static QStringList LineDetails(const char* detailTable, const char* attrTable, const char* docKey, int docId);

    // A key pressed on the control of the form that has the focus.
    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const;

    // Runs `answer` on the next modal dialog once it is shown (the dialog is then open).
    static void WhenDialogOpens(std::function<void(QDialog*)> answer);

    int partyHead = 0;
    int party = 0;
    int cashHead = 0, bankHead = 0, cardHead = 0, chequeHead = 0;
    int cash = 0, bank = 0, card = 0, cheque = 0, noHead = 0;
};
