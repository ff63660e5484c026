/*
 * Builds the word-wrapped label that explains why a screen can only be looked at; ForRight takes
 * the wording from mdlPermission and hands it to Make.
 */
#include "LookOnlyNote.h"
#include "services/mdlPermission.h"
#include <QLabel>

namespace LookOnlyNote {

QLabel* Make(QWidget* parent, const QString& why)
{
    auto* note = new QLabel(QStringLiteral("Look only: ") + why, parent);
    note->setObjectName(QStringLiteral("lblLookOnly"));
    note->setWordWrap(true);
    return note;
}

QLabel* ForRight(QWidget* parent, const QString& actionKey)
{
    return Make(parent, mdlPermission::MissingRightAndWhoMay(QStringLiteral("Changing this"), actionKey));
}

} // namespace LookOnlyNote
