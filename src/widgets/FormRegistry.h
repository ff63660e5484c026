#pragma once
// Forms and operations reachable by name. Every form registers its factory from its
// own .cpp, e.g. `VORN_REGISTER_FORM(frmParty);`.
// Names compare trimmed and without regard to case.
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace FormRegistry {

using Factory = std::function<QWidget*()>;
// Returns false when something the operation needs is not there (yet).
using Operation = std::function<bool(const QString& argument)>;
// Calls a method of a form instance.
using FormCall = std::function<void(QWidget* form)>;

// Registers or replaces; an empty factory removes the entry. Returns the one replaced.
Factory RegisterForm(const QString& formName, Factory factory);
Operation RegisterOperation(const QString& name, Operation operation);

bool IsRegistered(const QString& formName);
// A new instance, or nullptr when the form is not registered.
QWidget* CreateForm(const QString& formName);
// False when the operation is not registered or reports that it could not run.
bool RunOperation(const QString& name, const QString& argument = {});
// Shows a new instance modally (over `owner` when given) and deletes it when it closes;
// `prepare` runs first. False when no dialog of that name is registered.
bool ShowDialog(const QString& formName, QWidget* owner = nullptr, const FormCall& prepare = {});

// Public members of a form that must outlive its window: the form reads them when it
// loads, callers set them before opening it. Kept for the whole process.
QVariantMap& State(const QString& formName);

struct Registrar {
    Registrar(const char* formName, Factory factory);
};

struct OperationRegistrar {
    OperationRegistrar(const char* name, Operation operation);
};

} // namespace FormRegistry

// The registrar's name carries the form's, so files compiled in one batch never clash.
#define VORN_REGISTER_FORM(Form) \
    const FormRegistry::Registrar kRegister_##Form(#Form, [] { return new Form; })
