#pragma once
// One call lets a form have the user choose a record in a search dialog and get its
// id and texts back. A result above 0 is the chosen record's id; 0 means nothing was
// chosen (cancelled, closed, or the dialog is not there), and the caller changes nothing.
//
// The search dialogs are QDialogs registered by name (FormRegistry). Each opening
// builds a fresh one. Their inputs are Q_INVOKABLE methods (LoadForType(QString),
// LoadForParent(int)) or writable properties (SelectedFamilyID); their outputs are
// properties named as below (SelectedID, SelectedName, ...), read when the dialog hides.
#include "core/db/Currency.h"
#include <QString>

class QComboBox;
class QWidget;

namespace SearchPickers {

// frmPartySearch; `partyType` as given ("CUSTOMER", "SUPPLIER", "SALESMAN", "AGENT",
// anything else: every party). `name` is empty unless a party was chosen. A `typed` text
// (what the user typed into the caller's box) that names one party picks it at once; else
// the dialog opens with that text searched.
int PickParty(const QString& partyType, QString* name, const QString& typed = {});
// frmProductSearch. Outputs the dialog did not give keep the caller's values.
int PickProduct(QString* code, QString* name, Currency* price, double* taxRate);
// frmCategorySearch.
int PickCategory(QString* name);
// frmSubCategorySearch; a category id of 0 or less offers every sub-category.
int PickSubCategory(int categoryId, QString* name);
// frmUnitSearch. Outputs the dialog did not give keep the caller's values.
int PickUnit(QString* name, QString* code);

// frmVCFamilySearch, shown over `owner`'s window.
int PickFamily(QWidget* owner);

// Select the chosen record in a combo box whose item data are ids; the items never
// change. A record the box does not hold is reported and the selection stays.
void PickPartyIntoCombo(QComboBox* combo, const QString& partyType);
void PickFamilyIntoCombo(QComboBox* combo); // frmVCFamilySearch

} // namespace SearchPickers
