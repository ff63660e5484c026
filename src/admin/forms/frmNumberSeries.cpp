/*
 * Maintains number series, each with a document type, branch, prefix, last number, padding and
 * year flag. SaveRecord turns the two numeric boxes into whole numbers through WholeNumber and
 * stops at the first one refused, before mdlNumberSeries is called. The texts shown after saving,
 * deleting or resetting come from that service. Saving and deleting work on the series in
 * CurrentId(), while ResetSeries works on the type and branch in the combos and uses the id only
 * to check that a row is selected.
 */
#include "frmNumberSeries.h"
#include "widgets/NumericBox.h"
#include "core/base/MsgBox.h"
#include "services/mdlNumberSeries.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <cmath>
#include <limits>
#include <optional>

namespace {

VORN_REGISTER_FORM(frmNumberSeries);

// A whole number typed into a box: empty gives `empty`, a decimal part goes to the
// nearest whole number (a half to the even one); nothing when out of [0, max].
std::optional<int> WholeNumber(const QLineEdit* box, int empty, int max)
{
    // Examples: "2.5" gives 2, "3.5" gives 4, "-0.4" rounds to zero and is accepted, and "abc"
    // gives nothing. The point is the decimal sign whatever the user's locale is.
    const QString text = box->text().trimmed();
    if (text.isEmpty())
        return empty;
    bool ok = false;
    const double value = std::nearbyint(QLocale::c().toDouble(text, &ok));
    // The range is checked after rounding, so with a maximum of 32767 the text "32767.4" still
    // passes. It must come before the cast, because converting a double that doesn't fit an int is
    // undefined.
    if (!ok || value < 0 || value > max)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

frmNumberSeries::frmNumberSeries(QWidget* parent)
    : RegisterForm(QStringLiteral("frmNumberSeries"), QStringLiteral(" NUMBER SERIES"),
                   {.view = QStringLiteral("NUMBERSERIES_VIEW")}, {}, parent)
{
    txtPrefix = AddTextBox("txtPrefix", QStringLiteral("Prefix"));
    txtPadding = AddTextBox("txtPadding", QStringLiteral("Padding"));
    txtLastNo = AddTextBox("txtLastNo", QStringLiteral("Last No"));
    chkUseYear = AddCheckBox("chkUseYear", QStringLiteral("Use Year"));
    chkActive = AddCheckBox("chkActive", QStringLiteral("Active"));
    cmbBranch = AddComboBox("cmbBranch", QStringLiteral("Branch"));
    cmbDocType = AddComboBox("cmbDocType", QStringLiteral("Doc Type"));
    AddButtons(Save | New | Delete);
    cmdReset = AddButton("cmdReset", QStringLiteral("RESET"));
    SetColumns({{QStringLiteral("ID"), 700},
                {QStringLiteral("Branch"), 2500},
                {QStringLiteral("Type"), 1500},
                {QStringLiteral("Prefix"), 1200},
                {QStringLiteral("Last No"), 1500},
                {QStringLiteral("Padding"), 1200},
                {QStringLiteral("Year"), 1000},
                {QStringLiteral("Status"), 1500}});
    // The buttons take the focus in the order DELETE, NEW, SAVE, RESET.
    auto* cmdSave = findChild<QPushButton*>(QStringLiteral("cmdSave"));
    // AddButtons hands back no pointers here, so the buttons are found by object name; renaming
    // one would leave a null pointer.
    auto* cmdNew = findChild<QPushButton*>(QStringLiteral("cmdNew"));
    auto* cmdDelete = findChild<QPushButton*>(QStringLiteral("cmdDelete"));
    // Each call puts its second widget right after its first, so the chain has to be built from
    // the combo onwards in this order.
    setTabOrder(cmbDocType, cmdDelete);
    setTabOrder(cmdDelete, cmdNew);
    setTabOrder(cmdNew, cmdSave);
    setTabOrder(cmdSave, cmdReset);

    UpperCaseOnChange(txtPrefix);
    FormLook::InstallFocusHighlight(txtPrefix);
    NumericBox::Install(this, txtPadding);
    NumericBox::Install(this, txtLastNo);
    for (QComboBox* combo : {cmbBranch, cmbDocType}) {
        InputHelpers::InstallKeyRule(combo, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
        FormLook::InstallFocusHighlight(combo);
    }
    connect(cmdReset, &QPushButton::clicked, this, &frmNumberSeries::ResetSeries);

    Load();
}

void frmNumberSeries::FillChoices()
{
    ComboHelpers::LoadBranchCombo(cmbBranch);
    // The types are appended without clearing the combo, so this relies on running once per form.
    cmbDocType->addItems(mdlNumberSeries::RegisterDocTypes());
}

void frmNumberSeries::ClearEntry()
{
    // The branch is not touched here; NewRecord chooses it. Padding 5 and last number 0 are the
    // same values SaveRecord uses for boxes left empty.
    cmbDocType->setCurrentIndex(0);
    txtPrefix->clear();
    txtPadding->setText(QStringLiteral("5"));
    txtLastNo->setText(QStringLiteral("0"));
    chkUseYear->setChecked(true);
    chkActive->setChecked(true);
}

void frmNumberSeries::LoadList()
{
    QList<mdlNumberSeries::NumberSeries> rows;
    QString message;
    // On failure the rows already listed stay, because FillList is not reached.
    if (!mdlNumberSeries::LoadNumberSeriesList(&rows, &message)) {
        MsgBox(message);
        return;
    }
    QList<Row> list;
    list.reserve(rows.size());
    for (const mdlNumberSeries::NumberSeries& s : rows)
        list << Row{QString::number(s.seriesId),
                    s.branchName,
                    s.docType,
                    s.prefix,
                    QString::number(s.lastNumber),
                    QString::number(s.padding),
                    s.useYear ? QStringLiteral("YES") : QStringLiteral("NO"),
                    s.isActive ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")};
    FillList(list);
}

void frmNumberSeries::ShowRecord(int id)
{
    mdlNumberSeries::NumberSeries s;
    QString message;
    // A series that can't be read leaves the entry area unchanged.
    if (!mdlNumberSeries::LoadNumberSeriesByID(id, &s, &message))
        return;
    ComboHelpers::SelectComboByID(cmbBranch, s.branchId);
    ComboHelpers::SelectComboByText(cmbDocType, s.docType);
    txtPrefix->setText(s.prefix);
    txtPadding->setText(QString::number(s.padding));
    txtLastNo->setText(QString::number(s.lastNumber));
    chkUseYear->setChecked(s.useYear);
    chkActive->setChecked(s.isActive);
}

void frmNumberSeries::SaveRecord()
{
    // The last number is checked first, so when both boxes are wrong this is the one refused. An
    // empty box counts as 0.
    const std::optional<int> lastNumber = WholeNumber(txtLastNo, 0, std::numeric_limits<int>::max());
    if (!lastNumber) {
        NumericBox::Refuse(txtLastNo);
        return;
    }
    // An empty box counts as 5, and the upper limit is that of a 16-bit integer, 32767.
    const std::optional<int> padding = WholeNumber(txtPadding, 5, std::numeric_limits<qint16>::max());
    if (!padding) {
        NumericBox::Refuse(txtPadding);
        return;
    }
    mdlNumberSeries::NumberSeries s;
    s.seriesId = CurrentId();
    s.branchId = ComboHelpers::GetComboID(cmbBranch);
    s.docType = cmbDocType->currentText();
    s.prefix = txtPrefix->text();
    s.lastNumber = *lastNumber;
    s.padding = *padding;
    s.useYear = chkUseYear->isChecked();
    s.isActive = chkActive->isChecked();
    QString message;
    const bool saved = mdlNumberSeries::SaveNumberSeries(s, &message);
    // Shown for success and failure alike, before the result decides whether the entry is cleared.
    MsgBox(message);
    if (!saved) // the boxes stay as typed
        return;
    LoadList();
    NewRecord();
    // Follows NewRecord, which would otherwise leave the focus on the document type.
    FocusFirstInput();
}

void frmNumberSeries::NewRecord()
{
    // The base class runs first, so the branch and focus chosen below are not overridden. An empty
    // branch list leaves the combo as it is.
    RegisterForm::NewRecord();
    if (cmbBranch->count() > 0)
        cmbBranch->setCurrentIndex(0);
    cmbDocType->setFocus();
}

void frmNumberSeries::DeleteRecord()
{
    if (CurrentId() == 0) {
        MsgBox(QStringLiteral("Select a series"));
        return;
    }
    if (MsgBox(QStringLiteral("Delete this series?"), MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes) {
        QString message;
        mdlNumberSeries::DeleteNumberSeries(CurrentId(), &message);
        MsgBox(message);
    }
    // Runs after a "No" as well: the list is reloaded and the entry blanked whatever the answer.
    LoadList();
    NewRecord();
}

void frmNumberSeries::ResetSeries()
{
    // A row must be selected even though its id is not passed on. If the user selects a series of
    // one branch and then picks another in the combo, the reset goes to the branch now in the
    // combo.
    if (CurrentId() == 0) {
        MsgBox(QStringLiteral("Select a series to reset"));
        return;
    }
    // The type and branch on show, not the stored ones of the selected row.
    const QString docType = cmbDocType->currentText();
    if (MsgBox(QStringLiteral("Reset number series for ") + docType + QStringLiteral("? This will restart from 1."),
               MsgButtons::YesNo, MsgIcon::Question)
        == MsgResult::Yes) {
        QString message;
        mdlNumberSeries::ResetNumberSeries(docType, ComboHelpers::GetComboID(cmbBranch), &message);
        MsgBox(message);
    }
    // Only the list is read again; NewRecord is not called as it is after a delete.
    LoadList();
}
