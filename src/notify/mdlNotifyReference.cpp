#include "mdlNotifyReference.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <QHash>

namespace mdlNotifyReference {

namespace {

// The record's table, its key and its party column.
struct PartyLink {
    RefKind kind;
    const char* table;
    const char* key;
    const char* partyColumn;
};

constexpr PartyLink kPartyLinks[] = {
    {RefKind::Receipt, "tbl_Receipt", "ReceiptID", "PartyID"},
    {RefKind::Payment, "tbl_Payment", "PaymentID", "PartyID"},
    {RefKind::PortalPayment, "tbl_PaymentTransaction", "TransactionID", "PartyID"},
    {RefKind::Party, "tbl_Party", "PartyID", "PartyID"},
    {RefKind::PartyRequest, "tbl_PartyRequest", "RequestID", "PartyID"},
    {RefKind::PartyUser, "tbl_PartyUser", "PartyUserID", "PartyID"},
    {RefKind::TicketInvoice, "tbl_TicketInvoice", "InvoiceID", "CustomerPartyID"},
    {RefKind::TicketRefund, "tbl_TicketInvoice", "InvoiceID", "CustomerPartyID"},
    {RefKind::Memo, "tbl_TicketADM", "ADMID", "SupplierPartyID"},
    {RefKind::Commission, "tbl_Commission", "CommissionID", "PartyID"},
    {RefKind::SalesInvoice, "tbl_SalesInvoice", "InvoiceID", "CustomerID"},
};

} // namespace

QString ActionFamily(const QString& actionKey)
{
    const qsizetype underscore = actionKey.indexOf(QLatin1Char('_'));
    return underscore < 0 ? QString() : actionKey.left(underscore).toUpper();
}

RefKind ReferenceKind(const QString& actionKey)
{
    const QString family = ActionFamily(actionKey);
    const QString key = actionKey.toUpper();
    if (family == QLatin1String("PARTY")) {
        // The portal raises these with the id of what it made, not of the party.
        if (key == QLatin1String("PARTY_PAYMENT_RECEIVED"))
            return RefKind::Receipt;
        if (key.startsWith(QLatin1String("PARTY_REQUEST_")))
            return RefKind::PartyRequest;
        if (key == QLatin1String("PARTY_REGISTERED"))
            return RefKind::PartyUser;
        return RefKind::Party;
    }
    if (key == QLatin1String("TICKET_REFUNDED"))
        return RefKind::TicketRefund;
    static const QHash<QString, RefKind> kFamilies{
        {QStringLiteral("RECEIPT"), RefKind::Receipt},      {QStringLiteral("PAYMENT"), RefKind::Payment},
        {QStringLiteral("BOOKING"), RefKind::Booking},      {QStringLiteral("USER"), RefKind::User},
        {QStringLiteral("TICKET"), RefKind::TicketInvoice}, {QStringLiteral("ADM"), RefKind::Memo},
        {QStringLiteral("COMMISSION"), RefKind::Commission},
    };
    return kFamilies.value(family, RefKind::None);
}

std::optional<PartyContact> ReferencedParty(RefKind kind, int refId)
{
    for (const PartyLink& link : kPartyLinks) {
        if (link.kind != kind)
            continue;
        const QString sql = QStringLiteral("SELECT p.PartyName, p.Phone, p.Email, p.AccountHeadID FROM %1 d "
                                           "JOIN tbl_Party p ON p.PartyID = d.%3 AND p.TenantID = d.TenantID "
                                           "WHERE d.%2 = ? AND d.TenantID = ?")
                                .arg(QLatin1String(link.table), QLatin1String(link.key),
                                     QLatin1String(link.partyColumn));
        QString error;
        const auto rs = gConn.Query(sql, {refId, gTenantID}, &error);
        if (!rs || rs->Eof())
            return std::nullopt;
        return PartyContact{rs->Text(QStringLiteral("PartyName")), rs->Text(QStringLiteral("Phone")),
                            rs->Text(QStringLiteral("Email")), rs->Int(QStringLiteral("AccountHeadID"))};
    }
    return std::nullopt;
}

} // namespace mdlNotifyReference
