#pragma once
// The program's one current printer: the system's default printer until a window chooses
// another, which every later print that uses it then takes.
#include <QStringList>
#include <functional>

class QPrinter;

namespace CurrentPrinter {

// The device names of the installed printers, in the system's order.
QStringList Installed();
// The printer chosen last, else the system's default; empty when there is none.
QString Name();
void Choose(const QString& name);
// Points `printer` at the current printer.
void Apply(QPrinter& printer);
// Every print calls this once the printer is set up, just before the pages go to it;
// `deviceName` is the installed printer chosen, empty for the system's default.
void BeforePrint(QPrinter& printer, const QString& deviceName);

// Tests stand in for the system: the printers it lists, and a look at each printer just
// before it prints (to send the pages to a file; the device name tells which printer was
// meant, as Qt keeps no name of a printer the system lacks). Each returns the one it replaced.
using InstalledSource = std::function<QStringList()>;
InstalledSource SetInstalledSource(InstalledSource source);
using PrinterHook = std::function<void(QPrinter& printer, const QString& deviceName)>;
PrinterHook SetPrinterHook(PrinterHook hook);

} // namespace CurrentPrinter
