/*
 * Drives the two pickers of pending orders and pending receipts through a scripted input box and
 * checks what they list, ask and return. A test queues its answers, calls a picker, and then looks
 * at the returned ID, the document number, the recorded prompts and the notices in msgs. An ID of
 * 0 with an empty number means that nothing was picked.
 */
#include "PurchasingFixture.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "purchasing/mdlGoodsReceiptPost.h"
#include "purchasing/mdlRecentDocumentPickers.h"

namespace {

using mdlRecentDocumentPickers::PickPendingGrn;
using mdlRecentDocumentPickers::PickPendingPurchaseOrder;

class PendingPickerTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // Installed after the base SetUp, so it replaces whatever handler is in place by then, and
        // that one is kept for TearDown.
        m_previous = SetInputBoxHandler([this](const QString& prompt, const QString& title, const QString& def, bool* ok) {
            prompts << prompt;
            titles << title;
            defaults << def;
            // An empty queue plays the part of Cancel: ok becomes false and the text is empty. A
            // queued empty string is different, as it counts as OK with nothing typed.
            if (ok)
                *ok = !answers.empty();
            if (answers.empty())
                return QString();
            const QString answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    void TearDown() override
    {
        // The handler holds a pointer to this test object, so it has to go before the object does.
        // Undone in the reverse order of SetUp.
        SetInputBoxHandler(std::move(m_previous));
        PurchasingTest::TearDown();
    }
    QString PONo(int id) const
    {
        return ExecScalar("SELECT PONo FROM tbl_PurchaseOrder WHERE PurchaseOrderID = ?", {id}).toString();
    }

    QStringList prompts, titles, defaults;
    std::deque<QString> answers;

private:
    InputBoxHandler m_previous;
};

TEST_F(PendingPickerTest, NothingToOfferSaysSo)
{
    // Starts with old text to show that the picker empties the number itself when it has nothing
    // to offer.
    QString number = QStringLiteral("stale");
    EXPECT_EQ(PickPendingPurchaseOrder(supplier, &number), 0);
    EXPECT_EQ(number, QString());
    EXPECT_EQ(PickPendingPurchaseOrder(0, &number), 0);
    EXPECT_EQ(PickPendingGrn(0, &number), 0);
    EXPECT_EQ(msgs.texts, (QStringList{QStringLiteral("No pending Purchase Orders found for this supplier."),
                                       QStringLiteral("No pending Purchase Orders found."),
                                       QStringLiteral("No pending GRNs (without Supplier Invoice) found.")}));
    // With nothing to list the user gets a notice and is not asked for a number.
    EXPECT_TRUE(prompts.isEmpty());
}

TEST_F(PendingPickerTest, TheThirtyNewestOpenOrdersAreNumberedAndPicked)
{
    QList<int> ids;
    // One order more than the list holds, so the oldest, at index 0, must drop out.
    for (int i = 0; i < 31; ++i)
        ids << ApprovedOrder({{productA, 1, "10"}});
    SaveOrder({{productA, 1, "10"}}); // a draft is never offered
    // With equal dates the date cannot decide the sequence, and the orders created last still have
    // to come first. It also fixes the date shown in the prompt.
    Exec("UPDATE tbl_PurchaseOrder SET PODate = '2026-03-02'");
    const QString newest = PONo(ids.last());
    const QString second = PONo(ids.at(29));
    struct Case {
        const char* answer; // nullptr: Cancel
        int slot;           // 0: nothing picked
    };
    // Halves go to the even number, so both "2.5" and "1.5" pick entry 2. Cancel, empty text,
    // words and numbers outside 1 to 30 pick nothing and raise no notice.
    const Case cases[] = {{"2", 2}, {" 2 ", 2}, {"2.5", 2}, {"1.5", 2}, {"30", 30}, {nullptr, 0}, {"", 0},
                          {"two", 0}, {"0", 0}, {"-3", 0}, {"31", 0}};
    for (const Case& c : cases) {
        if (c.answer)
            answers.push_back(QString::fromLatin1(c.answer));
        QString number;
        const int picked = PickPendingPurchaseOrder(0, &number);
        // Entry 1 is the newest order, at index 30, so entry n is at index 31 - n: entry 2 is at
        // 29 and entry 30 at 1.
        EXPECT_EQ(picked, c.slot ? ids.at(31 - c.slot) : 0) << c.answer;
        EXPECT_EQ(number, c.slot ? PONo(ids.at(31 - c.slot)) : QString()) << c.answer;
    }
    EXPECT_TRUE(msgs.texts.isEmpty());
    const QString prompt = prompts.first();
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("Pending Purchase Orders:\r\n\r\n1. ") + newest
                                  + QStringLiteral("  2026-03-02  ACME SUPPLIES  10.00  [APPROVED]\r\n2. ") + second))
        << prompt.left(200).toStdString();
    EXPECT_TRUE(prompt.endsWith(QStringLiteral("\r\n30. ") + PONo(ids.at(1))
                                + QStringLiteral("  2026-03-02  ACME SUPPLIES  10.00  [APPROVED]\r\n\r\n"
                                                 "Type the number (1 to 30) to pick:")));
    EXPECT_EQ(titles.first(), QStringLiteral("Pick Pending PO"));
    EXPECT_EQ(defaults.first(), QStringLiteral("1"));

    // Unlike 31, which is merely off the list, a number this large ends in an error notice, and
    // the picker still returns 0.
    answers.push_back(QStringLiteral("40000"));
    QString number;
    EXPECT_EQ(PickPendingPurchaseOrder(0, &number), 0);
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts.first().startsWith(QStringLiteral("PO picker error: ")));
}

TEST_F(PendingPickerTest, OnlyTheSuppliersOrdersAndUninvoicedPostedReceipts)
{
    const int other = AddParty(QStringLiteral("BETA TRADERS"), 0);
    const int mine = ApprovedOrder({{productA, 5, "10"}});
    const int theirs = SaveOrder({{productA, 5, "10"}}, other);
    ASSERT_TRUE(mdlPurchase::ApprovePurchaseOrder(theirs, &message));
    // The same list is shown twice. It has one entry, so "1" picks it and "2" is out of range.
    answers = {QStringLiteral("1"), QStringLiteral("2")};
    QString number;
    EXPECT_EQ(PickPendingPurchaseOrder(other, &number), theirs);
    EXPECT_EQ(PickPendingPurchaseOrder(other, &number), 0); // only one listed

    // Two notes of the same order, 1 and 2 units out of 5. The first is saved but not posted, and
    // so must stay off the list.
    const int saved = SaveReceipt(mine, [](mdlGoodsReceipt::GoodsReceipt& r) { r.lines[0].accepted = 1; });
    const int posted = SaveReceipt(mine, [](mdlGoodsReceipt::GoodsReceipt& r) { r.lines[0].accepted = 2; });
    ASSERT_TRUE(mdlGoodsReceiptPost::PostGRN(posted, &message)) << message.toStdString();
    // Only the automatic, still empty draft names the posted receipt: it waits for its bill.
    answers = {QStringLiteral("1")};
    EXPECT_EQ(PickPendingGrn(supplier, &number), posted);
    EXPECT_EQ(number, ExecScalar("SELECT GRNNo FROM tbl_GoodsReceiptNote WHERE GRNID = ?", {posted}).toString());
    EXPECT_FALSE(prompts.last().contains(
        ExecScalar("SELECT GRNNo FROM tbl_GoodsReceiptNote WHERE GRNID = ?", {saved}).toString()));
    EXPECT_EQ(titles.last(), QStringLiteral("Pick Pending GRN"));
    // Posting the receipt created a draft invoice, which did not keep the receipt off the list.
    // Once that invoice is posted, the receipt is no longer pending.
    Exec("UPDATE tbl_SupplierInvoice SET Status = 'POSTED'"); // billed
    EXPECT_EQ(PickPendingGrn(0, &number), 0);
}

} // namespace
