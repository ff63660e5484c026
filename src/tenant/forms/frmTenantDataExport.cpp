#include "frmTenantDataExport.h"
#include "frmTenantDialogParts.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "tenant/mdlTenantExport.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QVBoxLayout>

using namespace frmTenantDialogParts;

namespace {

VORN_REGISTER_FORM(frmTenantDataExport);

const QString kInfo = QStringLiteral(
    "The export file will include the following data:\r\n\r\n - Tenant profile\r\n"
    " - Branches, Users, Roles and their rights\r\n - Settings (passwords stay out)\r\n"
    " - Parties (Customers, Suppliers, Agents) & Party Users\r\n"
    " - Account Groups, Account Heads, Payment Methods, Currencies\r\n - Receipts, Payments, Ledger entries\r\n"
    " - Party Requests, Audit Log (last 5000 entries)\r\n");

// The bar's share of the work that the export itself reports.
constexpr int kStart = 25;
constexpr int kWritten = 90;

} // namespace

frmTenantDataExport::frmTenantDataExport(QWidget* parent)
    : GuardedForm(QStringLiteral("frmTenantDataExport"), QStringLiteral(" Export My Data"), parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Caption());
    layout->addWidget(MakeLabel(this, "lblTitle", QStringLiteral("Export Your Tenant Data"), 14, true));
    layout->addWidget(
        MakeLabel(this, "lblSubtitle", QStringLiteral("Download all your data as Excel for backup or compliance")));
    QGroupBox* fraInfo = MakeFrame(this, "fraInfo", QStringLiteral("  WHAT WILL BE EXPORTED"));
    (new QVBoxLayout(fraInfo))->addWidget(MakeLabel(fraInfo, "lblInfoText", kInfo));
    layout->addWidget(fraInfo);

    QGroupBox* fraFolder = MakeFrame(this, "fraFolder", QStringLiteral("  OUTPUT FOLDER"));
    auto* folder = new QVBoxLayout(fraFolder);
    auto* folderRow = new QHBoxLayout;
    txtFolder = MakeTextBox(fraFolder, "txtFolder");
    QPushButton* cmdBrowse = MakeButton(fraFolder, "cmdBrowse", QStringLiteral("Browse..."));
    folderRow->addWidget(txtFolder, 1);
    folderRow->addWidget(cmdBrowse);
    folder->addLayout(folderRow);
    folder->addWidget(MakeLabel(fraFolder, "lblFolderHint",
                                QStringLiteral("File will be saved as: VORN_Export_TENANTCODE_YYYYMMDD_HHMMSS.xls")));
    layout->addWidget(fraFolder);

    prgExport = MakeNamed<QProgressBar>(this, "prgExport");
    prgExport->setRange(0, 100);
    prgExport->hide();
    layout->addWidget(prgExport);
    lblStatus = MakeLabel(this, "lblStatus", {});
    layout->addWidget(lblStatus);
    auto* buttons = new QHBoxLayout;
    cmdExport = MakeButton(this, "cmdExport", QStringLiteral("EXPORT NOW"), true);
    cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("Close"));
    buttons->addWidget(cmdExport);
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    layout->addStretch(1);

    connect(cmdBrowse, &QPushButton::clicked, this, &frmTenantDataExport::Browse);
    connect(cmdExport, &QPushButton::clicked, this, &frmTenantDataExport::Export);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        return InputHelpers::UpperCaseKeyPress(this, e);
    });

    if (gLoginScope == QLatin1String("PARTY")) {
        MsgBox(QStringLiteral("This feature is for tenant users only."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    if (Admit(mdlTenantExport::kExportKey))
        txtFolder->setText(mdlTenantExport::DefaultFolder());
}

void frmTenantDataExport::Browse()
{
    bool accepted = false;
    const QString folder = InputBox(QStringLiteral("Enter output folder path:"), QStringLiteral("Select Folder"),
                                    txtFolder->text(), &accepted);
    if (accepted && !folder.isEmpty())
        txtFolder->setText(folder);
}

void frmTenantDataExport::SetBusy(bool busy)
{
    cmdExport->setEnabled(!busy);
    cmdCancel->setEnabled(!busy);
    prgExport->setVisible(busy);
}

void frmTenantDataExport::Export()
{
    lblStatus->clear();
    const QString folder = txtFolder->text();
    if (folder.trimmed().isEmpty()) {
        ShowStatus(lblStatus, QStringLiteral("Please specify an output folder"), kFailRed);
        txtFolder->setFocus();
        return;
    }
    if (MsgBox(QStringLiteral("Export all tenant data to:\r\n\r\n  %1\r\n\r\nThis may take a few minutes depending on "
                              "data volume.")
                   .arg(folder),
               MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Confirm Export"))
        != MsgResult::Yes)
        return;

    SetBusy(true);
    prgExport->setValue(0);
    ShowStatus(lblStatus, QStringLiteral("Exporting data... please wait"), kWorkGreen);
    Repaint();
    prgExport->setValue(kStart);
    Repaint();
    QString error;
    int rows = 0;
    const QString path = mdlTenantExport::ExportTenantData(gTenantID, folder, &error, &rows, [this](int percent) {
        prgExport->setValue(kStart + percent * (kWritten - kStart) / 100);
        Repaint();
    });
    prgExport->setValue(kWritten);
    Repaint();
    if (!path.isEmpty()) {
        prgExport->setValue(100);
        lblStatus->setText(QStringLiteral("Export complete!"));
        MsgBox(QStringLiteral("Export completed successfully!\r\n\r\nFile: %1\r\nRows exported: %2\r\n\r\n"
                              "You can open this file in Microsoft Excel.")
                   .arg(path)
                   .arg(rows),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Export Successful"));
    } else {
        ShowStatus(lblStatus, QStringLiteral("Export failed"), kFailRed);
        MsgBox(QStringLiteral("Export failed:\r\n\r\n") + error, MsgButtons::OK, MsgIcon::Critical);
    }
    SetBusy(false);
}
