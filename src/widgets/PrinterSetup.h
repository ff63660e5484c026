#pragma once
// Sets a printer up for a document from its print settings: the configured installed
// printer, the paper and orientation of the print size, and the number of copies.
#include "services/mdlPrintSettings.h"
#include <QPrinterInfo>
#include <QStringList>

class QPrinter;

namespace PrinterSetup {

// Each step stands on its own: no matching printer keeps the printer chosen, a size
// without a paper of its own keeps the paper, and what the printer refuses keeps its
// own value. `installed` lists the device names in the system's order.
void ApplyPrintSettings(const mdlPrintSettings::PrintSettings& record, QPrinter& printer,
                        const QStringList& installed = QPrinterInfo::availablePrinterNames());

} // namespace PrinterSetup
