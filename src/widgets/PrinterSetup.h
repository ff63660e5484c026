#pragma once
// Sets a printer up for a document from its print settings: the configured installed
// printer, the paper of the print size, upright, and the number of copies.
#include "services/mdlPrintSettings.h"
#include <QPrinterInfo>
#include <QStringList>

class QPrinter;

namespace PrinterSetup {

// Each step stands on its own: no matching printer keeps the printer chosen, a size
// without a paper of its own keeps the paper, and what the printer refuses keeps its
// own value; a roll (80MM, 57MM) is as long as `rollLengthMm`, else the template's paper,
// and starts at the paper's edge. `installed` lists the device names in the system's order.
// Returns the device name of the printer chosen, empty when the printer was kept.
QString ApplyPrintSettings(const mdlPrintSettings::PrintSettings& record, QPrinter& printer,
                        const QStringList& installed = QPrinterInfo::availablePrinterNames(), double rollLengthMm = 0);

} // namespace PrinterSetup
