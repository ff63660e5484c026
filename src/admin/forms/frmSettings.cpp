/*
 * Shows settings in a four-column list, edits one on a click and writes back the listed values on
 * SAVE. Load checks the view right, notes in m_mayEdit whether the session may edit, and fills the
 * list through LoadSettingsGrid. A click goes through EditRow, which remembers the key in
 * m_lastKey and hands over to the tenant or the global editor according to the login scope. The
 * list itself carries state: each item holds its input type and secret flag as hidden data, which
 * the later edits and SaveAll read back.
 */
#include "frmSettings.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "services/mdlPermission.h"
#include "services/mdlSettings.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/LookOnlyNote.h"
#include "widgets/TypingPause.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

VORN_REGISTER_FORM(frmSettings);

// The column order must match the headings given to MakeReportList and the string list built in
// LoadSettingsGrid. The two roles below hang hidden data on the key column, so they need different
// numbers.
enum Col { ColKey, ColLabel, ColCategory, ColValue };
constexpr int kInputTypeRole = Qt::UserRole;
constexpr int kSecretRole = Qt::UserRole + 1;

const QString kYesNo = QStringLiteral("YESNO");
const QString kSecretMask = QStringLiteral("********");

// Turns a stored value into its list text. Only "1" reads as YES; "0", an empty value or any other
// text reads as NO. The YESNO test comes first, so the mask applies only to secrets of other
// types, and a secret without a value shows as blank. SaveAll reverses the YES/NO wording, so both
// must change together.
QString Shown(const mdlSettings::SettingRow& row)
{
    if (row.inputType == kYesNo)
        return row.value == QLatin1String("1") ? QStringLiteral("YES") : QStringLiteral("NO");
    if (row.secret)
        return row.hasValue ? kSecretMask : QString();
    return row.value;
}

bool MayEdit()
{
    return mdlPermission::CheckAction(QStringLiteral("SETTINGS_EDIT"));
}

} // namespace

frmSettings::frmSettings(QWidget* parent) : GuardedForm(QStringLiteral("frmSettings"), QStringLiteral("SETTINGS"), parent)
{
    cmbBranch = new QComboBox(this);
    cmbBranch->setObjectName(QStringLiteral("cmbBranch"));
    cmdSave = new QPushButton(QStringLiteral("SAVE"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setAutoDefault(false);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    lvwSettings = MakeReportList(this, "lvwSettings",
                                 {{QStringLiteral("Setting Key"), 3300}, {QStringLiteral("Label"), 3000},
                                  {QStringLiteral("Category"), 2000}, {QStringLiteral("Value"), 4000}});

    auto* top = new QHBoxLayout;
    // Kept so that Load can add the look-only note to this row later.
    m_top = top;
    top->addWidget(new QLabel(QStringLiteral("Branch"), this));
    top->addWidget(cmbBranch);
    top->addStretch(1);
    top->addWidget(cmdSave);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Caption());
    layout->addLayout(top);
    layout->addWidget(txtSearch);
    layout->addWidget(lvwSettings, 1);

    TypingPause::SearchWhenPaused(txtSearch, [this](const QString& text) { LoadSettingsGrid(text); });
    // The activated signal comes from the user's choice only, so the setCurrentIndex call in Load
    // does not fill the list a second time.
    connect(cmbBranch, &QComboBox::activated, this, [this] { LoadSettingsGrid(txtSearch->text()); });
    connect(lvwSettings, &QTreeWidget::itemClicked, this, &frmSettings::EditRow);
    connect(cmdSave, &QPushButton::clicked, this, &frmSettings::SaveAll);
    InputHelpers::InstallKeyHandler(txtSearch, [this](QKeyEvent* e) { return InputHelpers::MoveNextOnEnter(this, e); });
    InputHelpers::InstallKeyRule(cmbBranch, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
    FormLook::InstallFocusHighlight(txtSearch);
    FormLook::InstallFocusHighlight(cmbBranch);
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return OnPreviewKey(e); });

    Load();
}

// Without the view right nothing is filled. The edit right is read once here into m_mayEdit,
// before any row can be clicked.
void frmSettings::Load()
{
    if (!Admit(QStringLiteral("SETTINGS_VIEW")))
        return;
    // A role that may only look is told so once, not at each row it clicks.
    m_mayEdit = mdlPermission::SessionAllows(QStringLiteral("SETTINGS_EDIT"));
    if (!m_mayEdit) {
        cmdSave->hide();
        m_top->addWidget(LookOnlyNote::ForRight(this, QStringLiteral("SETTINGS_EDIT")), 2);
    }
    ComboHelpers::LoadBranchCombo(cmbBranch);
    if (cmbBranch->count() > 0)
        cmbBranch->setCurrentIndex(0);
    LoadSettingsGrid({});
}

bool frmSettings::IsGlobalView() const
{
    return gLoginScope == QLatin1String("SUPER");
}

// The rows are read before the list is cleared, so a failed read shows its message and leaves the
// previous rows standing. Edits not yet reflected in the stored values do not survive a reload, as
// every item is built anew.
void frmSettings::LoadSettingsGrid(const QString& searchText)
{
    QList<mdlSettings::SettingRow> rows;
    QString error;
    if (!mdlSettings::LoadSettingRows(IsGlobalView(), searchText, &rows, &error)) {
        MsgBox(QStringLiteral("LoadSettingsGrid Error : ") + error);
        return;
    }
    lvwSettings->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const mdlSettings::SettingRow& row : rows) {
        auto* item = new QTreeWidgetItem(QStringList{row.key, row.label, row.category, Shown(row)});
        item->setData(ColKey, kInputTypeRole, row.inputType);
        item->setData(ColKey, kSecretRole, row.secret);
        items << item;
    }
    lvwSettings->addTopLevelItems(items);
}

void frmSettings::EditRow(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Set before the right is tested, so it follows the click even for a role that may only look.
    // Both editors take their key from here and must be entered through this method.
    m_lastKey = item->text(ColKey);
    // The remembered flag is tested first, which spares a look-only role the full check on each
    // click. MayEdit then asks again at the moment of the edit.
    if (!m_mayEdit || !MayEdit())
        return;
    if (IsGlobalView())
        EditGlobalRow(item);
    else
        EditTenantRow(item);
}

// Works from a fresh read of the setting, not from the list text, so a YES/NO row flips what is
// stored now: "1" becomes "0" and the list then shows NO. Other types ask for a value, and an
// empty answer leaves the setting alone, so a value cannot be blanked this way.
void frmSettings::EditTenantRow(QTreeWidgetItem* item)
{
    mdlSettings::SettingRow row;
    if (!mdlSettings::ReadTenantSetting(m_lastKey, &row))
        return;
    if (row.inputType == kYesNo) {
        row.value = row.value == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    } else {
        // A secret is never offered back: the box starts empty.
        row.value = InputBox(QStringLiteral("Enter value for: ") + row.label, QStringLiteral("Edit Setting"),
                             row.secret ? QString() : row.value);
        if (row.value.isEmpty())
            return;
    }
    if (!mdlSettings::SaveSettingValue(m_lastKey, row.value, 0))
        return;
    // The row was read before the save, so a secret that had no value yet would still be shown as
    // blank without this.
    row.hasValue = true;
    item->setText(ColValue, Shown(row));
}

// Asks for a value and changes the list text only after the save succeeded. A secret starts with
// an empty box and goes back on the list as the mask.
void frmSettings::EditGlobalRow(QTreeWidgetItem* item)
{
    const bool secret = item->data(ColKey, kSecretRole).toBool();
    const QString value = InputBox(QStringLiteral("Edit global setting: ") + m_lastKey, QStringLiteral("Global Setting"),
                                   secret ? QString() : item->text(ColValue));
    if (value.isEmpty() || !mdlSettings::SaveGlobalSettingValue(m_lastKey, value))
        return;
    item->setText(ColValue, secret ? kSecretMask : value);
}

// Saves row by row and carries on after a failure: if two of ten rows fail, the other eight are
// stored and the message names the two with their errors.
void frmSettings::SaveAll()
{
    if (!MayEdit())
        return;
    QStringList failures;
    for (int i = 0; i < lvwSettings->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvwSettings->topLevelItem(i);
        // A secret's value is never on the list, so there is nothing of it to write back.
        if (item->data(ColKey, kSecretRole).toBool())
            continue;
        QString value = item->text(ColValue);
        if (item->data(ColKey, kInputTypeRole).toString() == kYesNo)
            value = value == QLatin1String("YES") ? QStringLiteral("1") : QStringLiteral("0");
        QString error;
        if (!mdlSettings::SaveSettingValue(item->text(ColKey), value, 0, &error))
            failures << item->text(ColKey) + QStringLiteral(" : ") + error;
    }
    if (failures.isEmpty())
        MsgBox(QStringLiteral("All settings saved successfully."));
    else
        MsgBox(QStringLiteral("These settings were not saved:\n") + failures.join(QLatin1Char('\n')), MsgButtons::OK,
               MsgIcon::Exclamation);
    InputHelpers::FocusFirstInput(this);
}

bool frmSettings::OnPreviewKey(QKeyEvent* event)
{
    // The shortcuts are tried only when the upper-case step did not take the key.
    return InputHelpers::UpperCaseKeyPress(this, event) || InputHelpers::HandleFormShortcuts(this, event);
}
