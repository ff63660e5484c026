/*
 * Builds the frame that the counter's dialogs derive from and routes key presses to their buttons.
 * A derived constructor calls StartPage for the layout, adds its controls to that page and
 * registers keys with BindKey. The key preview reads m_keys at the moment of a press, so keys
 * bound after this base constructor has run still work.
 */
#include "frmPOSDialog.h"
#include "core/base/MsgBox.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/Twips.h"
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmPOSDialog::frmPOSDialog(const QString& formName, const QString& caption, const QString& helpTopic, QWidget* parent)
    : QDialog(parent), m_helpTopic(helpTopic)
{
    setObjectName(formName);
    setWindowTitle(caption);
    setModal(true);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F1) {
            FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), m_helpTopic);
            return true;
        }
        // The first binding of a key wins. A key whose button is disabled is still swallowed, so
        // it does nothing instead of reaching the focused control.
        for (const auto& [key, command] : m_keys)
            if (e->key() == key) {
                if (command->isEnabled())
                    command->click();
                return true;
            }
        return false;
    });
}

void frmPOSDialog::showEvent(QShowEvent* event)
{
    // Styled at show and not in the constructor, because a derived class adds its controls after
    // this base is built.
    QDialog::showEvent(event);
    FormLook::ApplyFormStyle(this);
}

QVBoxLayout* frmPOSDialog::StartPage(const QString& title, const QString& subtitle)
{
    auto* page = new QVBoxLayout(this);
    page->addWidget(HeaderBand::Make(this, title, subtitle, {QColor(0, 51, 102), Qt::white, QColor(176, 224, 255)}));
    return page;
}

// Captions go in first because setHeaderLabels fixes the column count that the widths then apply
// to. Only header cells are aligned here; a caller aligns the cells of its own rows.
QTreeWidget* frmPOSDialog::MakeReportList(QWidget* parent, const char* name,
                                          std::initializer_list<std::pair<const char*, int>> columns,
                                          std::initializer_list<int> rightAligned)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    QStringList captions;
    for (const auto& column : columns)
        captions << QString::fromLatin1(column.first);
    list->setHeaderLabels(captions);
    int c = 0;
    for (const auto& column : columns)
        list->setColumnWidth(c++, Twips::ToPx(column.second));
    for (int right : rightAligned)
        list->headerItem()->setTextAlignment(right, Qt::AlignRight);
    return list;
}

void frmPOSDialog::AddButtons(QVBoxLayout* page, std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    page->addLayout(row);
}

void frmPOSDialog::BindKey(int key, QPushButton* command)
{
    m_keys.append({key, command});
}

void frmPOSDialog::Warn(const QString& text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

void frmPOSDialog::Fail(const QString& text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Critical);
}
