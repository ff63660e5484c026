/*
 * Builds the controls that the ledger's register forms share and runs the import of the default
 * chart. Derived forms call the Add helpers while they set up their layout. The status filter
 * exists only if AddListFilters was asked for one; otherwise its pointer stays null and
 * StatusFilter answers "All". The import writes through mdlAccountGroup and then reloads the list
 * through the derived form's LoadRows.
 */
#include "frmChartRegister.h"
#include "core/base/MsgBox.h"
#include "ledger/mdlAccountGroup.h"
#include "ledger/mdlListQuery.h"
#include "widgets/NumericBox.h"
#include "widgets/InputHelpers.h"
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

void SuppressEnter(QComboBox* combo)
{
    InputHelpers::InstallKeyRule(combo, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
}

// The row of boxes that holds `control`.
QBoxLayout* RowOf(QWidget* control)
{
    // The control must already have a parent widget. Nested rows are children of other layouts, so
    // the search goes through every box layout below the parent; indexOf gives -1 for a row
    // without the control.
    for (QBoxLayout* row : control->parentWidget()->findChildren<QBoxLayout*>())
        if (row->indexOf(control) >= 0)
            return row;
    return nullptr;
}

} // namespace

void frmChartRegister::AddListFilters(bool statusFilter)
{
    QLineEdit* search = AddSearchBox();
    if (!statusFilter)
        return;
    m_filter = new QComboBox;
    m_filter->setObjectName(QStringLiteral("cmbFilter"));
    m_filter->addItems(mdlListQuery::StatusFilters());
    m_filter->setCurrentIndex(0);
    if (QBoxLayout* row = RowOf(search)) {
        // Inserting at the search box's own index pushes the box one place right: with the box at
        // 0, the label takes 0 and the box moves to 1.
        row->insertWidget(row->indexOf(search), new QLabel(QStringLiteral("Name")));
        row->addWidget(new QLabel(QStringLiteral("Type")));
        row->addWidget(m_filter);
    } else {
        AddField(m_filter, QStringLiteral("Type"));
    }
    SuppressEnter(m_filter);
    // activated is sent for a user's choice only, so an index set in code loads nothing.
    connect(m_filter, &QComboBox::activated, this, [this] { LoadList(); });
}

QString frmChartRegister::StatusFilter() const
{
    return m_filter ? m_filter->currentText() : QStringLiteral("All");
}

QComboBox* frmChartRegister::AddChoiceBox(const char* name, const QString& label)
{
    QComboBox* combo = AddComboBox(name, label);
    SuppressEnter(combo);
    return combo;
}

QLineEdit* frmChartRegister::AddAmountBox(const char* name, const QString& label)
{
    QLineEdit* box = AddTextBox(name, label);
    NumericBox::Install(this, box);
    return box;
}

void frmChartRegister::ZeroWhenEmpty(QLineEdit* box)
{
    if (box->text().isEmpty())
        box->setText(QStringLiteral("0"));
}

QString frmChartRegister::AmountText(const Currency& amount)
{
    return amount.ToString(2);
}

QString frmChartRegister::ActiveText(bool active)
{
    return active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE");
}

bool frmChartRegister::Allowed(const QString& actionKey, const QString& refusal)
{
    return mdlPermission::CheckAction(actionKey, refusal);
}

void frmChartRegister::AddImportDefaultsButton()
{
    connect(AddButton("cmdImportDefaults", QStringLiteral("IMPORT DEFAULTS")), &QPushButton::clicked, this,
            [this] { ImportDefaults(); });
}

void frmChartRegister::ImportDefaults()
{
    if (MsgBox(QStringLiteral("Import default account groups and heads?\nThis will skip any that already exist."),
               MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Import Defaults"))
            != MsgResult::Yes
        || !Permits(Right::Add))
        return;
    QString error;
    // This asks for the add rights of both groups and heads, so a user who holds just one of them
    // ends in the error box below.
    if (!mdlAccountGroup::ImportDefaultChart(&error)) {
        MsgBox(QStringLiteral("Import Error: ") + error);
        return;
    }
    MsgBox(QStringLiteral("Default accounts imported successfully."), MsgButtons::OK, MsgIcon::Information);
    ReloadAll();
}
