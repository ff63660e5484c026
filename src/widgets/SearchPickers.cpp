/*
 * Opens a search dialog by its form name and turns the properties it leaves behind into an id and
 * texts. Each picker goes through ShowSearch, which attaches an OutputReader to the dialog before
 * it is shown; the reader fills a map as the dialog hides, and the picker reads that map once the
 * call returns. The combo functions pass the picked id on to SelectPicked.
 */
#include "SearchPickers.h"
#include "ComboHelpers.h"
#include "FormRegistry.h"
#include "core/base/MsgBox.h"
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QVariantMap>
#include <optional>

namespace SearchPickers {

namespace {

const char* const kID = "SelectedID";
const char* const kName = "SelectedName";
const char* const kCode = "SelectedCode";
const char* const kFamilyID = "SelectedFamilyID";

// Copies the dialog's outputs when it hides, which it does once the user has chosen or
// cancelled, before the registry deletes it.
class OutputReader : public QObject {
public:
    // The dialog is the parent, so the reader is destroyed with it. `values` is a bare pointer to
    // a local of ShowSearch, and the names are kept as pointers too, so both must outlive the
    // dialog's hiding.
    OutputReader(QWidget* dialog, QList<const char*> names, QVariantMap* values)
        : QObject(dialog), m_names(std::move(names)), m_values(values)
    {
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A property the dialog lacks gives an invalid value and stays out of the map; that is how
        // later code tells "not given" from an empty text.
        if (event->type() == QEvent::Hide)
            for (const char* name : m_names)
                if (const QVariant value = watched->property(name); value.isValid())
                    m_values->insert(QString::fromLatin1(name), value);
        return false;
    }

private:
    QList<const char*> m_names;
    QVariantMap* m_values;
};

// The outputs the dialog gave; nothing when no dialog of that name is registered.
std::optional<QVariantMap> ShowSearch(const char* form, QList<const char*> outputs, QWidget* owner = nullptr,
                                      const FormRegistry::FormCall& prepare = {})
{
    QVariantMap values;
    const bool shown = FormRegistry::ShowDialog(QString::fromLatin1(form), owner ? owner : QApplication::activeWindow(),
                                                [&](QWidget* dialog) {
                                                    if (prepare)
                                                        prepare(dialog);
                                                    // `outputs` is moved away here, so this callback is
                                                    // good for a single call.
                                                    new OutputReader(dialog, std::move(outputs), &values);
                                                });
    if (!shown)
        return std::nullopt;
    return values;
}

int IdOf(const std::optional<QVariantMap>& values, const char* name = kID)
{
    // 0 covers a dialog that was not shown, an output that was not given and a value that does not
    // convert to a number.
    return values ? values->value(QString::fromLatin1(name)).toInt() : 0;
}

// Only what the dialog gave replaces the caller's value.
void Take(const QVariantMap& values, const char* name, QString* out)
{
    // A text that is present but empty does overwrite; only a missing one leaves *out as it was.
    if (const auto it = values.constFind(QString::fromLatin1(name)); it != values.constEnd())
        *out = it->toString();
}

// The pickers that give an id and a name: the name stays empty unless a record was chosen.
int PickNamed(const char* form, QString* name, const FormRegistry::FormCall& prepare = {})
{
    const auto values = ShowSearch(form, {kID, kName}, nullptr, prepare);
    const int id = IdOf(values);
    // Cleared before the test, so a cancelled search also blanks what the caller passed in. An id
    // above 0 proves that `values` holds a map, because IdOf gives 0 without one, so the
    // dereference below is valid.
    name->clear();
    if (id > 0)
        Take(*values, kName, name);
    return id;
}

void SelectPicked(QComboBox* combo, int id, const QString& notFound)
{
    // An id of 0 passes silently; the message appears only for a chosen record that the box lacks.
    if (id > 0 && !ComboHelpers::SelectComboByID(combo, id))
        MsgBox(notFound, MsgButtons::OK, MsgIcon::Information);
}

} // namespace

int PickParty(const QString& partyType, QString* name, const QString& typed)
{
    return PickNamed("frmPartySearch", name, [&partyType, &typed](QWidget* dialog) {
        // Called by name, so the dialog's class need not be known here. The direct connection runs
        // the call at once, so the party type is loaded before any typed text is searched.
        QMetaObject::invokeMethod(dialog, "LoadForType", Qt::DirectConnection, Q_ARG(QString, partyType));
        if (!typed.trimmed().isEmpty())
            QMetaObject::invokeMethod(dialog, "SearchTyped", Qt::DirectConnection, Q_ARG(QString, typed));
    });
}

int PickProduct(QString* code, QString* name, Currency* price, double* taxRate)
{
    const auto values = ShowSearch("frmProductSearch", {kID, kCode, kName, "SelectedPrice", "SelectedTaxRate"});
    if (!values)
        return 0;
    Take(*values, kCode, code);
    Take(*values, kName, name);
    if (values->contains(QStringLiteral("SelectedPrice")))
        *price = Currency::FromVariant(values->value(QStringLiteral("SelectedPrice")));
    // Without this test a missing rate would read as 0.0 and replace the caller's.
    if (values->contains(QStringLiteral("SelectedTaxRate")))
        *taxRate = values->value(QStringLiteral("SelectedTaxRate")).toDouble();
    return IdOf(values);
}

int PickCategory(QString* name)
{
    return PickNamed("frmCategorySearch", name);
}

int PickSubCategory(int categoryId, QString* name)
{
    return PickNamed("frmSubCategorySearch", name, [categoryId](QWidget* dialog) {
        QMetaObject::invokeMethod(dialog, "LoadForParent", Qt::DirectConnection, Q_ARG(int, categoryId));
    });
}

int PickUnit(QString* name, QString* code)
{
    const auto values = ShowSearch("frmUnitSearch", {kID, kName, kCode});
    if (!values)
        return 0;
    Take(*values, kName, name);
    Take(*values, kCode, code);
    return IdOf(values);
}

void PickPartyIntoCombo(QComboBox* combo, const QString& partyType)
{
    QString name;
    // The type is upper-cased here because PickParty passes it on unchanged.
    SelectPicked(combo, PickParty(partyType.toUpper(), &name),
                 QStringLiteral("Selected party not found in this list. \n"
                                "It may not match the form's party-type filter."));
}

int PickFamily(QWidget* owner)
{
    // The property starts at 0, so a dialog that closes without setting it reports no choice.
    // `owner` must not be null, and the id has its own property name here, so IdOf is told which
    // one to read.
    return IdOf(ShowSearch("frmVCFamilySearch", {kFamilyID}, owner->window(),
                           [](QWidget* dialog) { dialog->setProperty(kFamilyID, 0); }),
                kFamilyID);
}

void PickFamilyIntoCombo(QComboBox* combo)
{
    SelectPicked(combo, PickFamily(combo), QStringLiteral("Selected family not in this list (may be filtered)."));
}

} // namespace SearchPickers
