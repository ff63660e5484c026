#pragma once
// The base of workspace forms: the caption band, the view test that closes a refused
// form as soon as it is shown, and report-style lists sized in twips.
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QGroupBox;
class QKeyEvent;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QTreeWidget;

class GuardedForm : public QWidget {
    Q_OBJECT
public:
    // False when the view test refused the form.
    bool IsLoaded() const { return m_loaded; }

    // A list column: its title and width in twips.
    struct Column {
        QString title;
        int twips = 1000;
    };
    // A report-style list named `name` with the columns, one row per record. Once rows
    // arrive, a column whose short cells (codes, dates, amounts) it would cut widens to them.
    static QTreeWidget* MakeReportList(QWidget* parent, const char* name, const QList<Column>& columns = {});
    static void SetReportColumns(QTreeWidget* list, const QList<Column>& columns);

protected:
    GuardedForm(const QString& formName, const QString& caption, QWidget* parent = nullptr);

    // The view test (the system administrator passes it; an empty key is no test; with
    // `superOnly` only the system administrator passes), then the caption and the look the
    // form's design names (FormLook::ApplyOwnLook). False after `deniedText` (empty: the shared refusal
    // naming the right and the roles that hold it, mdlPermission::DeniedRight) when refused.
    bool Admit(const QString& viewKey, const QString& deniedText = {}, bool superOnly = false);

    // Esc closes the form.
    void CloseOnEscape();
    // Esc closes the form, `handler` (when given) takes the keys it wants, and letters
    // typed into text boxes that are not exempt become capitals.
    void PreviewKeys(std::function<bool(QKeyEvent* event)> handler = {});
    // As PreviewKeys, with F5 running `reload` before `handler` sees the keys.
    void PreviewKeysWithReload(std::function<void()> reload, std::function<bool(QKeyEvent* event)> handler = {});

    // Refuses the form after Admit, for a reason of its own: it closes when shown.
    void Refuse() { m_loaded = false; }

    QLabel* Caption() const { return m_caption; }
    // The frame "fraMain" under the caption band, filling the form.
    QGroupBox* MakeMainFrame();
    // The filter row of a list over a period: "Date From" `from` "Date To" `to`; the caller adds the rest.
    static QHBoxLayout* PeriodFilterRow(QGroupBox* frame, QDateEdit* from, QDateEdit* to);
    // `filters` above `list` (in `listFrame`, taking the height left) in `main`.
    static void StackOverList(QGroupBox* main, QGroupBox* filters, QGroupBox* listFrame, QTreeWidget* list);
    // "Close (Esc)" at the right end of a last row of `layout`, closing the form.
    void AddCloseRow(QBoxLayout* layout, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_caption = nullptr;
    bool m_loaded = false;
};
