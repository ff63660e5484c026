#include "mdlNotifyRecipients.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlNotifyReference.h"
#include <algorithm>

namespace mdlNotifyRecipients {

namespace {

QStringList Pieces(const QString& list)
{
    QStringList pieces;
    for (const QString& piece : list.split(QLatin1Char(','))) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            pieces << trimmed;
    }
    return pieces;
}

void AddContacts(RecipientList& list, const QString& name, const QString& phones, const QString& emails)
{
    const QStringList phone = Pieces(phones);
    const QStringList email = Pieces(emails);
    const qsizetype count = std::max(phone.size(), email.size());
    for (qsizetype i = 0; i < count && list.size() < kMaxRecipients; ++i)
        list.append({name, phone.value(i), email.value(i)});
}

// The owner's lists; a row of the current branch outweighs a tenant-wide one, which
// outweighs another branch's.
void AddOwner(RecipientList& list)
{
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT SettingKey, SettingValue FROM tbl_SystemSettings "
                                         "WHERE TenantID = ? AND SettingKey IN ('OWNER_PHONE', 'OWNER_EMAIL') "
                                         "ORDER BY CASE WHEN BranchID = ? THEN 2 "
                                         "WHEN BranchID IS NULL OR BranchID = 0 THEN 0 ELSE 1 END, SettingID"),
                          {gTenantID, gBranchID}, &error);
    if (!rs)
        return;
    QString phones, emails;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString key = rs->Text(QStringLiteral("SettingKey")).toUpper();
        (key == QLatin1String("OWNER_PHONE") ? phones : emails) = rs->Text(QStringLiteral("SettingValue"));
    }
    AddContacts(list, QStringLiteral("Owner"), phones, emails);
}

} // namespace

RecipientList BuildNotificationRecipients(const QString& actionKey, int refId, bool notifyOwner, bool notifyParty,
                                          bool notifyStaff)
{
    return BuildNotificationRecipients(mdlNotifyReference::ReferenceKind(actionKey), refId, notifyOwner, notifyParty,
                                       notifyStaff);
}

RecipientList BuildNotificationRecipients(mdlNotifyReference::RefKind kind, int refId, bool notifyOwner,
                                          bool notifyParty, bool /*notifyStaff*/)
{
    RecipientList list;
    if (notifyOwner)
        AddOwner(list);
    if (notifyParty) {
        const auto party = mdlNotifyReference::ReferencedParty(kind, refId);
        if (party)
            AddContacts(list, party->name, party->phone, party->email);
    }
    return list;
}

} // namespace mdlNotifyRecipients
