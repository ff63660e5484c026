/*
 * Shows and saves the custom field values of one record in a fixed set of rows. The constructor
 * creates all the rows hidden and registers nothing about the record; LoadForForm then clears
 * them, reads the definitions and fills one row per field. Each row keeps its field id and type in
 * two hidden labels, and Save reads these back to decide which control holds the value.
 * LoadForForm must therefore run before Save has a record to write to.
 */
#include "CustomFieldsDialog.h"
#include "core/base/MsgBox.h"
#include "services/mdlCustomField.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/Twips.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Opened by name as the form it always was.
const FormRegistry::Registrar kRegisterCustomFields("frmCustomFields", [] { return new CustomFieldsDialog; });

// Layout in twips.
constexpr int kWidth = 8400;
constexpr int kFirstRowTop = 720;
// Row tops follow from this step: the third row lies at 720 + 2 * 660 = 2040 twips.
constexpr int kRowStep = 660;
constexpr int kBoxHeight = 315;
constexpr int kButtonHeight = 375;

QRect TwipRect(int left, int top, int width, int height)
{
    return {Twips::ToPx(left), Twips::ToPx(top), Twips::ToPx(width), Twips::ToPx(height)};
}

// The parent owns the control, so the raw pointers kept in the dialog need no delete.
template <typename T> T* Make(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* control = new T(parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

} // namespace

CustomFieldsDialog::CustomFieldsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmCustomFields"));
    lblFormCaption = Make<QLabel>(this, QStringLiteral("lblFormCaption"), TwipRect(0, 0, kWidth, 480));
    lblFormCaption->setText(QStringLiteral(" CUSTOM FIELDS"));
    for (int i = 0; i < kRows; ++i) {
        Row& row = m_rows[i];
        const QString n = QString::number(i + 1);
        const int top = kFirstRowTop + kRowStep * i;
        row.lblRowNum = Make<QLabel>(this, QStringLiteral("lblRowNum_") + n, TwipRect(120, top + 30, 400, kBoxHeight));
        row.lblRowNum->setText(n);
        row.lblFieldName
            = Make<QLabel>(this, QStringLiteral("lblFieldName_") + n, TwipRect(600, top + 30, 2800, kBoxHeight));
        row.lblFieldName->setText(QStringLiteral("Field ") + n);
        // These two labels get no geometry because they only carry data from FillRow to Save.
        row.lblFieldID = Make<QLabel>(this, QStringLiteral("lblFieldID_") + n, {});
        row.lblFieldType = Make<QLabel>(this, QStringLiteral("lblFieldType_") + n, {});
        row.chkCF = Make<QCheckBox>(this, QStringLiteral("chkCF_") + n, TwipRect(3500, top, 300, kBoxHeight));
        // The text box and the list share one place; FillRow shows at most one of them.
        row.txtCF = Make<QLineEdit>(this, QStringLiteral("txtCF_") + n, TwipRect(3900, top, 4200, kBoxHeight));
        row.cmbCF = Make<QComboBox>(this, QStringLiteral("cmbCF_") + n, TwipRect(3900, top, 4200, kBoxHeight));
    }
    cmdSave = Make<QPushButton>(this, QStringLiteral("cmdSave"), {});
    cmdSave->setText(QStringLiteral("SAVE"));
    cmdCancel = Make<QPushButton>(this, QStringLiteral("cmdCancel"), {});
    cmdCancel->setText(QStringLiteral("CANCEL"));
    PlaceButtons(kRows);
    ClearCustomFieldRows();

    connect(cmdSave, &QPushButton::clicked, this, &CustomFieldsDialog::Save);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Key presses pass through UpperCaseKeyPress before the focused control handles them.
    InputHelpers::InstallKeyPreview(this,
                                    [this](QKeyEvent* event) { return InputHelpers::UpperCaseKeyPress(this, event); });
}

bool CustomFieldsDialog::LoadForForm(const QString& formName, int recordId)
{
    FormLook::ApplyFormTheme(this);
    m_formKey = formName.toUpper();
    m_recordId = recordId;
    lblFormCaption->setText(QStringLiteral(" CUSTOM FIELDS - ") + formName);
    // Old rows are emptied before the read, so a failed or shorter load shows nothing of the
    // previous record.
    ClearCustomFieldRows();

    QList<mdlCustomField::FieldDef> defs;
    if (!mdlCustomField::GetCustomFieldsForForm(m_formKey, &defs))
        return true; // unreadable: the dialog opens with every row free
    if (defs.isEmpty()) {
        MsgBox(QStringLiteral("No custom fields defined for ") + formName
               + QStringLiteral("\nGo to System -> Custom Fields to add fields."));
        // The dialog may already be open when this is called, so it is closed as well as reported
        // unusable.
        reject();
        return false;
    }
    // Fields past the tenth get no row: with 12 definitions, the last two are neither shown nor
    // saved here.
    const int used = std::min<int>(defs.size(), kRows);
    for (int i = 0; i < used; ++i) {
        const mdlCustomField::FieldDef& def = defs[i];
        const QString caption = def.fieldLabel.isEmpty() ? QStringLiteral("Field %1").arg(i + 1) : def.fieldLabel;
        // The type is upper-cased here because FillRow compares it exactly. A blank type becomes
        // TEXT and ends in the text box.
        const QString type = def.fieldType.isEmpty() ? QStringLiteral("TEXT") : def.fieldType.toUpper();
        const QString value
            = recordId < 1 ? QString() : mdlCustomField::GetCustomFieldValue(def.fieldId, formName, recordId);
        FillRow(m_rows[i], i + 1, def.fieldId, caption + (def.isRequired ? QStringLiteral(" *") : QString()), type,
                def.comboOptions, value);
    }
    PlaceButtons(used);
    return true;
}

void CustomFieldsDialog::ShowCustomFields(const QString& formName, int recordId, QWidget* owner)
{
    // exec blocks until the user closes the dialog, so a local object lives long enough.
    CustomFieldsDialog dialog(owner);
    if (dialog.LoadForForm(formName.toUpper(), recordId))
        dialog.exec();
}

void CustomFieldsDialog::ClearCustomFieldRows()
{
    for (Row& row : m_rows) {
        row.lblRowNum->hide();
        row.lblFieldName->hide();
        row.txtCF->clear();
        row.txtCF->hide();
        // FillRow appends its options, so entries left from an earlier load would show up twice.
        row.cmbCF->clear();
        row.cmbCF->hide();
        row.chkCF->setChecked(false);
        row.chkCF->hide();
        // Id 0 marks a free row; Save sends it along with an empty value.
        row.lblFieldID->setText(QStringLiteral("0"));
        row.lblFieldID->hide();
        row.lblFieldType->clear();
        row.lblFieldType->hide();
    }
}

void CustomFieldsDialog::FillRow(Row& row, int number, int fieldId, const QString& caption, const QString& type,
                              const QString& options, const QString& value)
{
    row.lblRowNum->setText(QString::number(number));
    row.lblRowNum->show();
    row.lblFieldName->setText(caption);
    row.lblFieldName->show();
    row.lblFieldID->setText(QString::number(fieldId));
    row.lblFieldType->setText(type);
    if (type == QLatin1String("YESNO")) {
        // Only the exact text "1" ticks the box, matching what Save writes; an empty value leaves
        // it unticked.
        row.chkCF->setChecked(value == QLatin1String("1"));
        row.chkCF->show();
    } else if (type == QLatin1String("COMBO")) {
        row.cmbCF->addItems(mdlCustomField::ComboEntries(options));
        // Adding entries to an empty list selects the first one, so the stored value is looked up
        // afterwards. If it is not found, even by a difference in case, the index becomes -1,
        // which Save takes as a sign to keep the stored value.
        row.cmbCF->setCurrentIndex(row.cmbCF->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive));
        row.cmbCF->show();
    } else {
        row.txtCF->setText(value);
        row.txtCF->show();
    }
}

void CustomFieldsDialog::PlaceButtons(int rowsInUse)
{
    // The buttons follow the last row in use. One row puts them at 660 * 2 + 600 = 1920 twips and
    // makes the dialog 2895 high; ten rows give 7860 and 8835.
    const int top = kRowStep * (rowsInUse + 1) + 600;
    cmdSave->setGeometry(TwipRect(5400, top, 1300, kButtonHeight));
    cmdCancel->setGeometry(TwipRect(6800, top, 1300, kButtonHeight));
    // With few rows the buttons sit where unused rows have their controls, so they are brought to
    // the front.
    cmdSave->raise();
    cmdCancel->raise();
    setFixedSize(Twips::ToPx(kWidth), Twips::ToPx(top + 975));
}

void CustomFieldsDialog::Save()
{
    // 0 is also the initial value, so this stops a save when no record was loaded.
    if (m_recordId == 0) {
        MsgBox(QStringLiteral("Record must be saved first before adding custom field values."));
        return;
    }
    QList<mdlCustomField::FieldEntry> entries;
    // All ten rows are sent, used or not. A free row has a blank type and so takes the text box
    // branch.
    for (const Row& row : m_rows) {
        mdlCustomField::FieldEntry entry{row.lblFieldID->text().toInt()};
        const QString type = row.lblFieldType->text().toUpper();
        if (type == QLatin1String("YESNO"))
            entry.value = row.chkCF->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        else if (type == QLatin1String("COMBO")) {
            // No entry chosen: the stored value is not among the options and stays.
            entry.keep = row.cmbCF->currentIndex() < 0;
            // With nothing selected this text is empty; the keep flag sets that apart from a value
            // the user blanked.
            entry.value = row.cmbCF->currentText();
        } else
            entry.value = row.txtCF->text().trimmed();
        entries.append(entry);
    }
    QString refusal;
    if (!mdlCustomField::SaveCustomFieldValues(m_formKey, m_recordId, entries, &refusal)) {
        // The dialog stays open after a refusal, so the typed values are still there to correct.
        MsgBox(refusal);
        return;
    }
    MsgBox(QStringLiteral("Custom fields saved."));
    accept();
}
