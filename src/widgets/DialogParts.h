#pragma once
// The parts small entry dialogs are built from alike: the caption band on top and the
// save and cancel buttons at the foot.
#include <QString>

class QDialog;
class QPushButton;
class QVBoxLayout;

namespace DialogParts {

// A modal dialog with its name, caption and page layout, the band of `title` and
// `subtitle` on top.
QVBoxLayout* StartDialog(QDialog* dialog, const QString& formName, const QString& caption, const QString& title,
                         const QString& subtitle, int titleSize);
// cmdSave with `caption` and cmdCancel, right-aligned at the foot; Cancel rejects.
QPushButton* AddSaveAndCancel(QDialog* dialog, QVBoxLayout* page, const QString& caption);

} // namespace DialogParts
