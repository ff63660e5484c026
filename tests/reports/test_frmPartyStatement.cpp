/*
 * Tests the customer and supplier statement screens from end to end: a test writes postings, opens
 * a screen from its menu row, picks a party, loads, and then reads back labels, list columns and
 * message texts. FakePartySearch takes the place of the party search and answers each pick from
 * its static chosenId and chosenName, so these are set before the action that starts a search.
 * Messages pile up in msgs in the order they were raised, which is why the tests clear it between
 * steps and compare whole lists.
 */
#include "FakePartySearch.h"
#include "PartyDocsFixture.h"
#include "ScreenChecks.h"
#include "reports/forms/frmPartyStatement.h"
#include "widgets/FileDialogs.h"
#include "widgets/FormRegistry.h"
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Holds what differs between the two screens. partyLabel, partyBox and pickButton are control
// names used for lookup, while the captions and titles are the exact texts expected on screen.
struct Screen {
    const char* menuKey;
    const char* caption;
    const char* title;
    const char* subtitle;
    const char* partyLabel;
    const char* partyCaption;
    const char* partyBox;
    const char* pickButton;
    const char* partyType;
    const char* pickMessage;
    const char* debitTitle;
    const char* creditTitle;
};

// The values are matched to the fields of Screen by position, so a field added or moved there must
// be added or moved here and in kSupplier too.
const Screen kCustomer{"SALES_CUSTOMER_STMT", "Customer Statement", "CUSTOMER STATEMENT",
                       "Statement of account - invoices, receipts, credit notes", "lblCustLbl", "Customer:",
                       "txtCustomer", "cmdPickCustomer", "CUSTOMER", "Pick a customer.", "Debit", "Credit"};
const Screen kSupplier{"PURCH_SUPP_STMT_V560", "Supplier Statement", "SUPPLIER STATEMENT",
                       "Statement of account - purchase invoices, payments, returns", "lblSuppLbl", "Supplier:",
                       "txtSupplier", "cmdPickSupplier", "SUPPLIER", "Pick a supplier.", "Debit (Paid)",
                       "Credit (Owed)"};

// Swaps the party search for the fake during each test and adds helpers that work on the form
// opened last.
class PartyStatementFormTest : public PartyDocsTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the fake search is registered
        // and removed while the base is in place.
        PartyDocsTest::SetUp();
        previousSearch = FakePartySearch::Register();
    }
    void TearDown() override
    {
        // Puts back the factory that Register replaced, otherwise later tests in the same process
        // would still get the fake.
        FakePartySearch::Restore(previousSearch);
        PartyDocsTest::TearDown();
    }

public:
    // The form of the screen's menu row, opened as the menu opens it, after granting the
    // row's own action key.
    QWidget* OpenScreen(const Screen& s)
    {
        // The key is read from the menu table, so the test follows the row if its right is
        // changed.
        Grant({ExecScalar("SELECT ActionKey FROM tbl_SystemMenu WHERE MenuKey = ?", {QString::fromLatin1(s.menuKey)})
                   .toString()});
        return OpenMenuRow(s.menuKey);
    }
    // Needs an open screen and pickButton already set. The fake's answer must be in place before
    // the pick is clicked, and both dates before Load.
    void PickAndLoad(int party, const QString& name, const char* from, const char* to) const
    {
        FakePartySearch::chosenId = party;
        FakePartySearch::chosenName = name;
        Click(pickButton);
        Day("txtFromDate", from);
        Day("txtToDate", to);
        Click("cmdLoad");
    }
    QString Text(const char* label) const { return Control<QLabel>(label)->text(); }
    // The date box set to the day (yyyy-mm-dd).
    void Day(const char* box, const char* day) const
    {
        // A malformed day parses to an invalid date, which QDateEdit ignores, so the box would
        // keep its former date.
        Control<QDateEdit>(box)->setDate(QDate::fromString(QString::fromLatin1(day), Qt::ISODate));
    }
    // Returns one text per top-level row, from top to bottom. Blank cells stay in as empty
    // strings, so the same index means the same row in each column.
    QStringList Column(int column) const
    {
        QStringList texts;
        auto* list = Control<QTreeWidget>("lvStatement");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(column);
        return texts;
    }
    // Counts the page objects in the raw file. The lookahead skips "/Type /Pages", the node that
    // groups pages, and Latin-1 turns each byte into one character so binary parts do no harm. An
    // unreadable file gives -1, which fails the minimum page checks.
    static int PdfPages(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
        return static_cast<int>(QString::fromLatin1(file.readAll()).count(page));
    }

    FormRegistry::Factory previousSearch;
    // Null until a test sets it to the open screen's button; PickAndLoad clicks it.
    const char* pickButton = nullptr;
};

} // namespace

TEST_F(PartyStatementFormTest, OpensFromItsMenuRowWithItsCaptionsAndATidyLayout)
{
    for (const Screen* s : {&kCustomer, &kSupplier}) {
        SCOPED_TRACE(s->menuKey);
        ASSERT_NE(OpenScreen(*s), nullptr);
        EXPECT_EQ(form->windowTitle(), s->caption);
        EXPECT_EQ(Text("lblTitle"), s->title);
        EXPECT_EQ(Text("lblSub"), s->subtitle);
        EXPECT_EQ(Control<QGroupBox>("fraFilter")->title(), "Filter");
        EXPECT_EQ(Text(s->partyLabel), s->partyCaption);
        EXPECT_EQ(Text("lblFromLbl"), "From:");
        EXPECT_EQ(Text("lblToLbl"), "To:");
        // Only the first pair names its type; the braces after it are converted to that same type.
        for (const auto& [button, caption] : {std::pair{s->pickButton, "..."}, {"cmdLoad", "Load (F5)"},
                                             {"cmdCSV", "Export CSV"}, {"cmdPreview", "Preview"},
                                             {"cmdPdf", "Export PDF"}, {"cmdPrint", "Print"},
                                             {"cmdClose", "Close (Esc)"}})
            EXPECT_EQ(Control<QPushButton>(button)->text(), caption);
        EXPECT_EQ(Text("lblOpeningInfo"), "Opening balance: 0.00");
        EXPECT_EQ(Text("lblClosingInfo"), "Closing balance: 0.00");
        const QDate today = QDate::currentDate();
        // The default period runs from the first of the current month to today: opened on 17 May,
        // it shows 1 May to 17 May.
        EXPECT_EQ(Control<QDateEdit>("txtFromDate")->date(), QDate(today.year(), today.month(), 1));
        EXPECT_EQ(Control<QDateEdit>("txtToDate")->date(), today);
        EXPECT_EQ(Control<QDateEdit>("txtToDate")->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        auto* header = Control<QTreeWidget>("lvStatement")->headerItem();
        EXPECT_EQ(QStringList({header->text(0), header->text(1), header->text(2), header->text(3), header->text(4),
                               header->text(5)}),
                  (QStringList{"Date", "Document", "Reference", s->debitTitle, s->creditTitle, "Balance"}));
        EXPECT_EQ(Control<QTreeWidget>("lvStatement")->topLevelItemCount(), 0) << "nothing loads until asked";
        ExpectTidyLayout(form);
        EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
        PressKey(Qt::Key_Escape);
        // Closing may delete the form or just hide it, so a null form counts as closed too.
        EXPECT_TRUE(!form || form->isHidden());
        // Without this the supplier round would start with the customer row's right still held.
        RevokeAll();
    }
}

// Each row is tried with neighbouring rights, including the one that opens the other screen, and
// must still refuse.
TEST_F(PartyStatementFormTest, OnlyTheMenuRowsKeyOpensIt)
{
    Grant({"RECEIPT_VIEW", "PARTY_VIEW", "SUPPLIERINVOICE_VIEW"});
    EXPECT_EQ(OpenMenuRow("SALES_CUSTOMER_STMT"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Sales Invoice View\" (SALESINVOICE_VIEW). No role holds it yet."});
    RevokeAll();
    Grant({"RECEIPT_VIEW", "PARTY_VIEW", "SALESINVOICE_VIEW"});
    EXPECT_EQ(OpenMenuRow("PURCH_SUPP_STMT_V560"), nullptr);
}

TEST_F(PartyStatementFormTest, LoadsThePickedPartysStatementAndRefusesBadInput)
{
    const int c = AddParty(QStringLiteral("Blue Harbour Traders"));
    // Dated before the 1 March start used below, so it never shows as a row and reaches the
    // statement only as the opening 100.00.
    Invoice({c, "2024-02-10", "100", "POSTED", "INV-0"});
    Invoice({c, "2024-03-05", "500", "POSTED", "INV-1"});
    // The time of day must not push the receipt into the next day: it is listed in March and gone
    // when the period starts on 7 March.
    Receipt({c, "2024-03-06 15:30:00", "850", {}, "R-1"});
    ASSERT_NE(OpenScreen(kCustomer), nullptr);
    pickButton = kCustomer.pickButton;

    // No party is picked yet, so this click yields the first of the two messages compared below.
    Click("cmdLoad");
    FakePartySearch::chosenId = c;
    FakePartySearch::chosenName = QStringLiteral("Blue Harbour Traders");
    Click("cmdPickCustomer");
    EXPECT_EQ(FakePartySearch::askedType, "CUSTOMER");
    EXPECT_EQ(Control<QLineEdit>("txtCustomer")->text(), "Blue Harbour Traders");
    // From is one day after To, the smallest reversed range.
    Day("txtFromDate", "2024-04-01");
    Day("txtToDate", "2024-03-31");
    Click("cmdLoad");
    EXPECT_EQ(msgs.texts, (QStringList{"Pick a customer.", "The From date is after the To date."}));
    for (const MsgBoxRequest& r : msgs.requests)
        EXPECT_EQ(r.icon, MsgIcon::Exclamation);
    msgs.Clear();

    // Only From changes; To is still 31 March, and the party picked earlier is kept.
    Day("txtFromDate", "2024-03-01");
    PressKey(Qt::Key_F5);
    EXPECT_EQ(Column(1), (QStringList{"INVOICE", "RECEIPT"}));
    EXPECT_EQ(Column(3), (QStringList{"500.00", ""}));
    EXPECT_EQ(Column(4), (QStringList{"", "850.00"}));
    // The balance runs on from the opening figure: 100 + 500 = 600, then 600 - 850 = -250. A
    // customer's debits raise it and receipts lower it, below zero if need be.
    EXPECT_EQ(Column(5), (QStringList{"600.00", "-250.00"}));
    EXPECT_EQ(Text("lblOpeningInfo"), "Opening balance as of 2024-03-01: 100.00");
    EXPECT_EQ(Text("lblClosingInfo"), "Closing balance as of 2024-03-31: -250.00");

    FakePartySearch::chosenId = 0;
    Click("cmdPickCustomer");
    EXPECT_EQ(Control<QLineEdit>("txtCustomer")->text(), "Blue Harbour Traders") << "a cancelled pick keeps the party";

    // All three postings now lie before the period, so the list is empty while the closing balance
    // is still the carried -250.00.
    Day("txtFromDate", "2024-03-07");
    Click("cmdLoad");
    EXPECT_TRUE(Column(1).isEmpty()) << "loading again replaces the list";
    EXPECT_EQ(Text("lblClosingInfo"), "Closing balance as of 2024-03-31: -250.00");
    Click("cmdCSV");
    Click("cmdPrint");
    EXPECT_EQ(msgs.texts, (QStringList{"Nothing to export.", "Nothing to print. Click Load first."}));

    msgs.Clear();
    // Makes the first statement of the load fail. The labels must then drop to the plain zero text
    // and not keep the figures of the load before.
    gConn.FailNthStatement(1);
    Click("cmdLoad");
    EXPECT_EQ(msgs.texts, QStringList{"Load failed."});
    EXPECT_EQ(msgs.requests.value(0).icon, MsgIcon::Critical);
    EXPECT_EQ(Text("lblOpeningInfo"), "Opening balance: 0.00");
}

// A name typed into the party box stays as typed until the search picks the party it names.
TEST_F(PartyStatementFormTest, ANameTypedIsSearchedAndKeptUntilItNamesAParty)
{
    const int c = AddParty(QStringLiteral("Blue Harbour Traders"));
    ASSERT_NE(OpenScreen(kCustomer), nullptr);
    auto* box = Control<QLineEdit>("txtCustomer");
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("Blue Har"));
    // Typed letters turn into capitals, while a name taken from the search keeps its own case, as
    // checked further down.
    EXPECT_EQ(box->text(), "BLUE HAR");

    FakePartySearch::chosenId = 0; // the search cancelled: the text stays, no party is taken
    Click("cmdLoad");
    EXPECT_EQ(box->text(), "BLUE HAR");
    EXPECT_EQ(msgs.texts, QStringList{"Pick a customer."});

    FakePartySearch::chosenId = c;
    FakePartySearch::chosenName = QStringLiteral("Blue Harbour Traders");
    // Return in the box starts the search, and the name it answers with replaces the typed text.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), "Blue Harbour Traders");
    // Drops the earlier "Pick a customer." so that the empty check speaks for the next Load alone.
    msgs.Clear();
    Click("cmdLoad");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(PartyStatementFormTest, ExportsAndPrintsEveryPageOfTheStatementOnScreen)
{
    const int s = AddParty(QStringLiteral("Long Supplier"));
    // One invoice a day from 1 January to 29 May 2024, all inside the loaded year and enough rows
    // to fill several pages.
    for (int day = 0; day < 150; ++day)
        SupplierInvoice({s, QDate(2024, 1, 1).addDays(day).toString(Qt::ISODate), "12345678.9", "POSTED",
                         QStringLiteral("SI-%1").arg(day)});
    ASSERT_NE(OpenScreen(kSupplier), nullptr);
    pickButton = kSupplier.pickButton;
    PickAndLoad(s, QStringLiteral("Long Supplier"), "2024-01-01", "2024-12-31");
    EXPECT_EQ(FakePartySearch::askedType, "SUPPLIER");
    ASSERT_EQ(Column(0).size(), 150);
    // 150 x 12,345,678.90 = 1,851,851,835.00. For a supplier, invoices raise the balance, and the
    // large sum also checks the thousands separators.
    EXPECT_EQ(Column(5).last(), "1,851,851,835.00");

    Click("cmdCSV");
    // Stops the test here if there is no message, since first() must not be called on an empty
    // list.
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts.first().startsWith("Exported to: ")) << msgs.texts.first().toStdString();
    // The prefix "Exported to: " is 13 characters long; the rest of the message is the path.
    EXPECT_TRUE(QFile::exists(msgs.texts.first().mid(13)));
    msgs.Clear();

    QTemporaryDir dir;
    // Export PDF writes the pages where the user chose, without a printer.
    const QString chosen = dir.filePath(QStringLiteral("chosen.pdf"));
    // Answers the save dialog in code. The lambda holds chosen by reference, so the former handler
    // is put back right after the click, while chosen still exists.
    const auto previousSave = FileDialogs::SetSaveFileHandler([&](const QString&, const QString&) { return chosen; });
    Click("cmdPdf");
    FileDialogs::SetSaveFileHandler(previousSave);
    EXPECT_EQ(msgs.texts, QStringList{"Exported to: " + chosen});
    EXPECT_GE(PdfPages(chosen), 3);
    msgs.Clear();

    // form is held as a general widget, and PrintTo belongs to the concrete class, so the cast
    // also proves which form the menu opened.
    auto* statement = qobject_cast<frmPartyStatement*>(form.data());
    ASSERT_NE(statement, nullptr);
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setOutputFileName(dir.filePath(QStringLiteral("statement.pdf")));
    // PrintTo takes the printer from its caller, so a PDF printer can be handed in with no print
    // dialog.
    statement->PrintTo(pdf);
    EXPECT_EQ(msgs.texts, QStringList{"Statement sent to printer."});
    EXPECT_GE(PdfPages(pdf.outputFileName()), 3) << "150 rows take more than two A4 pages";

    msgs.Clear();
    QPrinter nowhere(QPrinter::HighResolution);
    nowhere.setOutputFormat(QPrinter::PdfFormat);
    // The folder "missing" is never created, so the document cannot be started and the error path
    // runs.
    nowhere.setOutputFileName(dir.filePath(QStringLiteral("missing/statement.pdf")));
    statement->PrintTo(nowhere);
    EXPECT_EQ(msgs.texts, QStringList{"Print error: The printer could not start the document."});
    EXPECT_EQ(msgs.requests.value(0).icon, MsgIcon::Critical);
}

