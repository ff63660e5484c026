// Every CSV export writes the texts of the records so that a spreadsheet keeps them as
// text: a name a party typed (it can rename itself from the portal) never runs as a formula.
#include "DbFixture.h"
#include "core/base/Session.h"
#include "inventory/mdlReorderAlertsCsv.h"
#include "pos/forms/frmPOSDashboard.h"
#include "reports/mdlDocAgingReport.h"
#include "reports/mdlPartyAging.h"
#include "reports/mdlPartyStatement.h"
#include "purchasing/mdlPendingPOsCsv.h"
#include "reports/mdlReceivablesAging.h"
#include "reports/mdlReorderOrders.h"
#include "reports/mdlSalesRegister.h"
#include "reports/mdlStockValuation.h"
#include "reports/mdlTicketProfitReport.h"
#include "reports/mdlTopSelling.h"
#include "services/mdlCsvExport.h"
#include "villagecare/mdlVCAnalytics.h"
#include "villagecare/mdlVCLoanList.h"
#include "villagecare/mdlVCMemberFilter.h"
#include "villagecare/mdlVCPledgeRegister.h"
#include "villagecare/mdlVCReports.h"
#include <QFile>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// One export under test: `name` labels a failure, and `lines` builds a whole export with the given
// text in its text fields, so one entry can be run again for each sample name.
struct CsvExport {
    const char* name;
    std::function<QStringList(const QString& text)> lines;
};

// A shown row of a report design: `text` in each text column, a figure in the others.
template <typename Design>
QStringList CsvTestCells(const Design& design, const QString& text)
{
    QStringList shown;
    // One cell is added for each column in design order, so a cell's place in the row matches its
    // column. The figure 12.5% contains none of the sample names, so it cannot change how often
    // the test counts them.
    for (const auto& column : design.columns)
        shown << (column.csv == mdlTicketReport::CsvKind::Text ? text : QStringLiteral("12.5%"));
    return shown;
}

// The dashboard's breakdown by cashier, as the screen exports the list it shows.
QStringList CsvTestDashboard(const QString& cashier, MsgBoxRecorder& msgs)
{
    frmPOSDashboard form;
    auto* list = form.findChild<QTreeWidget*>(QStringLiteral("lvBreakdown"));
    // The list is the item's parent and owns it, so the row goes away with the form and needs no
    // delete here.
    auto* row = new QTreeWidgetItem(list, {cashier, QStringLiteral("2"), QStringLiteral("-1,250.00")});
    row->setTextAlignment(1, Qt::AlignRight);
    row->setTextAlignment(2, Qt::AlignRight);
    // A click runs the export before it returns, so its message can be read straight after the
    // loop.
    for (QPushButton* button : form.findChildren<QPushButton*>())
        if (button->objectName() == QLatin1String("cmdCSV"))
            button->click();
    // With no message recorded the index is -1, and value() then gives an empty string instead of
    // reading outside the list.
    const QString shown = msgs.texts.value(msgs.texts.size() - 1);
    // The path is read out of the message: everything from the first slash to the end, so no words
    // may follow the path.
    QFile file(shown.mid(shown.indexOf(QLatin1Char('/'))));
    // If no file can be opened, the message itself is returned as the only line, and the failed
    // check in the test then prints it.
    if (!file.open(QIODevice::ReadOnly))
        return {shown};
    // Three bytes are skipped before the rest is decoded as UTF-8. Splitting on CR LF leaves the
    // sample that starts with a lone CR in one piece.
    const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"));
    // The dashboard exports once for each sample name, so the file is removed as soon as it has
    // been read.
    file.remove();
    return lines;
}

// The dashboard entry keeps a reference to `msgs`, so the recorder must outlive the returned list.
// The other entries capture nothing and build a new record at each call.
QList<CsvExport> CsvTestExports(MsgBoxRecorder& msgs)
{
    return {
        {"party aging",
         [](const QString& t) {
             mdlPartyAging::Aging aging;
             aging.parties = {{.partyName = t}};
             return mdlPartyAging::CsvLines(mdlPartyAging::Side::Supplier, aging);
         }},
        {"receivables aging",
         [](const QString& t) {
             mdlReceivablesAging::Aging aging;
             aging.customers = {{.partyName = t}};
             return mdlReceivablesAging::CsvLines(aging);
         }},
        {"party statement",
         [](const QString& t) {
             mdlPartyStatement::Statement s;
             s.partyName = t;
             // The text stands in the party's name and in two fields of the line, so a single
             // unguarded field is enough to fail the test.
             s.lines = {{.date = QDateTime(QDate(2024, 3, 1), QTime()), .docType = t, .docNo = t}};
             return mdlPartyStatement::CsvLines(s);
         }},
        {"ticket profit",
         [](const QString& t) {
             mdlTicketProfitReport::Report report;
             report.groups = QList<mdlTicketProfitReport::Group>{{.name = t}};
             return mdlTicketProfitReport::CsvLines(report);
         }},
        {"ticket sales register",
         [](const QString& t) {
             mdlTicketReport::Row row;
             row.shown = CsvTestCells(mdlSalesRegister::Design(), t);
             mdlTicketReport::Result result;
             result.rows.append(row);
             return mdlTicketReport::CsvLines(mdlSalesRegister::Design(), result);
         }},
        {"document aging",
         [](const QString& t) {
             mdlDocReport::Report report;
             report.rows.append({.shown = CsvTestCells(mdlDocAgingReport::CustomerAging(), t)});
             return mdlDocReport::CsvLines(mdlDocAgingReport::CustomerAging(), report);
         }},
        {"stock valuation",
         [](const QString& t) { return mdlStockValuation::CsvLines({{.code = t, .name = t, .category = t}}); }},
        {"top selling", [](const QString& t) { return mdlTopSelling::CsvLines({{.code = t, .name = t, .category = t}}); }},
        {"pending purchase orders",
         [](const QString& t) {
             // These fields go by position: the text is the first and third of eight, and the rest
             // are an ordinary date, status and figures.
             return mdlPendingPOsCsv::Lines({{t, QStringLiteral("01/03/2024"), t, QStringLiteral("OPEN"),
                                              QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"),
                                              QStringLiteral("10.00")}});
         }},
        {"reorder alerts", [](const QString& t) { return mdlReorderAlertsCsv::Lines({{.code = t, .name = t}}); }},
        {"reorder suggestions",
         [](const QString& t) {
             return mdlReorderOrders::CsvLines(QList<mdlReorderOrders::Suggestion>{{.branch = t, .code = t, .name = t}});
         }},
        {"pledge register",
         [](const QString& t) {
             return mdlVCPledgeRegister::CsvLines({{.campaign = t, .donor = t, .phone = t, .statusText = t}});
         }},
        {"loan list",
         [](const QString& t) {
             mdlVCLoanList::Row row;
             row.loan.loanNo = t;
             row.loan.direction = t;
             row.loan.partyName = t;
             row.loan.status = t;
             row.family = t;
             return mdlVCLoanList::CsvLines({row});
         }},
        {"member filter",
         [](const QString& t) {
             mdlVCMemberFilter::FilteredMember m;
             m.tokenNo = m.familyName = m.fullName = m.gender = m.relationToHead = m.nic = m.phoneNo = m.occupation
                 = m.addressLine = m.familyStatus = t;
             return mdlVCMemberFilter::CsvLines({m});
         }},
        {"village care report",
         [](const QString& t) {
             mdlVCReports::Row row;
             row.Text(t);
             return mdlVCReports::CsvLines(1, RowsOnDemand<mdlVCReports::Row>(QList<mdlVCReports::Row>{row}));
         }},
        {"village care analytics",
         [](const QString& t) {
             return mdlVCAnalytics::CsvLines({.columns = {{QStringLiteral("Name")}}, .rows = {{t}}});
         }},
        {"POS dashboard", [&msgs](const QString& t) { return CsvTestDashboard(t, msgs); }},
    };
}

class CsvExportTextsTest : public DbTest {};

} // namespace

// Runs each export with each sample name and compares the text it writes with what TextField makes
// of that name. The last checks pin down TextField and ShownLine themselves, since the loop relies
// on TextField for its expected value.
TEST_F(CsvExportTextsTest, EveryExportWritesANameThatLooksLikeAFormulaAsText)
{
    gLoginScope = QStringLiteral("SUPER");
    for (const CsvExport& csv : CsvTestExports(msgs)) {
        // Each sample starts with a different character: equals sign, tab, carriage return, at
        // sign, minus and plus.
        for (const QString& name : {QStringLiteral("=1+1"), QStringLiteral("\tTAB NAME"), QStringLiteral("\rCR NAME"),
                                    QStringLiteral("@SUM(A1)"), QStringLiteral("-2+3"), QStringLiteral("+CMD")}) {
            SCOPED_TRACE(std::string(csv.name) + " / " + name.toStdString());
            const QString text = csv.lines(name).join(QStringLiteral("\r\n"));
            // The guarded field must be there at least once; without this check an export that
            // dropped the name would pass the next one with 0 equal to 0.
            EXPECT_TRUE(text.contains(mdlCsvExport::TextField(name))) << text.toStdString();
            // Each occurrence of the name must follow an apostrophe. With `=1+1` guarded in two
            // fields and bare in a third, the counts would be 3 and 2.
            EXPECT_EQ(text.count(name), text.count(QLatin1Char('\'') + name)) << text.toStdString();
        }
    }
    // The guard leaves figures and ordinary names alone.
    EXPECT_EQ(mdlCsvExport::TextField(QStringLiteral("ACME \"A\"")), QStringLiteral("\"ACME \"\"A\"\"\""));
    // The apostrophe goes inside the quotes, before the text, so it is part of the field's value.
    EXPECT_EQ(mdlCsvExport::TextField(QStringLiteral("=1+1")), QStringLiteral("\"'=1+1\""));
    EXPECT_EQ(mdlCsvExport::TextField(QStringLiteral("\tx")), QStringLiteral("\"'\tx\""));
    // A figure keeps its minus without an apostrophe and loses its thousands comma, while the text
    // `-2+3` above is guarded.
    EXPECT_EQ(mdlCsvExport::ShownLine({QStringLiteral("A")}, {QStringLiteral("-1,250.00")}),
              QStringLiteral("\"A\",\"-1250.00\""));
}
