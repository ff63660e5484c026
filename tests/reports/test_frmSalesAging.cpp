/*
 * Opens the receivables aging window through its menu row, over invoices posted into the test
 * database, and compares what it shows with sums worked out by hand. Invoices have to be added
 * before the window opens, because opening already loads the list as of today. One long test walks
 * a single window through load, export, bad input, an empty result, a failed statement and
 * closing, so its steps build on the state left by the ones before. A second test covers refusal
 * for want of the right.
 */
#include "PartyDocsFixture.h"
#include "ScreenChecks.h"
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

class SalesAgingFormTest : public PartyDocsTest {
public:
    // The key is read from the menu row itself, so the grant follows that row if its right
    // changes.
    QWidget* OpenScreen()
    {
        Grant({ExecScalar("SELECT ActionKey FROM tbl_SystemMenu WHERE MenuKey = 'SALES_AGING_V557'").toString()});
        return OpenMenuRow("SALES_AGING_V557");
    }
    QString Text(const char* label) const { return Control<QLabel>(label)->text(); }
    QTreeWidget* Aging() const { return Control<QTreeWidget>("lvAging"); }
    QStringList Row(int i) const
    {
        QStringList cells;
        for (int column = 0; column < Aging()->columnCount(); ++column)
            cells << Aging()->topLevelItem(i)->text(column);
        return cells;
    }
};

} // namespace

TEST_F(SalesAgingFormTest, OpensFromItsMenuRowLoadedAsOfToday)
{
    const QDate today = QDate::currentDate();
    const int late = AddParty(QStringLiteral("Late Payer"));
    const int prompt = AddParty(QStringLiteral("Prompt Payer"));
    // At 121 days this amount is one day past the 91-120 bucket and must land in 120+; the next
    // one, 10 days old, belongs in 0-30, and the customer's total is 1,250 + 10 = 1,260.
    Invoice({.party = late, .at = today.addDays(-121).toString(Qt::ISODate), .amount = "1250", .status = "POSTED"});
    Invoice({.party = late, .at = today.addDays(-10).toString(Qt::ISODate), .amount = "10", .status = "POSTED"});
    Invoice({.party = prompt, .at = today.toString(Qt::ISODate), .amount = "99.5", .status = "POSTED"});

    ASSERT_NE(OpenScreen(), nullptr);
    EXPECT_EQ(form->windowTitle(), "Sales Aging (Receivables)");
    EXPECT_EQ(Text("lblTitle"), "SALES AGING REPORT");
    EXPECT_EQ(Text("lblSub"), "Aged receivables by customer - buckets 0-30 / 31-60 / 61-90 / 91-120 / 120+");
    EXPECT_EQ(Control<QGroupBox>("fraFilter")->title(), "As Of Date");
    EXPECT_EQ(Control<QGroupBox>("fraTotals")->title(), "Totals");
    EXPECT_EQ(Text("lblCutLbl"), "Cutoff date (yyyy-mm-dd):");
    EXPECT_EQ(Control<QLineEdit>("txtCutoff")->text(), today.toString(Qt::ISODate));
    for (const auto& [button, caption] :
         {std::pair{"cmdLoad", "Load (F5)"}, {"cmdCSV", "Export CSV"}, {"cmdClose", "Close (Esc)"}})
        EXPECT_EQ(Control<QPushButton>(button)->text(), caption);
    auto* header = Aging()->headerItem();
    QStringList titles;
    for (int column = 0; column < Aging()->columnCount(); ++column)
        titles << header->text(column);
    EXPECT_EQ(titles, (QStringList{"Customer", "0-30", "31-60", "61-90", "91-120", "120+", "Total Outstanding"}));

    ASSERT_EQ(Aging()->topLevelItemCount(), 2);
    EXPECT_EQ(Row(0), (QStringList{"Late Payer", "10.00", "0.00", "0.00", "0.00", "1,250.00", "1,260.00"}));
    EXPECT_EQ(Row(1), (QStringList{"Prompt Payer", "99.50", "0.00", "0.00", "0.00", "0.00", "99.50"}));
    EXPECT_EQ(Aging()->topLevelItem(0)->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_NE(Aging()->topLevelItem(1)->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_EQ(Text("lblCount"), "2 customer(s) with outstanding");
    EXPECT_EQ(Text("lblTotals"), "Totals:  0-30: 109.50   31-60: 0.00   61-90: 0.00   91-120: 0.00   120+: 1,250.00"
                                 "   |  Grand: 1,359.50");
    ExpectTidyLayout(form);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();

    Click("cmdCSV");
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts.first().startsWith("Exported to: ")) << msgs.texts.first().toStdString();
    // Skips the 13 characters of "Exported to: ", leaving the file's path.
    QFile csv(msgs.texts.first().mid(13));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The file carries 1250.00 where the list shows 1,250.00: a thousands separator in an unquoted
    // number would split it into two fields.
    EXPECT_TRUE(csv.readAll().contains("\"Late Payer\",10.00,0.00,0.00,0.00,1250.00,1260.00\r\n"));
    msgs.Clear();

    // Well formed but no day of the calendar, so a check of the pattern alone would let it pass.
    Type("txtCutoff", QStringLiteral("2024-02-30"));
    PressKey(Qt::Key_F5);
    EXPECT_EQ(msgs.texts, QStringList{"Enter cutoff date (yyyy-mm-dd)."});
    EXPECT_EQ(msgs.requests.value(0).icon, MsgIcon::Exclamation);
    EXPECT_EQ(Aging()->topLevelItemCount(), 2) << "the list stays as it was";
    msgs.Clear();

    // A cutoff 200 days back lies before the oldest invoice, 121 days old, so nothing is
    // outstanding yet.
    Type("txtCutoff", today.addDays(-200).toString(Qt::ISODate));
    Click("cmdLoad");
    EXPECT_EQ(Aging()->topLevelItemCount(), 0);
    EXPECT_EQ(Text("lblCount"), "0 customer(s) with outstanding");
    Click("cmdCSV");
    EXPECT_EQ(msgs.texts, QStringList{"Nothing to export."});

    gConn.FailNthStatement(1);
    Click("cmdLoad");
    EXPECT_EQ(Text("lblCount"), "Load failed.");

    PressKey(Qt::Key_Escape);
    // Closing may delete the window or just hide it; either passes.
    EXPECT_TRUE(!form || form->isHidden());
}

TEST_F(SalesAgingFormTest, OnlyTheMenuRowsKeyOpensIt)
{
    Grant({"RECEIPT_VIEW", "PARTY_VIEW", "SUPPLIERINVOICE_VIEW"});
    EXPECT_EQ(OpenMenuRow("SALES_AGING_V557"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Sales Invoice View\" (SALESINVOICE_VIEW). No role holds it yet."});
}
