/*
 * Serves the template designer window: it works out the address of the designer page, loads and
 * saves a template's HTML, and renders a preview. Loading and saving go by template id within the
 * current tenant, while the preview looks a template up by document type and size. Saving checks
 * the permission first, then writes the HTML and its audit row in one transaction.
 */
#include "mdlTemplateDesigner.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "print/mdlPrintValues.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include "services/mdlSettings.h"
#include <QDate>
#include <QStringList>
#include <QTime>
#include <algorithm>

namespace mdlTemplateDesigner {

namespace {

// Encodes the characters that would otherwise split or end a query value: "A&B C" becomes
// "A%26B%20C". The result is plain ASCII, so reading it as Latin-1 loses nothing.
QString Encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QUrl BuiltInPage()
{
    return QUrl(QStringLiteral("qrc:/designer/TemplateDesigner.html"));
}

bool IsBuiltInPage(const QUrl& address)
{
    // The query and fragment are dropped before comparing, so the built-in page is still
    // recognised after the template's values have been added to its address.
    return address.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment) == BuiltInPage();
}

std::optional<QUrl> DesignerAddress(int templateId, const QString& docType, const QString& printSize,
                                    QString* error)
{
    const QString setting = mdlSettings::GetGlobalSetting(QStringLiteral("TEMPLATE_DESIGNER_URL")).trimmed();
    // Strict parsing makes a malformed setting an invalid address, which the next check refuses,
    // instead of a silently repaired one.
    QUrl address = setting.isEmpty() ? BuiltInPage() : QUrl(setting, QUrl::StrictMode);
    // The built-in page has a qrc scheme and no host, so it has to be let through before the https
    // and host tests.
    if (!IsBuiltInPage(address)
        && (!address.isValid() || address.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0
            || address.host().isEmpty())) {
        *error = QStringLiteral("The designer address must be an https address: ") + setting;
        return std::nullopt;
    }
    // A query already in the setting is kept and goes first: "lang=en" gives
    // "lang=en&tid=3&template=7" and so on. The parts are encoded before they are joined, so the
    // only separators added are the ones meant as such.
    QStringList query;
    if (address.hasQuery())
        query << address.query(QUrl::FullyEncoded);
    query << QStringLiteral("tid=") + QString::number(gTenantID)
          << QStringLiteral("template=") + QString::number(templateId)
          << QStringLiteral("doctype=") + Encoded(docType) << QStringLiteral("size=") + Encoded(printSize);
    address.setQuery(query.join(u'&'), QUrl::StrictMode);
    return address;
}

QString StoredHtml(int templateId)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT HTMLContent FROM tbl_PrintTemplate "
                                               "WHERE TemplateID = ? AND TenantID = ?"),
                                {templateId, gTenantID});
    // A failed query and a missing template both give an empty string, the same as a template with
    // no HTML yet.
    return rs && !rs->Eof() ? rs->Text(QStringLiteral("HTMLContent")) : QString();
}

bool IsBlankCanvas(const QString& html)
{
    // An empty string counts as blank, since there is no character to fail the test. A no-break
    // space is a different character from a space and counts as content.
    return std::all_of(html.cbegin(), html.cend(), [](QChar c) { return c == u' '; });
}

bool SaveDesignedHtml(int templateId, const QString& docType, const QString& printSize, const QString& html,
                      QString* message)
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("PRINTTEMPLATE_MANAGE"))) {
        *message = QStringLiteral("Access Denied");
        return false;
    }
    db::Transaction tx(gConn);
    int changed = 0;
    QString error;
    // When the transaction did not start, the update is skipped and the error text stays empty, so
    // the message falls back to the connection's last error.
    if (!tx.Active()
        || !gConn.Execute(QStringLiteral("UPDATE tbl_PrintTemplate SET HTMLContent = ? WHERE TemplateID = ? AND TenantID = ?"),
                          {html, templateId, gTenantID}, &error, &changed)) {
        *message = QStringLiteral("SaveTemplate Error: ") + (error.isEmpty() ? gConn.LastError() : error);
        return false;
    }
    // An update that matches no row is not an SQL error, so the count has to be tested, and before
    // the audit row is written.
    if (changed == 0) {
        *message = QStringLiteral("SaveTemplate Error: The template no longer exists");
        return false;
    }
    // The type and size serve only this audit text; the row to update is found by id and tenant.
    // The audit row must precede the commit to be stored together with the HTML.
    mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_PrintTemplate"), QStringLiteral("UPDATE"), templateId, templateId,
                               QStringLiteral("HTML template designed for %1 %2").arg(docType, printSize));
    if (!tx.Commit()) {
        *message = QStringLiteral("SaveTemplate Error: ") + gConn.LastError();
        return false;
    }
    *message = QStringLiteral("Template saved successfully!");
    return true;
}

mdlPrintEngine::PrintData PreviewSampleData()
{
    // At 09:05:07 the number is PREVIEW-090507. It goes under the number key of several kinds of
    // document, so one set of samples fills them all.
    const QString number = QStringLiteral("PREVIEW-") + QTime::currentTime().toString(QStringLiteral("HHmmss"));
    const QString today = mdlPrintValues::FormatDate(QDate::currentDate());
    mdlPrintEngine::PrintData data;
    for (const char* key : {"RECEIPT_NO", "PAYMENT_NO", "BOOKING_NO"})
        data.Add(QLatin1String(key), number);
    for (const char* key : {"RECEIPT_DATE", "PAYMENT_DATE", "BOOKING_DATE"})
        data.Add(QLatin1String(key), today);
    data.Add(QStringLiteral("PARTY_NAME"), QStringLiteral("Sample Customer"));
    data.Add(QStringLiteral("PARTY_PHONE"), QStringLiteral("+94 77 123 4567"));
    data.Add(QStringLiteral("AMOUNT"), QStringLiteral("10,000.00"));
    data.Add(QStringLiteral("BALANCE"), QStringLiteral("87,440.00"));
    data.Add(QStringLiteral("REMARKS"), QStringLiteral("Sample booking/payment"));
    data.Add(QStringLiteral("PNR"), QStringLiteral("PNR482915"));
    data.Add(QStringLiteral("AIRLINE"), QStringLiteral("Air Lanka"));
    data.Add(QStringLiteral("ORIGIN"), QStringLiteral("CMB"));
    data.Add(QStringLiteral("DESTINATION"), QStringLiteral("DXB"));
    data.Add(QStringLiteral("DEPARTURE_DATE"), mdlPrintValues::FormatDate(QDate::currentDate().addDays(7)));
    data.Add(QStringLiteral("TOTAL"), QStringLiteral("50,000.00"));
    return data;
}

QString PreviewPage(const QString& docType, const QString& printSize)
{
    // An empty template is caught here, because wrapping it would hand back page markup that no
    // longer looks empty to the caller.
    const QString html = mdlPrintEngine::GetTemplateHTML(docType, printSize);
    if (html.isEmpty())
        return {};
    return mdlPrintEngine::WrapPrintPage(mdlPrintEngine::FillTemplatePlaceholders(html, docType, PreviewSampleData()),
                                         printSize);
}

} // namespace mdlTemplateDesigner
