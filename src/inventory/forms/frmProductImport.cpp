#include "frmProductImport.h"
#include "core/base/MsgBox.h"
#include "inventory/mdlProductImport.h"
#include "widgets/FileDialogs.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProgressBar>

namespace {

VORN_REGISTER_FORM(frmProductImport);

using namespace NamedControls;

const HeaderBand::Look kImportLook{QColor(51, 102, 0), Qt::white, QColor(192, 255, 192)};
const QString kImportLineEnd = QStringLiteral("\r\n");

} // namespace

frmProductImport::frmProductImport(QWidget* parent)
    : GuardedForm(QStringLiteral("frmProductImport"), QStringLiteral("Bulk Product Import (CSV)"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("BULK PRODUCT IMPORT"),
                                       QStringLiteral("Import products from CSV file. Skips duplicates by ProductCode."),
                                       kImportLook));
    auto* fileRow = new QHBoxLayout;
    txtFilePath = MakeTextBox(fraMain, "txtFilePath");
    QPushButton* cmdBrowse = MakeButton(fraMain, "cmdBrowse", QStringLiteral("Browse..."));
    QPushButton* cmdImport = MakeButton(fraMain, "cmdImport", QStringLiteral("Start Import"), true);
    AddLabelledField(fileRow, fraMain, "lblFilePath", QStringLiteral("CSV File:"), txtFilePath, 1);
    fileRow->addWidget(cmdBrowse);
    fileRow->addWidget(cmdImport);
    layout->addLayout(fileRow);
    layout->addWidget(MakeLabel(fraMain, "lblHelp",
                                QStringLiteral("Expected columns: Code,Name,Category,UOM,PurchasePrice,SalesPrice,ReorderLevel")));
    prgImport = MakeNamed<QProgressBar>(fraMain, "prgImport");
    prgImport->setRange(0, 1);
    prgImport->setValue(0);
    layout->addWidget(prgImport);
    txtLog = MakeNamed<QPlainTextEdit>(fraMain, "txtLog");
    txtLog->setReadOnly(true);
    layout->addWidget(txtLog, 1);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    QPushButton* cmdClose = MakeButton(fraMain, "cmdClose", QStringLiteral("Close (Esc)"));
    closeRow->addWidget(cmdClose);
    layout->addLayout(closeRow);

    connect(cmdBrowse, &QPushButton::clicked, this, [this] { Browse(); });
    connect(cmdImport, &QPushButton::clicked, this, [this] { StartImport(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    CloseOnEscape();

    if (!Admit(QStringLiteral("PRODUCT_ADD")))
        return;
    txtLog->setPlainText(QStringLiteral("Ready. Click Browse to select a CSV file."));
}

void frmProductImport::Browse()
{
    const QString file = FileDialogs::BrowseForFile(this, QStringLiteral("CSV Files|*.csv|All Files|*.*"),
                                                    QStringLiteral("Select CSV file"));
    if (!file.isEmpty())
        txtFilePath->setText(file);
}

void frmProductImport::StartImport()
{
    const QString path = txtFilePath->text().trimmed();
    if (path.isEmpty()) {
        MsgBox(QStringLiteral("Pick a CSV file first."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    if (!QFileInfo(path).isFile()) {
        MsgBox(QStringLiteral("File not found: ") + path, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    txtLog->setPlainText(QStringLiteral("Importing...") + kImportLineEnd);
    setEnabled(false);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QString log;
    const int imported = mdlProductImport::ImportProductsFromCsv(path, log, [this](int done, int total) {
        prgImport->setRange(0, qMax(total, 1));
        prgImport->setValue(done);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    setEnabled(true);
    txtLog->setPlainText(txtLog->toPlainText() + QStringLiteral("Done.") + kImportLineEnd + log + kImportLineEnd);
    MsgBox(QStringLiteral("Imported %1 product(s). See log for details.").arg(imported), MsgButtons::OK,
           MsgIcon::Information);
}
