/*
 * Drives the hotel, car and service booking lists the way a user would, against invoices and lines
 * written by SQL. A test inserts its rows first, opens a list by its menu key, then types, clicks
 * or presses keys. What the list shows is read back from its model, what was stored is counted in
 * the tables, and what the user was told is compared with the texts gathered in msgs. That store
 * grows until msgs.Clear, so a test clears it between steps whose messages it compares exactly.
 */
#include "ScreenChecks.h"
#include "TicketScreenFixture.h"
#include "core/db/mdlDB.h"
#include "ticketing/forms/frmBookingLineBase.h"
#include "widgets/TextRowsModel.h"
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>

namespace {

class BookingListTest : public TicketScreenTest {
public:
    // googletest builds a new fixture object for each test, so the day is read once per test and
    // the dates derived from it agree with each other.
    const QDate today = QDate::currentDate();

    // Inserts one invoice and returns its ID. A party below zero, the default, means the fixture's
    // customer, 0 stores a null customer, and a positive number is taken as the party's ID. A null
    // status is stored as null, not as an empty text. The date is stored with a time of day, which
    // the list's date column must leave out.
    int Invoice(const char* number, const char* status, const QDate& day, int party = -1) const
    {
        return Insert("INSERT INTO tbl_TicketInvoice (TenantID, BranchID, DocumentNo, DocumentDate, CustomerPartyID, "
                      "Status, TotalSelling) VALUES (?, ?, ?, ?, ?, ?, 0)",
                      {tenant, branch, QString::fromLatin1(number), db::DateText(day) + QStringLiteral(" 10:00:00"),
                       party < 0 ? QVariant(customer) : party ? QVariant(party) : QVariant(),
                       status ? QVariant(QString::fromLatin1(status)) : QVariant()},
                      "InvoiceID");
    }
    // Inserts one line and returns its ID. The description is 80 characters long: 15 of "VISA
    // 100%_SURE ", 60 of x and 5 of " tail". It holds the SQL wildcards % and _ as plain text, and
    // its last word lies beyond what the service list shows.
    int Line(int invoiceId, const char* type, const char* amount, int deleted = 0) const
    {
        return Insert("INSERT INTO tbl_TicketItem (TenantID, InvoiceID, ItemType, SellingPrice, IsDeleted, "
                      "ServiceDescription) VALUES (?, ?, ?, ?, ?, ?)",
                      {tenant, invoiceId, QString::fromLatin1(type), QString::fromLatin1(amount), deleted,
                       QStringLiteral("VISA 100%_SURE ") + QString(60, QLatin1Char('x')) + QStringLiteral(" tail")},
                      "ItemID");
    }
    // Grants the view rights of all three lists whichever one is asked for, so one test can open
    // them in turn.
    QWidget* OpenList(const char* menuKey)
    {
        Grant({QStringLiteral("HOTEL_BOOKING_LIST_VIEW"), QStringLiteral("CAR_BOOKING_LIST_VIEW"),
               QStringLiteral("SERVICE_BOOKING_LIST_VIEW")});
        return OpenScreen(menuKey);
    }
    QStringList DocNos() const { return Column(0); }
    const TextRowsModel* Rows() const { return TextRows::ModelOf(Control<QTreeView>("lvwList")); }
    // Takes the cell texts from the model row by row, so rows scrolled out of view count too. The
    // column must exist in each row; Amount, for example, is column 8 in the hotel and car lists
    // but 7 in the service list.
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int r = 0; r < Rows()->rowCount(); ++r)
            texts << Rows()->RowAt(r).texts.at(column);
        return texts;
    }
    // Makes the first row with this document number the current one, so an invoice with several
    // lines gets its topmost. A failed ASSERT leaves only this helper, not the calling test, and
    // needs a function that returns void.
    void SelectDocument(const QString& number) const
    {
        auto* list = Control<QTreeView>("lvwList");
        const qsizetype row = DocNos().indexOf(number);
        ASSERT_GE(row, 0) << "the list shows no " << number.toStdString();
        list->setCurrentIndex(list->model()->index(static_cast<int>(row), 0));
    }
    void Search(const QString& text) const
    {
        Type("txtSearch", text);
        Click("cmdFilter");
    }
};

} // namespace

// One invoice carries a line of each type, so a list that ignored the type would show four rows
// instead of one. The differing amounts tell which line was picked, and the ticket line belongs in
// none of the three.
TEST_F(BookingListTest, EachListOpensFromItsMenuRowWithItsOwnLinesAndColumns)
{
    const int invoice = Invoice("TI-1", "SOLD", today);
    Line(invoice, "HOTEL", "100");
    Line(invoice, "CAR", "200");
    Line(invoice, "SERVICE", "300");
    Line(invoice, "TICKET", "400");
    struct Case {
        const char* menuKey;
        const char* caption;
        const char* title;
        QStringList headers;
        QStringList cells;
    };
    const QString day = today.toString(QStringLiteral("dd/MM/yyyy"));
    // Fields that the inserted lines leave unset appear as "0" for counts, "0.00" for the daily
    // rate and an empty text for names and dates. The service description is cut to 50 characters:
    // the 15 of the opening words and 35 of the 60 x.
    const QList<Case> cases{
        {"MENU_HOTEL_BOOKINGS", " Hotel Bookings", "HOTEL BOOKINGS",
         {"Doc No", "Date", "Customer", "Hotel", "Rooms", "Nights", "Check In", "Check Out", "Amount", "Inv Status"},
         {"TI-1", day, "ACME TRAVELLER", "", "0", "0", "", "", "100.00", "SOLD"}},
        {"MENU_CAR_BOOKINGS", " Car Rentals", "CAR RENTALS",
         {"Doc No", "Date", "Customer", "Vehicle Type", "Days", "Rate/Day", "Pickup", "Return", "Amount", "Inv Status"},
         {"TI-1", day, "ACME TRAVELLER", "", "0", "0.00", "", "", "200.00", "SOLD"}},
        {"MENU_SERVICE_BOOKINGS", " Other Services", "OTHER SERVICES",
         {"Doc No", "Date", "Customer", "Service Type", "Description", "Valid From", "Valid To", "Amount", "Inv Status"},
         {"TI-1", day, "ACME TRAVELLER", "", "VISA 100%_SURE " + QString(35, QLatin1Char('x')), "", "", "300.00", "SOLD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuKey);
        ASSERT_NE(OpenList(c.menuKey), nullptr);
        EXPECT_EQ(form->windowTitle(), c.caption);
        EXPECT_EQ(Text("lblTitle"), c.title);
        QStringList headers;
        for (int i = 0; i < Rows()->columnCount(); ++i)
            headers << Rows()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(headers, c.headers);
        ASSERT_EQ(Rows()->rowCount(), 1);
        EXPECT_EQ(Rows()->RowAt(0).texts, c.cells);
        // The period starts one month back, which is why an invoice two months old is absent from
        // a freshly opened list.
        EXPECT_EQ(Control<QDateEdit>("dtpFromDate")->date(), today.addMonths(-1));
        ExpectTidyLayout(form);
    }
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(BookingListTest, FiltersAndALiteralCaseBlindSearchNarrowTheLinesButNeverShowDeletedOnes)
{
    // TI-100 has a live and a deleted line. Were the deleted one listed, the number would appear
    // twice.
    const int draft = Invoice("TI-100", "DRAFT", today);
    Line(draft, "SERVICE", "10");
    Line(draft, "SERVICE", "11", 1);
    // This invoice has neither status nor customer, so it drops out if the list insists on a
    // matching party.
    const int nobody = Invoice("TI-200", nullptr, today.addDays(-2), 0);
    Line(nobody, "SERVICE", "20");
    const int old = Invoice("TI-300", "SOLD", today.addMonths(-2));
    Line(old, "SERVICE", "30");
    // Replaces the long description, so that a search for a piece of it can find TI-100 alone.
    Exec("UPDATE tbl_TicketItem SET ServiceDescription = 'PLAIN' WHERE InvoiceID = ?", {nobody});
    ASSERT_NE(OpenList("MENU_SERVICE_BOOKINGS"), nullptr);
    EXPECT_EQ(DocNos(), (QStringList{"TI-100", "TI-200"}));

    // If % and _ worked as wildcards, "0%x" would match from the 0 of 100 to an x, and "x_x" would
    // match any three x in a row. Taken literally, neither occurs in a line.
    const QList<std::pair<QString, QStringList>> searches{
        {"  ", {"TI-100", "TI-200"}},      // blanks only: no search
        {"acme", {"TI-100"}},              // the customer's name, letter case aside
        {"ti-2", {"TI-200"}},              // the invoice number
        {"100%_s", {"TI-100"}},            // % and _ as typed
        {"0%x", {}},                       // not a wildcard
        {"x_x", {}},
        {"tail", {"TI-100"}},              // past the 50 characters shown
    };
    for (const auto& [text, numbers] : searches) {
        Search(text);
        EXPECT_EQ(DocNos(), numbers) << text.toStdString();
    }

    // The last search, "tail", would otherwise still hide TI-200 and TI-300 when the period is
    // widened.
    Search({});
    Control<QDateEdit>("dtpFromDate")->setDate(today.addMonths(-3));
    Click("cmdRefresh");
    EXPECT_EQ(DocNos(), (QStringList{"TI-100", "TI-200", "TI-300"}));
    // A period starting tomorrow excludes every invoice here; the list must then be empty without
    // a message.
    Control<QDateEdit>("dtpFromDate")->setDate(today.addDays(1));
    Key(Qt::Key_F5);
    EXPECT_TRUE(DocNos().isEmpty());
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(BookingListTest, EditAndDeleteAreRefusedOnASoldInvoiceAndGoThroughOnADraft)
{
    const int sold = Invoice("TI-SOLD", "SOLD", today);
    const int soldLine = Line(sold, "HOTEL", "100");
    const int draft = Invoice("TI-DRAFT", nullptr, today.addDays(-1));
    const int draftLine = Line(draft, "HOTEL", "200");
    ASSERT_NE(OpenList("MENU_HOTEL_BOOKINGS"), nullptr);

    // The list has rows but none is selected on opening, so each of the three commands gives the
    // same refusal.
    for (const char* command : {"cmdEdit", "cmdDelete", "cmdOpenInvoice"})
        Click(command);
    EXPECT_EQ(msgs.texts, QStringList(3, "Please select a row first."));
    msgs.Clear();

    SelectDocument("TI-SOLD");
    Click("cmdEdit");
    EXPECT_EQ(msgs.texts, QStringList{"Cannot edit line. Invoice status is 'SOLD'.\r\n\r\nOnly DRAFT invoices allow "
                                      "line editing."});
    msgs.Clear();
    // Two messages are expected: the question, then the failure once it has been confirmed. The
    // status is thus checked after the answer, and the count below confirms that the line was left
    // alone.
    Click("cmdDelete");
    ASSERT_EQ(msgs.texts.size(), 2);
    EXPECT_EQ(msgs.texts.first(), "Delete this hotel booking line?\r\n\r\nThe line will be marked deleted (soft-delete).");
    EXPECT_TRUE(msgs.texts.last().startsWith("Delete failed: ")) << msgs.texts.last().toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketItem WHERE ItemID = ? AND IsDeleted = 1", {soldLine}), 0);
    msgs.Clear();

    // A draft (no status counts as one) opens the line dialog on that line.
    int editing = 0;
    // The handler has to be in place before the click that opens the dialog. It notes which line
    // the dialog was given and rejects it, so nothing is saved; editing stays 0 if no dialog
    // appears.
    OnDialog("frmHotelLineEntry", [&editing](QDialog* dialog) {
        editing = static_cast<frmBookingLineBase*>(dialog)->EditItemID;
        dialog->reject();
    });
    SelectDocument("TI-DRAFT");
    Click("cmdEdit");
    EXPECT_EQ(editing, draftLine);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();

    // Without the invoice edit right the dialog stays shut.
    Exec("DELETE FROM tbl_ActionPermission WHERE RoleID = ? AND ActionKey = 'TICKET_INVOICE_EDIT'", {role});
    Grant({});
    bool shown = false;
    // The timer covers both outcomes. If the dialog opens, the timer fires in the dialog's event
    // loop and closes it, so the test cannot hang. If not, processEvents below fires it while
    // shown, captured by reference, is still alive.
    QTimer::singleShot(0, [&shown] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmHotelLineEntry") && w->isVisible()) {
                shown = true;
                static_cast<QDialog*>(w)->reject();
            }
    });
    Click("cmdEdit");
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Edit Ticket Invoice\" (TICKET_INVOICE_EDIT). No role holds it yet."});
    msgs.Clear();

    // Deleting works although the edit right is gone, so it does not hang on that right. The row
    // is only flagged, and the list reloads without it.
    SelectDocument("TI-DRAFT");
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts.last(), "Hotel line deleted.");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketItem WHERE ItemID = ? AND IsDeleted = 1", {draftLine}), 1);
    EXPECT_EQ(DocNos(), QStringList{"TI-SOLD"});
}

// With 230 live lines, a list that stopped at 100 or 200 rows would fail. The first two invoices
// share date and time, so only the line ID can order their lines.
TEST_F(BookingListTest, AListOfHundredsShowsEveryLiveLineNewestDayFirstThenTheHighestLine)
{
    // Amounts number the lines in the order they were made: two invoices of today, then one of
    // yesterday, a deleted line and a car line among them.
    const int first = Invoice("TI-A", "SOLD", today);
    const int second = Invoice("TI-B", "SOLD", today);
    const int older = Invoice("TI-C", "SOLD", today.addDays(-1));
    QStringList expected;
    for (int n = 1; n <= 230; ++n) {
        const int invoice = n <= 150 ? first : n <= 220 ? second : older;
        Line(invoice, "HOTEL", QByteArray::number(n).constData());
        if (n == 140)
            Line(first, "HOTEL", "999", 1);
        if (n == 225)
            Line(older, "CAR", "998");
    }
    // Today's lines come first, from 220 down to 1, then yesterday's from 230 down to 221,
    // although those have the highest IDs. A stray 999.00 or 998.00 would break the comparison.
    for (int n = 220; n >= 1; --n)
        expected << QStringLiteral("%1.00").arg(n);
    for (int n = 230; n > 220; --n)
        expected << QStringLiteral("%1.00").arg(n);
    ASSERT_NE(OpenList("MENU_HOTEL_BOOKINGS"), nullptr);
    EXPECT_EQ(Column(8), expected);
    EXPECT_EQ(DocNos().first(), "TI-B");
    // TI-B fills rows 0 to 69 with amounts 220 to 151, so row 70 is the first of TI-A, amount 150.
    EXPECT_EQ(DocNos().at(70), "TI-A");
    EXPECT_EQ(DocNos().last(), "TI-C");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}
