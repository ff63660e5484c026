#include "frmQuickAddBase.h"
#include "widgets/DialogParts.h"
#include "core/base/MsgBox.h"
#include "widgets/FormLook.h"
#include "widgets/FormPrompts.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace NamedControls;

frmQuickAddBase::frmQuickAddBase(const QString& formName, const Texts& texts, const QString& nameCaption, int* result,
                                 QWidget* parent)
    : QDialog(parent), m_texts(texts), m_result(result)
{
    auto* page = DialogParts::StartDialog(this, formName, texts.caption, texts.title, texts.subtitle, 12);
    m_fields = new QFormLayout;
    page->addLayout(m_fields);
    txtName = AddTextBox("txtName", nameCaption);
    auto* hint = MakeLabel(this, "lblHint", texts.hint);
    hint->setWordWrap(true);
    page->addWidget(hint);
    auto* cmdSave = DialogParts::AddSaveAndCancel(this, page, QStringLiteral("SAVE && SELECT"));
    connect(cmdSave, &QPushButton::clicked, this, &frmQuickAddBase::Save);
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return InputHelpers::UpperCaseKeyPress(this, e); });
}

void frmQuickAddBase::AddField(const QString& caption, QWidget* field)
{
    m_fields->addRow(caption, field);
}

QLineEdit* frmQuickAddBase::AddTextBox(const char* name, const QString& caption)
{
    auto* box = MakeTextBox(this, name);
    InputHelpers::InstallKeyHandler(box, [this](QKeyEvent* e) { return InputHelpers::MoveNextOnEnter(this, e); });
    AddField(caption, box);
    return box;
}

QLineEdit* frmQuickAddBase::AddAmountBox(const char* name, const QString& caption)
{
    auto* box = MakeTextBox(this, name);
    box->setText(QStringLiteral("0.00"));
    InputHelpers::InstallKeyRule(box, InputHelpers::FilterNumericKey);
    AddField(caption, box);
    return box;
}

int frmQuickAddBase::Failed(const QString& message)
{
    MsgBox(QStringLiteral("Save failed: ") + message, MsgButtons::OK, MsgIcon::Critical);
    return 0;
}

bool frmQuickAddBase::Refuse(const QString& text, QWidget* focus)
{
    FormPrompts::Warn(text);
    if (focus)
        focus->setFocus();
    return false;
}

void frmQuickAddBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    FormLook::ApplyFormStyle(this);
    *m_result = 0;
    LoadLists();
    if (!PreFillName.trimmed().isEmpty())
        txtName->setText(PreFillName);
}

void frmQuickAddBase::Save()
{
    if (txtName->text().trimmed().isEmpty()) {
        Refuse(m_texts.nameRequired, txtName);
        return;
    }
    if (!FormPrompts::Allowed(m_texts.rightKey))
        return;
    const int id = SaveEntry();
    if (id <= 0)
        return;
    *m_result = id;
    accept();
}
