#pragma once
// The document preview: one finished HTML document in an embedded browser, printed on
// the printer and with the copies the user picks, exported to PDF, or its template
// opened in the designer. The print engine shows its documents here and prints the
// ones set to print straight away through a window that is never shown.
#include "print/mdlPrintEngine.h"
#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QWebEngineView;

class frmDocPreview : public QDialog {
    Q_OBJECT
public:
    explicit frmDocPreview(QWidget* parent = nullptr);
    ~frmDocPreview() override;

    // Shows the document modally; its template is the tenant's default of the type and size.
    void ShowDocument(const QString& docType, const QString& paperSize, const QString& html);
    // Prints the document on the default printer without showing the window.
    void PrintDirect(const QString& html);
    // Puts a document into the browser.
    void LoadHTMLDoc(const QString& html);

    // The print engine's receiver: a preview window of its own, or printing unseen.
    static void ReceiveJob(const mdlPrintEngine::PrintJob& job);

signals:
    // A print or export ended (the window may close right after).
    void OutputFinished(bool ok);

private:
    void BuildControls();
    void Load();
    void SelectFromSettings();
    void LoadFile(const QString& filePath);
    // Once the page is in: a roll's length is measured, then a waiting print starts.
    void OnLoaded(bool ok);
    void PrintWhenLoaded(bool ok);
    // Prints with `record`'s paper, copies and printer, the printer found among `installed`.
    void StartPrint(const mdlPrintSettings::PrintSettings& record, const QStringList& installed);
    void OnPrinted(bool ok);
    // Print, export and edit wait while the browser prints.
    void SetBusy(bool busy);
    void PrintChosen();
    void ExportPdf();
    void EditTemplate();

    QString m_docType;
    QString m_paperSize;
    int m_templateId = 0;
    mdlPrintSettings::PrintSettings m_settings;
    bool m_settingsFound = false; // a template row stands behind m_settings
    QString m_filePath;           // the temporary page shown, removed with the window
    bool m_printWhenLoaded = false;
    double m_rollLengthMm = 0; // the page's length on a roll, measured when loaded
    bool m_closeWhenPrinted = false;
    bool m_tellWhenPrinted = false;
    std::unique_ptr<QPrinter> m_printer; // lives while the browser prints on it

    QComboBox* cmbPrinter = nullptr;
    QComboBox* cmbCopies = nullptr;
    QLabel* lblDocInfo = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdEdit = nullptr;
    QWebEngineView* wbDoc = nullptr;
};
