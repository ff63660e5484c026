/*
 * Checks the default print templates from their HTML bodies to the rows a tenant holds. The first
 * tests read the bodies alone and check their placeholders and column headings by way of
 * mdlPrintKeys. The next ones run the seeding, directly, for one tenant or through the start-up
 * batch, and read the tables back. The rest store bodies as earlier seedings left them, made by
 * replacing text in today's body, then run RepairPrintTemplates and compare what is left. Those
 * repairs are run twice, because a repeated run must change nothing.
 */
#include "DbFixture.h"
#include "RunOnceFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "schema/mdlRunOnce.h"
#include "schema/mdlSeedDefaultPrintTemplates.h"
#include "print/mdlPrintKeys.h"
#include "schema/mdlPrintTemplateRepair.h"
#include "schema/mdlSeedMenuRepair.h"
#include "schema/mdlSeedPrintTemplates.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace mdlSeedDefaultPrintTemplates;
using RunOnceFixture::AddTenant;
using RunOnceFixture::Count;
using RunOnceFixture::Text;

namespace {

// The column headings of the table that holds the rows key.
QStringList HeadingsOf(const QString& html, const QString& rowsKey)
{
    static const QRegularExpression heading(QStringLiteral("<th[^>]*>([^<]*)</th>"));
    const qsizetype at = html.indexOf(QStringLiteral("{{%1}}").arg(rowsKey));
    // Searching backwards from the key finds the nearest table opened before it, so a body with
    // several tables gives the headings of the right one. The cut ends at the key: headings Item
    // and Qty before {{ITEM_ROWS}} give those two in that order, and later tables add nothing. The
    // key has to be in the body.
    const qsizetype table = html.lastIndexOf(QStringLiteral("<table"), at);
    QStringList headings;
    for (auto it = heading.globalMatch(html.mid(table, at - table)); it.hasNext();)
        headings << it.next().captured(1);
    return headings;
}

// "type|name|size|width|height|printer|copies|default|active" of the tenant's default rows, by type.
QStringList DefaultRows(int tenantId)
{
    // The name endings pick out the rows this seeding makes: "Goods Receipt Note (A4)" is listed,
    // while a tenant's own default named MINE is not. IsActive is returned rather than filtered
    // on.
    auto rs = gConn.Query("SELECT DocType, TemplateName, PrintSize, PaperWidth, PaperHeight, PrinterName, Copies, "
                          "IsDefault, IsActive FROM tbl_PrintTemplate WHERE TenantID = ? AND IsDefault = 1 "
                          "AND (TemplateName LIKE '%(A4)' OR TemplateName LIKE '%(80mm)') ORDER BY DocType",
                          {tenantId});
    QStringList rows;
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        // A null value becomes empty text, so a row without a printer shows two bars together, as
        // in "16838||1".
        QStringList cells;
        for (int i = 0; i < rs->FieldCount(); ++i)
            cells << rs->Value(i).toString();
        rows << cells.join(u'|');
    }
    return rows;
}

class DefaultPrintTemplatesTest : public DbTest {};

} // namespace

TEST_F(DefaultPrintTemplatesTest, EachBodyCarriesTheKeysItsDocumentIsPrintedWith)
{
    const struct {
        QString (*body)();
        QStringList keys;
    } bodies[] = {
        {BuildDefaultSalesInvoiceHTML,
         {"COMPANY_NAME", "COMPANY_PHONE", "COMPANY_EMAIL", "COMPANY_ADDRESS", "DOC_TITLE", "NUMBER_CAPTION",
          "INVOICE_NO", "DATE_CAPTION", "INVOICE_DATE", "CUSTOMER_NAME", "DUE_DATE", "CUSTOMER_ADDRESS", "PO_NUMBER", "SALESMAN", "ITEM_ROWS",
          "AMOUNT_IN_WORDS", "NOTES", "SUBTOTAL", "DISCOUNT", "TAX", "ADJUSTMENT_ROWS", "TOTAL", "BALANCE_ROWS", "APP_FOOTER",
          "PRINT_DATE", "PRINT_TIME", "PRINT_USER"}},
        {BuildDefaultPOSReceiptHTML,
         {"COMPANY_NAME", "BRANCH_NAME", "COMPANY_PHONE", "COMPANY_ADDRESS", "SLIP_TITLE", "TXN_NO", "TXN_DATE",
          "TERMINAL_NO", "CASHIER", "CUSTOMER_NAME", "ITEM_ROWS", "SUBTOTAL", "TAX", "DISCOUNT", "TOTAL", "PAYMENT_ROWS",
          "MONEY_ROWS", "ITEM_COUNT", "APP_FOOTER"}},
        {BuildDefaultPurchaseOrderHTML,
         {"COMPANY_NAME", "COMPANY_PHONE", "COMPANY_EMAIL", "PO_NO", "PO_DATE", "SUPPLIER_NAME", "REQUIRED_DATE",
          "SUPPLIER_ADDRESS", "PAYMENT_TERMS", "DELIVERY_TERMS", "ITEM_ROWS", "NOTES", "SUBTOTAL", "TAX", "TOTAL",
          "APP_FOOTER", "PRINT_DATE", "PRINT_TIME", "PRINT_USER"}},
        {BuildDefaultGRNHTML,
         {"COMPANY_NAME", "BRANCH_NAME", "GRN_NO", "GRN_DATE", "SUPPLIER_NAME", "PO_NO", "RECEIVED_BY", "QC_STATUS",
          "ITEM_ROWS", "QC_NOTES", "APP_FOOTER", "PRINT_DATE", "PRINT_TIME", "PRINT_USER"}},
        {BuildDefaultCreditNoteHTML,
         {"COMPANY_NAME", "COMPANY_PHONE", "COMPANY_EMAIL", "CN_NO", "ISSUE_DATE", "PARTY_NAME", "ORIGINAL_INVOICE",
          "EXPIRY_DATE", "STATUS", "REASON", "AMOUNT", "AMOUNT_IN_WORDS", "NARRATION", "APP_FOOTER", "PRINT_DATE",
          "PRINT_TIME", "PRINT_USER"}},
        {BuildDefaultSupplierInvoiceHTML,
         {"COMPANY_NAME", "BRANCH_NAME", "INVOICE_NO", "INVOICE_DATE", "SUPPLIER_BILL_NO", "DUE_DATE", "SUPPLIER_NAME",
          "GRN_NUMBER", "PO_NUMBER", "LINE_ROWS", "NOTES", "SUBTOTAL", "TAX", "GRAND_TOTAL", "APP_FOOTER", "PRINT_DATE",
          "PRINT_TIME", "PRINT_USER"}},
        {BuildDefaultStockTransferHTML,
         {"COMPANY_NAME", "COMPANY_PHONE", "TRANSFER_NUMBER", "TRANSFER_DATE", "FROM_BRANCH", "TO_BRANCH", "STATUS",
          "REASON", "LINE_ROWS", "APP_FOOTER", "PRINT_DATE", "PRINT_TIME", "PRINT_USER"}},
        {BuildDefaultZReportHTML,
         {"COMPANY_NAME", "BRANCH_NAME", "REPORT_DATE", "TERMINAL_NO", "CASHIER", "SHIFT_OPEN", "SHIFT_CLOSE",
          "TOTAL_SALES", "TOTAL_VOIDS", "TOTAL_REFUNDS", "CARD_REFUNDS", "NET_SALES", "ITEM_COUNT", "RECEIPT_COUNT",
          "PAYMENT_METHOD_ROWS", "OPENING_BALANCE", "CASH_SALES", "CASH_REFUNDS", "CASH_IN", "CASH_OUT",
          "EXPECTED_BALANCE", "ACTUAL_BALANCE", "VARIANCE", "SHIFT_ROWS", "PRINT_DATE", "PRINT_TIME", "APP_FOOTER"}},
        {BuildDefaultXReportHTML,
         {"COMPANY_NAME", "BRANCH_NAME", "REPORT_DATE", "TERMINAL_NO", "CASH_SALES", "CARD_SALES", "OTHER_SALES",
          "TOTAL_SALES", "TAX_COLLECTED", "DISCOUNTS", "TOTAL_REFUNDS", "CARD_REFUNDS", "OPENING_BALANCE",
          "CASH_REFUNDS", "CASH_IN", "CASH_OUT", "EXPECTED_BALANCE", "PRINT_DATE", "PRINT_TIME", "APP_FOOTER"}},
    };
    for (const auto& b : bodies) {
        const QString html = b.body();
        // An empty body would pass the checks for unwanted text and equal tag counts below, so the
        // test stops here.
        ASSERT_FALSE(html.isEmpty());
        // Lists are compared element by element, so the keys above must stand in the order
        // PlaceholdersOf returns them.
        EXPECT_EQ(mdlPrintKeys::PlaceholdersOf(html), b.keys);
        EXPECT_FALSE(html.contains("<html", Qt::CaseInsensitive)) << "a fragment, not a document";
        EXPECT_FALSE(html.contains("Arial")) << "the platform's sans-serif family";
        // Equal counts catch a tag left open or closed twice, though not one closed in the wrong
        // order.
        EXPECT_EQ(html.count("<table"), html.count("</table>"));
        EXPECT_EQ(html.count("<div"), html.count("</div>"));
    }
    // Ties the label to its key, which the key list cannot do: that would still match with
    // TOTAL_REFUNDS under another label.
    EXPECT_TRUE(BuildDefaultZReportHTML().contains("Total Refunds:      {{TOTAL_REFUNDS}}<br>"));
}

// The previous test compares the bodies with lists written out in the test; this one compares them
// with what mdlPrintKeys holds for the type. Comparing the unsettled keys with an empty list makes
// a failure name the keys concerned.
TEST_F(DefaultPrintTemplatesTest, TheBodiesOfPrintedTypesShowWhatTheirBuildersFill)
{
    const struct {
        const char* docType;
        QString (*body)();
    } printed[] = {{"SALESINVOICE", BuildDefaultSalesInvoiceHTML}, {"POSRECEIPT", BuildDefaultPOSReceiptHTML},
                   {"PURCHASEORDER", BuildDefaultPurchaseOrderHTML}, {"GRN", BuildDefaultGRNHTML},
                   {"XREPORT", BuildDefaultXReportHTML}, {"ZREPORT", BuildDefaultZReportHTML}};
    for (const auto& p : printed) {
        SCOPED_TRACE(p.docType);
        const mdlPrintKeys::DocumentKeys* keys = mdlPrintKeys::Find(p.docType);
        ASSERT_TRUE(keys);
        const QString html = p.body();
        EXPECT_EQ(mdlPrintKeys::UnsettledKeys(p.docType, html), QStringList{});
        // Order counts as much as wording. One key stands for whole rows, so two swapped headings
        // would stand over each other's values.
        for (const mdlPrintKeys::RowColumns& rows : keys->rows)
            EXPECT_EQ(HeadingsOf(html, rows.key), rows.headings) << rows.key.toStdString();
    }
}

// Follows one tenant through two seedings. Its own default is stored with the type in lower case,
// so the missing "Sales Invoice (A4)" row also shows that case does not matter when types are
// matched.
TEST_F(DefaultPrintTemplatesTest, ATenantGetsTheDefaultsItLacksOnceAndEditsSurvive)
{
    const int tenant = AddTenant("SHOP");
    // A default SALESINVOICE of another size, inactive, still counts; a GRN that is no default does not.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_PrintTemplate (TenantID, TemplateName, DocType, PrintSize, IsDefault, "
                              "IsActive, HTMLContent) VALUES (?, 'MINE', 'salesinvoice', 'A5', 1, 0, 'mine'), "
                              "(?, 'GRN PLAIN', 'GRN', 'A4', 0, 1, 'plain')",
                              {tenant, tenant}));
    mdlRunOnce::RunTenantOperations(tenant); // the core templates first: CREDIT_NOTE has its default there

    // Seven rows, because the tenant's MINE stands in for the sales invoice. GRN is among them
    // because GRN PLAIN is not a default.
    const QStringList rows = DefaultRows(tenant);
    // One template a document type, under the type its print call uses.
    EXPECT_EQ(rows, (QStringList{"GRN|Goods Receipt Note (A4)|A4|11906|16838||1|1|1",
                                 "POSRECEIPT|POS Receipt (80mm)|80MM|4535|28346||1|1|1",
                                 "PURCHASEORDER|Purchase Order (A4)|A4|11906|16838||1|1|1",
                                 "STOCKTRANSFER|Stock Transfer (A4)|A4|11906|16838||1|1|1",
                                 "SUPPLIERINVOICE|Supplier Invoice (A4)|A4|11906|16838||1|1|1",
                                 "XREPORT|X-Report (80mm)|80MM|4535|28346||1|1|1",
                                 "ZREPORT|Z-Report (80mm)|80MM|4535|28346||1|1|1"}));
    EXPECT_EQ(Text("SELECT HTMLContent FROM tbl_PrintTemplate WHERE TenantID = ? AND DocType = 'POSRECEIPT'", {tenant}),
              BuildDefaultPOSReceiptHTML());
    // The credit note is not among the rows above, so it is counted by itself: the core templates
    // already gave its default, and no second one may follow.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PrintTemplate WHERE TenantID = ? AND DocType = 'CREDIT_NOTE'", {tenant}), 1);
    EXPECT_EQ(Text("SELECT HTMLContent FROM tbl_PrintTemplate WHERE TenantID = ? AND TemplateName = 'MINE'", {tenant}),
              "mine");

    // A later run, at any version, inserts nothing and keeps an edited body.
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_PrintTemplate SET HTMLContent = 'edited' WHERE TenantID = ? AND DocType = 'GRN' "
                              "AND IsDefault = 1",
                              {tenant}));
    const int total = Count("SELECT COUNT(*) FROM tbl_PrintTemplate WHERE TenantID = ?", {tenant});
    EXPECT_TRUE(SeedDefaultPrintTemplates(tenant));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PrintTemplate WHERE TenantID = ?", {tenant}), total);
    // IsDefault is needed to tell the edited row from GRN PLAIN, which has the same type.
    EXPECT_EQ(Text("SELECT HTMLContent FROM tbl_PrintTemplate WHERE TenantID = ? AND DocType = 'GRN' AND IsDefault = 1",
                   {tenant}),
              "edited");
}

TEST_F(DefaultPrintTemplatesTest, TheStartUpBatchSeedsEveryActiveTenant)
{
    const int active = AddTenant("ACTIVE");
    const int inactive = AddTenant("SLEEPING", false);
    const int systemRows = Count("SELECT COUNT(*) FROM tbl_PrintTemplate WHERE TenantID = 0");
    // With the fingerprint of an earlier run still stored, the batch could take its work as done
    // and leave the new tenant without templates, so the row is removed first.
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_SystemSettings WHERE SettingKey = 'V524_OPS_FINGERPRINT'"));
    mdlRunOnce::RunV524Operations();
    // The seven types listed in the previous test and the sales invoice, as this tenant has no
    // default of its own.
    EXPECT_EQ(DefaultRows(active).size(), 8);
    EXPECT_EQ(DefaultRows(inactive).size(), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PrintTemplate WHERE TenantID = 0"), systemRows);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(DefaultPrintTemplatesTest, TheBatchGivesThePrintTemplatesMenuRowItsViewKey)
{
    EXPECT_EQ(Text("SELECT ActionKey FROM tbl_SystemMenu WHERE MenuKey = 'PRINT_TEMPLATES'"), "PRINTTEMPLATE_VIEW");
    // After start-up the row already has the right key, so the plural spelling has to be written
    // first to give the batch something to put right.
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_SystemMenu SET ActionKey = 'PRINTTEMPLATES_VIEW' WHERE MenuKey = 'PRINT_TEMPLATES'"));
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_SystemSettings WHERE SettingKey = 'V524_OPS_FINGERPRINT'"));
    mdlRunOnce::RunV524Operations();
    EXPECT_EQ(Text("SELECT ActionKey FROM tbl_SystemMenu WHERE MenuKey = 'PRINT_TEMPLATES'"), "PRINTTEMPLATE_VIEW");

    // SETTINGS_VIEW is neither the plural spelling nor the expected key. The repair has to leave
    // it, so it may replace only values it knows and not whatever differs from the default.
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_SystemMenu SET ActionKey = 'SETTINGS_VIEW' WHERE MenuKey = 'PRINT_TEMPLATES'"));
    EXPECT_TRUE(mdlSeedMenuRepair::RepairMenuActionKeys());
    EXPECT_EQ(Text("SELECT ActionKey FROM tbl_SystemMenu WHERE MenuKey = 'PRINT_TEMPLATES'"), "SETTINGS_VIEW")
        << "a key an administrator chose stays";
}

// Runs the repair over thirteen rows that mix two spellings of a type with old, edited and missing
// bodies, and expects ten to remain. The three that go are one each of the sales invoice, the POS
// receipt and the credit note, pairs in which at most one body is the tenant's own.
TEST_F(DefaultPrintTemplatesTest, TheRepairKeepsOneTemplateATypeWithTheTenantsEditsAndABodiedDefault)
{
    const int tenant = AddTenant("OLD");
    const QString invoice = BuildDefaultSalesInvoiceHTML();
    // The sales invoice as an earlier version seeded it: every type a tax invoice with a balance due.
    const QString oldInvoice
        = QString(invoice)
              .replace("{{ADJUSTMENT_ROWS}}\n", "")
              .replace("{{DOC_TITLE}}", "TAX INVOICE")
              .replace("{{NUMBER_CAPTION}}", "Invoice No")
              .replace("{{DATE_CAPTION}}", "Invoice Date")
              .replace("{{BALANCE_ROWS}}",
                       "<tr style=\"color:#666\"><td style=\"padding:4px 8px;border-bottom:1px solid #e0e8f0;\">Paid"
                       "</td><td style=\"padding:4px 8px;border-bottom:1px solid #e0e8f0;text-align:right;\">"
                       "{{AMOUNT_PAID}}</td></tr>\n<tr style=\"color:#cc2200;font-weight:bold;\"><td style=\"padding:"
                       "4px 8px;border-bottom:1px solid #e0e8f0;\">Balance Due</td><td style=\"padding:4px 8px;"
                       "border-bottom:1px solid #e0e8f0;text-align:right;\">{{BALANCE}}</td></tr>");
    // replace() leaves the text alone when it finds nothing. If the built-in wording changed, both
    // bodies could be equal and the repair would have nothing to do, so the test stops here
    // instead of passing.
    ASSERT_NE(oldInvoice, invoice);
    // The payment as an earlier version seeded it: its line amounts took the big amount style.
    const QString oldPayment = mdlSeedPrintTemplates::BuiltInTemplate("PAYMENT").replace(
        "table.lines td.amount{font-size:10pt;font-weight:normal;color:#000;text-align:right;font-family:monospace;}\n",
        "");
    ASSERT_NE(oldPayment, mdlSeedPrintTemplates::BuiltInTemplate("PAYMENT"));
    // The sales credit note as an earlier version seeded it, its footer lighter.
    QString oldCredit = BuildDefaultCreditNoteHTML();
    // The same body goes in under both spellings of the credit note, and the two rows have to end
    // as one with the built-in CREDIT_NOTE body.
    oldCredit.replace("font-size:8pt;color:#666;", "font-size:8pt;color:#888;");
    const QString oldCashFlow = mdlSeedPrintTemplates::BuiltInTemplate("CASH_FLOW")
                                    .replace("table.cf th{background:#f0f0f0;color:#000;", "table.cf th{background:#f0f0f0;");
    // QVariant lets one row carry a null body, the RECEIPT at 80MM. Types with and without an
    // underscore are one document under two names, and short texts such as "my till" stand for a
    // tenant's edits.
    const struct {
        const char* type;
        const char* size;
        int isDefault;
        QVariant html;
    } rows[] = {
        {"SALES_INVOICE", "A4", 1, invoice},   {"SALESINVOICE", "A4", 1, oldInvoice},
        {"POS_RECEIPT", "80MM", 1, "my till"}, {"POSRECEIPT", "80MM", 1, BuildDefaultPOSReceiptHTML()},
        {"PURCHASE_ORDER", "A4", 1, "mine A"}, {"PURCHASEORDER", "A4", 1, "mine B"},
        {"CREDIT_NOTE", "A4", 1, oldCredit},   {"CREDITNOTE", "A4", 1, oldCredit},
        {"Z_REPORT", "80MM", 1, "my z"},       {"RECEIPT", "A4", 0, "<p>receipt</p>"},
        {"RECEIPT", "80MM", 1, QVariant()},    {"CASH_FLOW", "A4", 1, oldCashFlow},
        {"PAYMENT", "A4", 1, oldPayment},
    };
    for (const auto& r : rows)
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_PrintTemplate (TenantID, TemplateName, DocType, PrintSize, "
                                  "IsDefault, IsActive, HTMLContent) VALUES (?, 'T', ?, ?, ?, 1, ?)",
                                  {tenant, r.type, r.size, r.isDefault, r.html}));

    ASSERT_TRUE(mdlPrintTemplateRepair::RepairPrintTemplates());
    // DocType and size do not settle the order for PURCHASEORDER, which remains twice as A4, so
    // the descending flag puts its default first.
    auto rs = gConn.Query("SELECT DocType, PrintSize, IsDefault, HTMLContent FROM tbl_PrintTemplate "
                          "WHERE TenantID = ? ORDER BY DocType, PrintSize, IsDefault DESC",
                          {tenant});
    QStringList left;
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        const QString html = rs->Text("HTMLContent");
        // Long bodies are swapped for short names to keep a failed comparison readable. A body
        // that equals none of them stays as it is, so a half-mended template shows up in full.
        const QString body = html == invoice                                           ? "invoice"
                             : html == mdlSeedPrintTemplates::BuiltInTemplate("CREDIT_NOTE") ? "ticket credit note"
                             : html == mdlSeedPrintTemplates::BuiltInTemplate("CASH_FLOW")   ? "cash flow"
                             : html == mdlSeedPrintTemplates::BuiltInTemplate("PAYMENT")     ? "payment"
                                                                                         : html;
        // The body goes in last because a later arg() also replaces markers inside text already
        // inserted, so a %4 within a body would be taken for a place to fill.
        left << QStringLiteral("%1|%2|%3|%4").arg(rs->Text("DocType"), rs->Text("PrintSize")).arg(rs->Int("IsDefault"))
                    .arg(body);
    }
    // POSRECEIPT keeps "my till" and drops the built-in body. Both purchase orders are edits, so
    // both stay: "mine B", already under the name without an underscore, remains the default and
    // "mine A" loses its flag. RECEIPT passes the flag from its empty 80MM row to the A4 row that
    // has a body. Z_REPORT has no partner and is only renamed, while CREDIT_NOTE keeps its
    // underscore.
    EXPECT_EQ(left, (QStringList{"CASH_FLOW|A4|1|cash flow", "CREDIT_NOTE|A4|1|ticket credit note",
                                 "PAYMENT|A4|1|payment", "POSRECEIPT|80MM|1|my till", "PURCHASEORDER|A4|1|mine B",
                                 "PURCHASEORDER|A4|0|mine A", "RECEIPT|80MM|0|", "RECEIPT|A4|1|<p>receipt</p>",
                                 "SALESINVOICE|A4|1|invoice", "ZREPORT|80MM|1|my z"}));

    const int total = Count("SELECT COUNT(*) FROM tbl_PrintTemplate WHERE TenantID = ?", {tenant});
    ASSERT_TRUE(mdlPrintTemplateRepair::RepairPrintTemplates());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PrintTemplate WHERE TenantID = ?", {tenant}), total) << "a second run changes nothing";
    // The payment mend puts a style rule back, so a run that did not see it there would add it
    // again. Comparing the whole body shows that; the row count cannot.
    EXPECT_EQ(Text("SELECT HTMLContent FROM tbl_PrintTemplate WHERE TenantID = ? AND DocType = 'PAYMENT'", {tenant}),
              mdlSeedPrintTemplates::BuiltInTemplate("PAYMENT"))
        << "a mend is made once";
}

// The Z's and X's earlier bodies read down to the expected cash as their screens do: the
// refunds paid in cash taken off, those to cards apart.
TEST_F(DefaultPrintTemplatesTest, EarlierZAndXBodiesTakeTheCashRefundsIntoTheirCashReconciliation)
{
    const QString z = BuildDefaultZReportHTML();
    // Labels are padded to twenty characters, so "Refunds:" with twelve spaces differs from the
    // end of "Total Refunds:" with six. Replacing the line among the cash figures therefore leaves
    // the line of the total alone.
    const QString lastRelease = QString(z)
                                    .replace("Cash Refunds:       {{CASH_REFUNDS}}<br>", "Refunds:            {{TOTAL_REFUNDS}}<br>")
                                    .replace("Refunds to Cards:   {{CARD_REFUNDS}}<br>", "");
    const QString x = BuildDefaultXReportHTML();
    // Three starting points: a Z with a single refunds line among its cash figures, a Z without
    // even that line, and an X without its refund and cash lines. Both Zs must arrive at the same
    // body.
    const struct {
        const char* docType;
        QString earlier;
        QString current;
    } cases[] = {
        {"ZREPORT", lastRelease, z},
        {"ZREPORT", QString(lastRelease).replace("Refunds:            {{TOTAL_REFUNDS}}<br>", ""), z},
        {"XREPORT",
         QString(x)
             .replace("Total Refunds:      {{TOTAL_REFUNDS}}<br>Refunds to Cards:   {{CARD_REFUNDS}}<br>", "")
             .replace("Cash Sales:         {{CASH_SALES}}<br>Cash Refunds:       {{CASH_REFUNDS}}<br>Cash In:            "
                      "{{CASH_IN}}<br>Cash Out:           {{CASH_OUT}}<br>",
                      ""),
         x},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        ASSERT_NE(c.earlier, c.current);
        // A tenant for each case keeps the two ZREPORT rows from meeting as duplicates of one
        // type, which the repair would reduce.
        const int tenant = AddTenant(QStringLiteral("ZOLD%1").arg(++n));
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_PrintTemplate (TenantID, TemplateName, DocType, PrintSize, IsDefault, "
                                  "IsActive, HTMLContent) VALUES (?, 'Z', ?, '80MM', 1, 1, ?)",
                                  {tenant, QString::fromLatin1(c.docType), c.earlier}));
        // A mend that inserted its lines without looking for them first would only show on the
        // second run.
        ASSERT_TRUE(mdlPrintTemplateRepair::RepairPrintTemplates());
        ASSERT_TRUE(mdlPrintTemplateRepair::RepairPrintTemplates());
        EXPECT_EQ(Text("SELECT HTMLContent FROM tbl_PrintTemplate WHERE TenantID = ? AND DocType = ?",
                       {tenant, QString::fromLatin1(c.docType)}),
                  c.current);
    }
}

TEST_F(DefaultPrintTemplatesTest, AnEarlierCreditNoteBodyTellsHowItsCreditIsUsed)
{
    const int tenant = AddTenant("CNOLD");
    const QString current = mdlSeedPrintTemplates::BuiltInTemplate("CREDIT_NOTE");
    const QString edited = QString(current)
                               .replace("{{CREDIT_USE}}", "This credit can be applied to future invoices.")
                               .replace("<h1>CREDIT NOTE</h1>", "<h1>OUR CREDIT NOTE</h1>");
    ASSERT_NE(edited, current);
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_PrintTemplate (TenantID, TemplateName, DocType, PrintSize, IsDefault, "
                              "IsActive, HTMLContent) VALUES (?, 'CN', 'CREDIT_NOTE', 'A4', 1, 1, ?)",
                              {tenant, edited}));
    ASSERT_TRUE(mdlPrintTemplateRepair::RepairPrintTemplates());
    ASSERT_TRUE(mdlPrintTemplateRepair::RepairPrintTemplates());
    // The fixed sentence must become {{CREDIT_USE}} again while the reworded heading stays. The
    // repair therefore has to work on parts of a body and cannot ask that the rest match a
    // built-in one.
    EXPECT_EQ(Text("SELECT HTMLContent FROM tbl_PrintTemplate WHERE TenantID = ? AND DocType = 'CREDIT_NOTE'", {tenant}),
              QString(current).replace("<h1>CREDIT NOTE</h1>", "<h1>OUR CREDIT NOTE</h1>"))
        << "an edited body keeps its edits";
}

TEST_F(DefaultPrintTemplatesTest, AnEarlierCreditNoteBodyTakesTheLinesAndTheTaxItCredits)
{
    const int tenant = AddTenant("CNLINES");
    const QString current = mdlSeedPrintTemplates::BuiltInTemplate("CREDIT_NOTE");
    // Matches what the earlier body lacked: the style rules of the lines table, the table itself
    // and the tax text. The dot matches line breaks so that the table may span several lines, and
    // inverted greediness makes .* stop at the first closing table tag instead of the last one in
    // the page.
    const QRegularExpression lines("table\\.lines[^\\n]*\\n|<table class='lines'>.*</table>\\n|Tax included: [^<]*<br>",
                                   QRegularExpression::DotMatchesEverythingOption
                                       | QRegularExpression::InvertedGreedinessOption);
    const QString earlier = QString(current).remove(lines).replace("<h1>CREDIT NOTE</h1>", "<h1>OUR NOTE</h1>");
    // If the template's markup changed, the expression could miss a part and leave the repair
    // nothing to restore. These two checks make sure that the lines and the tax are really gone.
    ASSERT_FALSE(earlier.contains("ITEM_ROWS"));
    ASSERT_FALSE(earlier.contains("{{TAX}}"));
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_PrintTemplate (TenantID, TemplateName, DocType, PrintSize, IsDefault, "
                              "IsActive, HTMLContent) VALUES (?, 'CN', 'CREDIT_NOTE', 'A4', 1, 1, ?)",
                              {tenant, earlier}));
    ASSERT_TRUE(mdlPrintTemplateRepair::RepairPrintTemplates());
    ASSERT_TRUE(mdlPrintTemplateRepair::RepairPrintTemplates());
    // Comparing the whole body checks place as well as presence: the removed parts must return
    // exactly where today's body has them.
    EXPECT_EQ(Text("SELECT HTMLContent FROM tbl_PrintTemplate WHERE TenantID = ? AND DocType = 'CREDIT_NOTE'", {tenant}),
              QString(current).replace("<h1>CREDIT NOTE</h1>", "<h1>OUR NOTE</h1>"))
        << "mended once, the tenant's own words kept";
}

TEST_F(DefaultPrintTemplatesTest, EveryBuiltInPageNamesTheBusinessAndEarlierBodiesAreMendedOnce)
{
    // QDir::Files lists one folder without its subfolders, so "defaults" is read separately and
    // its names get the prefix that the path below needs.
    QStringList bodies = QDir(QStringLiteral(":/templates")).entryList(QDir::Files);
    for (const QString& name : QDir(QStringLiteral(":/templates/defaults")).entryList(QDir::Files))
        bodies << QStringLiteral("defaults/") + name;
    // A missing resource folder gives an empty list, and the loop would then pass without reading
    // anything. A lower bound prevents that and still lets templates be added.
    ASSERT_GE(bodies.size(), 24);
    for (const QString& name : bodies) {
        QFile file(QStringLiteral(":/templates/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QLatin1String("{{COMPANY_NAME}}"))) << name.toStdString();
    }

    // Bodies stored before the business's name was on them, one with the tenant's own words.
    const int tenant = AddTenant("OLDPAGES");
    const QString line = QStringLiteral("<div style='font-size:13pt;font-weight:bold;margin:0 0 3px 0;'>{{COMPANY_NAME}}</div>\n");
    for (const char* type : {"CREDIT_NOTE", "REFUND", "SETTLEMENT", "SUPPLIER_PAYMENT"}) {
        const QString current = mdlSeedPrintTemplates::BuiltInTemplate(QString::fromLatin1(type));
        // Without this line in the template, the earlier body would equal today's and the mend
        // would pass untested.
        ASSERT_TRUE(current.contains(line)) << type;
        QString earlier = QString(current).replace(line, QString());
        // Only the refund is edited as well, so it can no longer equal its built-in body and is
        // checked by its contents further down.
        if (QLatin1String(type) == QLatin1String("REFUND"))
            earlier.replace(QStringLiteral("Customer Signature"), QStringLiteral("Signature of the traveller"));
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_PrintTemplate (TenantID, TemplateName, DocType, PrintSize, IsDefault, "
                                  "IsActive, HTMLContent) VALUES (?, ?, ?, 'A4', 1, 1, ?)",
                                  {tenant, QString::fromLatin1(type), QString::fromLatin1(type), earlier}));
    }
    ASSERT_TRUE(mdlPrintTemplateRepair::RepairPrintTemplates());
    ASSERT_TRUE(mdlPrintTemplateRepair::RepairPrintTemplates());
    for (const char* type : {"CREDIT_NOTE", "SETTLEMENT", "SUPPLIER_PAYMENT"})
        EXPECT_EQ(Text("SELECT HTMLContent FROM tbl_PrintTemplate WHERE TenantID = ? AND DocType = ?", {tenant, type}),
                  mdlSeedPrintTemplates::BuiltInTemplate(QString::fromLatin1(type)))
            << type;
    // A count of 0 would mean that the edited body was passed over, and 2 that the second run
    // added the name again.
    const QString refund = Text("SELECT HTMLContent FROM tbl_PrintTemplate WHERE TenantID = ? AND DocType = 'REFUND'", {tenant});
    EXPECT_EQ(refund.count(QLatin1String("{{COMPANY_NAME}}")), 1) << "mended once";
    EXPECT_TRUE(refund.contains(QLatin1String("Signature of the traveller"))) << "the tenant's own words stay";
}
