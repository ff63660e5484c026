#include "FormRegistry.h"
#include <QDialog>
#include <QHash>
#include <QPointer>

namespace FormRegistry {

namespace {

// Function-local statics: registrars of other files run before main, in any order.
QHash<QString, Factory>& Forms()
{
    static QHash<QString, Factory> forms;
    return forms;
}

QHash<QString, Operation>& Operations()
{
    static QHash<QString, Operation> operations;
    return operations;
}

QHash<QString, QVariantMap>& States()
{
    static QHash<QString, QVariantMap> states;
    return states;
}

QString Normalised(const QString& name)
{
    return name.trimmed().toUpper();
}

template <typename T>
T Replace(QHash<QString, T>& map, const QString& name, T value)
{
    const QString key = Normalised(name);
    T previous = map.take(key);
    if (value)
        map.insert(key, std::move(value));
    return previous;
}

} // namespace

Factory RegisterForm(const QString& formName, Factory factory)
{
    return Replace(Forms(), formName, std::move(factory));
}

Operation RegisterOperation(const QString& name, Operation operation)
{
    return Replace(Operations(), name, std::move(operation));
}

bool IsRegistered(const QString& formName)
{
    return Forms().contains(Normalised(formName));
}

QWidget* CreateForm(const QString& formName)
{
    const Factory factory = Forms().value(Normalised(formName));
    return factory ? factory() : nullptr;
}

bool RunOperation(const QString& name, const QString& argument)
{
    const Operation operation = Operations().value(Normalised(name));
    return operation && operation(argument);
}

bool ShowDialog(const QString& formName, QWidget* owner, const FormCall& prepare)
{
    QPointer<QDialog> dialog = qobject_cast<QDialog*>(CreateForm(formName));
    if (!dialog)
        return false; // a registered form that is not a dialog counts as missing here
    if (owner)
        dialog->setParent(owner, dialog->windowFlags());
    if (prepare)
        prepare(dialog);
    dialog->exec();
    delete dialog.data(); // null when it deleted itself on closing
    return true;
}

QVariantMap& State(const QString& formName)
{
    return States()[Normalised(formName)];
}

Registrar::Registrar(const char* formName, Factory factory)
{
    RegisterForm(QString::fromLatin1(formName), std::move(factory));
}

OperationRegistrar::OperationRegistrar(const char* name, Operation operation)
{
    RegisterOperation(QString::fromLatin1(name), std::move(operation));
}

} // namespace FormRegistry
