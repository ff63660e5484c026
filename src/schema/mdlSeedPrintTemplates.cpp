#include "mdlSeedPrintTemplates.h"
#include "SeedTable.h"
#include "mdlSeedNotifications.h"
#include "core/db/mdlDB.h"
#include <QFile>

namespace mdlSeedPrintTemplates {

namespace {

// What a seeded row gets as its body. Fill rows also receive the built-in body
// later when their body is empty; the others keep whatever the row holds.
enum class Body { None, OnInsert, Fill };

struct SeedRow {
    const char* docType;
    const char* printSize;
    const char* name;
    int isDefault;
    Body body;
};

// In the order the rows are created, so template ids come out the same everywhere.
constexpr SeedRow kSeedList[] = {
    {"RECEIPT", "A4", "Receipt A4", 1, Body::Fill},
    {"RECEIPT", "80MM", "Receipt 80mm", 0, Body::None},
    {"PAYMENT", "A4", "Payment A4", 1, Body::Fill},
    {"PAYMENT", "80MM", "Payment 80mm", 0, Body::None},
    {"LEDGER", "A4", "Ledger A4", 1, Body::None},
    {"TRIAL_BALANCE", "A4", "Trial Balance A4", 1, Body::Fill},
    {"TICKET", "A4", "Ticket A4", 1, Body::Fill},
    {"BOOKING", "A4", "Booking Confirm A4", 1, Body::Fill},
    {"BARCODE", "57MM", "Barcode 57mm", 1, Body::None},
    {"REFUND", "A4", "Refund Voucher A4", 1, Body::OnInsert},
    {"CREDIT_NOTE", "A4", "Credit Note A4", 1, Body::OnInsert},
    {"SUPPLIER_PAYMENT", "A4", "Supplier Payment A4", 1, Body::OnInsert},
    {"SETTLEMENT", "A4", "Settlement Receipt A4", 1, Body::OnInsert},
    {"LEDGER_STATEMENT", "A4", "Ledger Statement A4", 1, Body::OnInsert},
    {"PL_STATEMENT", "A4", "Profit & Loss Statement A4", 1, Body::OnInsert},
    {"BALANCE_SHEET", "A4", "Balance Sheet A4", 1, Body::OnInsert},
    {"CASH_FLOW", "A4", "Cash Flow Statement A4", 1, Body::OnInsert},
    {"VOUCHER", "A4", "Voucher A4 (Income/Expense/Journal)", 1, Body::OnInsert},
    {"VC_COLLECTION", "A4", "VC Collection Receipt A4", 1, Body::OnInsert},
    {"VC_DONATION", "A4", "VC Donation Receipt A4", 1, Body::OnInsert},
    {"VC_RELIEF", "A4", "VC Relief Distribution Slip A4", 1, Body::OnInsert},
    {"CHEQUE_ADVICE", "A4", "Cheque Advice A4", 1, Body::OnInsert},
    {"VC_CERT_MARRIAGE", "A4", "Marriage Certificate A4", 1, Body::OnInsert},
    {"VC_CERT_DEATH", "A4", "Death Certificate A4", 1, Body::OnInsert},
    {"VC_CERT_BIRTH", "A4", "Birth Certificate A4", 1, Body::OnInsert},
    {"VC_CERT_CHARACTER", "A4", "Character Certificate A4", 1, Body::OnInsert},
    {"VC_FAMILY_REG", "A4", "Family Registration Form A4", 1, Body::OnInsert},
    {"VC_ID_CARD", "A6", "Member ID Card A6", 1, Body::Fill},
};

struct PaperSize {
    int width;
    int height;
};

// Twips; the roll's height is a fixed stand-in for "as long as needed".
PaperSize PaperOf(const QString& printSize)
{
    if (printSize == QLatin1String("80MM"))
        return {4536, 99999};
    if (printSize == QLatin1String("57MM"))
        return {3231, 2268};
    if (printSize == QLatin1String("A6"))
        return {5953, 8391};
    return {11906, 16838};
}

bool FillTemplateHtmlIfEmpty(int tenantID, const QString& docType, const QString& printSize,
                             const QString& html)
{
    return gConn.Execute(QStringLiteral("UPDATE tbl_PrintTemplate SET HTMLContent = ? "
                                        "WHERE TenantID = ? AND DocType = ? AND PrintSize = ? "
                                        "AND (HTMLContent IS NULL OR HTMLContent = '')"),
                         {html, tenantID, docType, printSize});
}

} // namespace

QString BuiltInTemplate(const QString& docType)
{
    QFile file(QStringLiteral(":/templates/%1.html").arg(docType.toLower()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

bool SeedPrintTemplates(int tenantID)
{
    static const QStringList columns = {
        QStringLiteral("DocType"),    QStringLiteral("PrintSize"),   QStringLiteral("TemplateName"),
        QStringLiteral("PaperWidth"), QStringLiteral("PaperHeight"), QStringLiteral("PrinterName"),
        QStringLiteral("Copies"),     QStringLiteral("IsDefault"),   QStringLiteral("IsActive"),
        QStringLiteral("HTMLContent")};

    QList<QVariantList> rows;
    for (const SeedRow& row : kSeedList) {
        const PaperSize paper = PaperOf(QLatin1String(row.printSize));
        const QVariant body = row.body == Body::None ? QVariant() : QVariant(BuiltInTemplate(row.docType));
        rows << QVariantList{QString::fromLatin1(row.docType), QString::fromLatin1(row.printSize),
                             QString::fromLatin1(row.name), paper.width, paper.height, QStringLiteral(""),
                             1, row.isDefault, 1, body};
    }

    db::Transaction tx(gConn);
    if (!tx.Active())
        return false;
    // Only the type and size identify a template: a renamed row is not added again.
    if (SeedTable::InsertMissing(QStringLiteral("tbl_PrintTemplate"), columns, 2, rows,
                                 {{QStringLiteral("TenantID"), tenantID}}) < 0)
        return false;
    for (const SeedRow& row : kSeedList)
        if (row.body == Body::Fill
            && !FillTemplateHtmlIfEmpty(tenantID, QString::fromLatin1(row.docType),
                                        QString::fromLatin1(row.printSize), BuiltInTemplate(row.docType)))
            return false;
    return tx.Commit();
}

bool SeedTenantTemplates(int tenantID)
{
    if (tenantID <= 0)
        return true;
    const bool printed = SeedPrintTemplates(tenantID);
    return mdlSeedNotifications::SeedNotificationTemplates(tenantID) && printed;
}

} // namespace mdlSeedPrintTemplates
