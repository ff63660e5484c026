/*
 * Turns member rows into ID card pages held in one HTML string. A batch call picks the family's
 * member ids and passes them on; for each id the card's values are read, the photo is embedded as
 * a data URI, and a template fetched once is filled with them. The content between the body tags
 * of each filled card is then cut out and joined inside one shared frame. Reads are tied to the
 * tenant of the session, and failures come back as a readable page or an empty result.
 */
#include "print/mdlIdCardPrint.h"
#include "core/base/AppPaths.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "print/mdlPrintEngine.h"
#include "print/mdlPrintFields.h"
#include "print/mdlPrintValues.h"
#include "print/mdlVCMembers.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace mdlIdCardPrint {

namespace {

const QString kDocType = QStringLiteral("VC_ID_CARD");
const QString kOpening = QStringLiteral("<!DOCTYPE html><html><body style='margin:0;padding:0;'>");
const QString kClosing = QStringLiteral("</body></html>");
const QString kPlaceholder = QStringLiteral("<span style='color:#888;font-size:7pt;'>PHOTO</span>");

// The message goes into the page as it stands, so text from elsewhere must be escaped first, as
// BuildVCIDCardBatchHTML does with the database error.
QString MessagePage(const QString& message)
{
    return QStringLiteral("<html><body><h2>") + message + QStringLiteral("</h2></body></html>");
}

QString MimeType(const QString& path)
{
    // Judged by the last four characters, not the content: "a.PNG" gives ".png", while "a.jpeg"
    // gives "jpeg", matches no test and falls through to JPEG.
    const QString ending = path.right(4).toLower();
    if (ending == QLatin1String(".png"))
        return QStringLiteral("image/png");
    if (ending == QLatin1String(".gif"))
        return QStringLiteral("image/gif");
    if (ending == QLatin1String(".bmp"))
        return QStringLiteral("image/bmp");
    return QStringLiteral("image/jpeg");
}

bool InPhotoFolder(const QString& path)
{
    // Canonical paths have links and ".." resolved, and are empty for something that does not
    // exist. With an empty root the prefix would shrink to "/", which matches any absolute path on
    // Unix, hence the isEmpty test. The added slash keeps folder "1" from matching a file in
    // folder "12".
    const QString root = QFileInfo(MemberPhotoFolder()).canonicalFilePath();
    const QString real = QFileInfo(path).canonicalFilePath();
    return !root.isEmpty() && real.startsWith(root + QLatin1Char('/'));
}

// Where a filled card's body content starts and ends; nullopt without both body tags.
std::optional<std::pair<qsizetype, qsizetype>> BodyContent(const QString& html)
{
    const qsizetype tag = html.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    if (tag < 0)
        return std::nullopt;
    const qsizetype tagEnd = html.indexOf(QLatin1Char('>'), tag);
    const qsizetype start = tagEnd < 0 ? 0 : tagEnd + 1;
    // In "<body><p>x</p></body>" start is 6 and end is 14, so the caller cuts out the 8 characters
    // between the tags.
    const qsizetype end = html.indexOf(QLatin1String("</body>"), start, Qt::CaseInsensitive);
    if (end < 0)
        return std::nullopt;
    return std::make_pair(start, end);
}

// The family's members that get a card, the head first; nullopt and `error` when the read failed.
std::optional<QList<int>> CardMembers(int familyId, bool adultsOnly, QString* error)
{
    // The join ties the family to the tenant, so a foreign family id yields no rows. A null
    // IsActive counts as active and a null IsHead as not the head; MemberID keeps the order of the
    // rest stable.
    auto rs = gConn.Query(QStringLiteral("SELECT m.MemberID, m.IsHead, m.DOB FROM tbl_VC_Member m "
                                         "JOIN tbl_VC_Family f ON f.FamilyID = m.FamilyID AND f.TenantID = ? "
                                         "WHERE m.FamilyID = ? AND COALESCE(m.IsActive, 1) = 1 "
                                         "ORDER BY COALESCE(m.IsHead, 0) DESC, m.MemberID"),
                          {gTenantID, familyId}, error);
    if (!rs)
        return std::nullopt;
    const QDate today = QDate::currentDate();
    QList<int> ids;
    for (; !rs->Eof(); rs->MoveNext())
        if (!adultsOnly || GetsAdultCard(rs->Int(QStringLiteral("IsHead")) == 1, rs->Date(QStringLiteral("DOB")), today))
            ids << rs->Int(QStringLiteral("MemberID"));
    return ids;
}

} // namespace

bool GetsAdultCard(bool head, const QDate& born, const QDate& today)
{
    // The head passes at any age and without a birth date. Others need a valid date, which is
    // tested before the years are counted.
    return head || (born.isValid() && mdlVCMembers::CompletedYears(born, today) >= 18);
}

QString MemberPhotoFolder()
{
    // The path is composed, not created. While the folder is missing, InPhotoFolder refuses each
    // path and the cards show the placeholder.
    return QDir(AppPaths::DataDir()).filePath(QStringLiteral("Photos/Members/") + QString::number(gTenantID));
}

PrintData BuildVCIDCardPrintData(int memberId)
{
    // Read once, so issue date and expiry start from the same day even around midnight. A card
    // issued on 29 February is valid until 28 February two years later, as addYears moves to the
    // last valid day.
    const QDate today = QDate::currentDate();
    PrintData data{
        {QStringLiteral("COMPANY_NAME"), mdlPrintEngine::StandardTokenValue(QStringLiteral("COMPANY_NAME"))},
        {QStringLiteral("COMPANY_ADDRESS"), mdlPrintEngine::StandardTokenValue(QStringLiteral("COMPANY_ADDRESS"))},
        {QStringLiteral("COMPANY_PHONE"), mdlPrintEngine::StandardTokenValue(QStringLiteral("COMPANY_PHONE"))},
        {QStringLiteral("ISSUE_DATE"), mdlPrintValues::FormatDate(today)},
        {QStringLiteral("VALID_UNTIL"), mdlPrintValues::FormatDate(today.addYears(2))},
    };
    auto rs = gConn.Query(QStringLiteral("SELECT m.FullName, m.RelationToHead, m.Gender, m.DOB, m.NIC, m.PhoneNo, "
                                         "m.PhotoPath, f.TokenNo FROM tbl_VC_Member m "
                                         "JOIN tbl_VC_Family f ON f.FamilyID = m.FamilyID "
                                         "WHERE m.MemberID = ? AND f.TenantID = ?"),
                          {memberId, gTenantID});
    // Returning fresh data drops the company values and dates set above. Otherwise the result
    // would not be empty and BuildVCIDCardsHTML would print a card without a member.
    if (!rs || rs->Eof())
        return {};
    mdlPrintFields::AddFields(data, *rs,
                              {{"MEMBER_NAME", "FullName"},
                               {"RELATION", "RelationToHead"},
                               {"GENDER", "Gender"},
                               {"DOB", "DOB", mdlPrintFields::Form::DayOrBlank},
                               {"NIC", "NIC"},
                               {"PHONE", "PhoneNo"},
                               {"FAMILY_TOKEN", "TokenNo"}});
    // This value is markup, so the fill must know PHOTO_HTML as a markup key; any other key is
    // escaped and would show the tag as text.
    data.Add(QStringLiteral("PHOTO_HTML"), BuildPhotoHTML(rs->Text(QStringLiteral("PhotoPath"))));
    return data;
}

QString BuildPhotoHTML(const QString& photoPath)
{
    // Only the program's own photo store is read: a stored path cannot pull other files into a page.
    if (photoPath.isEmpty() || !InPhotoFolder(photoPath))
        return kPlaceholder;
    QFile file(photoPath);
    // The size is tested before reading, so an oversized file is not loaded into memory. Sizes
    // from 1 to kMaxPhotoBytes pass, both included.
    if (!file.open(QIODevice::ReadOnly) || file.size() < 1 || file.size() > kMaxPhotoBytes)
        return kPlaceholder;
    const QByteArray bytes = file.readAll();
    // A read that stopped early, or a file that changed size meanwhile, would give a broken image.
    if (bytes.size() != file.size())
        return kPlaceholder;
    // Base64 contains no quote, so the data cannot end the src attribute. It grows by a third:
    // 5,000,000 bytes become 6,666,668 characters.
    return QStringLiteral("<img src='data:") + MimeType(photoPath) + QStringLiteral(";base64,") + EncodeBase64(bytes)
           + QStringLiteral("' style='max-width:100%;max-height:100%;object-fit:cover;' alt='photo'/>");
}

QString EncodeBase64(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

QString BuildVCIDCardBatchHTML(int familyId, bool adultsOnly)
{
    QString error;
    const std::optional<QList<int>> ids = CardMembers(familyId, adultsOnly, &error);
    // A failed read and an empty family differ here: the first shows the error, the second goes on
    // as an empty list and ends as "No members found."
    if (!ids)
        return MessagePage(QStringLiteral("Error: ") + mdlPrintValues::EscapeHtml(error));
    return BuildVCIDCardsHTML(*ids);
}

QString BuildVCIDCardsHTML(const QList<int>& memberIds)
{
    const QString noMembers = MessagePage(QStringLiteral("No members found."));
    if (memberIds.isEmpty())
        return noMembers;
    const QString templateHtml = mdlPrintEngine::GetTemplateHTML(kDocType, QLatin1String(kCardPaperSize));
    if (templateHtml.isEmpty())
        return MessagePage(QStringLiteral("VC_ID_CARD template missing."));
    QString cards;
    // Ids are not made unique: an id given twice gets two cards.
    for (int id : memberIds) {
        const PrintData values = BuildVCIDCardPrintData(id);
        // A member of no family of this tenant gets no card.
        if (values.IsEmpty())
            continue;
        const QString card = mdlPrintEngine::FillTemplatePlaceholders(templateHtml, kDocType, values);
        // Positions are searched in each filled card, since the values change its length. A
        // template without both body tags contributes the whole filled text.
        const auto body = BodyContent(card);
        cards += body ? card.mid(body->first, body->second - body->first) : card;
    }
    // Reached with nothing when each id was skipped, which reads the same to the user as an empty
    // list.
    if (cards.isEmpty())
        return noMembers;
    // The template's head and body tag stay around the cards, so its styles and page size hold.
    const QString frame = mdlPrintEngine::FillTemplatePlaceholders(templateHtml, kDocType, {});
    // The frame is the template filled without member values, so no member's data ends up in the
    // shared head. With a start of 6 and an end of 14, left(6) keeps everything up to the body tag
    // and mid(14) resumes at its closing tag.
    const auto body = BodyContent(frame);
    if (!body)
        return kOpening + cards + kClosing;
    return frame.left(body->first) + cards + frame.mid(body->second);
}

} // namespace mdlIdCardPrint
