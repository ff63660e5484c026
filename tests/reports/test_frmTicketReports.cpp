/*
 * Runs the ticket report windows over invoices and parties made in the test database, from the
 * menu row to the exported file. Five reports share one frame with the same control names, so a
 * single table of cases checks their captions, filter lists and party search. Two tests go deeper,
 * into the profit report and the sales register, and follow invoices from the list to the four
 * totals and on to the bytes of the CSV. Invoices must be added before a window opens, since
 * opening runs the report. The export folder is a user setting, which the fixture removes after
 * each test.
 */
#include "TicketFiguresFixture.h"
#include "ScreenChecks.h"
#include "FakePartySearch.h"
#include "core/base/AppPaths.h"
#include "widgets/TextRowsModel.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

class TicketReportScreenTest : public TicketFiguresTest {
public:
    // Runs also when an ASSERT has cut a test short, so a temporary folder's path does not stay in
    // the user's settings for the next test or the next run. The base class cleans up last.
    void TearDown() override
    {
        Settings().remove(QLatin1String(AppPaths::kExportFolderKey));
        TicketFiguresTest::TearDown();
    }
    // Returned by value, though QSettings cannot be copied, because the returned temporary is
    // constructed in place. Each call gives a fresh object on the same store, and changes made
    // through one are seen by others in the process at once.
    static QSettings Settings() { return QSettings(QSettings::UserScope, QStringLiteral("VORN"), QStringLiteral("VORN")); }

    QWidget* OpenReport(const char* menuKey)
    {
        Grant({ExecScalar("SELECT ActionKey FROM tbl_SystemMenu WHERE MenuKey = ?", {QString::fromLatin1(menuKey)})
                   .toString()});
        return OpenMenuRow(menuKey);
    }
    QString Text(const char* label) const { return Control<QLabel>(label)->text(); }
    QStringList Figures() const
    {
        return {Text("lblSumInvoices"), Text("lblSumRevenue"), Text("lblSumCost"), Text("lblSumProfit")};
    }
    TextRowsModel* Rows() const { return TextRows::ModelOf(Control<QTreeView>("lvwList")); }
    // The row's texts as the list shows them.
    QStringList Cells(int row) const
    {
        QStringList cells;
        for (int c = 0; c < Rows()->columnCount(); ++c)
            cells << Rows()->index(row, c).data().toString();
        return cells;
    }
    static QStringList Items(QComboBox* box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    // Keys reach the control with focus, as a user's would, as long as it lies inside the window.
    // With the focus elsewhere or nowhere the window itself gets the key.
    void PressKey(Qt::Key key) const
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target && form->isAncestorOf(target) ? target : form.data(), key);
    }
};

// What sets one report apart within the shared frame. The options are those of cmbStatus, which in
// the profit report holds ways of grouping and not statuses; the party type both picks the party
// to choose and is what the search must be asked for.
struct ScreenCase {
    const char* menuKey;
    const char* caption;
    const char* title;
    const char* party;
    QString partyType; // the party search's
    const char* allParties;
    QStringList options;
    QStringList figureCaptions;
    const char* listCaption;
};

} // namespace

TEST_F(TicketReportScreenTest, EachReportOpensFromItsMenuRowWithItsFrame)
{
    const QHash<QString, int> parties{{"CUSTOMER", Party(QStringLiteral("ZED CUSTOMER"), {.customer = true})},
                                      {"SUPPLIER", Party(QStringLiteral("AIR SUPPLIER"), {.supplier = true})},
                                      {"AGENT", Party(QStringLiteral("AGENT SMITH"), {.agent = true})}};
    const FormRegistry::Factory search = FakePartySearch::Register();
    const QList<ScreenCase> cases{
        {"TKT_PROFIT_REPORT", " Profit Report", "PROFIT REPORT", "ZED CUSTOMER", "CUSTOMER", "-- All Customers --",
         {"Customer", "Airline", "Month"}, {"Invoices:", "Revenue:", "Cost:", "Profit:"}, "  PROFIT BY CUSTOMER  "},
        {"TKT_REFUND_REPORT", " Refund Report", "REFUND REPORT", "ZED CUSTOMER", "CUSTOMER", "-- All Customers --",
         {"-- All Status --", "REFUNDED", "REFUND_REQUESTED", "VOIDED"},
         {"Refunds:", "Refunded:", "Cash:", "Credit Notes:"}, "  REFUND DETAIL  "},
        {"TKT_COMMISSION_REPORT", " Commission Report", "COMMISSION REPORT", "AGENT SMITH", "AGENT", "-- All Agents --",
         {"-- All Status --", "PENDING", "PAID"}, {"Records:", "Total Comm:", "Pending:", "Paid:"},
         "  AGENT COMMISSION DETAIL  "},
        {"TKT_ADM_REPORT", " ADM / ACM Report", "ADM / ACM REPORT", "AIR SUPPLIER", "SUPPLIER", "-- All Suppliers --",
         {"-- All Types --", "ADM", "ACM"}, {"Records:", "Total ADMs:", "Total ACMs:", "Net Debit:"},
         "  ADM / ACM DETAIL  "},
        {"TKT_SALES_REGISTER", " Ticket Sales Register", "TICKET SALES REGISTER", "ZED CUSTOMER", "CUSTOMER", "-- All Customers --",
         {"-- All Status --", "DRAFT", "SOLD", "PAID", "REFUNDED", "VOIDED"},
         {"Invoices:", "Revenue:", "Cost:", "Profit:"}, "  SALES DETAIL  "},
    };
    const QDate today = QDate::currentDate();
    const QString sansSerif = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.menuKey);
        ASSERT_NE(OpenReport(c.menuKey), nullptr);
        EXPECT_EQ(form->windowTitle(), c.caption);
        EXPECT_EQ(Text("lblTitle"), c.title);
        auto* partyBox = Control<QLineEdit>("txtCustomer");
        EXPECT_EQ(partyBox->text(), c.allParties);
        EXPECT_TRUE(partyBox->isReadOnly()) << "a party is found by its search, never listed whole";
        FakePartySearch::chosenId = 0;
        Click("cmdSelectCustomer");
        EXPECT_EQ(FakePartySearch::askedType, c.partyType);
        EXPECT_EQ(partyBox->text(), c.allParties) << "a search closed without a choice changes nothing";
        FakePartySearch::chosenId = parties.value(c.partyType);
        FakePartySearch::chosenName = QString::fromLatin1(c.party);
        Click("cmdSelectCustomer");
        EXPECT_EQ(partyBox->text(), c.party);
        Click("cmdClearFilter");
        EXPECT_EQ(partyBox->text(), c.allParties);
        EXPECT_EQ(Items(Control<QComboBox>("cmbStatus")), c.options);
        EXPECT_EQ(Control<QComboBox>("cmbStatus")->currentIndex(), 0);
        EXPECT_EQ(Control<QDateEdit>("dtpFromDate")->date(), QDate(today.year(), today.month(), 1));
        EXPECT_EQ(Control<QDateEdit>("dtpToDate")->date(), today);
        EXPECT_EQ(Control<QPushButton>("cmdRun")->text(), "Run Report");
        EXPECT_EQ(Control<QPushButton>("cmdExport")->text(), "Export CSV");
        EXPECT_EQ((QStringList{Text("lblCapInvoices"), Text("lblCapRevenue"), Text("lblCapCost"), Text("lblCapProfit")}),
                  c.figureCaptions);
        EXPECT_EQ(Figures(), (QStringList{"0", "0.00", "0.00", "0.00"}));
        // The first entry spells out std::pair so that the list's element type can be deduced; the
        // braces after it depend on that.
        for (const auto& [frame, caption] : {std::pair{"fraFilter", "  FILTERS  "}, {"fraSummary", "  SUMMARY  "},
                                             {"fraList", c.listCaption}}) {
            auto* box = Control<QGroupBox>(frame);
            EXPECT_EQ(box->title(), caption);
            EXPECT_EQ(box->font().family(), sansSerif);
            EXPECT_EQ(box->font().pointSizeF(), 9.0);
            EXPECT_TRUE(box->font().bold());
        }
        ExpectTidyLayout(form);
        EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
        PressKey(Qt::Key_Escape);
        EXPECT_TRUE(form.isNull() || !form->isVisible());
    }
    FakePartySearch::Restore(search);
}

TEST_F(TicketReportScreenTest, WithoutItsKeyAReportIsRefusedBeforeAnyQuery)
{
    RevokeAll();
    EXPECT_EQ(OpenMenuRow("TKT_ADM_REPORT"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied"});
}

TEST_F(TicketReportScreenTest, RunsOnOpeningReRunsOnF5AndExportsWhatItShows)
{
    const QDate today = QDate::currentDate();
    const int acme = Party(QStringLiteral("ACME"), {.customer = true});
    // Dated today, so it falls in the default period. The margin is profit over revenue: 250 /
    // 2,000 = 12.5%.
    AddInvoice({.at = Stamp(today), .customer = acme, .selling = "2000", .cost = "1750", .profit = "250"});
    ASSERT_NE(OpenReport("TKT_PROFIT_REPORT"), nullptr);
    EXPECT_EQ(Cells(0), (QStringList{"ACME", "1", "2,000.00", "1,750.00", "250.00", "12.5%"}));
    QStringList titles;
    for (int c = 0; c < Rows()->columnCount(); ++c)
        titles << Rows()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titles, (QStringList{"Group", "Invoices", "Revenue", "Cost", "Profit", "Margin %"}));
    for (const auto& [column, side] : {std::pair{0, Qt::AlignLeft}, {2, Qt::AlignRight}, {5, Qt::AlignRight}})
        EXPECT_EQ(Rows()->index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
                  side);
    EXPECT_EQ(Figures(), (QStringList{"1", "2,000.00", "1,750.00", "250.00"}));

    // Index 2 is Month, so after the run the group is the year and month where it was the
    // customer's name.
    Control<QComboBox>("cmbStatus")->setCurrentIndex(2);
    EXPECT_EQ(Cells(0).first(), "ACME"); // a choice alone runs nothing
    PressKey(Qt::Key_F5);
    EXPECT_EQ(Cells(0).first(), today.toString(QStringLiteral("yyyy-MM")));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Set while the window is open, so the export has to read the folder when it is clicked, not
    // when the window opened.
    Settings().setValue(QLatin1String(AppPaths::kExportFolderKey), folder.path());
    Click("cmdExport");
    ASSERT_EQ(msgs.texts.size(), 1);
    ASSERT_TRUE(msgs.texts.first().startsWith("Exported to:\n")) << msgs.texts.first().toStdString();
    // The prefix is 13 characters, counting the line break that ends it.
    const QString path = msgs.texts.first().mid(13);
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(folder.path()).absolutePath());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("ProfitReport_"));
    QFile csv(path);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The file begins with the UTF-8 byte order mark and ends its lines with CRLF. Texts in the
    // data row are quoted, the margin among them, while numbers stand bare with no thousands
    // separator. The total row has no margin, yet keeps its comma so that it has six fields like
    // the rest.
    EXPECT_EQ(csv.readAll(), QByteArray("\xEF\xBB\xBFGroup,Invoices,Revenue,Cost,Profit,Margin %\r\n\"")
                                 + today.toString(QStringLiteral("yyyy-MM")).toLatin1()
                                 + "\",1,2000.00,1750.00,250.00,\"12.5%\"\r\nTOTAL,1,2000.00,1750.00,250.00,\r\n");
    msgs.Clear();

    // A folder that cannot be written: the reason, and no file at all.
    QFile blocker(folder.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A plain file stands where the path needs a folder, so nothing can be created under it,
    // whatever rights the account running the test has.
    Settings().setValue(QLatin1String(AppPaths::kExportFolderKey), blocker.fileName() + QStringLiteral("/inside"));
    Click("cmdExport");
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts.first().startsWith("Export error: ")) << msgs.texts.first().toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2); // the earlier export and the blocker
    msgs.Clear();

    // From is now tomorrow and To still today, an empty period; the run must clear the earlier
    // rows and totals, or the export would write them again.
    Control<QDateEdit>("dtpFromDate")->setDate(today.addDays(1));
    Click("cmdRun");
    EXPECT_EQ(Rows()->rowCount(), 0);
    EXPECT_EQ(Figures(), (QStringList{"0", "0.00", "0.00", "0.00"}));
    Click("cmdExport");
    EXPECT_EQ(msgs.texts, QStringList{"No data to export. Run the report first."});
}

TEST_F(TicketReportScreenTest, SalesRegisterListsInvoicesWithTheirLiveLinesAndMargins)
{
    const QDate today = QDate::currentDate();
    const int acme = Party(QStringLiteral("ACME \"QUOTED\""), {.customer = true});
    const int sold = AddInvoice({.at = Stamp(today, "09:00:00"), .customer = acme, .selling = "1000", .cost = "850",
                                 .profit = "150", .number = "TI-1"});
    // Two live lines and a deleted one: the list must say 2, not 3.
    for (int deleted : {0, 0, 1})
        Exec("INSERT INTO tbl_TicketItem (TenantID, InvoiceID, ItemType, IsDeleted) VALUES (?, ?, 'HOTEL', ?)",
             {tenant, sold, deleted});
    // A loss: -154.31 / 1,234.50 is about -0.125, shown as -12.5%. Being a draft, it is listed but
    // left out of the totals.
    AddInvoice({.at = Stamp(today, "10:00:00"), .selling = "1234.5", .cost = "1388.81", .profit = "-154.31",
                .status = "DRAFT", .number = "TI-2"});
    // Zero revenue leaves nothing to divide by, so the margin shows as a dash and not as 0.0%.
    AddInvoice({.at = Stamp(today, "11:00:00"), .selling = "0", .status = "PAID", .number = "TI-3"});
    AddInvoice({.at = Stamp(today), .selling = "500", .status = "REFUNDED", .cancelled = 1, .number = "TI-4"});
    // Sold but cancelled: listed like the others, out of the sums, and left out when SOLD is
    // chosen below.
    AddInvoice({.at = Stamp(today), .selling = "700", .status = "SOLD", .cancelled = 1, .number = "TI-5"});
    AddInvoice({.at = Stamp(today), .selling = "900", .number = "TI-6", .tenantId = AddTenant("OTHER")});
    Grant({"SALES_REGISTER_VIEW"});
    ASSERT_NE(OpenMenuRow("TKT_SALES_REGISTER"), nullptr);

    const QString day = today.toString(QStringLiteral("dd/MM/yyyy"));
    // Every invoice listed; the totals are the sales that stand.
    ASSERT_EQ(Rows()->rowCount(), 5);
    // Newest first: TI-3 at 11:00 leads and TI-1 at 09:00 ends. TI-4 and TI-5 are given the same
    // stamp, and the one added later comes first.
    EXPECT_EQ(Cells(0), (QStringList{"TI-3", day, "", "0", "0.00", "0.00", "0.00", "-", "PAID"}));
    EXPECT_EQ(Cells(1), (QStringList{"TI-5", day, "", "0", "700.00", "0.00", "0.00", "0.0%", "SOLD"}));
    EXPECT_EQ(Cells(2), (QStringList{"TI-4", day, "", "0", "500.00", "0.00", "0.00", "0.0%", "REFUNDED"}));
    EXPECT_EQ(Cells(3), (QStringList{"TI-2", day, "", "0", "1,234.50", "1,388.81", "-154.31", "-12.5%", "DRAFT"}));
    EXPECT_EQ(Cells(4), (QStringList{"TI-1", day, "ACME \"QUOTED\"", "2", "1,000.00", "850.00", "150.00", "15.0%", "SOLD"}));
    // The count takes in all five rows, the sums just those that stand: TI-1 with 1,000.00 and
    // TI-3 with zero. The draft TI-2 and the cancelled TI-4 and TI-5 add nothing, or the revenue
    // would read 3,434.50.
    EXPECT_EQ(Figures(), (QStringList{"5", "1,000.00", "850.00", "150.00"}));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Settings().setValue(QLatin1String(AppPaths::kExportFolderKey), folder.path());
    Click("cmdExport");
    ASSERT_EQ(msgs.texts.size(), 1);
    QFile csv(msgs.texts.first().mid(13));
    EXPECT_TRUE(QFileInfo(csv).fileName().startsWith("SalesRegister_"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray d = day.toLatin1();
    // The literal is split after the byte order mark because a hex escape takes in the hex digits
    // that follow, and the D of Doc is one. Quotes inside the customer's name are doubled. In the
    // total row the 5 under Lines is the number of invoices, not the sum of their lines, which is
    // 2.
    EXPECT_EQ(csv.readAll(), "\xEF\xBB\xBF" "Doc No,Date,Customer,Lines,Revenue,Cost,Profit,Margin %,Status\r\n"
                             "\"TI-3\",\"" + d + "\",\"\",0,0.00,0.00,0.00,\"-\",\"PAID\"\r\n"
                             "\"TI-5\",\"" + d + "\",\"\",0,700.00,0.00,0.00,\"0.0%\",\"SOLD\"\r\n"
                             "\"TI-4\",\"" + d + "\",\"\",0,500.00,0.00,0.00,\"0.0%\",\"REFUNDED\"\r\n"
                             "\"TI-2\",\"" + d + "\",\"\",0,1234.50,1388.81,-154.31,\"-12.5%\",\"DRAFT\"\r\n"
                             "\"TI-1\",\"" + d + "\",\"ACME \"\"QUOTED\"\"\",2,1000.00,850.00,150.00,\"15.0%\",\"SOLD\"\r\n"
                             ",,TOTAL,5,1000.00,850.00,150.00,,\r\n");
    msgs.Clear();

    // Refunded and voided invoices carry the cancel flag, so those choices list them; SOLD
    // keeps a cancelled one out.
    for (const auto& [status, listed] : {std::pair{"REFUNDED", "TI-4"}, {"VOIDED", ""}, {"SOLD", "TI-1"}}) {
        Choose("cmbStatus", QString::fromLatin1(status));
        Click("cmdRun");
        QStringList numbers;
        for (int r = 0; r < Rows()->rowCount(); ++r)
            numbers << Cells(r).first();
        // Joined into one text, an empty list compares equal to the empty text expected for
        // VOIDED, a status no invoice here has.
        EXPECT_EQ(numbers.join(","), listed) << status;
    }
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}


