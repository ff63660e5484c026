/*
 * Builds one mail as a complete MIME message in memory and hands it to an SMTP server through a
 * libcurl easy handle. Send checks the addresses and the host first, so bad input costs no
 * connection, then builds the text with SmtpMessageText and sets the options. During the transfer
 * libcurl pulls the bytes through ReadSmtpChunk. When the transfer fails, FailureInWords turns the
 * result code and the last server reply into the caller's text.
 */
#include "mdlSmtp.h"
#include "mdlMailBody.h"
#include "mdlOffThread.h"
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QRandomGenerator>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace mdlSmtp {

namespace {

// A server that says nothing is given up on; the mail component waited about as long.
constexpr long kConnectTimeoutMs = 30000;
// Covers the whole transfer, connecting included: a connection that took 30 seconds leaves 90 for
// login and upload.
constexpr long kWholeSendTimeoutMs = 120000;
constexpr int kImplicitTlsPort = 465;
// Bytes of text per RFC 2047 word, so that a word stays within 75 characters.
constexpr qsizetype kBytesPerWord = 45;

// The message and the read position in it, kept between 0 and data.size(). libcurl holds only a
// pointer to it, so it must outlive the transfer.
struct SmtpUpload {
    QByteArray data;
    qsizetype offset = 0;
};

// The read callback: a 100-byte message and a 64-byte buffer give 64, then 36, then 0, and 0 means
// the end of the upload.
size_t ReadSmtpChunk(char* buffer, size_t size, size_t count, void* source)
{
    auto* upload = static_cast<SmtpUpload*>(source);
    // The difference cannot go negative, because the offset grows only by what was copied here.
    const size_t n = std::min(size * count, static_cast<size_t>(upload->data.size() - upload->offset));
    std::memcpy(buffer, upload->data.constData() + upload->offset, n);
    upload->offset += static_cast<qsizetype>(n);
    return n;
}

// Lets a unique_ptr release the handle on each way out of Send, early returns included.
struct SmtpEasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
// Frees the whole list from its head, not just one node.
struct SmtpListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// A line break or any other control character would end the command or header it is in.
bool IsSafeMailAddress(const QString& address)
{
    return !address.isEmpty() && std::none_of(address.begin(), address.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7F;
    });
}

// The envelope recipients of a To line: one or more addresses split at commas outside
// quotes (a quoted local part may hold a comma), blanks around each dropped.
QList<QByteArray> EnvelopeRecipients(const QString& to)
{
    QList<QByteArray> recipients;
    QString current;
    const auto takeCurrent = [&] {
        // Empty pieces are dropped, so a doubled or trailing comma adds no recipient, and a line
        // of commas alone gives an empty list, which Send refuses.
        if (!current.trimmed().isEmpty())
            recipients.append("<" + current.trimmed().toUtf8() + ">");
        current.clear();
    };
    bool quoted = false;
    // Set by a backslash inside quotes: the next character is taken literally, so \" does not
    // close the quoted part.
    bool escaped = false;
    for (const QChar c : to) {
        if (escaped)
            escaped = false;
        else if (quoted && c == QLatin1Char('\\'))
            escaped = true;
        else if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted) {
            // The separating comma belongs to neither address, so it skips the append below.
            takeCurrent();
            continue;
        }
        current += c;
    }
    // The last address has no comma after it and is taken here.
    takeCurrent();
    return recipients;
}

// Empty text counts as plain, so an empty subject stays an empty header.
bool IsPlainHeaderText(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

// A full word of 45 bytes becomes 60 Base64 characters, plus 10 in front and 2 behind: 72 in all.
QByteArray Rfc2047Word(const QByteArray& utf8)
{
    return "=?UTF-8?B?" + utf8.toBase64() + "?=";
}

// Plain ASCII as it is; anything else as RFC 2047 words of whole characters, one per
// folded line, so line breaks and non-Latin text reach the reader unchanged.
QByteArray SubjectHeader(const QString& subject)
{
    if (IsPlainHeaderText(subject))
        return subject.toLatin1();
    QByteArray header;
    QByteArray word;
    // Goes by code points, not QChars: an emoji is two QChars, and splitting it would leave two
    // unreadable halves.
    for (const char32_t c : subject.toUcs4()) {
        const QByteArray bytes = QString::fromUcs4(&c, 1).toUtf8();
        // Checked before adding, so a character is never cut: after eleven 4-byte emoji (44 bytes)
        // the twelfth starts a new word.
        if (word.size() + bytes.size() > kBytesPerWord) {
            // The line break and blank fold the header; readers drop the blank between two
            // neighbouring encoded words.
            header += Rfc2047Word(word) + "\r\n ";
            word.clear();
        }
        word += bytes;
    }
    return header + Rfc2047Word(word);
}

// MIME allows 76 characters per Base64 line: 100 bytes encode to 136 characters, giving lines of
// 76 and 60.
QByteArray Base64BodyLines(const QByteArray& bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QByteArray lines;
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        lines += encoded.mid(i, 76) + "\r\n";
    return lines;
}

// The blank line in here ends the headers. In a plain mail these lines directly continue the
// message's own headers, so nothing before them may close the header block.
QByteArray Part(const char* type, const QString& text)
{
    return "Content-Type: " + QByteArray(type) + "; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n"
        + Base64BodyLines(text.toUtf8());
}

// A plain body as one text part; an HTML one as HTML with its plain-text alternative
// first. The boundary cannot occur in Base64 text ("=_" is outside its alphabet).
QByteArray BodyParts(const QString& body)
{
    const mdlMailBody::MailBody parts = mdlMailBody::MailBodyOf(body);
    if (parts.html.isEmpty())
        return Part("text/plain", parts.text);
    // One value for the whole message: the opening lines and the closing line must carry the same
    // boundary or readers cannot find the parts.
    const QByteArray boundary
        = "=_vorn_" + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    // Readers show the last alternative they can display, so HTML comes after the plain text.
    return "Content-Type: multipart/alternative; boundary=\"" + boundary + "\"\r\n\r\n--" + boundary + "\r\n"
        + Part("text/plain", parts.text) + "--" + boundary + "\r\n" + Part("text/html", parts.html) + "--" + boundary
        + "--\r\n";
}

// Expects addresses that Send has already checked, as they are written unencoded; line breaks in
// the subject are encoded by SubjectHeader.
QByteArray SmtpMessageText(const Mail& mail)
{
    return "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\nFrom: "
        + mail.from.toUtf8() + "\r\nTo: " + mail.to.toUtf8() + "\r\nSubject: " + SubjectHeader(mail.subject)
        + "\r\nMIME-Version: 1.0\r\n" + BodyParts(mail.body);
}

// What went wrong as the one who keeps the gateway reads it: the server's answer in words, then
// the library's own text and the server's reply code.
QString FailureInWords(CURLcode code, long reply, const QString& server, const QString& detail)
{
    QString words;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        words = QStringLiteral("The mail server's name %1 is not known").arg(server);
        break;
    case CURLE_COULDNT_CONNECT:
        words = QStringLiteral("No mail server answered at %1").arg(server);
        break;
    case CURLE_OPERATION_TIMEDOUT:
        words = QStringLiteral("The mail server at %1 did not answer in time").arg(server);
        break;
    case CURLE_WEIRD_SERVER_REPLY:
        // A code of 400 or more shows that the other side speaks SMTP and said no; without one it
        // may be some other service on that port.
        words = reply >= 400
            ? QStringLiteral("The mail server at %1 turned the connection away").arg(server)
            : QStringLiteral("The server at %1 does not answer as a mail server (is the port right?)").arg(server);
        break;
    case CURLE_LOGIN_DENIED:
        words = QStringLiteral("The mail server at %1 refused the user name or password").arg(server);
        break;
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
        words = QStringLiteral("A secure connection to the mail server at %1 could not be made").arg(server);
        break;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        words = QStringLiteral("The mail server at %1 broke off the connection").arg(server);
        break;
    default:
        // SMTP codes from 500 are lasting refusals and those from 400 temporary: 550 reads as
        // refused, 451 as not now, and 0 as not handed over.
        words = reply >= 500 ? QStringLiteral("The mail server at %1 refused the message").arg(server)
              : reply >= 400 ? QStringLiteral("The mail server at %1 cannot take the message now").arg(server)
                             : QStringLiteral("The message could not be handed to the mail server at %1").arg(server);
    }
    return words + QStringLiteral(" (") + detail + (reply > 0 ? QStringLiteral(", reply %1)").arg(reply) : QStringLiteral(")"));
}

// libcurl wants its global set-up done before handles are used; call_once makes a second sender
// wait until the first has finished it.
void InitCurlForSmtp()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

bool Send(const Server& server, const Mail& mail, QString& resultText)
{
    const QList<QByteArray> envelopeTo = EnvelopeRecipients(mail.to);
    // A To line of only commas passes the character check, so the recipient list is tested as
    // well.
    if (!IsSafeMailAddress(mail.from) || !IsSafeMailAddress(mail.to) || envelopeTo.isEmpty()) {
        resultText = QStringLiteral("Invalid e-mail address");
        return false;
    }
    const bool tls = server.useSsl || !server.user.isEmpty();
    QUrl url;
    // Port 465 with neither login nor SSL flag stays plain smtp.
    url.setScheme(tls && server.port == kImplicitTlsPort ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setHost(server.host.trimmed());
    url.setPort(server.port);
    if (!url.isValid()) {
        resultText = QStringLiteral("Invalid SMTP host: ") + server.host;
        return false;
    }

    InitCurlForSmtp();
    std::unique_ptr<CURL, SmtpEasyDeleter> curl(curl_easy_init());
    if (!curl) {
        resultText = QStringLiteral("The mail client could not be started.");
        return false;
    }
    CURL* h = curl.get();
    const QByteArray address = url.toString(QUrl::FullyEncoded).toUtf8();
    const QByteArray from = "<" + mail.from.toUtf8() + ">";
    std::unique_ptr<curl_slist, SmtpListDeleter> recipients;
    for (const QByteArray& recipient : envelopeTo) {
        // Appending returns the list's head, the same one once the list exists.
        curl_slist* head = curl_slist_append(recipients.get(), recipient.constData());
        // Only the first head is stored: a reset with the same pointer would free the list just
        // extended.
        if (!recipients)
            recipients.reset(head);
    }
    const QByteArray user = server.user.toUtf8();
    const QByteArray password = server.password.toUtf8();
    const QByteArray caFile = server.caFile.toUtf8();
    SmtpUpload upload{SmtpMessageText(mail)};
    // libcurl keeps bare pointers to this buffer, the recipient list and the upload, so they must
    // live until the transfer ends. Zeroed, so an empty text can be told apart below.
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(h, CURLOPT_URL, address.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // The transfer runs on a worker thread, where libcurl's use of signals for timeouts would be
    // unsuitable.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, kWholeSendTimeoutMs);
    // CURLUSESSL_ALL and not CURLUSESSL_TRY, which would carry on unencrypted when the server
    // offers no TLS.
    curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(tls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    if (!caFile.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, caFile.constData());
    // Without a user name a stored password is not used.
    if (!user.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &ReadSmtpChunk);
    curl_easy_setopt(h, CURLOPT_READDATA, &upload);
    // The setter is variadic, so the argument must have exactly the type libcurl reads; hence the
    // cast here and the long values above.
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload.data.size()));
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = mdlOffThread::Call([&] { return curl_easy_perform(h); });
    if (code == CURLE_OK)
        return true;
    long reply = 0;
    // Stays 0 when no reply came, and FailureInWords then leaves the code out.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &reply);
    resultText = FailureInWords(code, reply, url.host() + u':' + QString::number(server.port),
                                QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code)));
    return false;
}

} // namespace mdlSmtp
