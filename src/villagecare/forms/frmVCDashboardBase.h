#pragma once
// The base of the dashboards: numbered tiles (frames fraT<n> with lblT<n>Val and lblT<n>Cap),
// report lists in titled frames, and a refresh that REFRESH and F5 run under the wait cursor.
// Esc closes; a refused view right says "Access Denied." and the form never shows.
#include "widgets/GuardedForm.h"
#include "widgets/ReportRows.h"
#include <QStringList>

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;

class frmVCDashboardBase : public GuardedForm {
    Q_OBJECT
protected:
    frmVCDashboardBase(const QString& formName, const QString& caption, QWidget* parent);

    // A frame titled `title` holding a tile per caption, `perRow` to a row, "0" in each; the
    // value labels are kept in order.
    QGroupBox* BuildTiles(QWidget* parent, const QString& title, const QStringList& captions, int perRow);
    // A label named `name` under a row of tiles, with REFRESH at the end of that line.
    QLabel* AddLineUnderTiles(QGroupBox* tiles, const char* name);
    // A report list named `name` inside a frame named `frameName` titled `title`.
    QGroupBox* FramedList(QWidget* parent, const char* frameName, const QString& title, const char* name,
                          const QList<ReportRows::Column>& columns, QTreeWidget** list);
    // "REFRESH", which reloads the figures.
    QPushButton* MakeRefreshButton(QWidget* parent);

    // The view test, the caption label, then the first refresh.
    void Open(const QString& viewKey, const QString& captionText);
    void RunRefresh();
    virtual void Refresh() = 0;

    void SetTile(int index, const QString& text);
    // "#,##0"
    static QString CountText(int count);

private:
    QList<QLabel*> m_tiles;
};
