#pragma once
// A small SMTP server on 127.0.0.1 for tests of outgoing mail. It listens on a free port
// in a thread of its own, one session at a time, offers STARTTLS with a self-signed
// certificate made at test time (CertificateFile), takes AUTH PLAIN only once the link
// is encrypted (on a plain link AUTH is answered 530 and counted, as real servers do)
// and records every message it accepts.
#include "LoopbackServer.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <mutex>

class SmtpStub {
public:
    struct Message {
        QByteArray mailFrom; // the MAIL FROM path without its brackets
        QList<QByteArray> recipients; // RCPT TO paths without brackets
        QByteArray data; // as received after DATA, dot-stuffing undone
        QString user; // of the session's AUTH; empty when there was none
        QString password;
        bool overTls = false;

        QString Header(const QByteArray& name) const; // unfolded, RFC 2047 words decoded
        QString Body() const; // the text, decoded when it came as Base64
        // The decoded part of a multipart message whose Content-Type starts with `type`
        // ("text/plain"); empty when there is none.
        QString Part(const QByteArray& type) const;
    };

    explicit SmtpStub(bool offerStartTls = true)
        : m_offerStartTls(offerStartTls)
    {
    }

    int Port() const { return m_server.Port(); }
    QList<Message> Messages() const;
    // AUTH commands that came over a plain link (each refused).
    int PlainAuthAttempts() const;

    // The PEM certificate the stub presents (for 127.0.0.1 and localhost); a client that
    // trusts this file can verify the stub.
    static QString CertificateFile();

private:
    void Session(int client);

    bool m_offerStartTls;
    mutable std::mutex m_mutex;
    QList<Message> m_messages;
    int m_plainAuthAttempts = 0;
    LoopbackServer m_server{[this](int client) { Session(client); }}; // last: stops first
};
