/*
 * Covers the loan list: its totals, filters, search, export and the way from a row to the loan
 * form. The loans are made through the loan module before OpenList is called, so the list finds
 * them when it opens. MakeLoans leaves four loans in four states and keeps their ids in the
 * fixture, and a loan from outside the tenant is added to prove that it stays out of rows and
 * tiles. The export test reads the written file back and catches the request to show its folder.
 */
#include "LoanFixture.h"
#include "ScreenChecks.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCLoanList.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

namespace loan_list_test {

// Records the folders the export shows instead of starting a file manager.
class FolderCatcher : public QObject {
    Q_OBJECT
public:
    // File URLs opened through QDesktopServices now call the slot "Open" on this object. Qt finds
    // it by name, so it has to stay a slot and the class needs Q_OBJECT.
    FolderCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    // The handler is registered for the whole program, so it must be withdrawn before this object
    // is gone.
    ~FolderCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList opened;
public slots:
    void Open(const QUrl& url) { opened << url.toLocalFile(); }
};

class LoanListTest : public LoanTest {
public:
    void SetUp() override
    {
        LoanTest::SetUp();
        listName = "lvwLoans";
    }
    // Kept out of SetUp, so that a test can add its loans first.
    void OpenList()
    {
        ASSERT_NE(OpenMenuRow("VC_LOAN_LIST"), nullptr);
        msgs.Clear();
    }
    // Four loans: one to a family, partly repaid and written off, closed, and overdue.
    void MakeLoans()
    {
        family = AddFamily(QStringLiteral("T001"), AddArea(QStringLiteral("NORTH")));
        Exec("UPDATE tbl_VC_Family SET FamilyName = 'HASSAN HOUSE' WHERE FamilyID = ?", {family});
        mdlVCLoan::NewLoan toFamily = Loan("1234.5");
        toFamily.familyId = family;
        // Quotes and a percent sign in the name serve two tests: the export must double the
        // quotes, and the search must take the percent sign literally.
        toFamily.partyName = QStringLiteral("SAID \"BIG\" 100%");
        QString message;
        active = mdlVCLoan::IssueLoan(toFamily, &message);
        written = Issue("500");
        closed = Issue("200", mdlVCLoan::kFromFamily);
        overdue = Issue("700", mdlVCLoan::kFromFamily, QDate::currentDate());
        ASSERT_GT(Repay(written, "200", &message), 0);
        ASSERT_TRUE(mdlVCLoan::WriteOffLoan(written, QStringLiteral("Charity"), &message));
        ASSERT_GT(Repay(closed, "200", &message), 0);
        ASSERT_GT(Repay(overdue, "100", &message), 0);
        // Runs after the repayments, so that the loan still owing 600 is the one to become
        // overdue.
        mdlVCLoan::MarkOverdueVCLoans();
        ForeignLoan();
    }
    QStringList Tiles() const
    {
        QStringList texts;
        for (const char* name : {"lblTile1Value", "lblTile2Value", "lblTile3Value", "lblTile4Value"})
            texts << Control<QLabel>(name)->text();
        return texts;
    }
    int family = 0, active = 0, written = 0, closed = 0, overdue = 0;
};

TEST_F(LoanListTest, ATenantWithoutLoansShowsEmptyTilesAndExportsNothing)
{
    // A loan exists in the database, yet tiles and rows stay empty, as it is not this tenant's.
    ForeignLoan();
    OpenList();
    EXPECT_EQ(gWorkspaceForm->objectName(), "frmVCLoanList");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "Loan List (Qarz-e-Hasana)");
    // The third tile is a count and shows "0"; the other three are amounts.
    EXPECT_EQ(Tiles(), (QStringList{"0.00", "0.00", "0", "0.00"}));
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    ExpectTidyLayout(form);
    Click("cmdExport");
    EXPECT_EQ(msgs.texts, QStringList{"Nothing to export."});
    // Double-click with no row: nothing happens.
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton);
    EXPECT_EQ(gWorkspaceForm->objectName(), "frmVCLoanList");

    CloseWorkspaceForm();
    RevokeAll();
    msgs.Clear();
    EXPECT_EQ(Open("frmVCLoanList"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"You do not have permission to view loans."});
}

TEST_F(LoanListTest, FiltersAndSearchNarrowTheListButNotTheTiles)
{
    // In the tiles, 1,234.50 is the active loan with nothing repaid, and 600.00 is the overdue
    // loan's 700 less 100. The closed loan adds nothing to either.
    MakeLoans();
    OpenList();
    // Written off: 500 lent, 200 repaid, 300 forgiven.
    EXPECT_EQ(Tiles(), (QStringList{"1,234.50", "600.00", "2", "300.00"}));
    // The first column counts the rows as listed, while the loans themselves come newest first, in
    // reverse of the order MakeLoans made them.
    EXPECT_EQ(ColumnTexts(0), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(ColumnTexts(10), (QStringList{"OVERDUE", "CLOSED", "WRITTEN_OFF", "ACTIVE"}));
    EXPECT_EQ(ColumnTexts(3).last(), "T001 - HASSAN HOUSE");
    // A loan without a family leaves just the separator between code and name.
    EXPECT_EQ(ColumnTexts(3).first(), " - ");
    EXPECT_EQ(ColumnTexts(5).last(), "1,234.50");
    // Overdue rows are red and written-off rows grey.
    EXPECT_EQ(List()->topLevelItem(0)->foreground(0).color(), QColor(Qt::red));
    EXPECT_EQ(List()->topLevelItem(2)->foreground(0).color(), QColor(128, 128, 128));

    // The direction alone would leave the closed and the overdue loan; the status then takes it
    // down to one.
    Choose("cmbDirection", QStringLiteral("FROM_FAMILY (Family -> Masjid)"));
    Choose("cmbStatus", QStringLiteral("CLOSED"));
    EXPECT_EQ(ColumnTexts(1), QStringList{Field("tbl_VC_Loan", "LoanID", closed, "LoanNo")});
    EXPECT_EQ(Tiles(), (QStringList{"1,234.50", "600.00", "2", "300.00"}));

    Choose("cmbDirection", QStringLiteral("-- All --"));
    Choose("cmbStatus", QStringLiteral("-- All --"));
    struct Case {
        QString search;
        int rows;
    };
    // "hassan" finds the family name whatever its case. "%" and "_" are searched as plain
    // characters: as wildcards they would match all four rows, but "%" finds the one name holding
    // it and "_" finds none. Spaces alone count as no search.
    for (const Case& c : {Case{QStringLiteral("hassan"), 1}, Case{QStringLiteral("100%"), 1},
                          Case{QStringLiteral("_"), 0}, Case{QStringLiteral("%"), 1}, Case{QStringLiteral("  "), 4}}) {
        Type("txtSearch", c.search);
        Control<QLineEdit>("txtSearch")->setFocus();
        // The search runs on Return, not while typing.
        QTest::keyClick(Control<QLineEdit>("txtSearch"), Qt::Key_Return);
        EXPECT_EQ(List()->topLevelItemCount(), c.rows) << c.search.toStdString();
    }
}

TEST_F(LoanListTest, TheExportWritesTheListedRowsAndShowsTheirFolder)
{
    MakeLoans();
    OpenList();
    // Must exist before the click, or the export would open a real file manager.
    FolderCatcher folders;
    Click("cmdExport");
    ASSERT_EQ(msgs.texts.size(), 1);
    ASSERT_TRUE(msgs.texts[0].startsWith("Exported to:\n")) << msgs.texts[0].toStdString();
    // "Exported to:" and its line end are 13 characters; the rest is the path.
    const QString path = msgs.texts[0].mid(13);
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("VC_Loans_"));
    EXPECT_EQ(folders.opened, QStringList{QFileInfo(path).absolutePath()});
    QFile csv(path);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    // The UTF-8 byte order mark, three bytes, which are skipped before the text is split.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6); // header, four rows, the final line end
    EXPECT_EQ(lines[0], QStringLiteral("\"#\",\"Loan No\",\"Direction\",\"Family\",\"Party\",\"Principal\","
                                       "\"Paid\",\"Remaining\",\"Issue Date\",\"Due Date\",\"Status\""));
    // Row 4 is the oldest loan. Unlike the list, the file has its amounts without grouping commas;
    // the quotes within the name are doubled and an empty due date stays an empty field.
    EXPECT_EQ(lines[4], QStringLiteral("\"4\",\"%1\",\"TO_FAMILY\",\"T001 - HASSAN HOUSE\",\"SAID \"\"BIG\"\" 100%\","
                                       "\"1234.50\",\"0.00\",\"1234.50\",\"%2\",\"\",\"ACTIVE\"")
                            .arg(Field("tbl_VC_Loan", "LoanID", active, "LoanNo"),
                                 mdlVCLoanList::ListDate(QDate::currentDate())));
}

TEST_F(LoanListTest, ADoubleClickedLoanOpensInTheLoanForm)
{
    MakeLoans();
    OpenList();
    QTreeWidgetItem* row = Row(Field("tbl_VC_Loan", "LoanID", closed, "LoanNo"), 1);
    ASSERT_NE(row, nullptr);
    List()->setCurrentItem(row);
    // The signal is sent directly, so the test does not depend on where the row is drawn.
    emit List()->itemDoubleClicked(row, 1);
    // Carries out pending deleteLater calls, since no event loop is running here to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(gWorkspaceForm, nullptr);
    EXPECT_EQ(gWorkspaceForm->objectName(), "frmVCLoan");
    // Looked up in the form now in the workspace, because the fixture opened the list and not this
    // one.
    auto* status = gWorkspaceForm->findChild<QLabel*>(QStringLiteral("lblStatusInfo"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), "Status: CLOSED");
}

} // namespace loan_list_test

#include "test_frmVCLoanList.moc"
