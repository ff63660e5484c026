/*
 * Gives each tenant a default print template for every document type in a fixed table, with the
 * HTML read from the program's resources. The table pairs a type with its paper name and a
 * function that loads the body; the seeding turns these entries into rows, looks up the paper's
 * dimensions and leaves it to SeedTable to insert those that are missing. Existing defaults are
 * never overwritten, so a changed resource reaches only tenants that still lack that type.
 */
#include "mdlSeedDefaultPrintTemplates.h"
#include "SeedTable.h"
#include "core/db/mdlDB.h"
#include <QFile>
#include <QHash>

namespace mdlSeedDefaultPrintTemplates {

namespace {

// Turns "grn" into :/default_templates/grn.html and decodes it as UTF-8. A resource that cannot be
// opened gives a null string and no error, so a name here must match its resource exactly.
QString Body(const char* name)
{
    QFile file(QStringLiteral(":/default_templates/%1.html").arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Holds only plain pointers so that the table can be constexpr. The body is a function, not a
// text, so the resource is read when a tenant is seeded and not at program start.
struct DefaultTemplate {
    const char* docType;
    const char* name;
    const char* printSize;
    QString (*body)();
};

// In the order they are seeded, each under the type its print call uses. The credit
// note is the ticket credit note's (CREDIT_NOTE) when the core templates came first.
constexpr DefaultTemplate kDefaults[] = {
    {"SALESINVOICE", "Sales Invoice (A4)", "A4", BuildDefaultSalesInvoiceHTML},
    {"POSRECEIPT", "POS Receipt (80mm)", "80MM", BuildDefaultPOSReceiptHTML},
    {"PURCHASEORDER", "Purchase Order (A4)", "A4", BuildDefaultPurchaseOrderHTML},
    {"GRN", "Goods Receipt Note (A4)", "A4", BuildDefaultGRNHTML},
    {"SUPPLIERINVOICE", "Supplier Invoice (A4)", "A4", BuildDefaultSupplierInvoiceHTML},
    {"STOCKTRANSFER", "Stock Transfer (A4)", "A4", BuildDefaultStockTransferHTML},
    {"XREPORT", "X-Report (80mm)", "80MM", BuildDefaultXReportHTML},
    {"ZREPORT", "Z-Report (80mm)", "80MM", BuildDefaultZReportHTML},
};

// A twip is 1/1440 inch: A4 is 210 mm wide, 210 / 25.4 * 1440 = 11905.5, stored as 11906.
struct PaperSize {
    int width; // twips
    int height;
};

// The seeded paper of a size; the rolls get a page of 500 mm (80MM) or 300 mm (57MM).
PaperSize PaperOf(const QString& printSize)
{
    static const QHash<QString, PaperSize> kPapers{
        {QStringLiteral("A4"), {11906, 16838}},  {QStringLiteral("A5"), {8390, 11906}},
        {QStringLiteral("80MM"), {4535, 28346}}, {QStringLiteral("57MM"), {3232, 17008}},
        {QStringLiteral("LETTER"), {12240, 15840}},
    };
    // The name is matched in any case, and an unknown size falls back to A4 instead of failing.
    return kPapers.value(printSize.toUpper(), {11906, 16838});
}

} // namespace

// These functions take no arguments, so their addresses fit the body pointer of DefaultTemplate.
QString BuildDefaultSalesInvoiceHTML() { return Body("sales_invoice"); }
QString BuildDefaultPOSReceiptHTML() { return Body("pos_receipt"); }
QString BuildDefaultPurchaseOrderHTML() { return Body("purchase_order"); }
QString BuildDefaultGRNHTML() { return Body("grn"); }
QString BuildDefaultCreditNoteHTML() { return Body("credit_note"); }
QString BuildDefaultSupplierInvoiceHTML() { return Body("supplier_invoice"); }
QString BuildDefaultStockTransferHTML() { return Body("stock_transfer"); }
QString BuildDefaultXReportHTML() { return Body("x_report"); }
QString BuildDefaultZReportHTML() { return Body("z_report"); }

bool SeedDefaultPrintTemplates(int tenantId)
{
    // An id that names no tenant counts as nothing to do, not as a failure.
    if (tenantId <= 0)
        return true;
    // A row is missing when the tenant has no default of its type, whatever its size.
    static const QStringList columns = {
        QStringLiteral("DocType"),    QStringLiteral("IsDefault"),   QStringLiteral("TemplateName"),
        QStringLiteral("PrintSize"),  QStringLiteral("PaperWidth"),  QStringLiteral("PaperHeight"),
        QStringLiteral("PrinterName"), QStringLiteral("Copies"),     QStringLiteral("IsActive"),
        QStringLiteral("HTMLContent")};
    QList<QVariantList> rows;
    for (const DefaultTemplate& t : kDefaults) {
        const QString size = QString::fromLatin1(t.printSize);
        const PaperSize paper = PaperOf(size);
        // The values must stay in the order of the columns above. IsDefault comes second because
        // it belongs to the key.
        rows << QVariantList{QString::fromLatin1(t.docType), 1, QString::fromLatin1(t.name), size, paper.width,
                             paper.height, QStringLiteral(""), 1, 1, t.body()};
    }
    // The 2 makes DocType and IsDefault the key, within the given TenantID. A tenant whose default
    // SALESINVOICE is A5 gets no A4 one, while a tenant with only non-default invoice templates
    // does get it.
    return SeedTable::InsertMissing(QStringLiteral("tbl_PrintTemplate"), columns, 2, rows,
                                    {{QStringLiteral("TenantID"), tenantId}})
        >= 0;
}

bool SeedDefaultPrintTemplatesAllTenants()
{
    auto rs = gConn.Query(QStringLiteral("SELECT TenantID FROM tbl_Tenant WHERE IsActive = 1 AND TenantID > 0 "
                                         "ORDER BY TenantID"));
    if (!rs)
        return false;
    bool ok = true;
    // The call stands before "&& ok" on purpose: the other way round, one failed tenant would keep
    // all later ones from being seeded.
    for (; !rs->Eof(); rs->MoveNext())
        ok = SeedDefaultPrintTemplates(rs->Int(QStringLiteral("TenantID"))) && ok;
    return ok;
}

} // namespace mdlSeedDefaultPrintTemplates
