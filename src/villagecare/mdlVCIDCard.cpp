/*
 * Lists the members of a family who can get an ID card and opens their cards in the print preview.
 * Both print functions check the print permission first, then their input, and pass a page built
 * by mdlIdCardPrint to ShowCards, which turns a preview failure into the user's message.
 */
#include "mdlVCIDCard.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlVCWrite.h"
#include "print/mdlIdCardPrint.h"

namespace mdlVCIDCard {

namespace {

// Both the print of chosen members and the print of a whole family are previewed under this tag.
const QString kBatchTag = QStringLiteral("VC_ID_CARD_BATCH");

bool ShowCards(const QString& page, QString* message)
{
    QString error;
    if (mdlPrintEngine::PreviewPage(kBatchTag, QLatin1String(mdlIdCardPrint::kCardPaperSize), page, &error))
        return true;
    *message = QStringLiteral("PrintHTMLDocument Error: ") + error;
    return false;
}

} // namespace

bool LoadCardMembers(int familyId, bool adultsOnly, QList<CardMember>* rows, QString* error)
{
    rows->clear();
    // A member whose IsActive was never set counts as active. The join to the family is what ties
    // the members to the tenant.
    auto rs = gConn.Query(QStringLiteral("SELECT m.MemberID, m.FullName, m.RelationToHead, m.Gender, m.DOB, m.NIC, "
                                         "m.PhoneNo, m.PhotoPath, m.IsHead FROM tbl_VC_Member m "
                                         "JOIN tbl_VC_Family f ON f.FamilyID = m.FamilyID AND f.TenantID = ? "
                                         "WHERE m.FamilyID = ? AND COALESCE(m.IsActive, 1) = 1 "
                                         "ORDER BY COALESCE(m.IsHead, 0) DESC, m.MemberID"),
                          {gTenantID, familyId}, error);
    if (!rs)
        return false;
    // Taken once, so all rows are judged against the same day.
    const QDate today = QDate::currentDate();
    for (; !rs->Eof(); rs->MoveNext()) {
        const QDate dob = rs->Date(QStringLiteral("DOB"));
        if (adultsOnly && !mdlIdCardPrint::GetsAdultCard(rs->Int(QStringLiteral("IsHead")) == 1, dob, today))
            continue;
        // The values are matched to CardMember by position, so a change in the order of its fields
        // has to be made here too. The last one tells that a photo path is stored, not that the
        // file exists.
        rows->append({rs->Int(QStringLiteral("MemberID")), rs->Text(QStringLiteral("FullName")),
                      rs->Text(QStringLiteral("RelationToHead")), rs->Text(QStringLiteral("Gender")), dob,
                      rs->Text(QStringLiteral("NIC")), rs->Text(QStringLiteral("PhoneNo")),
                      !rs->Text(QStringLiteral("PhotoPath")).isEmpty()});
    }
    return true;
}

bool PrintMemberCards(const QList<int>& memberIds, QString* message)
{
    if (!mdlVCWrite::Allowed(kPrintKey, message))
        return false;
    if (memberIds.isEmpty()) {
        *message = QStringLiteral("Check at least one member to print.");
        return false;
    }
    // Tested before the page is built, so a missing template gets its own message and no preview
    // opens.
    if (mdlPrintEngine::GetTemplateHTML(QStringLiteral("VC_ID_CARD"), QLatin1String(mdlIdCardPrint::kCardPaperSize))
            .isEmpty()) {
        *message = QStringLiteral("VC_ID_CARD template missing.");
        return false;
    }
    return ShowCards(mdlIdCardPrint::BuildVCIDCardsHTML(memberIds), message);
}

bool PrintFamilyCards(int familyId, bool adultsOnly, QString* message)
{
    if (!mdlVCWrite::Allowed(kPrintKey, message))
        return false;
    if (familyId <= 0) {
        *message = QStringLiteral("Select a family first.");
        return false;
    }
    return ShowCards(mdlIdCardPrint::BuildVCIDCardBatchHTML(familyId, adultsOnly), message);
}

} // namespace mdlVCIDCard
