// The screens that show the mended figures, opened from their menu rows inside the main
// frame at 1280 x 800: each shows what the ledger adds up to.
#include "AgreementFixture.h"
#include "FakePartySearch.h"
#include "shell/forms/fraMain.h"
#include "widgets/FormDispatch.h"
#include "widgets/Workspace.h"
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>

namespace agreement_screens_test {

// Runs the real forms inside a main frame and compares the text they show with the fixture's
// ledger sums. OpenRow makes a menu row's form the current one, and Cells flattens its list for
// comparison.
class AgreementScreenTest : public AgreementTest {
protected:
    void TearDown() override
    {
        if (frame)
            frame->close();
        // Objects waiting on deleteLater are destroyed here, before the base class tears down what
        // it set up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AgreementTest::TearDown();
    }

public:
    // The menu row's form in the frame's workspace, with the row's key granted.
    void OpenRow(const char* menuKey)
    {
        const QVariantList key{QString::fromLatin1(menuKey)};
        Grant({ExecScalar("SELECT ActionKey FROM tbl_SystemMenu WHERE MenuKey = ?", key).toString()});
        OpenFormByName(ExecScalar("SELECT FormName FROM tbl_SystemMenu WHERE MenuKey = ?", key).toString());
        form = gWorkspaceForm.data();
        // A fatal assertion leaves only OpenRow, so the calling test carries on to its next
        // statement.
        ASSERT_NE(form.data(), nullptr) << menuKey;
        QApplication::processEvents();
    }
    // Every cell of the form's list, row by row.
    QStringList Cells(const char* list) const
    {
        QStringList cells;
        auto* tree = Control<QTreeWidget>(list);
        // Only top-level rows are read. A missing list gives an empty result, and otherwise the
        // cell at row r and column c sits at r times the column count plus c.
        for (int r = 0; tree && r < tree->topLevelItemCount(); ++r)
            for (int c = 0; c < tree->columnCount(); ++c)
                cells << tree->topLevelItem(r)->text(c);
        return cells;
    }

    // Turns null by itself when the frame is destroyed, so TearDown never closes a dead window.
    QPointer<fraMain> frame;
};

TEST_F(AgreementScreenTest, TheAgingProfitAndLossAndStatementScreensShowTheLedgersFigures)
{
    const int soap = AddProduct("SOAP", "100");
    const int invoice = PostInvoice({Line(soap, "3", "100", "0", "7.5")}, QDate(2026, 3, 2));
    Receive(Q("120"), QDate(2026, 3, 10), invoice);
    // Dated after the 31 March cut-off, so both customer aging screens must leave it out and show
    // a balance 100 higher than one that counted it.
    Receive(Q("100"), QDate(2026, 4, 5), invoice);
    const int bar = AddProduct("BAR", "5", "0", "0");
    BillReceipt(ReceiveGoods(bar, 7, "12.35", 10, 8, QDate(2026, 3, 6)), QDate(2026, 3, 6));

    Grant({"DASHBOARD_VIEW"});
    // Removed before the frame is built, so that no stored geometry competes with the size set
    // below.
    QFile::remove(fraMain::GeometryFile());
    frame = new fraMain;
    frame->setWindowState(Qt::WindowNoState);
    frame->show();
    frame->resize(1280, 800);
    QApplication::processEvents();

    OpenRow("ACC_CUSTOMER_AGING");
    Type("txtAsOfDate", QStringLiteral("31/03/2026"));
    Click("cmdRun");
    EXPECT_TRUE(Cells("lvwAging").join(u'|').contains(HeadBalance(customerHead, QDate(2026, 3, 31)).Format()))
        << Cells("lvwAging").join(u'|').toStdString();

    OpenRow("ACC_SUPPLIER_AGING");
    Type("txtAsOfDate", QStringLiteral("31/03/2026"));
    Click("cmdRun");
    // A payable has more credits than debits, so HeadBalance is negative and its sign is turned
    // for the screen.
    EXPECT_TRUE(Cells("lvwAging").join(u'|').contains((-HeadBalance(supplierHead)).Format()))
        << Cells("lvwAging").join(u'|').toStdString();

    OpenRow("SALES_AGING_V557");
    Type("txtCutoff", QStringLiteral("2026-03-31"));
    Click("cmdLoad");
    EXPECT_EQ(Cells("lvAging").last(), HeadBalance(customerHead, QDate(2026, 3, 31)).Format());

    OpenRow("PL_STATEMENT");
    Control<QDateEdit>("dtpFrom")->setDate(QDate(2026, 3, 1));
    Control<QDateEdit>("dtpTo")->setDate(QDate(2026, 3, 31));
    Click("cmdLoad");
    // The expense net is already negative, hence the plus.
    const Currency result = GroupTypeNet(QStringLiteral("INCOME"), QDate(2026, 3, 1), QDate(2026, 3, 31))
        + GroupTypeNet(QStringLiteral("EXPENSE"), QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(Control<QLabel>("lblNetProfit")->text(), QStringLiteral("NET PROFIT: ") + result.Format());

    OpenRow("PURCH_SUPP_STMT_V560");
    // The fake has to be registered before the click that opens the party search, and the earlier
    // factory is put back straight after.
    const FormRegistry::Factory previous = FakePartySearch::Register();
    FakePartySearch::chosenId = supplier;
    FakePartySearch::chosenName = QStringLiteral("SUPPLIER ONE");
    Click("cmdPickSupplier");
    FakePartySearch::Restore(previous);
    Control<QDateEdit>("txtFromDate")->setDate(QDate(2026, 3, 1));
    Control<QDateEdit>("txtToDate")->setDate(QDate(2026, 3, 31));
    Click("cmdLoad");
    // 7 at 12.35 is 86.45; less 10 percent and plus 8 percent tax it comes to 84.03, which stands
    // as both the entry and the running figure.
    EXPECT_EQ(Cells("lvStatement").mid(3, 3), (QStringList{"", "84.03", "84.03"}));
}

} // namespace agreement_screens_test
