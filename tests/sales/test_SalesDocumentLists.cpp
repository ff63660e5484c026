// Quotations become sales orders and sales orders tax invoices in place; the quotation,
// sales order and sales invoice lists filter, open and convert stored documents.
#include "FakePartySearch.h"
#include "services/mdlPermission.h"
#include "SalesRows.h"
#include "SalesFixture.h"
#include "ScreenChecks.h"
#include "core/db/mdlDB.h"
#include "sales/forms/frmSalesInvoice.h"
#include "sales/mdlSales.h"
#include "sales/mdlSalesConversion.h"
#include "widgets/TextRowsModel.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QTest>
#include <QTreeWidget>

namespace sales_document_lists_test {

using mdlSalesConversion::ConvertDocument;
using mdlSalesDocument::kQuotation;
using mdlSalesDocument::kSalesOrder;

// The tests share one stocked product and the VIEW rights for the quotation and sales order lists.
// SetUp leaves out QUOTATION_CONVERT, so a test that converts grants it itself and the first one
// can watch the refusal before it does. The helpers read the tables or the open form at the moment
// of the call; call them again after a step that changes either.
class SalesListTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        Grant({QStringLiteral("QUOTATION_VIEW"), QStringLiteral("SALESORDER_VIEW")});
        soap = AddProduct("SOAP", "10", "50", "4");
    }
    // A saved document whose stored total also holds a charge of 5 and an invoice discount of 2.
    int SaveWithCharges(const QString& type)
    {
        // Two lines of one product, 2 x 10 and 1 x 10: the saved total is 30, and a quotation
        // reserves its stock in two rows even though the product is the same.
        const int id = Save(Document({Line(soap, "2", "10"), Line(soap, "1", "10")}, type));
        // The right side of each assignment reads the row as it was before the update, so Total,
        // GrandTotal and BalanceAmount all become 30 + 3 = 33, and none becomes 36. The lines
        // still add up to 30, so a conversion that worked the total out again from them would lose
        // the 3 and be noticed.
        Exec("UPDATE tbl_SalesInvoice SET ServiceCharge = 5, InvoiceDiscount = 2, Total = Total + 3, "
             "GrandTotal = Total + 3, BalanceAmount = Total + 3 WHERE InvoiceID = ?",
             {id});
        return id;
    }
    // Counts reservation rows, not units, so two lines give 2 whatever their quantities. The
    // reservation table spells the order type SALESORDER, while the document itself stores
    // SALES_ORDER.
    static int Reserved(const char* ref, const char* status, int id)
    {
        return Count("SELECT COUNT(*) FROM tbl_StockReservation WHERE RefDocType = ? AND Status = ? AND RefDocID = ?",
                     {ref, status, id});
    }
    // A bound value cannot stand for a column name, so the name is put into the statement as text;
    // pass a literal column name here. The id is bound as usual.
    static QString Field(const char* column, int id)
    {
        return ExecScalar(QStringLiteral("SELECT %1 FROM tbl_SalesInvoice WHERE InvoiceID = ?").arg(column), {id})
            .toString();
    }
    QString Text(const char* label) const { return Control<QLabel>(label)->text(); }
    // The invoice list's rows as shown, and the colour of each row's first cell ("" for none).
    const TextRowsModel* Invoices() const { return TextRows::ModelOf(Control<QTreeView>("lvInvoices")); }
    // Keeps the order of the model, so comparing the result checks the sorting as well as the
    // cells.
    QList<QStringList> ShownInvoices() const
    {
        QList<QStringList> rows;
        for (int r = 0; r < Invoices()->rowCount(); ++r)
            rows << Invoices()->RowAt(r).texts;
        return rows;
    }
    // A row without a foreground still adds an empty string, which keeps each colour at the index
    // of its row.
    QStringList FirstColumnColours() const
    {
        QStringList colours;
        for (int r = 0; r < Invoices()->rowCount(); ++r) {
            const QVariant colour = Invoices()->data(Invoices()->index(r, 0), Qt::ForegroundRole);
            colours << (colour.isValid() ? colour.value<QBrush>().color().name() : QString());
        }
        return colours;
    }
    int soap = 0;
};

TEST_F(SalesListTest, AQuotationBecomesAnOrderThenAnInvoiceKeepingItsNumberAndCharges)
{
    const int id = SaveWithCharges(kQuotation);
    const QString number = Field("InvoiceNo", id);
    const int otherBranch = AddBranch(QStringLiteral("NORTH"));
    // Moves the document out of the branch it was saved in. The reservations the conversion writes
    // must then carry the document's branch, which differs from the one in use.
    Exec("UPDATE tbl_SalesInvoice SET BranchID = ? WHERE InvoiceID = ?", {otherBranch, id});
    ASSERT_EQ(Reserved("QUOTATION", "ACTIVE", id), 2);
    QString message;
    EXPECT_FALSE(ConvertDocument(id, kQuotation, &message));
    EXPECT_EQ(message, mdlPermission::RefusedWithRight("No permission", "QUOTATION_CONVERT"));
    Grant({QStringLiteral("QUOTATION_CONVERT")});
    ASSERT_TRUE(ConvertDocument(id, kQuotation, &message)) << message.toStdString();
    EXPECT_EQ(Field("InvoiceType", id), "SALES_ORDER");
    EXPECT_EQ(Field("Status", id), "APPROVED");
    EXPECT_EQ(Field("InvoiceNo", id), number);
    EXPECT_EQ(Currency::FromVariant(ExecScalar("SELECT Total FROM tbl_SalesInvoice WHERE InvoiceID = ?", {id})), Q("33"));
    // The order's reservations take the place of the quotation's: two active rows before, two
    // after. Were the old ones left active, the same goods would be held twice.
    EXPECT_EQ(Reserved("QUOTATION", "ACTIVE", id), 0);
    EXPECT_EQ(Reserved("SALESORDER", "ACTIVE", id), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_StockReservation WHERE RefDocType = 'SALESORDER' AND BranchID = ?",
                    {otherBranch}),
              2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'CONVERT' AND NewRefID = ?", {id}), 1);

    // The id stays the same, but the type passed must be the one now stored, so the second step
    // asks for a sales order. The approval does not carry over: the invoice starts as DRAFT and is
    // posted from there.
    ASSERT_TRUE(ConvertDocument(id, kSalesOrder, &message)) << message.toStdString();
    EXPECT_EQ(Field("InvoiceType", id), "TAX");
    EXPECT_EQ(Field("Status", id), "DRAFT");
    EXPECT_EQ(Reserved("SALESORDER", "ACTIVE", id), 0);
    EXPECT_EQ(Currency::FromVariant(ExecScalar("SELECT Total FROM tbl_SalesInvoice WHERE InvoiceID = ?", {id})), Q("33"));
    // The lines alone come to 30 while the customer owes 33, so the entry balances only if the
    // charge of 5 and the discount of 2 reach the ledger too.
    EXPECT_TRUE(mdlSales::PostSalesInvoice(id)) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(LedgerBalance(QStringLiteral("SALESINVOICE"), id), Q("0"));
}

TEST_F(SalesListTest, OnlyLiveDraftOrApprovedDocumentsOfTheListedTypeConvertAndAFaultLeavesNothing)
{
    // Granted first, so that the refusals below come from the checks on the document and not from
    // a missing right.
    Grant({QStringLiteral("QUOTATION_CONVERT")});
    const int voided = SaveWithCharges(kQuotation);
    // A voided quotation is still of type QUOTATION, which is why it is found and refused for its
    // status rather than reported as missing.
    ASSERT_TRUE(mdlSales::VoidSalesInvoice(voided, QStringLiteral("gone")));
    const int invoice = SaveWithCharges(mdlSalesDocument::kTax);
    const int quotation = SaveWithCharges(kQuotation);
    const QString before = Snapshot();
    // The id alone is not enough to find a document. An existing invoice asked for as a quotation,
    // or a quotation asked for as an order, gets the same answer as an id that does not exist.
    const struct {
        int id;
        const QString& type;
        const char* expected;
    } cases[] = {
        {voided, kQuotation, "Only a draft or approved document can be converted; this one is VOID."},
        {invoice, kQuotation, "Document not found."},
        {quotation, kSalesOrder, "Document not found."},
        {999999, kQuotation, "Document not found."},
    };
    for (const auto& c : cases) {
        QString message;
        EXPECT_FALSE(ConvertDocument(c.id, c.type, &message)) << c.expected;
        EXPECT_EQ(message, c.expected);
    }
    QString message;
    // Here the type does match the stored document, yet TAX is refused as a starting point: an
    // invoice is the end of the chain.
    EXPECT_FALSE(ConvertDocument(invoice, mdlSalesDocument::kTax, &message));
    EXPECT_EQ(message, "Only quotations and sales orders are converted.");
    EXPECT_EQ(Snapshot(), before);
    // Uses the one quotation that could be converted, so a failure comes from the fault and not
    // from a refusal. The lower bound on the count keeps the check from passing after trying next
    // to nothing.
    EXPECT_GT(FailEveryStatement([&] { return ConvertDocument(quotation, kQuotation, &message); }), 5);
}

TEST_F(SalesListTest, TheQuotationListFiltersAndConvertsIntoTheInvoiceScreen)
{
    Grant({QStringLiteral("QUOTATION_CONVERT")});
    const int draft = SaveWithCharges(kQuotation);
    const int approved = SaveWithCharges(kQuotation);
    ASSERT_TRUE(mdlSales::ApproveSalesDocument(approved));
    // Must stay out of the quotation list: two documents at 33 give the 66.00 expected below, and
    // this one would make it 99.00.
    SaveWithCharges(kSalesOrder);
    ASSERT_NE(OpenMenuRow("SALES_ORDER_LIST"), nullptr);
    EXPECT_EQ(form->windowTitle(), "Sales Order List");
    ASSERT_NE(OpenMenuRow("SALES_QUOTATION_LIST"), nullptr);
    EXPECT_EQ(form->windowTitle(), "Quotation List");
    ExpectTidyLayout(form);
    // Names the tree of this screen before List() and ColumnTexts() are first used.
    listName = "lvQuotations";
    Control<QDateEdit>("dtpFrom")->setDate(QDate(2026, 1, 1));
    Click("cmdLoad");
    EXPECT_EQ(List()->topLevelItemCount(), 2);
    EXPECT_EQ(Text("lblSummary"),
              "Total: 2 quotations | Approved/Converted: 1 | Draft: 1 | Total value: 66.00");
    Choose("cboStatus", QStringLiteral("DRAFT"));
    // The first two characters of the number are cut off, so a hit shows that the search also
    // matches inside a number and not just from its start.
    Type("txtSearch", Field("InvoiceNo", draft).mid(2));
    Click("cmdLoad");
    EXPECT_EQ(ColumnTexts(6), QStringList({QString::number(draft)}));
    // DRAFT is still chosen, so of the two quotations the approved one stays hidden.
    Type("txtSearch", QStringLiteral("ACME"));
    Click("cmdLoad");
    EXPECT_EQ(List()->topLevelItemCount(), 1);

    // The answer is queued before the click because the conversion asks for confirmation first.
    msgs.answers = {MsgResult::Yes};
    List()->setCurrentItem(List()->topLevelItem(0));
    Click("cmdConvert");
    EXPECT_EQ(msgs.texts.at(0), "Convert this quotation to a Sales Order?");
    EXPECT_EQ(msgs.texts.last(), "Converted to Sales Order. Opening the document for review.");
    auto* screen = qobject_cast<frmSalesInvoice*>(gWorkspaceForm.data());
    ASSERT_NE(screen, nullptr);
    // The screen must show the type and status after the conversion. The two leading spaces belong
    // to the label's text.
    EXPECT_EQ(screen->findChild<QComboBox*>("cboInvoiceType")->currentText(), "SALES_ORDER");
    EXPECT_EQ(screen->findChild<QLabel*>("lblStatus")->text(), "  APPROVED");
}

TEST_F(SalesListTest, TheInvoiceListFiltersByStatusPaymentAndCustomerAndOpensTheStoredType)
{
    const int paid = Save(Document({Line(soap, "1", "10")}));
    const int partial = Save(Document({Line(soap, "2", "10")}));
    const int quotation = Save(Document({Line(soap, "3", "10")}, kQuotation));
    const int voided = Save(Document({Line(soap, "4", "10")}));
    ASSERT_TRUE(mdlSales::PostSalesInvoice(paid) && mdlSales::PostSalesInvoice(partial));
    // Paying 10 of 10 gives PAID and 5 of 20 gives PARTIAL; both documents keep the status POSTED.
    ASSERT_TRUE(SalesRows::RaisePaid(paid, Q("10")) && SalesRows::RaisePaid(partial, Q("5")));
    ASSERT_TRUE(mdlSales::VoidSalesInvoice(voided, QStringLiteral("gone")));
    const int stranger = AddParty(QStringLiteral("STRANGER"), 0);
    auto doc = Document({Line(soap, "5", "10")});
    doc.customerId = stranger;
    const int strangers = Save(doc);
    ASSERT_NE(OpenMenuRow("SALES_INVOICELIST"), nullptr);
    EXPECT_EQ(form->windowTitle(), "Sales Invoice List");
    ExpectTidyLayout(form);
    // Sorted by id, so the filter checks do not depend on the order in which the list shows its
    // rows. The expected ids are written in the order of saving.
    const auto ids = [this] {
        QList<int> found;
        for (int i = 0; i < Invoices()->rowCount(); ++i)
            found << Invoices()->RowAt(i).id;
        std::sort(found.begin(), found.end());
        return found;
    };
    // An empty date and one of a single space both mean no limit. The five totals are 10, 20, 30,
    // 40 and 50, hence 150.00 with the quotation and the void document counted in.
    Type("txtFromDate", QString());
    Type("txtToDate", QStringLiteral(" "));
    Click("cmdRefresh");
    EXPECT_EQ(ids(), QList<int>({paid, partial, quotation, voided, strangers}));
    EXPECT_EQ(Text("lblCount"), "Showing: 5 invoice(s)");
    EXPECT_EQ(Text("lblTotalAmount"), "Total: 150.00");
    // One box filters on two stored values: PAID and PARTIAL look at the payment state, the others
    // at the status. That is why POSTED finds both paid documents again, and DRAFT finds the
    // quotation beside the stranger's invoice.
    const struct {
        const char* status;
        QList<int> expected;
    } cases[] = {{"PAID", {paid}}, {"PARTIAL", {partial}}, {"VOID", {voided}}, {"DRAFT", {quotation, strangers}},
                 {"POSTED", {paid, partial}}};
    for (const auto& c : cases) {
        Choose("cboStatus", QString::fromLatin1(c.status));
        Click("cmdRefresh");
        EXPECT_EQ(ids(), c.expected) << c.status;
    }
    Choose("cboStatus", QStringLiteral("-- All --"));
    const auto previous = FakePartySearch::Register();
    FakePartySearch::chosenId = stranger;
    FakePartySearch::chosenName = QStringLiteral("STRANGER");
    // Choosing a customer reloads the list by itself; no refresh is clicked before the ids are
    // read. The real search is put back before the check.
    Click("cmdSelectCustomer");
    FakePartySearch::Restore(previous);
    EXPECT_EQ(ids(), QList<int>({strangers}));
    // A date typed short is read whole, as the date box reads it.
    for (const char* typed : {"2026-03-04", "4/3/26"}) {
        // Cleared for each spelling, so an empty list of messages speaks for this load alone. The
        // stranger's invoice is dated later, so a limit that was understood leaves no row.
        msgs.Clear();
        Type("txtToDate", QString::fromLatin1(typed));
        Click("cmdRefresh");
        EXPECT_TRUE(msgs.texts.isEmpty()) << typed;
        EXPECT_EQ(Invoices()->rowCount(), 0) << typed;
    }
    // Well formed, but no day of the calendar: it is reported like plain words are, instead of
    // being dropped or moved into March.
    Type("txtToDate", QStringLiteral("31/02/2026"));
    Click("cmdRefresh");
    EXPECT_EQ(msgs.texts.last(), "Load error: 31/02/2026 is not a date.");
    Type("txtToDate", QStringLiteral("someday"));
    Click("cmdRefresh");
    EXPECT_EQ(msgs.texts.last(), "Load error: someday is not a date.");
    Click("cmdExport");
    EXPECT_EQ(msgs.texts.last(), "Export to spreadsheet coming in the next turn.");

    // The quotation belongs to another customer than the one chosen above, so it can be selected
    // again only once that filter and the unreadable date are gone.
    Click("cmdClearFilter");
    Type("txtFromDate", QString());
    Click("cmdRefresh");
    ASSERT_TRUE(TextRows::SelectId(Control<QTreeView>("lvInvoices"), quotation));
    Click("cmdView");
    auto* screen = qobject_cast<frmSalesInvoice*>(gWorkspaceForm.data());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->findChild<QComboBox*>("cboInvoiceType")->currentText(), "QUOTATION");
    EXPECT_EQ(screen->findChild<QLabel*>("lblTitle")->text(), "QUOTATION");
}

TEST_F(SalesListTest, TheInvoiceListShowsEveryDocumentNewestFirstWithItsCountTotalAndColours)
{
    // Writes the row directly, so status, dates and payments can be set freely. A tenantId of 0
    // means the fixture's tenant; total is bound twice, for SubTotal and Total, and the tax is
    // fixed at 1. BalanceAmount is not written, yet the list must show 150.00 for 200 less 50.
    const auto add = [this](const char* number, const char* date, const QVariant& status, const char* total,
                            const char* paid, const char* payment, int tenantId = 0) {
        return Insert("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, InvoiceNo, InvoiceType, CustomerID, InvoiceDate, "
                      "Status, SubTotal, TaxAmount, Total, AmountPaid, PaymentStatus, PONumber) "
                      "VALUES (?, ?, ?, 'TAX', ?, ?, ?, ?, 1, ?, ?, ?, 'PO-' || ?)",
                      {tenantId ? tenantId : tenant, branch, QString::fromLatin1(number), customer,
                       QString::fromLatin1(date), status, QString::fromLatin1(total), QString::fromLatin1(total),
                       QString::fromLatin1(paid), QString::fromLatin1(payment), QString::fromLatin1(number)},
                      "InvoiceID");
    };
    add("SI-1", "2025-01-05", QStringLiteral("POSTED"), "100", "100", "PAID");
    add("SI-2", "2025-01-07", QStringLiteral("POSTED"), "200", "50", "PARTIAL");
    // A NULL status must be listed as DRAFT.
    add("SI-3", "2025-01-05", QVariant(), "1000", "0", "UNPAID");
    add("SI-4", "2025-01-06", QStringLiteral("VOID"), "5", "0", "UNPAID");
    // Newest of all but of another tenant, so it would head the list if the tenant were not
    // checked.
    add("SI-5", "2025-01-09", QStringLiteral("POSTED"), "7", "0", "UNPAID", AddTenant("OTHER"));
    ASSERT_NE(OpenMenuRow("SALES_INVOICELIST"), nullptr);
    Type("txtFromDate", QString());
    Type("txtToDate", QString());
    Click("cmdRefresh");
    const QString name = ExecScalar("SELECT PartyName FROM tbl_Party WHERE PartyID = ?", {customer}).toString();
    // Newest date first. SI-3 and SI-1 share a date, and the one inserted later comes first.
    const QList<QStringList> expected{
        {"SI-2", "2025-01-07", name, "200.00", "1.00", "200.00", "50.00", "150.00", "POSTED", "PO-SI-2"},
        {"SI-4", "2025-01-06", name, "5.00", "1.00", "5.00", "0.00", "5.00", "VOID", "PO-SI-4"},
        {"SI-3", "2025-01-05", name, "1,000.00", "1.00", "1,000.00", "0.00", "1,000.00", "DRAFT", "PO-SI-3"},
        {"SI-1", "2025-01-05", name, "100.00", "1.00", "100.00", "100.00", "0.00", "POSTED", "PO-SI-1"},
    };
    EXPECT_EQ(ShownInvoices(), expected);
    // Grey for a void document, brown for a draft, green for one paid in full.
    EXPECT_EQ(FirstColumnColours(), (QStringList{"", "#a0a0a0", "#804000", "#008000"}));
    EXPECT_EQ(Text("lblCount"), "Showing: 4 invoice(s)");
    // 200 + 5 + 1000 + 100: the void document counts towards the total.
    EXPECT_EQ(Text("lblTotalAmount"), "Total: 1,305.00");
}

TEST_F(SalesListTest, TheInvoiceListsFilterDatesAreNoUnsavedWork)
{
    ASSERT_NE(OpenMenuRow("SALES_INVOICELIST"), nullptr);
    auto* from = form->findChild<QLineEdit*>("txtFromDate");
    ASSERT_NE(from, nullptr);
    // Emptying the box changes the date the screen opened with, which is the kind of edit that
    // must not count as unsaved.
    from->clear();
    ExpectFilterLeavesQuietly(form, from, msgs);
    form = nullptr;
}

} // namespace sales_document_lists_test
