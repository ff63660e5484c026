/*
 * Drives the purchasing screens as a user would, opening them by menu row, filling boxes by object
 * name and clicking buttons, then checks what the screens show, which messages appeared and what
 * the database holds. The tests cover orders, goods receipts, payment at posting and the approval
 * queue. They share the fixture's current form, which each menu opening replaces, and its message
 * recorder, whose queued answers have to be set before the click that asks the questions. Several
 * tests save a receipt through the fixture first and load it into the receipt screen by its id.
 */
#include "FakePartySearch.h"
#include "PurchasingFixture.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "purchasing/forms/frmGRN.h"
#include "purchasing/forms/frmPurchaseOrder.h"
#include "reports/mdlDocHistoryReport.h"
#include "TopLevelWindows.h"
#include "widgets/Workspace.h"
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Adds to the purchasing fixture the means to read and select on the current form. The helpers
// look controls up by object name at each call, so they follow the form when a test moves to
// another screen.
class PurchasingScreenTest : public PurchasingTest {
public:
    // Looks for a label of that name first and falls back to a line edit, so one call reads both
    // kinds of control. A name that is neither ends in the line edit lookup.
    QString Text(const char* name) const
    {
        if (auto* label = form->findChild<QLabel*>(QString::fromLatin1(name)))
            return label->text();
        return Control<QLineEdit>(name)->text();
    }
    // Gives the row's cells in column order. A row that does not exist yields an empty list,
    // because topLevelItem returns null there and the loop condition tests the item first; calling
    // at() on that result would then be out of range.
    QStringList RowTexts(int row) const
    {
        QTreeWidgetItem* item = Control<QTreeWidget>("lvLines")->topLevelItem(row);
        QStringList texts;
        for (int c = 0; item && c < item->columnCount(); ++c)
            texts << item->text(c);
        return texts;
    }
    void SelectRow(int row) const
    {
        auto* list = Control<QTreeWidget>("lvLines");
        list->setCurrentItem(list->topLevelItem(row));
        // setCurrentItem does not emit itemClicked, so the signal is sent by hand for whatever the
        // form does on a click.
        emit list->itemClicked(list->topLevelItem(row), 0);
    }
};

TEST_F(PurchasingScreenTest, TheScreensOpenFromTheirMenuRowsOnlyWithTheirRights)
{
    for (const char* menu : {"PURCH_PO", "PURCH_GRN", "PURCH_PO_APPROVAL"}) {
        ASSERT_NE(OpenMenuRow(menu), nullptr) << menu;
        ExpectTidyLayout(form);
        CloseWorkspaceForm();
    }
    RevokeAll();
    // Cleared so that the count below holds the refusals alone: three menu rows, one message each.
    msgs.Clear();
    for (const char* menu : {"PURCH_PO", "PURCH_GRN", "PURCH_PO_APPROVAL"})
        EXPECT_EQ(OpenMenuRow(menu), nullptr) << menu;
    EXPECT_EQ(msgs.texts.size(), 3);
}

TEST_F(PurchasingScreenTest, AnOrderIsEnteredSavedApprovedAndReceived)
{
    ASSERT_NE(OpenMenuRow("PURCH_PO"), nullptr);
    EXPECT_EQ(Text("txtPONo"), QStringLiteral("AUTO"));
    EXPECT_EQ(Text("lblStatus"), QStringLiteral("  DRAFT"));
    EXPECT_EQ(Text("txtPaymentTerms"), QStringLiteral("Net 45"));
    // The fake search stands in for the party search form and hands back the chosen id and name.
    // The previous factory is kept and put back right after the click.
    const FormRegistry::Factory previous = FakePartySearch::Register();
    FakePartySearch::chosenId = supplier;
    FakePartySearch::chosenName = QStringLiteral("ACME SUPPLIES");
    Click("cmdSelectSupplier");
    FakePartySearch::Restore(previous);

    auto* product = Control<QLineEdit>("txtLineProduct");
    // The box gets focus and a real Return key, since setText alone sends no key event; the lower
    // case code then resolves to the product's code and name.
    product->setFocus();
    product->setText(QStringLiteral("pa"));
    QTest::keyClick(product, Qt::Key_Return);
    EXPECT_EQ(product->text(), QStringLiteral("PA - PA NAME"));
    Type("txtLineQty", QStringLiteral("2"));
    Type("txtLinePrice", QStringLiteral("10"));
    Type("txtLineDisc", QStringLiteral("10"));
    Type("txtLineTax", QStringLiteral("5"));
    Click("cmdAddLine");
    // 2 x 10.00 is 20.00, less 10% is 18.00; 5% tax on that discounted amount is 0.90, giving
    // 18.90. Tax on the undiscounted 20.00 would have been 1.00.
    EXPECT_EQ(RowTexts(0), (QStringList{"1", "PA", "PA NAME", "2", "10.00", "10.0", "5.0", "0.90", "18.90"}));
    EXPECT_EQ(Text("lblSubTotalValue"), QStringLiteral("20.00"));
    EXPECT_EQ(Text("lblDiscValue"), QStringLiteral("2.00"));
    EXPECT_EQ(Text("lblTotalValue"), QStringLiteral("18.90"));
    // Adding the line has used up the chosen product, so a second click is refused instead of
    // repeating the line.
    Click("cmdAddLine");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Select product first")));

    Click("cmdSave");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("PO saved as DRAFT")));
    EXPECT_TRUE(Text("txtPONo").startsWith(QStringLiteral("PUR-")));
    Click("cmdSave"); // the same order again, not a second one
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PurchaseOrder"), 1);
    Click("cmdCreateGRN");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("PO must be approved before creating GRN")));
    Click("cmdApprove");
    EXPECT_EQ(Text("lblStatus"), QStringLiteral("  APPROVED"));
    Click("cmdCreateGRN");

    // Creating the receipt puts another form in the workspace. The helpers read through form, so
    // it has to be pointed at the new one before any control is looked up.
    form = gWorkspaceForm;
    ASSERT_NE(qobject_cast<frmGRN*>(form.data()), nullptr);
    EXPECT_EQ(RowTexts(0).mid(3, 4), (QStringList{"2", "2", "2", "0"}));
    SelectRow(0);
    Type("txtAccepted", QStringLiteral("2"));
    // 2 accepted and 1 rejected make 3, one above the 2 outstanding.
    Type("txtRejected", QStringLiteral("1"));
    Click("cmdUpdateLine");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Accepted + Rejected exceeds outstanding quantity (2)")));
    Type("txtRejected", QStringLiteral("0"));
    Type("txtExpiry", QStringLiteral("30/06/2027"));
    Click("cmdUpdateLine");
    Click("cmdSave");
    EXPECT_EQ(Text("lblStatus"), QStringLiteral("  RECEIVED"));
    const int grn = Count("SELECT MAX(GRNID) FROM tbl_GoodsReceiptNote");
    msgs.answers = {MsgResult::Yes, MsgResult::No}; // post, then no payment now
    Click("cmdPost");
    EXPECT_EQ(Text("lblStatus"), QStringLiteral("  POSTED"));
    EXPECT_FALSE(Control<QPushButton>("cmdPost")->isEnabled());

    // Opens the screen afresh and loads the note, so the status and expiry come from what was
    // stored and not from the earlier form's controls.
    ASSERT_NE(OpenMenuRow("PURCH_GRN"), nullptr);
    static_cast<frmGRN*>(form.data())->LoadGRN(grn);
    EXPECT_EQ(Text("lblStatus"), QStringLiteral("  POSTED"));
    EXPECT_EQ(RowTexts(0).at(9), QStringLiteral("30/06/2027"));
}

TEST_F(PurchasingScreenTest, TheQCTickIsSavedAndReadBackAndARefusedPostNamesItsOneReason)
{
    Exec("INSERT INTO tbl_SystemSettings (TenantID, BranchID, SettingKey, SettingValue) VALUES (?, ?, "
         "'PURCH_QC_REQUIRED', '1')",
         {tenant, branch});
    // The receipt is saved but not posted, which leaves it RECEIVED and open to the tick and the
    // post below.
    const int grn = SaveReceipt(ApprovedOrder({{productA, 2, "5"}}));
    const auto stored = [&] {
        return Count("SELECT QCApproved FROM tbl_GoodsReceiptNote WHERE GRNID = ?", {grn});
    };
    const auto reopen = [&] {
        EXPECT_NE(OpenMenuRow("PURCH_GRN"), nullptr);
        static_cast<frmGRN*>(form.data())->LoadGRN(grn);
    };
    reopen();
    EXPECT_FALSE(Control<QCheckBox>("chkQCApproved")->isChecked());
    msgs.Clear();
    msgs.answers = {MsgResult::Yes};
    Click("cmdPost");
    // The whole list is compared, so any further message after the question would fail the test as
    // well.
    EXPECT_EQ(msgs.texts, (QStringList{QStringLiteral("Post GRN? This will add accepted items to stock."),
                                       QStringLiteral("QC approval required before posting GRN")}));
    EXPECT_EQ(Text("lblStatus"), QStringLiteral("  RECEIVED"));

    // The middle pass shows that clearing the tick is stored too, and the last leaves it set,
    // which the successful post after the loop depends on.
    for (const bool ticked : {true, false, true}) {
        SCOPED_TRACE(ticked);
        Control<QCheckBox>("chkQCApproved")->setChecked(ticked);
        Click("cmdSave");
        EXPECT_EQ(stored(), ticked ? 1 : 0);
        reopen();
        EXPECT_EQ(Control<QCheckBox>("chkQCApproved")->isChecked(), ticked);
    }
    msgs.answers = {MsgResult::Yes, MsgResult::No};
    Click("cmdPost");
    EXPECT_EQ(Text("lblStatus"), QStringLiteral("  POSTED"));
}

TEST_F(PurchasingScreenTest, AQuantityTypedIntoAReceiptLineIsKeptAsReadOrRefusedWithItsReason)
{
    const int grn = SaveReceipt(ApprovedOrder({{productA, 5, "5"}}));
    ASSERT_NE(OpenMenuRow("PURCH_GRN"), nullptr);
    static_cast<frmGRN*>(form.data())->LoadGRN(grn);
    const struct {
        const char* typed;
        const char* refusal; // nullptr when the line takes it
    } cases[] = {
        {"1.5", "Quantities must be whole numbers"},
        {"1,5", "Quantities must be whole numbers"},
        {"-5", "Quantities cannot be negative"},
        {"3", nullptr},
    };
    // The accepted case stands last because it changes the line: each refused case expects the
    // accepted quantity to be still 5, and after "3" it no longer is.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SelectRow(0);
        auto* accepted = Control<QLineEdit>("txtAccepted");
        accepted->setFocus();
        accepted->clear();
        // Typed key by key, because setText would bypass a validator; a box that swallowed the
        // comma or the minus would turn "1,5" into 15 or "-5" into 5.
        QTest::keyClicks(accepted, QString::fromLatin1(c.typed));
        EXPECT_EQ(accepted->text(), QString::fromLatin1(c.typed)) << "nothing dropped from the number";
        Type("txtRejected", QStringLiteral("0"));
        msgs.Clear();
        Click("cmdUpdateLine");
        EXPECT_EQ(msgs.texts, c.refusal ? QStringList{QString::fromLatin1(c.refusal)} : QStringList{});
        EXPECT_EQ(RowTexts(0).at(4), c.refusal ? QStringLiteral("5") : QStringLiteral("3"));
    }
}

TEST_F(PurchasingScreenTest, AnOrderLinesAmountsAreKeptAsReadOrRefusedWithNothingAdded)
{
    ASSERT_NE(OpenMenuRow("PURCH_PO"), nullptr);
    const struct {
        const char* box;
        const char* typed;
        const char* refusal; // nullptr when the line takes it
        int column;          // where the line shows it
        const char* shown;
    } cases[] = {
        {"txtLineQty", "1,5", "The amount \"1,5\" has a comma that does not separate thousands.", 0, nullptr},
        {"txtLineQty", "1.5", "A whole number is needed here (1.5 was typed).", 0, nullptr},
        {"txtLineQty", "1,000", nullptr, 3, "1000"},
        {"txtLinePrice", "1,5", "The amount \"1,5\" has a comma that does not separate thousands.", 0, nullptr},
        {"txtLinePrice", "-5", "An amount cannot be negative (-5 was typed).", 0, nullptr},
        {"txtLinePrice", "1.5", nullptr, 4, "1.50"},
        {"txtLineDisc", "1,5", "The amount \"1,5\" has a comma that does not separate thousands.", 0, nullptr},
        {"txtLineDisc", "abc", "The amount \"abc\" is not a number.", 0, nullptr},
        {"txtLineDisc", "1e1", "The amount \"1e1\" is not a number.", 0, nullptr},
        {"txtLineDisc", "1.5", nullptr, 5, "1.5"},
        {"txtLineTax", "12.345.6", "The amount \"12.345.6\" is not a number.", 0, nullptr},
        {"txtLineTax", "nan", "The amount \"nan\" is not a number.", 0, nullptr},
        {"txtLineTax", "-5", "An amount cannot be negative (-5 was typed).", 0, nullptr},
        {"txtLineTax", "1.5", nullptr, 6, "1.5"},
    };
    // Held through the loop, as the same form stays open and its list grows by one for each
    // accepted case.
    auto* lines = Control<QTreeWidget>("lvLines");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        auto* product = Control<QLineEdit>("txtLineProduct");
        product->setFocus();
        product->setText(QStringLiteral("pa"));
        QTest::keyClick(product, Qt::Key_Return);
        Type("txtLineQty", QStringLiteral("2"));
        Type("txtLinePrice", QStringLiteral("10"));
        Type("txtLineDisc", QStringLiteral("0"));
        Type("txtLineTax", QStringLiteral("0"));
        // Overwrites one of the valid values just set, so a refusal can only come from the box
        // under test.
        Type(c.box, QString::fromLatin1(c.typed));
        const int before = lines->topLevelItemCount();
        msgs.Clear();
        Click("cmdAddLine");
        if (c.refusal) {
            EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(c.refusal)});
            EXPECT_EQ(lines->topLevelItemCount(), before);
            // A refusal also has to put the focus back in the box that caused it.
            EXPECT_EQ(form->focusWidget(), Control<QLineEdit>(c.box));
        } else {
            EXPECT_EQ(msgs.texts, QStringList{});
            // Stops here if no line was added, since reading the new row's cell by index below
            // needs the row to exist. The old count is the index of the appended line.
            ASSERT_EQ(lines->topLevelItemCount(), before + 1);
            EXPECT_EQ(RowTexts(before).at(c.column), QString::fromLatin1(c.shown));
        }
    }
}

TEST_F(PurchasingScreenTest, ABillPaidOnTheReceiptScreenShowsAsPaidInThePurchaseHistory)
{
    AddMethod(QStringLiteral("TILL"), QStringLiteral("CASH"), HeadId(QStringLiteral("Cash in Hand")));
    const int grn = SaveReceipt(ApprovedOrder({{productA, 10, "5"}, {productB, 4, "2.5"}}));
    ASSERT_NE(OpenMenuRow("PURCH_GRN"), nullptr);
    static_cast<frmGRN*>(form.data())->LoadGRN(grn);
    // Registered before the post is clicked, because the dialog appears while that click is still
    // being handled.
    WhenShown(QStringLiteral("frmPaymentDialog"), [](QWidget* dialog) {
        auto* methods = dialog->findChild<QComboBox*>(QStringLiteral("cboMethod"));
        methods->setCurrentIndex(methods->findText(QStringLiteral("TILL  [CASH]")));
        // Choosing by setCurrentIndex does not emit activated, which a user's choice would, so it
        // is emitted by hand.
        emit methods->activated(methods->currentIndex());
        dialog->findChild<QPushButton*>(QStringLiteral("cmdFillBalance"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("cmdAddLine"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("cmdConfirm"))->click();
    });
    msgs.answers = {MsgResult::Yes, MsgResult::Yes}; // post, then pay now
    Click("cmdPost");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("1 payment line(s) recorded."))) << msgs.texts.join(" | ").toStdString();
    // The payment is filed under PURCHASE_ORDER, yet its ReferenceID is the receipt's id, not the
    // order's.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Payment WHERE TenantID = ? AND ReferenceType = 'PURCHASE_ORDER' "
                    "AND ReferenceID = ?",
                    {tenant, grn}),
              1);
    auto bill = OpenRS("SELECT * FROM tbl_SupplierInvoice WHERE TenantID = ? AND GRNID = ?", {tenant, grn});
    ASSERT_TRUE(bill && !bill->Eof());
    // 10 x 5 plus 4 x 2.5 is 60, all of it paid by the filled balance.
    EXPECT_EQ(bill->Money("AmountPaid"), Q("60"));
    EXPECT_EQ(bill->Money("BalanceAmount"), Q("0"));
    EXPECT_EQ(bill->Text("PaymentStatus"), QStringLiteral("PAID"));

    mdlDocReport::Filter filter;
    filter.from = filter.to = QDate(2026, 3, 4);
    filter.status = QStringLiteral("PAID");
    mdlDocReport::Report report;
    QString error;
    ASSERT_TRUE(mdlDocReport::Run(mdlDocHistoryReport::PurchaseHistory(), filter, &report, &error))
        << error.toStdString();
    ASSERT_EQ(report.rows.size(), 1);
    const QStringList shown = report.rows.at(0).shown;
    EXPECT_EQ(shown.mid(3, 4), (QStringList{"60.00", "60.00", "0.00", "PAID"}));
    EXPECT_EQ(report.counts, (std::array<int, 3>{1, 0, 0}));
}

TEST_F(PurchasingScreenTest, TheQueueApprovesAndRejectsWithAReason)
{
    const int first = SaveOrder({{productA, 1, "10"}});
    const int second = SaveOrder({{productA, 1, "10"}});
    // Both orders are put in the pending state directly in the table, so the queue has two rows to
    // start from.
    for (int id : {first, second})
        Exec("UPDATE tbl_PurchaseOrder SET Status = 'PENDING_APPROVAL', RequestedBy = ? WHERE PurchaseOrderID = ?",
             {gUserID, id});
    listName = "lvApprovals";
    ASSERT_NE(OpenMenuRow("PURCH_PO_APPROVAL"), nullptr);
    EXPECT_EQ(Text("lblCount"), QStringLiteral("2 pending"));
    Click("cmdApprove");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Select a PO first.")));
    List()->setCurrentItem(List()->topLevelItem(0));
    // A reason of blanks counts as none: the order stays in the queue.
    msgs.inputs = {QStringLiteral("   ")};
    Click("cmdReject");
    EXPECT_EQ(Text("lblCount"), QStringLiteral("2 pending"));
    // The reason is stored without its outer spaces, which the query below matches exactly.
    msgs.inputs = {QStringLiteral("  Too dear  ")};
    Click("cmdReject");
    EXPECT_EQ(Text("lblCount"), QStringLiteral("1 pending"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PurchaseOrder WHERE RejectionReason = 'Too dear'"), 1);
    // The rejected order has left the list, so row 0 is now the remaining one and is selected
    // anew.
    List()->setCurrentItem(List()->topLevelItem(0));
    Click("cmdApprove");
    EXPECT_EQ(Text("lblCount"), QStringLiteral("0 pending"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PurchaseOrder WHERE Status = 'APPROVED'"), 1);
}

} // namespace
