/*
 * Keeps two optional date boxes and the "No expiry" tick in agreement and turns them into a
 * checked window. A date change in a box that then holds text removes the tick, while emptying the
 * boxes does not bring it back. Reading checks the tick first, then each date, then the two
 * together, and stops at the first failure.
 */
#include "ValidityBoxes.h"
#include "widgets/NamedControls.h"
#include "widgets/OptionalDateEdit.h"
#include <QCheckBox>

namespace {

// An empty box is an open side; other text must be a whole date.
bool ReadValidityBox(const OptionalDateEdit* box, const QString& caption, QDate* day, QString* message)
{
    // The text is read, not the box's date, so that an empty box can be told from one holding a
    // date.
    const QString text = box->text().trimmed();
    *day = text.isEmpty() ? QDate() : QDate::fromString(text, box->displayFormat());
    if (text.isEmpty() || day->isValid())
        return true;
    *message = caption + QStringLiteral(" is not a valid date (%1).").arg(box->displayFormat().toLower());
    return false;
}

} // namespace

ValidityBoxes::ValidityBoxes(QWidget* parent)
    : txtValidFrom(NamedControls::MakeNamed<OptionalDateEdit>(parent, "txtValidFrom")),
      txtValidTo(NamedControls::MakeNamed<OptionalDateEdit>(parent, "txtValidTo")),
      chkNoExpiry(NamedControls::MakeNamed<QCheckBox>(parent, "chkNoExpiry", QStringLiteral("No expiry")))
{
    chkNoExpiry->setChecked(true);
    // A date typed means a window: it is kept, never dropped under "No expiry".
    for (OptionalDateEdit* box : {txtValidFrom, txtValidTo})
        QObject::connect(box, &QDateTimeEdit::dateChanged, chkNoExpiry, [box, tick = chkNoExpiry] {
            if (!box->text().trimmed().isEmpty())
                tick->setChecked(false);
        });
}

bool ValidityBoxes::Read(QDate* from, QDate* to, QString* message) const
{
    *from = *to = QDate();
    // Any text counts here, even an unfinished date, so it is refused under the tick too.
    const bool typed = !txtValidFrom->text().trimmed().isEmpty() || !txtValidTo->text().trimmed().isEmpty();
    if (chkNoExpiry->isChecked() && typed) {
        *message = QStringLiteral("Untick \"No expiry\" to keep the dates typed, or clear them.");
        return false;
    }
    if (chkNoExpiry->isChecked())
        return true;
    if (!ReadValidityBox(txtValidFrom, QStringLiteral("Valid From"), from, message)
        || !ReadValidityBox(txtValidTo, QStringLiteral("Valid To"), to, message))
        return false;
    if (!from->isValid() && !to->isValid()) {
        *message = QStringLiteral("Enter a Valid From or Valid To date, or tick \"No expiry\" for a rule without dates.");
        return false;
    }
    // Equal dates pass, giving a window of one day. The sides may already be filled when this
    // fails, so they count only when the result is true.
    if (from->isValid() && to->isValid() && *to < *from) {
        *message = QStringLiteral("Valid To is before Valid From.");
        return false;
    }
    return true;
}

void ValidityBoxes::Show(const QDate& from, const QDate& to)
{
    txtValidFrom->SetDate(from);
    txtValidTo->SetDate(to);
    // Set last, since setting the dates above can itself untick the box through the dateChanged
    // handler.
    chkNoExpiry->setChecked(!from.isValid() && !to.isValid());
}

void ValidityBoxes::Reset()
{
    Show({}, {});
}
