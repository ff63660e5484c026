#pragma once
// SMTP submission over libcurl: one message per call, plain text or, for an HTML body,
// HTML with a plain-text alternative (mdlMailBody). Credentials travel
// only over TLS: a login (or the SSL flag) makes the link encrypted, from the start on
// port 465 and by STARTTLS on any other port, and the send fails when the server
// cannot encrypt; without either the message goes over the plain link with no login.
#include <QString>

namespace mdlSmtp {

struct Server {
    QString host;
    int port = 587;
    QString user; // empty: no login
    QString password;
    bool useSsl = false;
    QString caFile; // PEM certificates trusted for the server; empty: the system's
};

struct Mail {
    QString from;
    QString to; // one address or several separated by commas, each a recipient
    QString subject;
    QString body; // plain text or HTML, sent as UTF-8
};

// True when the server accepted the message; otherwise false with the reason in
// `resultText`, which is left alone on success. Waits on a worker thread while the
// windows keep painting.
bool Send(const Server& server, const Mail& mail, QString& resultText);

} // namespace mdlSmtp
