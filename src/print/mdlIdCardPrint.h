#pragma once
// Member ID cards of Village Care: one card per member from the tenant's VC_ID_CARD
// template, the photo embedded in the page, and a family's cards joined into one
// finished HTML document that keeps the template's head (styles and page size).
#include "print/mdlPrintEngine.h"
#include <QByteArray>
#include <QDate>
#include <QList>

namespace mdlIdCardPrint {

using mdlPrintEngine::PrintData;

// The paper the cards are printed on, one card a page; the template is looked up at it.
inline constexpr const char* kCardPaperSize = "A6";

// Photos larger than this show the placeholder.
constexpr qint64 kMaxPhotoBytes = 5000000;

// The folder of the current tenant's member photos, under the data folder.
QString MemberPhotoFolder();

// A member printed under "adults only": the head, or one of 18 or more completed years.
bool GetsAdultCard(bool head, const QDate& born, const QDate& today);

// The values of one member's card; empty when the member is not of a family of the
// current tenant.
PrintData BuildVCIDCardPrintData(int memberId);

// An inline image of the photo, or the "PHOTO" placeholder when the path is empty, lies
// outside the member photo folder, or names no file, an empty file or one too large.
QString BuildPhotoHTML(const QString& photoPath);

// Standard Base64 on one line.
QString EncodeBase64(const QByteArray& bytes);

// The cards of the family's active members (with `adultsOnly`, the head and members of 18
// or more completed years), the head first; or a page that says why there are none.
QString BuildVCIDCardBatchHTML(int familyId, bool adultsOnly);

// The cards of the given members in the given order, joined as the batch joins them.
QString BuildVCIDCardsHTML(const QList<int>& memberIds);

} // namespace mdlIdCardPrint
