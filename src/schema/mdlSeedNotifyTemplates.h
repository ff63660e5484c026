#pragma once
// Default wording of the notification messages, kept as data. Placeholders are
// names in single braces that the sender replaces; e-mail lines end in CR LF.
#include <QList>
#include <QString>

namespace mdlSeedNotifyTemplates {

struct TemplateText {
    QString actionKey;
    QString templateType; // "SMS", "EMAIL" or "WHATSAPP"
    QString subject;      // empty, never null, for SMS and WhatsApp
    QString body;
};

// The base templates in writing order, each action's SMS before its e-mail.
QList<TemplateText> DefaultTemplates();

// The ticketing templates, per action SMS, then e-mail, then WhatsApp.
QList<TemplateText> TicketTemplates();

} // namespace mdlSeedNotifyTemplates
