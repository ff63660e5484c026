/*
 * Turns a print settings record into calls on a QPrinter: ApplyPrintSettings finds the device,
 * PageOf and SizeOf work out the paper, and a setting that yields nothing is passed over.
 */
#include "PrinterSetup.h"
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace PrinterSetup {

namespace {

// An inch is 1440 twips or 25.4 mm, so a height of 14400 twips becomes 254 mm.
constexpr double kMillimetresPerTwip = 25.4 / 1440.0;

QPageSize SizeOf(int code, const mdlPrintSettings::PrintSettings& record, double rollLengthMm)
{
    switch (code) {
    case 1:
        return QPageSize(QPageSize::Letter);
    case 8:
        return QPageSize(QPageSize::A3);
    case 9:
        return QPageSize(QPageSize::A4);
    case 11:
        return QPageSize(QPageSize::A5);
    case 70:
        return QPageSize(QPageSize::A6);
    // Each code not listed above is measured as a roll: "80MM" loses its last two letters and
    // gives a width of 80.
    default: {
        // A roll is as wide as its name says ("80MM").
        const double width = record.PrintSize.chopped(2).toDouble();
        const double length = rollLengthMm > 0 ? rollLengthMm : record.PaperHeight * kMillimetresPerTwip;
        // ExactMatch keeps a roll close to a standard paper from being taken for that paper.
        return QPageSize(QSizeF(width, length), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    }
    }
}

// Nullopt for a size that has no paper of its own.
std::optional<QPageSize> PageOf(const mdlPrintSettings::PrintSettings& record, double rollLengthMm)
{
    const auto paper = mdlPrintSettings::PaperOf(record.PrintSize);
    if (!paper)
        return std::nullopt;
    const QPageSize size = SizeOf(paper->code, record, rollLengthMm);
    return size.isValid() ? std::optional<QPageSize>(size) : std::nullopt;
}

} // namespace

QString ApplyPrintSettings(const mdlPrintSettings::PrintSettings& record, QPrinter& printer, const QStringList& installed,
                           double rollLengthMm)
{
    const int index = mdlPrintSettings::FindPrinter(installed, record.PrinterName);
    const QString deviceName = index >= 0 ? installed.at(index) : QString();
    // The device is named before paper and copies, so that those are set on the printer that will
    // print.
    if (index >= 0)
        printer.setPrinterName(deviceName);
    if (const auto page = PageOf(record, rollLengthMm)) {
        printer.setPageSize(*page);
        printer.setPageOrientation(QPageLayout::Portrait);
        // The page shell pads a roll's page itself; the paper's edge is where it starts.
        if (page->id() == QPageSize::Custom)
            printer.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
    }
    // A count of zero or less leaves the printer's own.
    if (record.Copies > 0)
        printer.setCopyCount(record.Copies);
    return deviceName;
}

} // namespace PrinterSetup
