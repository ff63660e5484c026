#pragma once
// The current tenant's notification templates (tbl_NotificationTemplate): the wording
// of one action's message on one channel, with {Name} markers the dispatch fills. Every
// statement keeps to the current tenant; writes need the template keys.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace mdlNotificationTemplate {

// Saving (new or changed) and deleting templates; granted once to the roles that could
// open the screen.
inline const QString kTemplateSaveKey = QStringLiteral("NOTIFICATION_TEMPLATE_SAVE");
inline const QString kTemplateDeleteKey = QStringLiteral("NOTIFICATION_TEMPLATE_DELETE");

// The channels a template is written for, in the screen's order.
QStringList TemplateTypes(); // "SMS", "WHATSAPP", "EMAIL"

struct NotificationTemplateEntry {
    int id = 0; // 0: a new template
    QString actionKey;
    QString type;
    QString subject;
    QString body;
    bool active = true;
};

// The keys of the catalogue entries whose IsActive is 1 or NULL, in key order; empty
// when they cannot be read.
QStringList TemplateActionKeys();

// The tenant's templates whose key or type contains `searchText` (all when empty), newest
// first; the bodies are left out. False with `error` set when they cannot be read.
bool LoadNotificationTemplates(const QString& searchText, QList<NotificationTemplateEntry>* entries, QString* error);
std::optional<NotificationTemplateEntry> LoadNotificationTemplateByID(int templateId);

// Writes one template of the current tenant (insert for id 0), texts as given. The
// refusal, a missing key, type or body ("Select Action", "Select Template Type", "Enter
// Message") and errors ("SaveNotificationTemplate Error: ") are shown. True when written.
bool SaveNotificationTemplate(const NotificationTemplateEntry& entry);

// Asks "Delete Template?" and deletes the tenant's template on Yes. True when deleted.
bool DeleteNotificationTemplate(int templateId);

} // namespace mdlNotificationTemplate
