/*
 * Builds the top and the foot of an entry dialog around content the caller supplies. StartDialog
 * creates the page layout with the header band and returns it; the caller adds its fields to that
 * layout and then calls AddSaveAndCancel, which appends the buttons below whatever is there.
 */
#include "widgets/DialogParts.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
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
    // Constructing the layout on the dialog installs it, so the dialog must not have a layout yet.
    auto* page = new QVBoxLayout(dialog);
    auto* fraHeader = MakeNamed<QFrame>(dialog, "fraHeader");
    HeaderBand::Fill(fraHeader, QColor(0, 51, 102));
    auto* header = new QVBoxLayout(fraHeader);
    for (QLabel* label : {MakeLabel(fraHeader, "lblTitle", title, titleSize, true),
                          MakeLabel(fraHeader, "lblSubtitle", subtitle)}) {
        HeaderBand::Colour(label, Qt::white);
        header->addWidget(label);
    }
    page->addWidget(fraHeader);
    return page;
}

QPushButton* AddSaveAndCancel(QDialog* dialog, QVBoxLayout* page, const QString& caption)
{
    auto* cmdSave = MakeButton(dialog, "cmdSave", caption, true);
    auto* cmdCancel = MakeButton(dialog, "cmdCancel", QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    // The stretch takes up the spare width and pushes both buttons to the right.
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    page->addLayout(buttons);
    QObject::connect(cmdCancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // Save comes back unconnected: the caller decides what it checks and when the dialog is
    // accepted.
    return cmdSave;
}

} // namespace DialogParts
