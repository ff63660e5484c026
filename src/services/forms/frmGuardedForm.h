#pragma once
// The parts shared by the workspace forms of the settings area that are not register
// forms (settings, audit log): the caption band, the view test that closes a refused
// form as soon as it is shown, and report-style lists sized in twips.
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QTreeWidget;

class frmGuardedForm : public QWidget {
    Q_OBJECT
public:
    // False when the view test refused the form.
    bool IsLoaded() const { return m_loaded; }

protected:
    frmGuardedForm(const QString& formName, const QString& caption, QWidget* parent = nullptr);

    // The view test (the system administrator passes it), then the caption and the
    // shared look. False after "Access Denied: ..." when refused.
    bool Admit(const QString& viewKey);

    struct Column {
        QString title;
        int twips;
    };
    // A report-style list named `name` with the columns, one row per record.
    static QTreeWidget* MakeReportList(QWidget* parent, const char* name, const QList<Column>& columns);

    QLabel* Caption() const { return m_caption; }
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_caption = nullptr;
    bool m_loaded = false;
};
