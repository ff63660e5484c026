#include "mdlPrintTemplateRepair.h"
#include "mdlSeedDefaultPrintTemplates.h"
#include "mdlSeedPrintTemplates.h"
#include "core/db/mdlDB.h"

namespace mdlPrintTemplateRepair {

namespace {

struct Spelling {
    const char* dropped;
    const char* kept; // the type the print calls use
    QString (*seeded)();
};

const Spelling kSpellings[] = {
    {"SALES_INVOICE", "SALESINVOICE", mdlSeedDefaultPrintTemplates::BuildDefaultSalesInvoiceHTML},
    {"POS_RECEIPT", "POSRECEIPT", mdlSeedDefaultPrintTemplates::BuildDefaultPOSReceiptHTML},
    {"PURCHASE_ORDER", "PURCHASEORDER", mdlSeedDefaultPrintTemplates::BuildDefaultPurchaseOrderHTML},
    {"CREDITNOTE", "CREDIT_NOTE", mdlSeedDefaultPrintTemplates::BuildDefaultCreditNoteHTML},
    {"SUPPLIER_INVOICE", "SUPPLIERINVOICE", mdlSeedDefaultPrintTemplates::BuildDefaultSupplierInvoiceHTML},
    {"STOCK_TRANSFER", "STOCKTRANSFER", mdlSeedDefaultPrintTemplates::BuildDefaultStockTransferHTML},
    {"Z_REPORT", "ZREPORT", mdlSeedDefaultPrintTemplates::BuildDefaultZReportHTML},
};

// Text of earlier seeded bodies that printed too faint or cut off, mended wherever it
// still stands, edited or not.
struct Mend {
    const char* was;
    const char* becomes;
};

#define COMPANY_LINE "<div style='font-size:13pt;font-weight:bold;margin:0 0 3px 0;'>{{COMPANY_NAME}}</div>"

const Mend kMends[] = {
    // The cash flow's column heads took the page's white text onto their light grey.
    {"table.cf th{background:#f0f0f0;font-weight:bold;", "table.cf th{background:#f0f0f0;color:#000;font-weight:bold;"},
    // Light grey footers and notes, the ID card's photo placeholder, the booking's badge.
    {"color:#777", "color:#666"},
    {"font-size:8pt;color:#888;", "font-size:8pt;color:#666;"},
    {"color:#aaa;font-size:8pt;", "color:#666;font-size:8pt;"},
    {"background:#28a745;color:#fff;", "background:#1e7e34;color:#fff;"},
    // The header band reached past the page's 10 mm padding and lost its top line.
    {"margin:-15mm -15mm 10mm -15mm;", "margin:-10mm -10mm 10mm -10mm;"},
    // The sales invoice's body printed a quotation and an order as a tax invoice with a balance due.
    {"padding-bottom:5px;margin-bottom:10px;\">TAX INVOICE</h2>",
     "padding-bottom:5px;margin-bottom:10px;\">{{DOC_TITLE}}</h2>"},
    {"<tr style=\"color:#666\"><td style=\"padding:4px 8px;border-bottom:1px solid #e0e8f0;\">Paid</td><td "
     "style=\"padding:4px 8px;border-bottom:1px solid #e0e8f0;text-align:right;\">{{AMOUNT_PAID}}</td></tr>\n"
     "<tr style=\"color:#cc2200;font-weight:bold;\"><td style=\"padding:4px 8px;border-bottom:1px solid "
     "#e0e8f0;\">Balance Due</td><td style=\"padding:4px 8px;border-bottom:1px solid "
     "#e0e8f0;text-align:right;\">{{BALANCE}}</td></tr>",
     "{{BALANCE_ROWS}}"},
    // The receipt's and the payment's lines carry amount cells, which their big amount style took over.
    {".amount{font-size:22pt;font-weight:bold;color:#006600;}\n.words{",
     ".amount{font-size:22pt;font-weight:bold;color:#006600;}\ntable.lines td.amount{font-size:10pt;"
     "font-weight:normal;color:#000;text-align:right;font-family:monospace;}\n.words{"},
    {".amount{font-size:22pt;font-weight:bold;color:#8b0000;}\n.words{",
     ".amount{font-size:22pt;font-weight:bold;color:#8b0000;}\ntable.lines td.amount{font-size:10pt;"
     "font-weight:normal;color:#000;text-align:right;font-family:monospace;}\n.words{"},
    // The till slip told neither what was handed over nor the change.
    {"<tbody>{{PAYMENT_ROWS}}</tbody>\n</table>\n<div style=\"border-top:1px dashed #000;margin:5px 0;\"></div>\n"
     "<div style=\"font-size:8pt;\">Items:",
     "<tbody>{{PAYMENT_ROWS}}</tbody>\n</table>\n<table style=\"width:100%;font-size:8pt;\"><tr><td "
     "style=\"text-align:left;\">Tendered:</td><td style=\"text-align:right;\">{{TENDERED}}</td></tr><tr><td "
     "style=\"text-align:left;\">Change:</td><td style=\"text-align:right;\">{{CHANGE}}</td></tr></table>\n"
     "<div style=\"border-top:1px dashed #000;margin:5px 0;\"></div>\n<div style=\"font-size:8pt;\">Items:"},
    // The till slip headed a refund as a sale and told an on-account sale's money as handed over.
    {"font-weight:bold;\">SALES RECEIPT</div>", "font-weight:bold;\">{{SLIP_TITLE}}</div>"},
    {"<table style=\"width:100%;font-size:8pt;\"><tr><td style=\"text-align:left;\">Tendered:</td><td "
     "style=\"text-align:right;\">{{TENDERED}}</td></tr><tr><td style=\"text-align:left;\">Change:</td><td "
     "style=\"text-align:right;\">{{CHANGE}}</td></tr></table>",
     "<table style=\"width:100%;font-size:8pt;\">{{MONEY_ROWS}}</table>"},
    // The sales invoice's body captioned a quotation's and an order's number and date as an invoice's.
    {"<tr><td style=\"font-weight:bold;width:18%;padding:3px;\">Invoice No</td><td style=\"padding:3px;width:32%;\">"
     "{{INVOICE_NO}}</td><td style=\"font-weight:bold;width:18%;padding:3px;\">Invoice Date</td>",
     "<tr><td style=\"font-weight:bold;width:18%;padding:3px;\">{{NUMBER_CAPTION}}</td><td style=\"padding:3px;"
     "width:32%;\">{{INVOICE_NO}}</td><td style=\"font-weight:bold;width:18%;padding:3px;\">{{DATE_CAPTION}}</td>"},
    // The ticket credit note, refund, settlement and supplier payment pages did not name the business.
    {"<h1>CREDIT NOTE</h1>\n<div class='branch'>", "<h1>CREDIT NOTE</h1>\n" COMPANY_LINE "\n<div class='branch'>"},
    {"<h1>REFUND VOUCHER</h1>\n<div class='branch'>", "<h1>REFUND VOUCHER</h1>\n" COMPANY_LINE "\n<div class='branch'>"},
    {"<h1>PAYMENT RECEIPT</h1>\n<div class='branch'>", "<h1>PAYMENT RECEIPT</h1>\n" COMPANY_LINE "\n<div class='branch'>"},
    {"<h1>SUPPLIER PAYMENT VOUCHER</h1>\n<div class='branch'>",
     "<h1>SUPPLIER PAYMENT VOUCHER</h1>\n" COMPANY_LINE "\n<div class='branch'>"},
    // The sales invoice's total took charges, its discount and redeemed points on no line.
    {"{{TAX}}</td></tr>\n<tr style=\"background:#003366;color:white;font-weight:bold;font-size:11pt;\"><td "
     "style=\"padding:6px 8px;\">GRAND TOTAL</td>",
     "{{TAX}}</td></tr>\n{{ADJUSTMENT_ROWS}}\n<tr style=\"background:#003366;color:white;font-weight:bold;"
     "font-size:11pt;\"><td style=\"padding:6px 8px;\">GRAND TOTAL</td>"},
    // The credit note offered a credit already set against its invoice for future ones.
    {"<div class='footer'>This credit can be applied to future invoices. |", "<div class='footer'>{{CREDIT_USE}} |"},
    // The credit note named neither the lines it credits nor the tax it takes back.
    {".total-amt{font-size:16pt;font-weight:bold;color:#006633;}\n.footer{",
     ".total-amt{font-size:16pt;font-weight:bold;color:#006633;}\n"
     "table.lines{width:100%;border-collapse:collapse;margin:15px 0;}\n"
     "table.lines th{background:#006633;color:#fff;padding:5px;text-align:left;font-size:10pt;}\n"
     "table.lines td{padding:5px;border-bottom:1px solid #e0e0e0;font-size:10pt;}\n"
     "table.lines .qty,table.lines .amount{text-align:right;}\n.footer{"},
    {"<div class='total'>Credit Amount:",
     "<table class='lines'>\n<thead><tr><th>#</th><th>Code</th><th>Product</th><th class='qty'>Qty</th>"
     "<th class='amount'>Price</th><th class='amount'>Amount</th></tr></thead>\n<tbody>{{ITEM_ROWS}}</tbody>\n"
     "</table>\n<div class='total'>Tax included: {{TAX}}<br>Credit Amount:"},
    // The Z report's cash reconciliation left out the refunds it takes off the expected cash.
    {"Cash Sales:         {{CASH_SALES}}<br>Cash In:",
     "Cash Sales:         {{CASH_SALES}}<br>Refunds:            {{TOTAL_REFUNDS}}<br>Cash In:"},
    // The Z's reconciliation took a card's refund off the drawer; the X's left out the refunds and
    // the cash moved. Each adds up as its screen does, the refunds to cards apart.
    {"Cash Sales:         {{CASH_SALES}}<br>Refunds:            {{TOTAL_REFUNDS}}<br>Cash In:",
     "Cash Sales:         {{CASH_SALES}}<br>Cash Refunds:       {{CASH_REFUNDS}}<br>Cash In:"},
    {"Total Refunds:      {{TOTAL_REFUNDS}}<br>Net Sales:",
     "Total Refunds:      {{TOTAL_REFUNDS}}<br>Refunds to Cards:   {{CARD_REFUNDS}}<br>Net Sales:"},
    {"Discounts:          {{DISCOUNTS}}<br></div>",
     "Discounts:          {{DISCOUNTS}}<br>Total Refunds:      {{TOTAL_REFUNDS}}<br>Refunds to Cards:   "
     "{{CARD_REFUNDS}}<br></div>"},
    {"Opening Float:      {{OPENING_BALANCE}}<br>Expected Cash:      {{EXPECTED_BALANCE}}<br></div>",
     "Opening Float:      {{OPENING_BALANCE}}<br>Cash Sales:         {{CASH_SALES}}<br>Cash Refunds:       "
     "{{CASH_REFUNDS}}<br>Cash In:            {{CASH_IN}}<br>Cash Out:           {{CASH_OUT}}<br>Expected Cash:      "
     "{{EXPECTED_BALANCE}}<br></div>"},
};

#undef COMPANY_LINE

bool MendBodies(int tenantId)
{
    for (const Mend& m : kMends)
        if (!gConn.Execute(QStringLiteral("UPDATE tbl_PrintTemplate SET HTMLContent = REPLACE(HTMLContent, ?, ?) "
                                          "WHERE TenantID = ? AND HTMLContent IS NOT NULL"),
                           {QString::fromLatin1(m.was), QString::fromLatin1(m.becomes), tenantId}))
            return false;
    return true;
}

// The body the kept type's builder fills: the credit note prints the ticket credit note.
QString KeptBody(const Spelling& s)
{
    const QString kept = QString::fromLatin1(s.kept);
    const QString core = mdlSeedPrintTemplates::BuiltInTemplate(kept);
    return core.isEmpty() ? s.seeded() : core;
}

// A body as one of the seedings wrote it (or none): nobody edited it.
bool AsSeeded(const QString& html, const Spelling& s)
{
    const QString text = html.trimmed();
    return text.isEmpty() || text == s.seeded().trimmed() || text == KeptBody(s).trimmed();
}

bool MergeSpelling(int tenantId, const Spelling& s)
{
    const QString kept = QString::fromLatin1(s.kept);
    const QString keptBody = KeptBody(s);
    auto rows = gConn.Query(QStringLiteral("SELECT TemplateID, DocType, PrintSize, HTMLContent, PrinterName, Copies "
                                           "FROM tbl_PrintTemplate WHERE TenantID = ? AND DocType IN (?, ?) "
                                           "ORDER BY TemplateID"),
                            {tenantId, QString::fromLatin1(s.dropped), kept});
    if (!rows)
        return false;
    struct Row {
        int id;
        bool isKept;
        QString size;
        QString html;
        QVariant printer;
        QVariant copies;
    };
    QList<Row> list;
    for (; !rows->Eof(); rows->MoveNext())
        list << Row{rows->Int(QStringLiteral("TemplateID")), rows->Text(QStringLiteral("DocType")) == kept,
                    rows->Text(QStringLiteral("PrintSize")).toUpper(), rows->Text(QStringLiteral("HTMLContent")),
                    rows->Value(QStringLiteral("PrinterName")), rows->Value(QStringLiteral("Copies"))};
    const auto exec = [tenantId](const char* sql, QVariantList params) {
        params << tenantId;
        return gConn.Execute(QString::fromLatin1(sql), params);
    };
    // A kept row nobody edited prints its own type's body.
    for (Row& row : list)
        if (row.isKept && AsSeeded(row.html, s) && row.html != keptBody) {
            if (!exec("UPDATE tbl_PrintTemplate SET HTMLContent = ? WHERE TemplateID = ? AND TenantID = ?",
                      {keptBody, row.id}))
                return false;
            row.html = keptBody;
        }
    for (const Row& row : list) {
        if (row.isKept)
            continue;
        Row* target = nullptr;
        for (Row& other : list)
            if (other.isKept && other.size == row.size)
                target = &other;
        // Twins were seeded with one body: a row like its twin was never edited.
        const bool edited = !AsSeeded(row.html, s) && !(target && row.html.trimmed() == target->html.trimmed());
        bool ok = true;
        if (target && edited && AsSeeded(target->html, s)) {
            ok = exec("UPDATE tbl_PrintTemplate SET HTMLContent = ?, PrinterName = ?, Copies = ? "
                      "WHERE TemplateID = ? AND TenantID = ?",
                      {row.html, row.printer, row.copies, target->id});
            target->html = row.html;
            ok = ok && exec("DELETE FROM tbl_PrintTemplate WHERE TemplateID = ? AND TenantID = ?", {row.id});
        } else if (target && !edited) {
            ok = exec("DELETE FROM tbl_PrintTemplate WHERE TemplateID = ? AND TenantID = ?", {row.id});
        } else {
            // Both edited, or nothing of the kept type at this size: the row takes the kept
            // type, beside the kept default rather than in its place.
            ok = exec(target ? "UPDATE tbl_PrintTemplate SET DocType = ?, IsDefault = 0 WHERE TemplateID = ? "
                               "AND TenantID = ?"
                             : "UPDATE tbl_PrintTemplate SET DocType = ? WHERE TemplateID = ? AND TenantID = ?",
                      {kept, row.id});
        }
        if (!ok)
            return false;
    }
    return true;
}

// Types whose defaults all lack a body, while an active template of the type has one:
// the oldest such template becomes the default of its size, the bodiless ones stop being defaults.
bool DefaultsWithBodies(int tenantId)
{
    const QString hasBody = QStringLiteral("HTMLContent IS NOT NULL AND HTMLContent <> ''");
    auto types = gConn.Query(
        QStringLiteral("SELECT DocType, MIN(TemplateID) AS FirstID FROM tbl_PrintTemplate t WHERE TenantID = ? "
                       "AND IsActive = 1 AND %1 AND NOT EXISTS (SELECT 1 FROM tbl_PrintTemplate d "
                       "WHERE d.TenantID = t.TenantID AND d.DocType = t.DocType AND d.IsDefault = 1 AND d.%1) "
                       "GROUP BY DocType ORDER BY DocType")
            .arg(hasBody),
        {tenantId});
    if (!types)
        return false;
    for (; !types->Eof(); types->MoveNext()) {
        const QString type = types->Text(QStringLiteral("DocType"));
        if (!gConn.Execute(QStringLiteral("UPDATE tbl_PrintTemplate SET IsDefault = 0 WHERE TenantID = ? "
                                          "AND DocType = ? AND IsDefault = 1"),
                           {tenantId, type})
            || !gConn.Execute(QStringLiteral("UPDATE tbl_PrintTemplate SET IsDefault = 1 WHERE TenantID = ? "
                                             "AND TemplateID = ?"),
                              {tenantId, types->Int(QStringLiteral("FirstID"))}))
            return false;
    }
    return true;
}

bool RepairTenant(int tenantId)
{
    db::Transaction tx(gConn);
    if (!tx.Active())
        return false;
    // Mended first, so a body left as once seeded is known as seeded.
    if (!MendBodies(tenantId))
        return false;
    for (const Spelling& s : kSpellings)
        if (!MergeSpelling(tenantId, s))
            return false;
    return DefaultsWithBodies(tenantId) && tx.Commit();
}

} // namespace

bool RepairPrintTemplates()
{
    auto rs = gConn.Query(QStringLiteral("SELECT DISTINCT TenantID FROM tbl_PrintTemplate ORDER BY TenantID"));
    if (!rs)
        return false;
    QList<int> tenants;
    for (; !rs->Eof(); rs->MoveNext())
        tenants << rs->Int(QStringLiteral("TenantID"));
    bool ok = true;
    for (int tenantId : tenants)
        ok = RepairTenant(tenantId) && ok;
    return ok;
}

} // namespace mdlPrintTemplateRepair
