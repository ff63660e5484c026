#pragma once
// The fixed table behind OpenFormByName and NavigateToForm. Methods the table calls
// on a form (PresetInvoiceType, LoadForParent) must be Q_INVOKABLE on that form.
#include "FormRegistry.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace FormDispatchTable {

enum class Kind { Workspace, Modal, Operation, Hint };

// A form without the method called is left as it is.
using FormRegistry::FormCall;

struct Action {
    Kind kind = Kind::Workspace;
    QString target;   // form name, operation name or hint text
    QString argument; // operation argument
    QString variable; // public member set before the form opens ...
    QString value;    // ... to this value
    FormCall prepare; // on the instance before it is shown (dialogs)
    FormCall after;   // on the shown instance
    bool superOnly = false; // system-wide: only for the system administrator
};

struct Row {
    QStringList keys; // upper-case
    Action action;
};

// What the tree menu opens; no key occurs twice.
const QList<Row>& MenuRows();
// What only the toolbar opens.
const QList<Row>& ToolbarRows();
// Menu rows opened by their menu key rather than their form name: two rows that store one form
// name for different screens.
const QList<Row>& MenuKeyRows();

} // namespace FormDispatchTable
