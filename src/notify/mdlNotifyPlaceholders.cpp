#include "mdlNotifyPlaceholders.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlNotifyReference.h"
#include <QDateTime>
#include <QLocale>

namespace mdlNotifyPlaceholders {

namespace {

using mdlNotifyReference::RefKind;

// Stands in a record's list of entries for PartyName, Phone and Email of its party.
const QString kPartyEntries = QStringLiteral("@Party");
// Stands for the balance of the party's account.
const QString kBalanceEntry = QStringLiteral("@Balance");

// One row by (reference id, current tenant), its columns named after the entries they
// give; `entries` lists them in the order they are added.
struct RecordEntries {
    RefKind kind;
    const char* sql;
    QStringList entries;
};

const QList<RecordEntries>& Records()
{
    static const QList<RecordEntries> records{
        {RefKind::Receipt,
         "SELECT r.ReceiptNo, r.TotalAmount AS Amount, r.Remarks, m.MethodName AS Method, d.ReferenceNo AS Reference, "
         "'Receipt ' || r.ReceiptNo || ' has been created.' AS NextStep FROM tbl_Receipt r "
         "LEFT JOIN tbl_ReceiptDetail d ON d.ReceiptDetailID = "
         "(SELECT MIN(x.ReceiptDetailID) FROM tbl_ReceiptDetail x WHERE x.ReceiptID = r.ReceiptID) "
         "LEFT JOIN tbl_PaymentMethod m ON m.PaymentMethodID = d.PaymentMethodID AND m.TenantID = r.TenantID "
         "WHERE r.ReceiptID = ? AND r.TenantID = ?",
         {"ReceiptNo", "Amount", kPartyEntries, "Remarks", kBalanceEntry, "Method", "Reference", "NextStep"}},
        // Only a payment the portal keeps for verification; the party is the one who paid.
        {RefKind::PortalPayment,
         "SELECT Amount, PaymentMethod AS Method, ReferenceNo AS Reference, Notes AS Remarks, "
         "'Please verify and create receipt.' AS NextStep FROM tbl_PaymentTransaction "
         "WHERE TransactionID = ? AND TenantID = ? AND GatewayName = 'PARTY_PORTAL'",
         {"Amount", kPartyEntries, "Method", "Reference", "Remarks", kBalanceEntry, "NextStep"}},
        {RefKind::Payment,
         "SELECT PaymentNo, TotalAmount AS Amount, Remarks FROM tbl_Payment WHERE PaymentID = ? AND TenantID = ?",
         {"PaymentNo", "Amount", kPartyEntries, "Remarks", kBalanceEntry}},
        {RefKind::Party, "SELECT PartyID FROM tbl_Party WHERE PartyID = ? AND TenantID = ?",
         {kPartyEntries, kBalanceEntry}},
        {RefKind::PartyRequest,
         "SELECT Subject, Priority, ModuleKey AS Module, ResolutionNotes AS Notes, ResolutionNotes AS Reason "
         "FROM tbl_PartyRequest WHERE RequestID = ? AND TenantID = ?",
         {kPartyEntries, "Subject", "Priority", "Module", "Notes", "Reason", kBalanceEntry}},
        {RefKind::PartyUser, "SELECT Username FROM tbl_PartyUser WHERE PartyUserID = ? AND TenantID = ?",
         {kPartyEntries, "Username", kBalanceEntry}},
        {RefKind::TicketInvoice,
         "SELECT i.DocumentNo AS DocNo, i.DocumentNo AS InvoiceNo, i.TotalSelling AS Amount, t.PaxName, t.Sector "
         "FROM tbl_TicketInvoice i "
         "LEFT JOIN tbl_TicketItem t ON t.ItemID = (SELECT MIN(x.ItemID) FROM tbl_TicketItem x "
         "WHERE x.InvoiceID = i.InvoiceID AND x.TenantID = i.TenantID AND x.ItemType = 'TICKET') "
         "WHERE i.InvoiceID = ? AND i.TenantID = ?",
         {"DocNo", "InvoiceNo", "Amount", kPartyEntries, "PaxName", "Sector", kBalanceEntry}},
        {RefKind::TicketRefund,
         "SELECT DocumentNo AS DocNo, DocumentNo AS InvoiceNo, RefundedAmount AS Amount "
         "FROM tbl_TicketInvoice WHERE InvoiceID = ? AND TenantID = ?",
         {"DocNo", "InvoiceNo", "Amount", kPartyEntries, kBalanceEntry}},
        {RefKind::Memo,
         "SELECT a.RefNumber AS DocNo, a.RefNumber AS ADMNo, a.Amount, p.PartyName AS Supplier, a.Reason "
         "FROM tbl_TicketADM a LEFT JOIN tbl_Party p ON p.PartyID = a.SupplierPartyID AND p.TenantID = a.TenantID "
         "WHERE a.ADMID = ? AND a.TenantID = ?",
         {"DocNo", "ADMNo", "Amount", kPartyEntries, "Supplier", "Reason", kBalanceEntry}},
        {RefKind::Product,
         "SELECT p.ProductName, p.ProductCode, (SELECT COALESCE(SUM(s.QuantityOnHand), 0) FROM tbl_Stock s "
         "WHERE s.TenantID = p.TenantID AND s.ProductID = p.ProductID AND COALESCE(s.IsActive, 1) = 1) AS CurrentStock, "
         "p.ReorderLevel FROM tbl_Product p WHERE p.ProductID = ? AND p.TenantID = ?",
         {"ProductName", "ProductCode", "CurrentStock", "ReorderLevel"}},
        {RefKind::SalesInvoice,
         "SELECT InvoiceNo, InvoiceNo AS DocNo, BalanceAmount AS Amount FROM tbl_SalesInvoice "
         "WHERE InvoiceID = ? AND TenantID = ?",
         {"InvoiceNo", "DocNo", "Amount", kPartyEntries, kBalanceEntry}},
        {RefKind::Commission,
         "SELECT CommissionAmount AS Amount, COALESCE(NULLIF(SourceRefNo, ''), SourceType) AS Source "
         "FROM tbl_Commission WHERE CommissionID = ? AND TenantID = ?",
         {"Amount", "Source", kPartyEntries, kBalanceEntry}},
    };
    return records;
}

// "1234.50", "-200.00": no thousands separator.
QString AmountText(const QVariant& value)
{
    return Currency::FromVariant(value).Round(2, Currency::Rounding::HalfAwayFromZero).ToString(2);
}

// "12", "2.5": a quantity as counted, without trailing zeros.
QString QuantityText(const QVariant& value)
{
    QString text = Currency::FromVariant(value).ToString(4);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text;
}

QString ScalarText(const QString& sql, const QVariantList& params)
{
    QString error;
    const auto rs = gConn.Query(sql, params, &error);
    return rs && !rs->Eof() ? rs->Text(rs->FieldNames().value(0)) : QString();
}

// Debits less credits of the account over the tenant's every branch and date.
QString BalanceText(int accountHeadId)
{
    if (accountHeadId < 1)
        return AmountText(0);
    QString error;
    const auto rs = gConn.Query(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM tbl_Ledger "
                                               "WHERE TenantID = ? AND AccountHeadID = ?"),
                                {gTenantID, accountHeadId}, &error);
    return AmountText(rs && !rs->Eof() ? rs->Value(0) : QVariant());
}

void AddCommon(PlaceholderList& list)
{
    const QLocale english(QLocale::English);
    const QDateTime now = QDateTime::currentDateTime();
    AddNotificationPlaceholder(list, QStringLiteral("Date"), english.toString(now.date(), QStringLiteral("dd-MMM-yyyy")));
    AddNotificationPlaceholder(list, QStringLiteral("Time"), english.toString(now.time(), QStringLiteral("hh:mm AP")));
    AddNotificationPlaceholder(list, QStringLiteral("UserName"), gUsername);
    AddNotificationPlaceholder(
        list, QStringLiteral("BranchName"),
        ScalarText(QStringLiteral("SELECT BranchName FROM tbl_Branch WHERE BranchID = ? AND TenantID = ?"),
                   {gBranchID, gTenantID}));
    AddNotificationPlaceholder(list, QStringLiteral("TenantName"),
                               ScalarText(QStringLiteral("SELECT TenantName FROM tbl_Tenant WHERE TenantID = ?"),
                                          {gTenantID}));
}

// A USER_ action names its user: {UserName} is that user, not the one signed in.
void NameReferencedUser(PlaceholderList& list, int userId)
{
    const QString name = ScalarText(QStringLiteral("SELECT Username FROM tbl_User WHERE UserID = ? AND TenantID = ?"),
                                    {userId, gTenantID});
    if (name.isEmpty())
        return;
    for (NotificationPlaceholder& entry : list)
        if (entry.name == QLatin1String("UserName"))
            entry.value = name;
}

void AddRecord(PlaceholderList& list, const RecordEntries& record, int refId)
{
    QString error;
    const auto rs = gConn.Query(QString::fromLatin1(record.sql), {refId, gTenantID}, &error);
    if (!rs || rs->Eof())
        return;
    const auto party = mdlNotifyReference::ReferencedParty(record.kind, refId);
    for (const QString& name : record.entries) {
        if (name == kPartyEntries) {
            AddNotificationPlaceholder(list, QStringLiteral("PartyName"), party ? party->name : QString());
            AddNotificationPlaceholder(list, QStringLiteral("Phone"), party ? party->phone : QString());
            AddNotificationPlaceholder(list, QStringLiteral("Email"), party ? party->email : QString());
        } else if (name == kBalanceEntry) {
            AddNotificationPlaceholder(list, QStringLiteral("Balance"), BalanceText(party ? party->accountHeadId : 0));
        } else if (name == QLatin1String("CurrentStock") || name == QLatin1String("ReorderLevel")) {
            AddNotificationPlaceholder(list, name, QuantityText(rs->Value(name)));
        } else if (name == QLatin1String("Amount")) {
            AddNotificationPlaceholder(list, name, AmountText(rs->Value(name)));
        } else {
            AddNotificationPlaceholder(list, name, rs->Text(name));
        }
    }
}

} // namespace

void AddNotificationPlaceholder(PlaceholderList& list, const QString& name, const QString& value)
{
    if (list.size() < kMaxPlaceholders)
        list.append({name, value});
}

PlaceholderList BuildNotificationPlaceholders(const QString& actionKey, int refId)
{
    return BuildNotificationPlaceholders(mdlNotifyReference::ReferenceKind(actionKey), refId);
}

PlaceholderList BuildNotificationPlaceholders(RefKind kind, int refId)
{
    PlaceholderList list;
    AddCommon(list);
    if (kind == RefKind::Booking)
        AddNotificationPlaceholder(list, QStringLiteral("BookingNo"), QStringLiteral("BKG-") + QString::number(refId));
    else if (kind == RefKind::User)
        NameReferencedUser(list, refId);
    for (const RecordEntries& record : Records())
        if (record.kind == kind)
            AddRecord(list, record, refId);
    return list;
}

} // namespace mdlNotifyPlaceholders
