#include "mdlTaxTakenBackRows.h"
#include "mdlReleaseRefusals.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include <QStringList>

namespace mdlTaxTakenBackRows {

namespace {

const QString kCreditNoteTrigger = QStringLiteral("TR_Ledger_CreditNoteTax");
const QString kNoteDiscountTrigger = QStringLiteral("TR_Ledger_CreditNoteDiscount");
const QString kReturnLineTrigger = QStringLiteral("TR_PurchaseReturnLine_Tax");
const QString kReturnRowsTrigger = QStringLiteral("TR_Ledger_PurchaseReturnTax");

// The tenant's active head as the inventory accounts find the role's: each name, then each
// pattern, lowest id first.
QString RoleHeadSql(const QStringList& names, const QString& pattern)
{
    QStringList found;
    for (const QString& name : names)
        found << QStringLiteral("(SELECT MIN(h.AccountHeadID) FROM tbl_AccountHead h WHERE h.TenantID = NEW.TenantID "
                                "AND COALESCE(h.IsActive, 1) = 1 AND UPPER(h.AccountName) = '%1')")
                     .arg(name.toUpper());
    found << QStringLiteral("(SELECT MIN(h.AccountHeadID) FROM tbl_AccountHead h WHERE h.TenantID = NEW.TenantID "
                            "AND COALESCE(h.IsActive, 1) = 1 AND UPPER(h.AccountName) LIKE '%1')")
                 .arg(pattern.toUpper());
    return QStringLiteral("COALESCE(%1)").arg(found.join(QStringLiteral(", ")));
}

// A debit of a credit note to the sales tax head that is not the note's own tax.
QString WrongNoteTaxSql()
{
    return QStringLiteral("NEW.AccountHeadID = %1 AND ROUND(NEW.Debit, 2) <> ROUND(COALESCE((SELECT c.TaxAmount "
                          "FROM tbl_CreditNote c WHERE c.CreditNoteID = NEW.RefID AND c.TenantID = NEW.TenantID), 0), 2)")
        .arg(RoleHeadSql({QStringLiteral("Tax Payable - Sales"), QStringLiteral("Tax Payable")},
                         QStringLiteral("Tax%Payable%")));
}

// A row of a linked note whose header no desk of today wrote (its DiscountAmount unset) where the
// earlier share of the invoice's heads goes wrong: the invoice carried a discount, or put its sales or
// tax on a head other than the one its role finds now.
QString OlderNoteSharesSql()
{
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM tbl_CreditNote c JOIN tbl_SalesInvoice i ON i.InvoiceID = c.InvoiceID "
               "AND i.TenantID = c.TenantID WHERE c.CreditNoteID = NEW.RefID AND c.TenantID = NEW.TenantID "
               "AND c.DiscountAmount IS NULL AND COALESCE(c.IsGoodwill, 0) = 0 "
               "AND (COALESCE(i.DiscountAmount, 0) + COALESCE(i.InvoiceDiscount, 0) > 0 OR EXISTS (SELECT 1 FROM tbl_Ledger l "
               "WHERE l.TenantID = c.TenantID AND l.RefType = 'SALESINVOICE' AND l.RefID = c.InvoiceID AND l.Credit > 0 "
               "AND l.AccountHeadID <> COALESCE(%1, 0) AND l.AccountHeadID <> COALESCE(%2, 0))))")
        .arg(RoleHeadSql({QStringLiteral("Sales of Goods"), QStringLiteral("Sales Revenue")}, QStringLiteral("Sales%")),
             RoleHeadSql({QStringLiteral("Tax Payable - Sales"), QStringLiteral("Tax Payable")},
                         QStringLiteral("Tax%Payable%")));
}

// A line taxed at a cent or more (at its product's rate on the return's bill, else the
// product's own) under a return header whose Total is not its SubTotal and TaxAmount.
QString UntaxedHeaderSql()
{
    return QStringLiteral(
        "EXISTS (SELECT 1 FROM tbl_PurchaseReturn r JOIN tbl_Product p ON p.ProductID = NEW.ProductID "
        "AND p.TenantID = r.TenantID WHERE r.PurchaseReturnID = NEW.PurchaseReturnID "
        "AND ROUND(COALESCE(r.Total, 0), 2) <> ROUND(COALESCE(r.SubTotal, 0) + COALESCE(r.TaxAmount, 0), 2) "
        "AND ABS(COALESCE(NEW.LineAmount, 0)) * COALESCE((SELECT b.TaxRate FROM tbl_SupplierInvoiceLine b "
        "WHERE b.SupplierInvoiceID = r.SupplierInvoiceID AND b.ProductID = p.ProductID "
        "ORDER BY b.SupplierInvoiceLineID LIMIT 1), p.TaxRate, 0) >= 0.5)");
}

// A taxed return's third row or later with none of its rows on the purchase tax head yet: an
// older post, which books the tax to the price difference.
QString UntaxedPostSql()
{
    const QString taxHead =
        RoleHeadSql({QStringLiteral("Tax Receivable - Purchase")}, QStringLiteral("Tax%Receivable%"));
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM tbl_PurchaseReturn r WHERE r.PurchaseReturnID = NEW.RefID "
               "AND r.TenantID = NEW.TenantID AND COALESCE(r.TaxAmount, 0) > 0) "
               "AND NEW.AccountHeadID <> %1 AND (SELECT COUNT(*) FROM tbl_Ledger l WHERE l.TenantID = NEW.TenantID "
               "AND l.RefType = NEW.RefType AND l.RefID = NEW.RefID) >= 2 "
               "AND NOT EXISTS (SELECT 1 FROM tbl_Ledger l WHERE l.TenantID = NEW.TenantID AND l.RefType = NEW.RefType "
               "AND l.RefID = NEW.RefID AND l.AccountHeadID = %1)")
        .arg(taxHead);
}

} // namespace

QString CreditNoteRefusal()
{
    return mdlReleaseRefusals::Words(QStringLiteral("A credit note takes back its own lines' tax"),
                                     QStringLiteral("issue it"));
}

QString CreditNoteSharesRefusal()
{
    return mdlReleaseRefusals::Words(QStringLiteral("A credit note takes back its own lines' discount from the heads its "
                                                    "invoice posted to"),
                                     QStringLiteral("issue it"));
}

QString PurchaseReturnRefusal()
{
    return mdlReleaseRefusals::Words(QStringLiteral("A purchase return takes back its purchase tax"),
                                     QStringLiteral("save and post it"));
}

void EnsureTriggers()
{
    using mdlReleaseRefusals::EnsureRefusal;
    if (db::TableExists(QStringLiteral("tbl_CreditNote")))
        EnsureRefusal({kCreditNoteTrigger, QStringLiteral("fn_ledger_creditnotetax"), QStringLiteral("tbl_Ledger"),
                       QStringLiteral("INSERT"), QStringLiteral("NEW.RefType = 'CREDIT_NOTE' AND COALESCE(NEW.Debit, 0) > 0"),
                       WrongNoteTaxSql()},
                      CreditNoteRefusal());
    if (db::ColumnExists(QStringLiteral("tbl_CreditNote"), QStringLiteral("DiscountAmount"))
        && db::TableExists(QStringLiteral("tbl_SalesInvoice")))
        EnsureRefusal({kNoteDiscountTrigger, QStringLiteral("fn_ledger_creditnotediscount"), QStringLiteral("tbl_Ledger"),
                       QStringLiteral("INSERT"), QStringLiteral("NEW.RefType = 'CREDIT_NOTE'"), OlderNoteSharesSql()},
                      CreditNoteSharesRefusal());
    if (!db::TableExists(QStringLiteral("tbl_PurchaseReturnLine")) || !db::TableExists(QStringLiteral("tbl_SupplierInvoiceLine")))
        return;
    const QString returnRefusal = PurchaseReturnRefusal();
    EnsureRefusal({kReturnLineTrigger, QStringLiteral("fn_purchasereturnline_tax"), QStringLiteral("tbl_PurchaseReturnLine"),
                   QStringLiteral("INSERT"), QStringLiteral("NEW.LineAmount <> 0"), UntaxedHeaderSql()},
                  returnRefusal);
    EnsureRefusal({kReturnRowsTrigger, QStringLiteral("fn_ledger_purchasereturntax"), QStringLiteral("tbl_Ledger"),
                   QStringLiteral("INSERT"), QStringLiteral("NEW.RefType = 'PURCHASE_RETURN'"), UntaxedPostSql()},
                  returnRefusal);
}

} // namespace mdlTaxTakenBackRows
