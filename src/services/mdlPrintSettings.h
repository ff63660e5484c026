#pragma once
// Which template row, paper, printer and number of copies apply to a document type and
// print size of the current tenant, and what that means for the printer. The printer
// itself is set by the forms layer (PrinterSetup), which knows the installed printers.
#include <QString>
#include <QStringList>
#include <optional>

namespace mdlPrintSettings {

inline constexpr int kA4WidthTwips = 11906;
inline constexpr int kA4HeightTwips = 16838;

struct PrintSettings {
    QString TemplateName; // empty when no template row was found
    QString DocType;
    QString PrintSize;
    int PaperWidth = kA4WidthTwips;   // twips
    int PaperHeight = kA4HeightTwips; // twips
    QString PrinterName; // part of an installed printer's device name; may be empty
    qint16 Copies = 1;
    bool IsDefault = false;
};

// Fills `record` from the tenant's active template of the type and size (default
// templates first), else of the type in any size; the size defaults to the effective
// DEFAULT_PRINT_SIZE, then "A4". True when a template row was used; false with the A4
// fallback, or when an error cut the lookup short.
bool GetPrintSettings(const QString& docType, const QString& printSize, PrintSettings* record);

// The paper a print size stands for, as printer paper-size codes (9 A4, 11 A5, 70 A6,
// 1 Letter, 8 A3, 256 a roll of the size's width); sizes not listed leave the paper alone.
// Each paper is printed upright.
struct Paper {
    int code = 0;
};
inline constexpr int kUserDefinedPaper = 256;
std::optional<Paper> PaperOf(const QString& printSize);

// The first of the installed printers whose device name contains `printerName`,
// ignoring case; -1 when the name is empty or no printer matches.
int FindPrinter(const QStringList& deviceNames, const QString& printerName);

} // namespace mdlPrintSettings
