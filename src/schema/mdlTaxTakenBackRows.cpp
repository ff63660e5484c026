#include "mdlTaxTakenBackRows.h"
#include "mdlBothTriggers.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include <QStringList>

namespace mdlTaxTakenBackRows {

namespace {

const QString kCreditNoteTrigger = QStringLiteral("TR_Ledger_CreditNoteTax");
const QString kReturnLineTrigger = QStringLiteral("TR_PurchaseReturnLine_Tax");
const QString kReturnRowsTrigger = QStringLiteral("TR_Ledger_PurchaseReturnTax");
// The release whose desks first took the tax back themselves; the refusals name it, whatever runs now.
const QString kTakesTaxBackFrom = QStringLiteral("5.25.8");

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
    return QStringLiteral("A credit note takes back its own lines' tax from VORN %1: issue it from a desk of %1 or later")
        .arg(kTakesTaxBackFrom);
}

QString PurchaseReturnRefusal()
{
    return QStringLiteral("A purchase return takes back its purchase tax from VORN %1: save and post it from a desk of "
                          "%1 or later")
        .arg(kTakesTaxBackFrom);
}

void EnsureTriggers()
{
    using mdlBothTriggers::CreateRefusingTrigger;
    using mdlBothTriggers::TriggerExists;
    if (db::TableExists(QStringLiteral("tbl_CreditNote")) && !TriggerExists(kCreditNoteTrigger))
        CreateRefusingTrigger(kCreditNoteTrigger, QStringLiteral("fn_ledger_creditnotetax"),
                              QStringLiteral("INSERT ON tbl_Ledger"),
                              QStringLiteral("NEW.RefType = 'CREDIT_NOTE' AND COALESCE(NEW.Debit, 0) > 0"),
                              WrongNoteTaxSql(), CreditNoteRefusal());
    if (!db::TableExists(QStringLiteral("tbl_PurchaseReturnLine")) || !db::TableExists(QStringLiteral("tbl_SupplierInvoiceLine")))
        return;
    if (!TriggerExists(kReturnLineTrigger))
        CreateRefusingTrigger(kReturnLineTrigger, QStringLiteral("fn_purchasereturnline_tax"),
                              QStringLiteral("INSERT ON tbl_PurchaseReturnLine"), QStringLiteral("NEW.LineAmount <> 0"),
                              UntaxedHeaderSql(), PurchaseReturnRefusal());
    if (!TriggerExists(kReturnRowsTrigger))
        CreateRefusingTrigger(kReturnRowsTrigger, QStringLiteral("fn_ledger_purchasereturntax"),
                              QStringLiteral("INSERT ON tbl_Ledger"), QStringLiteral("NEW.RefType = 'PURCHASE_RETURN'"),
                              UntaxedPostSql(), PurchaseReturnRefusal());
}

} // namespace mdlTaxTakenBackRows
