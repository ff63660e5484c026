/*
 * Plays the server's half of an SMTP dialogue and keeps what arrives for tests to read.
 * LoopbackServer hands a connected socket to Session, which reads commands through an SmtpLink
 * that can turn from plain to TLS midway, and stores a copy of the message at the end of DATA.
 * Sessions and tests run on different threads, so the message list and the AUTH counter are
 * touched only under m_mutex. The certificate and TLS context are made on first use and shared by
 * later sessions.
 */
#include "SmtpStub.h"
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <openssl/ssl.h>
#include <sys/socket.h>

namespace {

// One key and certificate per test process, made by the openssl tool in a folder that
// lives as long as the process.
struct StubCertificateFiles {
    // Must stay above the two paths: members are initialised in this order and both paths are
    // built from the folder.
    QTemporaryDir dir;
    QString certificate = dir.filePath(QStringLiteral("stub-cert.pem"));
    QString key = dir.filePath(QStringLiteral("stub-key.pem"));
    bool made = false;

    StubCertificateFiles()
    {
        QProcess openssl; // its chatter stays in the pipe
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days",
                       "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout",
                       key, "-out", certificate});
        // waitForFinished also gives false when the tool cannot be started or runs past the
        // default 30 seconds, so `made` then stays false.
        made = openssl.waitForFinished() && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
    }
};

const StubCertificateFiles& StubCertificate()
{
    static const StubCertificateFiles made;
    return made;
}

SSL_CTX* StubTlsContext()
{
    static SSL_CTX* const context = [] {
        SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
        const StubCertificateFiles& files = StubCertificate();
        // A null context means that no key pair was made or OpenSSL would not load it. The static
        // keeps that result too, so a failure is not retried and StartTls keeps returning false.
        if (ctx
            && (!files.made
                || SSL_CTX_use_certificate_file(ctx, files.certificate.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1
                || SSL_CTX_use_PrivateKey_file(ctx, files.key.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1)) {
            SSL_CTX_free(ctx);
            ctx = nullptr;
        }
        return ctx;
    }();
    return context;
}

// The client's side of a session, plain or, after STARTTLS, encrypted.
class SmtpLink {
public:
    explicit SmtpLink(int fd)
        : m_fd(fd)
    {
    }
    ~SmtpLink()
    {
        // The socket stays open here: SSL_set_fd does not hand its ownership to the SSL object.
        if (m_ssl) {
            SSL_shutdown(m_ssl);
            SSL_free(m_ssl);
        }
    }
    SmtpLink(const SmtpLink&) = delete;
    SmtpLink& operator=(const SmtpLink&) = delete;

    bool Encrypted() const { return m_ssl != nullptr; }

    bool StartTls()
    {
        SSL_CTX* context = StubTlsContext();
        if (!context)
            return false;
        // From here Encrypted() is true even if the handshake then fails, which is why Session
        // leaves at once on false.
        m_ssl = SSL_new(context);
        SSL_set_fd(m_ssl, m_fd);
        return SSL_accept(m_ssl) == 1;
    }

    bool ReadLine(QByteArray* line)
    {
        qsizetype end;
        // One read can bring half a line or several. With "NOOP\r\nQUIT\r\n" in the buffer this
        // call gives NOOP and the next gives QUIT without reading the socket.
        while ((end = m_buffer.indexOf("\r\n")) < 0) {
            char chunk[4096];
            const int n = m_ssl ? SSL_read(m_ssl, chunk, sizeof(chunk))
                                : static_cast<int>(::recv(m_fd, chunk, sizeof(chunk), 0));
            // 0 is a closed connection and a negative number an error; both end the session.
            if (n <= 0)
                return false;
            m_buffer.append(chunk, n);
        }
        *line = m_buffer.left(end);
        m_buffer.remove(0, end + 2);
        return true;
    }

    void Write(const QByteArray& reply)
    {
        // On a plain link MSG_NOSIGNAL keeps a client that has hung up from ending the test
        // process with SIGPIPE.
        const QByteArray data = reply + "\r\n";
        if (m_ssl)
            SSL_write(m_ssl, data.constData(), static_cast<int>(data.size()));
        else
            ::send(m_fd, data.constData(), data.size(), MSG_NOSIGNAL);
    }

private:
    int m_fd;
    SSL* m_ssl = nullptr;
    QByteArray m_buffer;
};

QByteArray SmtpPath(const QByteArray& argument)
{
    const qsizetype open = argument.indexOf('<');
    const qsizetype close = argument.indexOf('>', open);
    return open < 0 || close < 0 ? argument.trimmed() : argument.mid(open + 1, close - open - 1);
}

QString StubDecodedWords(const QByteArray& value)
{
    if (!value.startsWith("=?"))
        return QString::fromUtf8(value);
    QByteArray bytes;
    // Long values arrive as several words. Their bytes are joined before the UTF-8 step, so a
    // character split between two words survives. "=?UTF-8?B?SGk=?=" splits into 5 parts, and the
    // fourth decodes to "Hi".
    for (const QByteArray& word : value.simplified().split(' ')) {
        const QList<QByteArray> parts = word.split('?'); // "=", charset, "B", text, "="
        if (parts.size() == 5)
            bytes += QByteArray::fromBase64(parts[3]);
    }
    return QString::fromUtf8(bytes);
}

} // namespace

QString SmtpStub::Message::Header(const QByteArray& name) const
{
    // Folded lines are joined first, so a continuation is not taken for a header of its own.
    // Splitting at '\n' leaves a '\r' that trimmed() removes; the first header of that name wins.
    const QByteArray head = data.left(data.indexOf("\r\n\r\n")).replace("\r\n ", " ");
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
            return StubDecodedWords(line.mid(colon + 1).trimmed());
    }
    return {};
}

QString SmtpStub::Message::Body() const
{
    const QByteArray body = data.mid(data.indexOf("\r\n\r\n") + 4);
    if (Header("Content-Transfer-Encoding").compare(QLatin1String("base64"), Qt::CaseInsensitive) == 0)
        return QString::fromUtf8(QByteArray::fromBase64(QByteArray(body).replace("\r\n", "")));
    return QString::fromUtf8(body);
}

QString SmtpStub::Message::Part(const QByteArray& type) const
{
    const QString contentType = Header("Content-Type");
    const qsizetype at = contentType.indexOf(QLatin1String("boundary=\""));
    if (at < 0)
        return {};
    const qsizetype start = at + 10;
    const QByteArray boundary = "--" + contentType.mid(start, contentType.indexOf(u'"', start) - start).toLatin1();
    qsizetype from = data.indexOf(boundary);
    // A part lies between two delimiters, so the closing one, with none after it, ends the search.
    // With a 5-byte delimiter at 100 and the next at 160, the part starts at 107, past the line
    // break, and is 53 bytes long.
    while (from >= 0) {
        const qsizetype next = data.indexOf(boundary, from + boundary.size());
        if (next < 0)
            break;
        Message part;
        part.data = data.mid(from + boundary.size() + 2, next - from - boundary.size() - 2);
        if (part.Header("Content-Type").startsWith(QString::fromLatin1(type)))
            return part.Body();
        from = next;
    }
    return {};
}

QList<SmtpStub::Message> SmtpStub::Messages() const
{
    std::lock_guard lock(m_mutex);
    return m_messages;
}

int SmtpStub::PlainAuthAttempts() const
{
    std::lock_guard lock(m_mutex);
    return m_plainAuthAttempts;
}

QString SmtpStub::CertificateFile()
{
    return StubCertificate().made ? StubCertificate().certificate : QString();
}

void SmtpStub::Session(int client)
{
    SmtpLink link(client);
    Message message;
    link.Write("220 127.0.0.1 ESMTP stub");
    QByteArray line;
    while (link.ReadLine(&line)) {
        const qsizetype blank = line.indexOf(' ');
        const QByteArray verb = (blank < 0 ? line : line.left(blank)).toUpper();
        const QByteArray argument = blank < 0 ? QByteArray() : line.mid(blank + 1);
        if (verb == "EHLO" || verb == "HELO") {
            link.Write(m_offerStartTls && !link.Encrypted() ? "250-127.0.0.1\r\n250-STARTTLS" : "250-127.0.0.1");
            link.Write("250-SMTPUTF8\r\n250-8BITMIME\r\n250 AUTH PLAIN");
        } else if (verb == "STARTTLS") {
            if (!m_offerStartTls || link.Encrypted()) {
                link.Write("454 4.7.0 TLS not available");
                continue;
            }
            link.Write("220 2.0.0 Ready to start TLS");
            if (!link.StartTls())
                return;
            // Whatever was said before the handshake is dropped, so a message marked overTls holds
            // nothing from the plain part.
            message = Message{};
            message.overTls = true;
        } else if (verb == "AUTH") {
            if (!link.Encrypted()) {
                std::lock_guard lock(m_mutex);
                ++m_plainAuthAttempts;
                link.Write("530 5.7.0 Must issue a STARTTLS command first");
                continue;
            }
            QByteArray response = argument.mid(argument.indexOf(' ') + 1);
            if (!argument.contains(' ')) {
                link.Write("334 ");
                if (!link.ReadLine(&response))
                    return;
            }
            // The decoded text "\0desk\0pw" splits into "", "desk" and "pw"; value() gives an
            // empty array for a missing part.
            const QList<QByteArray> parts = QByteArray::fromBase64(response).split('\0'); // authzid, user, password
            message.user = QString::fromUtf8(parts.value(1));
            message.password = QString::fromUtf8(parts.value(2));
            link.Write("235 2.7.0 Authentication successful");
        } else if (verb == "MAIL") {
            // User, password and overTls are kept, so a second mail in the same session still
            // shows its login.
            message.mailFrom = SmtpPath(argument);
            message.recipients.clear();
            link.Write("250 2.1.0 OK");
        } else if (verb == "RCPT") {
            message.recipients.append(SmtpPath(argument));
            link.Write("250 2.1.5 OK");
        } else if (verb == "DATA") {
            link.Write("354 End data with <CR><LF>.<CR><LF>");
            message.data.clear();
            while (link.ReadLine(&line) && line != ".")
                message.data += (line.startsWith('.') ? line.mid(1) : line) + "\r\n";
            {
                // Stored before the 250 goes out, so a client that has seen the reply finds its
                // message in Messages(). The inner block frees the lock before writing to the
                // socket.
                std::lock_guard lock(m_mutex);
                m_messages.append(message);
            }
            link.Write("250 2.0.0 OK queued");
        } else if (verb == "RSET" || verb == "NOOP") {
            link.Write("250 2.0.0 OK");
        } else if (verb == "QUIT") {
            link.Write("221 2.0.0 Bye");
            return;
        } else {
            link.Write("502 5.5.2 Command not recognised");
        }
    }
}
