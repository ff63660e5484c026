#pragma once
// Modal window: the designer page of one print template in a browser. It tells the page
// the tenant, template, type and size, stores what the page's canvas (pageCanvas) holds
// as the template's HTML, and previews the template with sample values. Reached by name
// ("frmTemplateDesigner") through the form registry; needs PRINTTEMPLATE_MANAGE.
#include <QDialog>
#include <QUrl>

class QFrame;
class QLabel;
class QPushButton;
class QWebEngineView;

class frmTemplateDesigner : public QDialog {
    Q_OBJECT
public:
    explicit frmTemplateDesigner(QWidget* parent = nullptr);

    // The template the window works on; type and size are kept upper-cased. The caller
    // shows the window afterwards, which loads the page.
    Q_INVOKABLE void OpenTemplate(int templateId, const QString& docType, const QString& printSize);

    // True once the page finished loading.
    bool IsPageLoaded() const { return m_pageLoaded; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadDesigner();
    void OnPageLoaded(bool ok);
    void SaveTemplate();
    void StoreCanvas(const QVariant& canvas);
    void Preview();

    int m_templateId = 0;
    QString m_docType;
    QString m_printSize;
    bool m_started = false;
    bool m_pageLoaded = false;
    QUrl m_address;

    QFrame* fraToolbar = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblDocInfo = nullptr;
    QPushButton* cmdSaveTemplate = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdClose = nullptr;
    QWebEngineView* wbDesigner = nullptr;
};
