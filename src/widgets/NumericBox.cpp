/*
 * Makes a line edit take numbers: refused characters are held back, Enter checks the text before
 * moving on, and the box is highlighted while focused.
 */
#include "NumericBox.h"
#include "core/base/MsgBox.h"
#include "widgets/FormLook.h"
#include "widgets/InputHelpers.h"
#include <QLineEdit>

namespace NumericBox {

void Install(QWidget* form, QLineEdit* box)
{
    InputHelpers::InstallKeyRule(box, InputHelpers::FilterNumericKey);
    // Installed last, so it sees Enter before the filter drops it.
    InputHelpers::InstallKeyHandler(box, [form, box](QKeyEvent* e) {
        return InputHelpers::RequireNumericOnEnter(form, box, e);
    });
    FormLook::InstallFocusHighlight(box);
}

void Refuse(QLineEdit* box)
{
    // The message comes before the focus change, so the user returns to the box with its text
    // selected for overtyping.
    MsgBox(QStringLiteral("Please enter a valid number."), MsgButtons::OK, MsgIcon::Exclamation,
           QStringLiteral("Numeric Required"));
    box->setFocus();
    box->selectAll();
}

} // namespace NumericBox
