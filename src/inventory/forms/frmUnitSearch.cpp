#include "frmUnitSearch.h"
#include "core/base/MsgBox.h"
#include "widgets/FormRegistry.h"

namespace {
VORN_REGISTER_FORM(frmUnitSearch);
}

frmUnitSearch::frmUnitSearch(QWidget* parent)
    : frmCatalogSearch("frmUnitSearch", Kind::Unit, QStringLiteral("Search Unit"),
                       {{QStringLiteral("Code"), 1100}, {QStringLiteral("Name"), 3000}, {QStringLiteral("Symbol"), 900},
                        {QStringLiteral("Type"), 1000}},
                       {6360, 5580}, parent)
{
}

bool frmUnitSearch::Prompt(QString* name, QString* code)
{
    const QString title = QStringLiteral("Add Unit");
    const QString typed = InputBox(QStringLiteral("Enter unit code (e.g. KG, PCS):"), title, SearchText().toUpper());
    if (typed.trimmed().isEmpty())
        return false;
    const QString named = InputBox(QStringLiteral("Enter full unit name:"), title, typed);
    *code = typed.trimmed();
    *name = named.trimmed().isEmpty() ? *code : named.trimmed();
    return true;
}
