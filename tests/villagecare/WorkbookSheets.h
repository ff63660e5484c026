#pragma once
// Reads an exported tenant workbook back.
#include <QList>
#include <QString>
#include <QStringList>

// The cell texts of one worksheet of an exported workbook, header row first.
QList<QStringList> SheetRows(const QString& path, const QString& sheet);
