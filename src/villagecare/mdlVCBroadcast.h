#pragma once
// Mass SMS and e-mail broadcasts to groups of families: a broadcast is stored as a draft,
// then sent to each family of its group in turn through the Village Care senders, with
// every attempt logged and the totals written back onto it.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace mdlVCBroadcast {

inline const QString kViewKey = QStringLiteral("VCBROADCAST_VIEW");
inline const QString kSendKey = QStringLiteral("VCBROADCAST_SEND");

// Target codes; any other code is every family.
inline const QString kAllFamilies = QStringLiteral("ALL_FAMILIES");
inline const QString kByArea = QStringLiteral("BY_AREA");
inline const QString kByStreet = QStringLiteral("BY_STREET");
inline const QString kPendingCollection = QStringLiteral("PENDING_COLLECTION");
inline const QString kWelfareNeedy = QStringLiteral("WELFARE_NEEDY");
inline const QString kCustomList = QStringLiteral("CUSTOM_LIST"); // family ids separated by commas

struct Draft {
    QString title;
    QString channel; // SMS or EMAIL
    QString targetType;
    QString targetFilter; // area id, street id or family ids
    QString subject;      // may hold {PartyName}
    QString body;         // may hold {PartyName} and {Date}
};
// "Enter a title." or "Enter a message body." for a draft that cannot be stored; else "".
QString DraftProblem(const Draft& draft);
// Stores a new DRAFT and returns its id; 0 with `message` when refused or failed.
int SaveBroadcast(const Draft& draft, QString* message);

struct FilterChoice {
    int id = 0;
    QString text;
};
// What the filter of a target offers: every area of the tenant by name, every street of
// an area as "Area - Street", else the single "(no filter needed)" with id 0.
QList<FilterChoice> TargetFilterChoices(const QString& targetType);

struct Recipient {
    int familyID = 0;
    QString familyName;
    QString contactNo;
    QString altContactNo;
    QString email; // of the family's active portal login
};
// The families of a group that the channel can reach, by name: not cancelled, and with a
// contact number (SMS) or an active portal login's e-mail (EMAIL). False with `error`.
bool GetBroadcastRecipients(const QString& targetType, const QString& targetFilter, const QString& channel,
                            QList<Recipient>* recipients, QString* error);
// Their number; 0 on failure.
int CountBroadcastRecipients(const QString& targetType, const QString& targetFilter, const QString& channel);

// Why the screen sends nothing to a group the channel reaches nobody of: "No family of this
// group has an e-mail address ..." (or a contact number).
QString NoRecipientsText(const QString& channel);

// Told before each family is sent to (done so far, all of them).
using Progress = std::function<void(int done, int total)>;

struct Outcome {
    int total = 0;
    int sent = 0;         // the gateway accepted
    QStringList reasons;  // why the others were not sent, each reason once
    int NotSent() const { return total - sent; }
};
// Sends the stored broadcast to its group as it is now (each message logged once, by the
// transport, against the broadcast with the gateway's reason when it failed) and ends DONE
// with its totals, FAILED when it reached nobody of a group that was not empty or the group
// could not be read. Nullopt with `message` when refused or failed.
std::optional<Outcome> SendBroadcast(int broadcastID, const Progress& progress, QString* message);
// "Broadcast sent to 2 families." or "Broadcast: 0 sent, 3 not sent." with the reasons, one a line.
QString OutcomeText(const Outcome& outcome);

struct HistoryRow {
    int id = 0;
    QDateTime created;
    QString title;
    QString channel;
    int sent = 0;
    int failed = 0;
    QString status;
};
// The tenant's 50 newest broadcasts, newest first.
bool LoadBroadcastHistory(QList<HistoryRow>* rows, QString* message);

} // namespace mdlVCBroadcast
