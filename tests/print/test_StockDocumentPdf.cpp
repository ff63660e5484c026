/*
 * Prints documents to real PDF files and reads them back, to prove that the figures and names
 * reach the paper. A print data builder turns a stored document into values, the engine fills and
 * wraps the template, an offscreen web page renders it to PDF, and the tools pdftotext and pdfinfo
 * report its text and page size. The steps depend on one another, so a failed one hands on an
 * empty string and the caller reports it. The tests need both tools on the machine's path.
 */
#include "StockDocumentFixture.h"
#include "VillageCareFixture.h"
#include "print/mdlIdCardPrint.h"
#include "print/mdlVCCertificatePrint.h"
#include "villagecare/mdlVCCertificate.h"
#include "print/mdlPurchasePrintData.h"
#include "print/mdlSalesPrintData.h"
#include "print/mdlCreditNotePrintData.h"
#include "schema/mdlSeedDefaultPrintTemplates.h"
#include "schema/mdlSeedPrintTemplates.h"
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>

namespace {

// Applies to each wait by itself: a tool run, a page load and a PDF print may each take this long.
constexpr int kPdfTimeoutMs = 30000;

// Returns an empty string when the tool cannot be started or does not finish in time, so a missing
// tool shows up as text that was not found. The exit code and the error output are not looked at.
QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(kPdfTimeoutMs))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page printed to a PDF file offscreen on the paper given.
QString PrintPageToPdf(const QString& html, const QString& path,
                       const QPageLayout& layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                               QMarginsF()))
{
    QWebEnginePage page;
    // Both spies are set up before the call that triggers their signal, so the signal cannot slip
    // by unseen. Loading must have ended before printing starts, or the PDF could miss content.
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    page.setHtml(html);
    if (!loaded.wait(kPdfTimeoutMs))
        return {};
    QSignalSpy printed(&page, &QWebEnginePage::pdfPrintingFinished);
    page.printToPdf(path, layout);
    // The signal carries the file path and a success flag; at(1) is the flag. A print that
    // finishes without success is treated like one that timed out.
    if (!printed.wait(kPdfTimeoutMs) || !printed.first().at(1).toBool())
        return {};
    return path;
}

QString PdfTextOf(const QString& path)
{
    // The dash sends the text to standard output, and -layout keeps the cells of a table row on
    // one line. simplified() then folds each run of blanks and line breaks into one space, so
    // expected text is written with single spaces however wide the columns are.
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}).simplified();
}

// What pdfinfo tells of the file: its pages and their size ("297.64 x 419.53 pts (A6)").
QString PdfInfo(const QString& path)
{
    return RunTool(QStringLiteral("pdfinfo"), {path});
}

// Adds the way from print data to PDF text to the stock document fixture. The files go to a
// temporary directory that is removed with the test.
class StockDocumentPdfTest : public StockDocumentTest {
protected:
    // The document's built-in body filled and wrapped as the engine does, printed to PDF.
    QString PrintedText(const QString& docType, QString (*body)(), const mdlPrintEngine::PrintData& values)
    {
        // EXPECT and not ASSERT, because ASSERT needs a function that returns nothing. After a
        // failure the steps go on and the text checks fail too.
        EXPECT_FALSE(values.IsEmpty()) << docType.toStdString();
        const QString page = mdlPrintEngine::WrapPrintPage(
            mdlPrintEngine::FillTemplatePlaceholders(body(), docType, values), QStringLiteral("A4"));
        // The type also names the file, so a test that prints several documents gives each a type
        // of its own.
        const QString pdf = PrintPageToPdf(page, output.filePath(docType + QStringLiteral(".pdf")));
        EXPECT_FALSE(pdf.isEmpty()) << docType.toStdString();
        return PdfTextOf(pdf);
    }
    static void ExpectShown(const QString& text, const QStringList& shown)
    {
        for (const QString& s : shown)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << " in " << text.toStdString();
    }
    QTemporaryDir output;
};

} // namespace

TEST_F(StockDocumentPdfTest, SalesInvoicePurchaseOrderGoodsReceiptAndShiftReportsPrintTheirLinesAndTotals)
{
    using namespace mdlSeedDefaultPrintTemplates;
    // The amounts hang together: lines of 1,199,990.25 and 5.00 make the total of 1,199,995.25,
    // and the balance is 1,000.00 less. "Pen <blue>" must come out as typed, which it would not if
    // the name were taken for a tag.
    ExpectShown(PrintedText("SALESINVOICE", BuildDefaultSalesInvoiceHTML,
                            mdlSalesPrintData::BuildSalesInvoicePrintData(AddInvoice())),
                {"INV-0001", "ACME & Sons", "Ink & Nib", "Pen <blue>", "1,199,990.25", "1,200,000.25",
                 "1,199,995.25", "1,198,995.25"});
    // Kept for the goods receipt below, which has to print the number of the order it belongs to.
    const int order = AddPurchaseOrder("2025-02-20");
    ExpectShown(PrintedText("PURCHASEORDER", BuildDefaultPurchaseOrderHTML,
                            mdlPurchasePrintData::BuildPurchaseOrderDocData(order)),
                {"PO-0003", "ACME & Sons", "Ink & Nib", "Pen <blue>", "1,250.00", "2,500.00", "125.00", "2,625.00"});
    ExpectShown(PrintedText("GRN", BuildDefaultGRNHTML, mdlPurchasePrintData::BuildGRNPrintData(AddGRN(order))),
                {"GRN-0008", "PO-0003", "Pen <blue>", "Ink & Nib", "9.5", "B-1", "31-Jan-2026"});
    // The variance is counted less expected cash: 1,200,087.75 - 1,200,100.25 = -12.50.
    ExpectShown(PrintedText("ZREPORT", BuildDefaultZReportHTML,
                            mdlSalesPrintData::BuildPOSShiftReportPrintData(AddShiftReport("Z-REPORT", terminal))),
                {"T-01", "1,200,000.25", "1,200,050.25", "1,200,100.25", "1,200,087.75", "-12.50"});
    ExpectShown(PrintedText("XREPORT", BuildDefaultXReportHTML,
                            mdlSalesPrintData::BuildPOSShiftReportPrintData(AddShiftReport("X-REPORT", terminal))),
                {"X-REPORT", "T-01", "1,200,000.25", "50.00", "1,200,050.25", "12.00", "3.00", "1,200,100.25"});
}

// A quotation or an order is no invoice yet: it prints its own title and captions and owes nothing.
TEST_F(StockDocumentPdfTest, EachSalesDocumentPrintsItsOwnTitleAndOnlyATaxInvoiceABalanceDue)
{
    const int invoice = AddInvoice();
    const struct {
        const char* type;
        const char* title;
        bool owed;
        const char* word; // of the number and date captions
    } cases[] = {{"QUOTATION", "QUOTATION", false, "Quotation"},
                 {"SALES_ORDER", "SALES ORDER", false, "Order"},
                 {"PROFORMA", "PROFORMA INVOICE", false, "Invoice"},
                 {"TAX", "TAX INVOICE", true, "Invoice"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // One invoice is retyped for each case, so the amounts stay the same and a difference in
        // print can only come from the type.
        Exec("UPDATE tbl_SalesInvoice SET InvoiceType = ? WHERE InvoiceID = ?", {QString::fromLatin1(c.type), invoice});
        const QString text = PrintedText(QStringLiteral("SALESINVOICE_") + QString::fromLatin1(c.type),
                                         mdlSeedDefaultPrintTemplates::BuildDefaultSalesInvoiceHTML,
                                         mdlSalesPrintData::BuildSalesInvoicePrintData(invoice));
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.title))) << text.toStdString();
        // The three checks go both ways: the tax invoice must show its title, the caption and the
        // amount due, and the other types must show none of them.
        EXPECT_EQ(text.contains("TAX INVOICE"), c.owed);
        EXPECT_EQ(text.contains("Balance Due"), c.owed);
        EXPECT_EQ(text.contains("1,198,995.25"), c.owed);
        EXPECT_TRUE(text.contains("1,199,995.25")) << "the total stands on every document";
        for (const char* caption : {" No ", " Date "})
            EXPECT_TRUE(text.contains(QString::fromLatin1(c.word) + QString::fromLatin1(caption))) << text.toStdString();
        // Proforma and tax invoices share the word "Invoice" in their captions; a quotation or an
        // order must not carry it there.
        EXPECT_EQ(text.contains("Invoice No"), QLatin1String(c.word) == QLatin1String("Invoice"));
    }
}

namespace {

class IdCardPdfTest : public VillageCareTest {
protected:
    QTemporaryDir output;
};

} // namespace

TEST_F(IdCardPdfTest, AFamilysCardsKeepTheTemplatesPageSize)
{
    // Stores the built-in card as the tenant's A6 template, so the batch is built from known
    // content.
    AddTemplate({"VC_ID_CARD", "A6", mdlSeedPrintTemplates::BuiltInTemplate("VC_ID_CARD")});
    const QString pdf = PrintPageToPdf(mdlIdCardPrint::BuildVCIDCardBatchHTML(family, false),
                                   output.filePath(QStringLiteral("cards.pdf")),
                                   QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait, QMarginsF()));
    ASSERT_FALSE(pdf.isEmpty());
    // The layout above names A6 outright. This check ties it to the constant, so changing one
    // without the other fails here.
    ASSERT_STREQ(mdlIdCardPrint::kCardPaperSize, "A6");
    // Every page is the card's A6 (105 x 148 mm), and the template's page breaks give each card its own.
    const QString info = PdfInfo(pdf);
    // 105 mm are 105 / 25.4 * 72 = 297.6 points, so a width of 297 or 298 passes, with or without
    // decimals.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+29[78](\\.\\d+)? x 42[01]"))))
        << info.toStdString();
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // Four names are expected below, each on a card of its own, hence at least four pages. If the
    // page count is not found, captured(1) is empty, converts to 0 and fails.
    EXPECT_GE(pages.captured(1).toInt(), 4) << info.toStdString();
    const QString text = PdfTextOf(pdf);
    for (const char* name : {"Abdul Rahman", "Fathima", "Aisha", "Omar <Jr>"})
        EXPECT_TRUE(text.contains(QLatin1String(name))) << name << " in " << text.toStdString();
}

TEST_F(IdCardPdfTest, AnIssuedCertificatePrintsItsSerialAndTypedMarkupAsText)
{
    AddTemplate({"VC_CERT_CHARACTER", "A4", mdlSeedPrintTemplates::BuiltInTemplate("VC_CERT_CHARACTER")});
    mdlVCCertificate::NewCertificate cert;
    cert.certType = QStringLiteral("CHARACTER");
    cert.familyId = family;
    cert.memberId = son;
    cert.requestedBy = QStringLiteral("<i>Imam</i>");
    // The typed text already holds "&amp;". It must print as those five characters; a value put in
    // unescaped would print as a bare ampersand and lose its tags.
    cert.purpose = QStringLiteral("Visa <b>&amp;</b> work");
    QString message;
    // Goes through the real issuing call, since the serial checked below is assigned there. An id
    // of 0 or less means failure, with the reason in message.
    const int id = mdlVCCertificate::IssueCertificate(gConn, {tenant, branch, user}, cert, &message);
    ASSERT_GT(id, 0) << message.toStdString();
    const QString page = mdlPrintEngine::WrapPrintPage(
        mdlPrintEngine::FillTemplatePlaceholders(mdlPrintEngine::GetTemplateHTML(QStringLiteral("VC_CERT_CHARACTER"),
                                                                                 QStringLiteral("A4")),
                                                 QStringLiteral("VC_CERT_CHARACTER"),
                                                 mdlVCCertificatePrint::BuildVCCertificatePrintData(id)),
        QStringLiteral("A4"));
    const QString pdf = PrintPageToPdf(page, output.filePath(QStringLiteral("certificate.pdf")));
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = PdfTextOf(pdf);
    // The serial is worked out from the type, the current year and 1, as this is the first
    // certificate the test issues.
    const QString serial = mdlVCCertificate::FormatSerial(cert.certType, QDate::currentDate().year(), 1);
    for (const QString& shown : {serial, QStringLiteral("<i>Imam</i>"), QStringLiteral("Visa <b>&amp;</b> work")})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in " << text.toStdString();
}

TEST_F(StockDocumentPdfTest, ASalesCreditNotePrintsItsLinesItsTaxAndThatItWasSetAgainstItsInvoice)
{
    // The amount of 21.60 includes its tax of 2.60, which is why the print says "Tax included" and
    // does not add it on top.
    const int note = Insert("INSERT INTO tbl_CreditNote (TenantID, BranchID, CreditNoteNo, IssueDate, CustomerPartyID, "
                            "InvoiceID, Amount, TaxAmount, Status, Reason) VALUES (?, ?, 'CN-7', '2025-03-07', ?, ?, "
                            "21.6, 2.6, 'ISSUED', 'Lamp and books returned')",
                            {tenant, branch, party, AddInvoice()}, "CreditNoteID");
    // A lamp at 15.60 with its 2.60 of tax, two exempt books, and a product no longer on file.
    const char* lines[][4] = {{"1", "1", "15.6", "15.6"}, {"2", "2", "2.995", "5.99"}, {"3", "1", "0", "0"}};
    // Runs parallel to lines: entry i is the product of line i, and the columns there are line
    // number, quantity, unit price and line amount.
    const int products[] = {ink, pen, gone};
    for (int i = 0; i < 3; ++i)
        Exec("INSERT INTO tbl_CreditNoteLine (CreditNoteID, LineNumber, ProductID, Quantity, UnitPrice, LineAmount) "
             "VALUES (?, ?, ?, ?, ?, ?)",
             {note, QString::fromLatin1(lines[i][0]), products[i], QString::fromLatin1(lines[i][1]),
              QString::fromLatin1(lines[i][2]), QString::fromLatin1(lines[i][3])});
    // PrintedText takes a plain function without arguments. The built-in template needs its type,
    // so a lambda without captures supplies it and converts to such a pointer.
    const QString text = PrintedText(QStringLiteral("CREDIT_NOTE"), [] {
        return mdlSeedPrintTemplates::BuiltInTemplate(QStringLiteral("CREDIT_NOTE"));
    }, mdlCreditNotePrintData::BuildCreditNotePrintData(note));
    // Each row is matched as one string, so the order of its cells is checked too: number, code,
    // name, quantity, price, amount. The price 2.995 keeps its third place, so that 2 x 2.995 =
    // 5.99 can be followed on paper.
    ExpectShown(text, {QStringLiteral("CN-7"), QStringLiteral("INV-0001"), QStringLiteral("Qty Price Amount"),
                       QStringLiteral("1 I-9 Ink & Nib 1 15.60 15.60"), QStringLiteral("2 P-1 Pen <blue> 2 2.995 5.99"),
                       QStringLiteral("Tax included: 2.60"), QStringLiteral("21.60"),
                       QStringLiteral("This credit was set against invoice INV-0001.")});
    // A note already set against an invoice must not also promise credit on later ones.
    EXPECT_FALSE(text.contains(QStringLiteral("future invoices"))) << text.toStdString();
}
