/*
 * Checks the receipt and payment lists: which rows they show at first, how the filters narrow
 * them, and what opening, cancelling and printing do with the chosen row. Save stores the
 * documents through the receipt and payment modules, and it has to run before Open so that the
 * first load finds them. Documents opened from a list appear in the workspace form, apart from the
 * list itself.
 */
#include "ReceiptsFixture.h"
#include "receipts/forms/frmMoneyEntry.h"
#include "receipts/mdlPayment.h"
#include "receipts/mdlReceipt.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

class MoneyListTest : public ReceiptsTest {
protected:
    void SetUp() override
    {
        ReceiptsTest::SetUp();
        // The view and cancel rights are left out, so each test decides which of them its list
        // gets.
        Grant({"RECEIPT_ADD", "RECEIPT_EDIT", "PAYMENT_ADD", "PAYMENT_EDIT"});
    }
    int Save(bool receipt, const QDate& date, int units, const char* refType = "GENERAL") const
    {
        // At 15:30 and not at midnight, so a last day compared as midnight would miss a document
        // of that same day.
        const mdlMoneyDoc::Header h{.date = QDateTime(date, QTime(15, 30)), .partyId = party,
                                    .referenceType = QString::fromLatin1(refType)};
        return receipt ? mdlReceipt::SaveReceipt(h, {Line(cash, units)}) : mdlPayment::SavePayment(h, {Line(cash, units)});
    }
};

TEST_F(MoneyListTest, ReceiptListFiltersOpensCancelsAndPrints)
{
    const QDate today = QDate::currentDate();
    // One day outside the 30 days the list shows at first, while the next receipt is just inside.
    // The order of saving gives them the numbers 1, 2 and 3.
    const int old = Save(true, today.addDays(-31), 5);
    const int first = Save(true, today.addDays(-30), 10, "DONATION");
    const int second = Save(true, today, 20);
    Grant({"RECEIPT_VIEW", "RECEIPT_ADD", "RECEIPT_EDIT", "RECEIPT_CANCEL"});
    ASSERT_TRUE(Open("frmReceiptList"));
    EXPECT_EQ(form->windowTitle(), "RECEIPT LIST");
    // Newest first, with the oldest receipt left out.
    EXPECT_EQ(ColumnTexts(0), (QStringList{QString::number(second), QString::number(first)}));
    EXPECT_EQ(List()->topLevelItem(1)->text(1), Number("RCT", 2, today.addDays(-30)));
    // Month names are English whatever the language of the machine.
    EXPECT_EQ(List()->topLevelItem(1)->text(2), QLocale(QLocale::English).toString(today.addDays(-30), "dd-MMM-yyyy"));
    EXPECT_EQ(List()->topLevelItem(1)->text(3), "ACME TRADERS");
    EXPECT_EQ(List()->topLevelItem(1)->text(4), "DONATION");
    EXPECT_EQ(List()->topLevelItem(1)->text(5), "10.00");
    EXPECT_EQ(List()->topLevelItem(1)->text(6), "ACTIVE");

    Choose("cmbReferenceType", "DONATION");
    EXPECT_EQ(ColumnTexts(0), QStringList{QString::number(first)});
    Choose("cmbReferenceType", "ALL");
    Control<QDateEdit>("dtpFrom")->setDate(today.addDays(-40));
    EXPECT_EQ(ColumnTexts(0).size(), 2) << "a date alone does not reload";
    PressKey(Qt::Key_F5);
    EXPECT_EQ(ColumnTexts(0).size(), 3);
    // Part of a number is enough to find the receipt, here the third.
    Type("txtSearch", "00003");
    EXPECT_EQ(ColumnTexts(0), QStringList{QString::number(second)});
    Type("txtSearch", "");

    msgs.Clear();
    Click("cmdReprint");
    Click("cmdCancel");
    Click("cmdOpen");
    EXPECT_EQ(msgs.texts, QStringList{"Select a receipt first"});

    ClickRow(Number("RCT", 2, today.addDays(-30)));
    msgs.Clear();
    Click("cmdCancel");
    // The question is recorded as well as the result, so both texts are expected in this order.
    EXPECT_EQ(msgs.texts, (QStringList{"Cancel Receipt?", "Receipt Cancelled"}));
    // A cancelled receipt stays in the list with its new status until the status filter leaves it
    // out.
    EXPECT_EQ(Row(Number("RCT", 2, today.addDays(-30)), 1)->text(6), "CANCELLED");
    Choose("cmbStatus", "ACTIVE");
    EXPECT_EQ(ColumnTexts(0), (QStringList{QString::number(second), QString::number(old)}));
    msgs.Clear();
    Click("cmdReprint");
    EXPECT_EQ(msgs.texts, QStringList{"No HTML template found for RECEIPT / A4\r\nGo to System -> Print Templates, "
                                      "design and save a template first."})
        << "the remembered receipt goes to print though the filter hides it";

    ClickRow(Number("RCT", 3));
    Click("cmdOpen");
    // The opened receipt is looked up in the workspace, as the fixture's own form is still the
    // list.
    auto* entry = qobject_cast<frmMoneyEntry*>(gWorkspaceForm.data());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->objectName(), "frmReceipt");
    EXPECT_EQ(entry->CurrentId(), second);
    EXPECT_EQ(entry->findChild<QLineEdit*>("txtReceiptNo")->text(), Number("RCT", 3));
    EXPECT_EQ(entry->findChild<QTableWidget*>("grdPayment")->item(0, 2)->text(), "20.00");
    msgs.Clear();
    entry->SaveRecord();
    EXPECT_EQ(msgs.texts, QStringList{"Receipt Saved Successfully"});
    // Still three: saving an opened receipt updates it and adds none.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Receipt WHERE TenantID = ?", {tenant}), 3);
}

TEST_F(MoneyListTest, PaymentListStartsOnTheMonthAndNeedsTheCancelRight)
{
    const QDate today = QDate::currentDate();
    const int id = Save(false, today, 30);
    // The last day of the month before, one day too early for a list that starts on the first of
    // this month.
    Save(false, QDate(today.year(), today.month(), 1).addDays(-1), 40);
    Grant({"PAYMENT_VIEW"});
    ASSERT_TRUE(Open("frmPaymentList"));
    EXPECT_EQ(form->windowTitle(), " PAYMENT LIST");
    EXPECT_EQ(ColumnTexts(0), QStringList{QString::number(id)});
    EXPECT_EQ(List()->topLevelItem(0)->text(1), Number("PAY", 1));

    msgs.Clear();
    Click("cmdReprint");
    EXPECT_EQ(msgs.texts, QStringList{"Select a payment first"});
    ClickRow(Number("PAY", 1));
    msgs.Clear();
    Click("cmdCancel");
    EXPECT_EQ(msgs.texts, QStringList{"No Cancel Permission: This needs the right \"Payment Cancel\" (PAYMENT_CANCEL). "
                                      "No role holds it yet."});
    // The refused cancel leaves both ledger rows of the payment's single line in place.
    EXPECT_EQ(LedgerRows("PAYMENT", id).size(), 2);

    // Ctrl+N in the list opens the entry form of its own kind, here the payment.
    PressKey(Qt::Key_N, Qt::ControlModifier);
    ASSERT_NE(gWorkspaceForm.data(), nullptr);
    EXPECT_EQ(gWorkspaceForm->objectName(), "frmPayment");
}

} // namespace
