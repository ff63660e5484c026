/*
 * Holds what the portal forms share: the admission check, F5 handling, warnings, date and amount
 * texts, and the filling of grids and lists. A derived form builds its controls, calls AdmitParty
 * and loads data only if that returns true. Dates have two forms, one typed into boxes and read
 * back, the other for display in lists.
 */
#include "frmPortalForm.h"
#include "core/base/Session.h"
#include "core/base/TypedDate.h"
#include "selfservice/mdlPartyLedger.h"
#include "widgets/NamedControls.h"
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTreeWidget>

namespace {
// Capital MM is the month in Qt date formats.
const QString kTypedDate = QStringLiteral("dd/MM/yyyy");
}

frmPortalForm::frmPortalForm(const QString& formName, const QString& caption, QWidget* parent)
    : GuardedForm(formName, caption, parent)
{
}

// The scope comes first, so a user who is not a party user sees scopeText and not the message
// about permission. On false the caller must return before loading data.
bool frmPortalForm::AdmitParty(const QString& actionKey, const QString& scopeText, MsgIcon icon)
{
    if (gLoginScope != QLatin1String("PARTY")) {
        MsgBox(scopeText, MsgButtons::OK, icon);
        return false;
    }
    return Admit(actionKey, QStringLiteral("You don't have permission to access this feature."));
}

void frmPortalForm::ReloadOnF5(std::function<void()> reload)
{
    // The handler keeps its own copy of reload, as it runs long after this call has returned. Keys
    // other than F5 give false.
    PreviewKeys([reload = std::move(reload)](QKeyEvent* e) {
        if (e->key() != Qt::Key_F5)
            return false;
        reload();
        return true;
    });
}

void frmPortalForm::AddCaptionedRows(QGridLayout* grid, QWidget* parent, const QList<CaptionedControl>& rows,
                                     int firstRow)
{
    // Three rows from firstRow 0 fill grid rows 0 to 2, so the caller's next free row is 3.
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(NamedControls::MakeLabel(parent, rows[i].labelName, QString::fromLatin1(rows[i].caption)),
                        firstRow + i, 0);
        grid->addWidget(rows[i].control, firstRow + i, 1);
    }
    grid->setColumnStretch(1, 1);
}

void frmPortalForm::Warn(QWidget* field, const QString& text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
    // The focus is set after the message, so the user can correct the field at once; a null field
    // gives the message alone.
    if (field)
        field->setFocus();
}

std::optional<QDate> frmPortalForm::TypedDate(QLineEdit* box)
{
    QString refusal;
    // The qualified name reaches the TypedDate of core/base/TypedDate.h, since lookup before ::
    // ignores functions such as this method.
    const QDate date = TypedDate::ReadDate(box->text(), &refusal);
    if (date.isValid())
        return date;
    Warn(box, QStringLiteral("Enter a valid date (dd/mm/yyyy)"));
    return std::nullopt;
}

QString frmPortalForm::TypedDateText(const QDate& date)
{
    return date.toString(kTypedDate);
}

QString frmPortalForm::ShownDate(const QDate& date)
{
    // The C locale gives English month names on any system, as in 09-May-2030. An invalid date
    // becomes today's, so a date that may be missing needs testing before the call.
    return QLocale::c().toString(date.isValid() ? date : QDate::currentDate(), QStringLiteral("dd-MMM-yyyy"));
}

QString frmPortalForm::AmountIfAbove0(const Currency& amount)
{
    // Zero and negative amounts give an empty text, so a row with debit 250.00 and credit 0.00
    // shows only the debit.
    return amount > Currency() ? amount.Format() : QString();
}

QTreeWidgetItem* frmPortalForm::AddRow(QTreeWidget* list, const QStringList& texts, const QList<int>& rightAligned)
{
    // Constructed with the list as parent, the item appends itself as the last top-level row and
    // belongs to the list.
    auto* item = new QTreeWidgetItem(list, texts);
    for (int column : rightAligned)
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

void frmPortalForm::AddLedgerRow(QTreeWidget* list, const mdlPartyLedger::LedgerRow& row)
{
    // Balance is written even at zero, unlike debit and credit.
    AddRow(list,
           {ShownDate(row.date), row.refType, row.refNo, row.description, AmountIfAbove0(row.debit),
            AmountIfAbove0(row.credit), row.balance.Format()},
           {4, 5, 6});
}
