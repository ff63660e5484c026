#pragma once
// The events of a member's life (birth, death, marriage, divorce, migration) and what
// they change in the register: a death ends the member and widows the spouse, a marriage
// or divorce sets the partners' status and link, a migration is noted on the member.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlVCLifeEvent {

inline const QString kCorrectKey = QStringLiteral("VCLIFEEVENT_CORRECT");

// In list order.
QStringList EventTypes();

struct LifeEvent {
    QString eventType;
    int memberID = 0;
    QDate eventDate;
    QString place;
    QString cause;
    int relatedMemberID = 0; // 0: none
    QString witnesses;
    QString notes;
    bool isPrivate = false;
};

// The event row and its effects in one transaction; members only through the tenant's
// families, texts trimmed. `message` gets a refusal, or "cmdSave_Click Error: " and the
// error (a text wider than its column among them), and then nothing is written.
bool RecordLifeEvent(const LifeEvent& event, int* newID, QString* message);

// Removes an event recorded by mistake (VCLIFEEVENT_CORRECT), with its audit row naming
// `reason`: a death's member is active again (the head again when it was the family's head and
// the family has none meanwhile) and a spouse it widowed married again. What a marriage,
// divorce or migration set stays. An event a certificate stands on is refused. A correction
// is the removal and the event recorded anew.
bool RemoveLifeEvent(int eventID, const QString& reason, QString* message);

struct RecentEvent {
    int eventID = 0;
    QString eventType;
    QString memberName;
    QDate eventDate;
    QString place;
    QString detail; // the cause; "(Private)" for a private event outside the administrator's scope
    bool isPrivate = false;
};

// The tenant's 100 newest events, newest first.
bool LoadRecentEvents(QList<RecentEvent>* rows, QString* error);

} // namespace mdlVCLifeEvent
