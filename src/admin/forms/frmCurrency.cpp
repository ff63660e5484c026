#include "frmCurrency.h"
#include "widgets/NumericBox.h"
#include "core/base/MsgBox.h"
#include "services/mdlCurrency.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include <QCheckBox>
#include <QLineEdit>

namespace {

VORN_REGISTER_FORM(frmCurrency);

const QString kNewRate = QStringLiteral("1.0000");

} // namespace

frmCurrency::frmCurrency(QWidget* parent)
    : RegisterForm(QStringLiteral("frmCurrency"), QStringLiteral(" CURRENCY"),
                   {.view = QStringLiteral("SETTINGS_VIEW"), .add = QStringLiteral("CURRENCY_ADD"),
                    .edit = QStringLiteral("CURRENCY_EDIT"), .del = QStringLiteral("CURRENCY_DELETE")},
                   {}, parent)
{
    txtCode = AddTextBox("txtCode", QStringLiteral("Code"));
    txtName = AddTextBox("txtName", QStringLiteral("Name"));
    txtSymbol = AddTextBox("txtSymbol", QStringLiteral("Symbol"));
    txtRate = AddTextBox("txtRate", QStringLiteral("Exchange Rate"));
    chkBase = AddCheckBox("chkBase", QStringLiteral("Base Currency"));
    chkActive = AddCheckBox("chkActive", QStringLiteral("Active"));
    AddButtons(Save | New | Delete);
    QLineEdit* txtSearch = AddSearchBox();
    SetColumns({{QStringLiteral("ID"), 700},
                {QStringLiteral("Code"), 1200},
                {QStringLiteral("Name"), 3000},
                {QStringLiteral("Symbol"), 1200},
                {QStringLiteral("Rate"), 2000},
                {QStringLiteral("Base"), 1200},
                {QStringLiteral("Status"), 1500}});

    UpperCaseOnChange(txtCode);
    UpperCaseOnChange(txtSymbol);
    NumericBox::Install(this, txtRate);
    for (QLineEdit* box : {txtCode, txtName, txtSymbol, txtSearch})
        FormLook::InstallFocusHighlight(box);

    Load();
}

void frmCurrency::LoadList()
{
    QList<mdlCurrency::CurrencyRecord> rows;
    QString message;
    if (!mdlCurrency::LoadCurrencies(SearchText(), &rows, &message)) {
        MsgBox(message);
        return;
    }
    QList<Row> list;
    list.reserve(rows.size());
    for (const mdlCurrency::CurrencyRecord& c : rows)
        list << Row{QString::number(c.currencyId),
                    c.code,
                    c.name,
                    c.symbol,
                    c.rate.ToString(4),
                    c.isBase ? QStringLiteral("YES") : QStringLiteral("NO"),
                    c.isActive ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")};
    FillList(list);
}

void frmCurrency::ShowRecord(int id)
{
    mdlCurrency::CurrencyRecord c;
    QString message;
    if (!mdlCurrency::LoadCurrencyByID(id, &c, &message))
        return;
    txtCode->setText(c.code);
    txtName->setText(c.name);
    txtSymbol->setText(c.symbol);
    txtRate->setText(c.rate.ToString(4));
    chkBase->setChecked(c.isBase);
    chkActive->setChecked(c.isActive);
}

void frmCurrency::ClearEntry()
{
    txtCode->clear();
    txtName->clear();
    txtSymbol->clear();
    txtRate->setText(kNewRate);
    chkBase->setChecked(false);
    chkActive->setChecked(true);
}

void frmCurrency::SaveRecord()
{
    if (!Permits(CurrentId() == 0 ? Right::Add : Right::Edit))
        return;
    if (txtCode->text().isEmpty()) {
        MsgBox(QStringLiteral("Enter Currency Code"));
        txtCode->setFocus();
        return;
    }
    if (txtName->text().isEmpty()) {
        MsgBox(QStringLiteral("Enter Currency Name"));
        txtName->setFocus();
        return;
    }
    if (txtRate->text().isEmpty())
        txtRate->setText(QStringLiteral("1"));
    mdlCurrency::CurrencyRecord c;
    if (!Currency::Parse(txtRate->text(), c.rate)) {
        NumericBox::Refuse(txtRate);
        return;
    }
    c.currencyId = CurrentId();
    c.code = txtCode->text();
    c.name = txtName->text();
    c.symbol = txtSymbol->text();
    c.isBase = chkBase->isChecked();
    c.isActive = chkActive->isChecked();
    QString message;
    if (!mdlCurrency::SaveCurrency(c, &message)) {
        // What was typed stays for the user to correct.
        MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    MsgBox(message);
    LoadList();
    NewRecord();
    FocusFirstInput();
}

void frmCurrency::NewRecord()
{
    RegisterForm::NewRecord();
    txtCode->setFocus();
}

void frmCurrency::DeleteRecord()
{
    if (!Permits(Right::Delete))
        return;
    if (CurrentId() == 0) {
        MsgBox(QStringLiteral("Select a currency"));
        return;
    }
    if (MsgBox(QStringLiteral("Delete this currency?"), MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes) {
        QString message;
        mdlCurrency::DeleteCurrency(CurrentId(), &message);
        MsgBox(message);
    }
    LoadList();
    NewRecord();
}
