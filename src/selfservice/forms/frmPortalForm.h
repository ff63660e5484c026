#pragma once
// The base of the party portal's screens: the party-scope and action-key tests they all
// make before reading anything, and the date and list helpers they share.
#include "core/base/MsgBox.h"
#include "core/db/Currency.h"
#include "widgets/GuardedForm.h"
#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>

class QGridLayout;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace mdlPartyLedger {
struct LedgerRow;
}

class frmPortalForm : public GuardedForm {
    Q_OBJECT
protected:
    frmPortalForm(const QString& formName, const QString& caption, QWidget* parent);

    // A party session (else the warning `scopeText`) allowed `actionKey` now.
    bool AdmitParty(const QString& actionKey, const QString& scopeText, MsgIcon icon = MsgIcon::Exclamation);

    // Esc closes, F5 runs `reload`, letters typed into boxes that are not exempt become capitals.
    void ReloadOnF5(std::function<void()> reload);

    // Caption labels (name and text) and their controls, one per row of `grid` from `firstRow`.
    struct CaptionedControl {
        const char* labelName;
        const char* caption;
        QWidget* control;
    };
    static void AddCaptionedRows(QGridLayout* grid, QWidget* parent, const QList<CaptionedControl>& rows,
                                 int firstRow = 0);

    // A warning with the focus on the field it concerns.
    static void Warn(QWidget* field, const QString& text);
    // The dd/mm/yyyy date typed into `box`; nothing after a warning on the box.
    static std::optional<QDate> TypedDate(QLineEdit* box);
    static QString TypedDateText(const QDate& date); // dd/mm/yyyy

    // "dd-MMM-yyyy" in English; today when the date is invalid.
    static QString ShownDate(const QDate& date);
    // "#,##0.00" when above 0, else empty.
    static QString AmountIfAbove0(const Currency& amount);

    // A row of texts; the columns in `rightAligned` are aligned right.
    static QTreeWidgetItem* AddRow(QTreeWidget* list, const QStringList& texts, const QList<int>& rightAligned = {});
    // Date, Type, Ref No, Description, Debit, Credit, Balance.
    static void AddLedgerRow(QTreeWidget* list, const mdlPartyLedger::LedgerRow& row);
};
