#pragma once
// Report-style lists filled from rows of shown texts: columns in twips, number columns
// right-aligned (their titles too), and an optional hidden key per row.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace ReportRows {

struct Column {
    QString title;
    int twips = 1000;
    bool right = false;
};

QTreeWidget* MakeList(QWidget* parent, const char* name, const QList<Column>& columns);
// Replaces the columns of such a list (its rows go).
void SetColumns(QTreeWidget* list, const QList<Column>& columns);

// Replaces the rows; `keys`, when given, are the rows' hidden keys in the same order.
void Fill(QTreeWidget* list, const QList<QStringList>& rows, const QStringList& keys = {});
// The hidden key of a row; empty without one.
QString Key(const QTreeWidgetItem* row);

// "dd/MM/yyyy"; a missing date shows the workstation's date.
QString ShownDate(const QDate& date);
// "dd/MM/yyyy"; a missing date shows nothing.
QString ShownDateOrEmpty(const QDate& date);

} // namespace ReportRows
