#pragma once
// The base of the report screens with a filter band, one list, a totals band and a CSV
// export: the header band, Refresh (F5), Export CSV, Close (Esc) and F1 to the report's
// help topic. A screen adds its filter controls, loads its rows and names its totals.
#include "widgets/GuardedForm.h"
#include "widgets/ReportRows.h"
#include <QStringList>

class QHBoxLayout;
class QLabel;
class QTreeWidget;

class frmFilteredReport : public GuardedForm {
    Q_OBJECT
public:
    // Refresh: the list and the totals from the database; a failure shows "Refresh error: ".
    void Refresh();

protected:
    struct Total {
        const char* name;
        QString emptyText;
    };
    struct Design {
        const char* formName;
        QString caption, title, sub, helpTopic;
        QList<ReportRows::Column> columns;
        QList<Total> totals;
        QString closeCaption;
        QString csvStem;
    };
    frmFilteredReport(const Design& design, QWidget* parent);

    // Where the screen puts its filter controls, before the buttons.
    QHBoxLayout* FilterRow() const { return m_filters; }
    // Admits with the key, then runs `prepare` (the filters' choices) and a refresh.
    void Start(const QString& viewKey, const std::function<void()>& prepare = {});

    // Reads the rows; false with `error` filled when that failed.
    virtual bool LoadRows(QString* error) = 0;
    // The shown rows (numbered by the screen) and the totals' texts after a load.
    virtual QList<QStringList> ShownRows() const = 0;
    virtual QStringList TotalTexts() const = 0;
    virtual QStringList CsvLines() const = 0;

private:
    void Export();

    Design m_design;
    QHBoxLayout* m_filters = nullptr;
    QTreeWidget* m_list = nullptr;
    QList<QLabel*> m_totals;
    bool m_hasRows = false;
};
