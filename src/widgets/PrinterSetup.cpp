#include "PrinterSetup.h"
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace PrinterSetup {

namespace {

constexpr double kMillimetresPerTwip = 25.4 / 1440.0;

// The page of a paper-size code; a size of the template's own for a user-defined paper.
QPageSize PageOf(int code, const mdlPrintSettings::PrintSettings& record)
{
    switch (code) {
    case 1:
        return QPageSize(QPageSize::Letter);
    case 8:
        return QPageSize(QPageSize::A3);
    case 11:
        return QPageSize(QPageSize::A5);
    case 9:
        return QPageSize(QPageSize::A4);
    default:
        return QPageSize(QSizeF(record.PaperWidth * kMillimetresPerTwip, record.PaperHeight * kMillimetresPerTwip),
                         QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    }
}

} // namespace

void ApplyPrintSettings(const mdlPrintSettings::PrintSettings& record, QPrinter& printer, const QStringList& installed)
{
    const int index = mdlPrintSettings::FindPrinter(installed, record.PrinterName);
    if (index >= 0)
        printer.setPrinterName(installed.at(index));
    if (const auto paper = mdlPrintSettings::PaperOf(record.PrintSize)) {
        const QPageSize page = PageOf(paper->code, record);
        if (page.isValid())
            printer.setPageSize(page);
        if (paper->portrait)
            printer.setPageOrientation(QPageLayout::Portrait);
    }
    if (record.Copies > 0)
        printer.setCopyCount(record.Copies);
}

} // namespace PrinterSetup
