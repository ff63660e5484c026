#pragma once
// The shared part of the ledger's register forms (account groups, account heads,
// payment methods, parties): the list's search box and status filter, amount boxes,
// the cells of the lists and the import of the default chart of accounts.
#include "core/base/YesNo.h"
#include "core/db/Currency.h"
#include "widgets/RegisterForm.h"

class frmChartRegister : public RegisterForm {
    Q_OBJECT
protected:
    using RegisterForm::RegisterForm;

    // txtSearch and, with `statusFilter`, cmbFilter ("All", "Active", "Inactive"; "All"
    // chosen) beside it, labelled "Name" and "Type". Each change reloads the list.
    void AddListFilters(bool statusFilter);
    // The filter's text; "All" without a filter.
    QString StatusFilter() const;

    // Fills the list with the rows that pass the search and the status filter.
    virtual void LoadRows(const QString& search, const QString& statusFilter) = 0;
    void LoadList() final { LoadRows(SearchText(), StatusFilter()); }
    // Every row, whatever the search box and the filter show (after a save or delete).
    void ReloadAll() { LoadRows({}, QStringLiteral("All")); }

    // A drop-down list in which Enter does nothing.
    QComboBox* AddChoiceBox(const char* name, const QString& label);
    // A number box: digits and one point; an empty box counts as 0.
    QLineEdit* AddAmountBox(const char* name, const QString& label);
    static void ZeroWhenEmpty(QLineEdit* box);
    static QString AmountText(const Currency& amount); // "0.00"

    static QString ActiveText(bool active); // "ACTIVE" / "INACTIVE"

    // A right with the form's own refusal text ("No Add Permission" ...).
    static bool Allowed(const QString& actionKey, const QString& refusal);

    // cmdImportDefaults: after asking, adds the default groups and heads the tenant
    // lacks (the form's add right is needed) and reloads the list.
    void AddImportDefaultsButton();

private:
    void ImportDefaults();

    QComboBox* m_filter = nullptr;
};
