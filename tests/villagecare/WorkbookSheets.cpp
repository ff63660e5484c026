/*
 * Reads one sheet of an XML workbook into rows of cell texts, streaming through the file once.
 */
#include "WorkbookSheets.h"
#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

QList<QStringList> SheetRows(const QString& path, const QString& sheet)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QList<QStringList> rows;
    bool inSheet = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // Decided anew at each worksheet, so rows of other sheets are skipped. A cell without a
        // Data element adds nothing, so later cells move left.
        if (xml.name() == QLatin1String("Worksheet"))
            inSheet = xml.attributes().value(QLatin1String("ss:Name")) == sheet;
        else if (inSheet && xml.name() == QLatin1String("Row"))
            rows.append(QStringList());
        else if (inSheet && xml.name() == QLatin1String("Data"))
            rows.last().append(xml.readElementText());
    }
    return rows;
}
