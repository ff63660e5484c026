/*
 * Keeps the chosen printer name and two replaceable hooks for the whole process. Apply resolves
 * the name, sets it on the printer and then runs the hook through BeforePrint.
 */
#include "CurrentPrinter.h"
#include <QPrinter>
#include <QPrinterInfo>
#include <utility>

namespace CurrentPrinter {

namespace {

QString& Chosen()
{
    static QString name;
    return name;
}

InstalledSource& Source()
{
    static InstalledSource source;
    return source;
}

PrinterHook& Hook()
{
    static PrinterHook hook;
    return hook;
}

} // namespace

QStringList Installed()
{
    return Source() ? Source()() : QPrinterInfo::availablePrinterNames();
}

QString Name()
{
    // The default is looked up at each call, so a change in the system takes effect until a
    // printer is chosen; choosing an empty name returns to it.
    return Chosen().isEmpty() ? QPrinterInfo::defaultPrinterName() : Chosen();
}

void Choose(const QString& name)
{
    Chosen() = name;
}

void Apply(QPrinter& printer)
{
    const QString name = Name();
    printer.setPrinterName(name);
    BeforePrint(printer, name);
}

void BeforePrint(QPrinter& printer, const QString& deviceName)
{
    if (const PrinterHook& hook = Hook())
        hook(printer, deviceName);
}

InstalledSource SetInstalledSource(InstalledSource source)
{
    return std::exchange(Source(), std::move(source));
}

PrinterHook SetPrinterHook(PrinterHook hook)
{
    return std::exchange(Hook(), std::move(hook));
}

} // namespace CurrentPrinter
