#pragma once
// The print overrides of the current tenant (tbl_PrintTemplateOverride): per branch, or
// for the whole tenant, and per document type, the paper size, printer, copies and
// whether to print straight away. Branch 0 stands for the tenant-wide row, stored with
// no branch (a stored 0 counts as tenant-wide too).
#include "core/mdlComboData.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlBranchPrintSettings {

// The document types and paper sizes offered, in order.
QStringList DocTypes();
QStringList PaperSizes();
// The tenant's branches whose IsActive is 1 or empty.
mdlComboData::Source Branches();

struct Override {
    QString printSize;
    QString printerName; // empty: the system's default printer
    int copies = 1;
    bool autoPrint = false;
};

struct OverrideRow {
    int overrideId = 0;
    int branchId = 0;    // 0: tenant-wide
    QString branchName;  // "<All>" when no branch of the tenant has the row's id
    QString docType;
    Override values;
};

// Every override of the tenant, tenant-wide rows first, then by branch and type.
bool LoadOverrideList(QList<OverrideRow>* rows, QString* error);

// The row of exactly that branch (0: tenant-wide) and type; `found` false when none.
bool LoadOverride(int branchId, const QString& docType, Override* values, bool* found, QString* error);

// The fields of the screen, copies as typed.
struct OverrideInput {
    int branchId = 0;
    QString docType;
    QString printSize;
    QString printerName;
    QString copiesText;
    bool autoPrint = false;
};

// Needs PRINT_SETTINGS_MANAGE. Updates the row of the branch and type, or inserts one.
// `message` is "Print settings saved.", "Select a document type" or the error.
bool SaveOverride(const OverrideInput& input, QString* message);

// Needs PRINT_SETTINGS_MANAGE. Removes every row of the branch and type; `message` is
// "Override removed." (also when there was none) or the error.
bool ResetOverride(int branchId, const QString& docType, QString* message);

} // namespace mdlBranchPrintSettings
