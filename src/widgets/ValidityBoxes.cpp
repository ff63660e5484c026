#include "ValidityBoxes.h"
#include "widgets/NamedControls.h"
#include "widgets/OptionalDateEdit.h"
#include <QCheckBox>

namespace {

OptionalDateEdit* MakeValidityBox(QWidget* parent, const char* name)
{
    auto* box = NamedControls::MakeNamed<OptionalDateEdit>(parent, name);
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return box;
}

// An empty box is an open side; other text must be a whole date.
bool ReadValidityBox(const OptionalDateEdit* box, const QString& caption, QDate* day, QString* message)
{
    const QString text = box->text().trimmed();
    *day = text.isEmpty() ? QDate() : QDate::fromString(text, box->displayFormat());
    if (text.isEmpty() || day->isValid())
        return true;
    *message = caption + QStringLiteral(" is not a valid date (yyyy-mm-dd).");
    return false;
}

} // namespace

ValidityBoxes::ValidityBoxes(QWidget* parent)
    : txtValidFrom(MakeValidityBox(parent, "txtValidFrom")),
      txtValidTo(MakeValidityBox(parent, "txtValidTo")),
      chkNoExpiry(NamedControls::MakeNamed<QCheckBox>(parent, "chkNoExpiry", QStringLiteral("No expiry")))
{
    chkNoExpiry->setChecked(true);
}

bool ValidityBoxes::Read(QDate* from, QDate* to, QString* message) const
{
    *from = *to = QDate();
    if (chkNoExpiry->isChecked())
        return true;
    return ReadValidityBox(txtValidFrom, QStringLiteral("Valid From"), from, message)
        && ReadValidityBox(txtValidTo, QStringLiteral("Valid To"), to, message);
}

void ValidityBoxes::Show(const QDate& from, const QDate& to)
{
    chkNoExpiry->setChecked(!from.isValid() && !to.isValid());
    txtValidFrom->SetDate(from);
    txtValidTo->SetDate(to);
}

void ValidityBoxes::Reset()
{
    Show({}, {});
}
