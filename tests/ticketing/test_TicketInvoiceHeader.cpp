/*
 * Tests what saving a ticket invoice header writes, refuses and undoes. One call serves both uses:
 * an id of 0 creates an invoice and gets its new id back, while any other id rewrites that
 * invoice. The tests count invoices, drawn numbers and audit rows around the call, so a refusal
 * shows as counts that did not move. Rights, the tenant and the armed statement failure are set
 * outside the call and must be in place before it.
 */
#include "TicketInvoiceFixture.h"
#include "services/mdlPermission.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlTicketInvoice.h"

namespace {

using mdlTicketInvoice::TicketInvoiceHeader;

class TicketInvoiceHeaderTest : public TicketInvoiceTest {
protected:
    void SetUp() override
    {
        TicketInvoiceTest::SetUp();
        // Both rights are held from the start, so refusals in the other tests come from the input;
        // the rights test takes them away itself.
        Grant({QStringLiteral("TICKET_INVOICE_CREATE"), QStringLiteral("TICKET_INVOICE_EDIT")});
        buyer = AddParty(QStringLiteral("BUYER"));
        otherBuyer = AddParty(QStringLiteral("OTHER BUYER"));
    }
    TicketInvoiceHeader Header() const { return Header(buyer); }
    // Fills a header with valid values, so a case can spoil one field and know which one was
    // refused. The customer is a parameter so that a case can also pass 0 or a negative id.
    static TicketInvoiceHeader Header(int customer)
    {
        return {.customerPartyID = customer,
                .documentDate = QDate(2026, 3, 14),
                .referenceNo = QStringLiteral("REF 1"),
                .narration = QStringLiteral("Group of four"),
                .footnote = QStringLiteral("Thank you"),
                .prePrinted = true};
    }
    static int Invoices() { return Count("SELECT COUNT(*) FROM tbl_TicketInvoice"); }
    int buyer = 0;
    int otherBuyer = 0;
    // SUM gives NULL while no series row exists and COALESCE turns that into 0, so the count can
    // be compared before the first draw. Summing also notices a draw that lands in a second row.
    static int Series() { return Count("SELECT COALESCE(SUM(LastNumber), 0) FROM tbl_NumberSeries WHERE DocType = 'TICKET_INV'"); }
    static int Audits() { return AuditRows(QStringLiteral("tbl_TicketInvoice"), QStringLiteral("INSERT"))
                                 + AuditRows(QStringLiteral("tbl_TicketInvoice"), QStringLiteral("UPDATE")); }
};

} // namespace

TEST_F(TicketInvoiceHeaderTest, NewInvoiceIsADraftWithTheNextNumber)
{
    int id = 0;
    // Starts with old text to show that a successful save clears the message.
    QString message = QStringLiteral("old");
    ASSERT_TRUE(mdlTicketInvoice::SaveTicketInvoiceHeader(id, Header(), message)) << message.toStdString();
    EXPECT_TRUE(message.isEmpty());
    ASSERT_GT(id, 0);
    const QString number = QStringLiteral("INV-2026-00001"); // the year of its own date
    EXPECT_EQ(InvoiceField(id, "DocumentNo"), number);
    EXPECT_EQ(InvoiceField(id, "Status"), QStringLiteral("DRAFT"));
    EXPECT_EQ(InvoiceField(id, "DocumentDate").left(10), QStringLiteral("2026-03-14"));
    EXPECT_EQ(InvoiceField(id, "BranchID").toInt(), branch);
    EXPECT_EQ(InvoiceField(id, "CreatedBy").toInt(), user);
    EXPECT_EQ(InvoiceField(id, "PrePrinted").toInt(), 1);
    EXPECT_EQ(InvoiceField(id, "ReferenceNo"), QStringLiteral("REF 1"));
    EXPECT_EQ(Currency::FromString(InvoiceField(id, "TotalSelling")), Currency());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_TicketInvoice' AND Action = 'INSERT' "
                    "AND OldRefID = 0 AND NewRefID = ? AND Description = ?",
                    {id, QStringLiteral("Created ticket invoice ") + number}),
              1);

    // Saving again rewrites the header only: the number stays.
    TicketInvoiceHeader changed = Header(otherBuyer);
    changed.documentDate = QDate(2026, 4, 1);
    changed.prePrinted = false;
    const int saved = id;
    ASSERT_TRUE(mdlTicketInvoice::SaveTicketInvoiceHeader(id, changed, message)) << message.toStdString();
    EXPECT_EQ(id, saved);
    EXPECT_EQ(InvoiceField(id, "DocumentNo"), number);
    EXPECT_EQ(InvoiceField(id, "CustomerPartyID").toInt(), otherBuyer);
    EXPECT_EQ(InvoiceField(id, "DocumentDate").left(10), QStringLiteral("2026-04-01"));
    EXPECT_EQ(InvoiceField(id, "PrePrinted").toInt(), 0);
    EXPECT_EQ(InvoiceField(id, "ModifiedBy").toInt(), user);
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_TicketInvoice"), QStringLiteral("UPDATE")), 1);
    EXPECT_EQ(Series(), 1);

    // Made in the next year for a day of the last, an invoice is numbered by its day's year.
    for (const auto& [day, expected] : {std::pair{QDate(2026, 12, 15), "INV-2026-00002"},
                                        std::pair{QDate(2027, 1, 2), "INV-2027-00003"}}) {
        // The counter runs on across the year: after 00001 the December invoice takes 00002 and
        // the January one 00003, not 00001 again. Only the year in the number follows the date.
        TicketInvoiceHeader dated = Header();
        dated.documentDate = day;
        int next = 0;
        ASSERT_TRUE(mdlTicketInvoice::SaveTicketInvoiceHeader(next, dated, message)) << message.toStdString();
        EXPECT_EQ(InvoiceField(next, "DocumentNo"), QString::fromLatin1(expected));
    }
}

TEST_F(TicketInvoiceHeaderTest, BadInputWritesNothingAndDrawsNoNumber)
{
    // Each text is one character past its limit, 101 against 100 and 501 against 500, so the
    // shortest refused length is the one tested.
    TicketInvoiceHeader longReference = Header();
    longReference.referenceNo = QString(101, QLatin1Char('R'));
    TicketInvoiceHeader longNarration = Header();
    longNarration.narration = QString(501, QLatin1Char('N'));
    const struct {
        TicketInvoiceHeader header;
        int tenantId;
        const char* message;
    } cases[] = {
        {Header(0), tenant, "Customer is required"},
        {Header(-3), tenant, "Customer is required"},
        {Header(), 0, "Invalid tenant context"},
        {longReference, tenant, "Save invoice error: ReferenceNo is longer than 100 characters"},
        {longNarration, tenant, "Save invoice error: Narration is longer than 500 characters"},
    };
    for (const auto& c : cases) {
        // The tenant is a global, so each case sets its own; otherwise the 0 of the third case
        // would still hold for the two length cases.
        gTenantID = c.tenantId;
        int id = 0;
        QString message;
        EXPECT_FALSE(mdlTicketInvoice::SaveTicketInvoiceHeader(id, c.header, message));
        EXPECT_EQ(message, QString::fromLatin1(c.message));
        EXPECT_EQ(id, 0);
    }
    gTenantID = tenant;
    EXPECT_EQ(Invoices(), 0);
    EXPECT_EQ(Series(), 0);
    EXPECT_EQ(Audits(), 0);
}

TEST_F(TicketInvoiceHeaderTest, MissingOrForeignInvoiceIsNotFound)
{
    // The first id exists but belongs to another tenant, the second matches no invoice. Both get
    // the same answer.
    const int foreign = AddInvoice(QStringLiteral("DRAFT"), AddTenant("OTHER"));
    for (int id : {foreign, foreign + 100}) {
        QString message;
        EXPECT_FALSE(mdlTicketInvoice::SaveTicketInvoiceHeader(id, Header(otherBuyer), message));
        EXPECT_EQ(message, QStringLiteral("Invoice not found"));
    }
    // The added invoice started with customer 1; another value would mean the foreign row was
    // rewritten.
    EXPECT_EQ(InvoiceField(foreign, "CustomerPartyID").toInt(), 1);
    EXPECT_EQ(Audits(), 0);
}

TEST_F(TicketInvoiceHeaderTest, RightsDecideCreateAndEdit)
{
    // Added before the rights go, this is the one invoice counted at the end. Adding it draws no
    // number, so the series is still expected at 0.
    const int existing = AddInvoice();
    RevokeAll();
    int id = 0;
    QString message;
    EXPECT_FALSE(mdlTicketInvoice::SaveTicketInvoiceHeader(id, Header(), message));
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Add, "TICKET_INVOICE_CREATE"));
    id = existing;
    EXPECT_FALSE(mdlTicketInvoice::SaveTicketInvoiceHeader(id, Header(), message));
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Edit, "TICKET_INVOICE_EDIT"));
    EXPECT_EQ(Invoices(), 1);
    EXPECT_EQ(Series(), 0);
}

TEST_F(TicketInvoiceHeaderTest, FailedSaveKeepsNoRowAndNoNumber)
{
    // Whichever statement of the save fails (the draw, the insert ...), nothing is kept.
    int failures = 0;
    // Round n makes the nth statement fail. Once n is past the last statement of a save, the save
    // succeeds and adds a row, so each round is compared with its own start and not with 0.
    for (int failing = 1; failing <= 8; ++failing) {
        const int invoicesBefore = Invoices();
        const int drawnBefore = Series();
        gConn.FailNthStatement(failing);
        int id = 0;
        QString message;
        const bool saved = mdlTicketInvoice::SaveTicketInvoiceHeader(id, Header(), message);
        // Disarmed right after the save, so that a failure not yet used up cannot hit the counts
        // that follow.
        gConn.FailNthStatement(0);
        if (saved)
            continue;
        ++failures;
        EXPECT_TRUE(message.startsWith(QStringLiteral("Save invoice error: "))) << message.toStdString();
        EXPECT_EQ(id, 0);
        EXPECT_EQ(Invoices(), invoicesBefore) << failing;
        EXPECT_EQ(Series(), drawnBefore) << failing;
    }
    // Without this floor the test would also pass if no failure had ever reached the save.
    EXPECT_GE(failures, 2);
}
