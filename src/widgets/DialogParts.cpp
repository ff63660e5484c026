#include "widgets/DialogParts.h"
#include "widgets/NamedControls.h"
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace DialogParts {

using namespace NamedControls;

QVBoxLayout* StartDialog(QDialog* dialog, const QString& formName, const QString& caption, const QString& title,
                         const QString& subtitle, int titleSize)
{
    dialog->setObjectName(formName);
    dialog->setWindowTitle(caption);
    dialog->setModal(true);
    auto* page = new QVBoxLayout(dialog);
    auto* fraHeader = MakeNamed<QFrame>(dialog, "fraHeader");
    fraHeader->setStyleSheet(QStringLiteral("#fraHeader { background: rgb(0,51,102); } #lblTitle, #lblSubtitle { "
                                            "color: white; }"));
    auto* header = new QVBoxLayout(fraHeader);
    header->addWidget(MakeLabel(fraHeader, "lblTitle", title, titleSize, true));
    header->addWidget(MakeLabel(fraHeader, "lblSubtitle", subtitle));
    page->addWidget(fraHeader);
    return page;
}

QPushButton* AddSaveAndCancel(QDialog* dialog, QVBoxLayout* page, const QString& caption)
{
    auto* cmdSave = MakeButton(dialog, "cmdSave", caption, true);
    auto* cmdCancel = MakeButton(dialog, "cmdCancel", QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    page->addLayout(buttons);
    QObject::connect(cmdCancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return cmdSave;
}

} // namespace DialogParts
