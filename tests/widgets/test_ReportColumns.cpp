#include "ScreenChecks.h"
#include "widgets/GuardedForm.h"
#include "widgets/HeaderBand.h"
#include "widgets/ReportRows.h"
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

TEST(ReportColumns, ShortCellsAreReadWholeOnceRowsArrive)
{
    std::unique_ptr<QTreeWidget> list(ReportRows::MakeList(nullptr, "lvwList",
                                                            {{"Date", 600},
                                                             {"Type", 500},
                                                             {"Number", 700},
                                                             {"Narration", 900},
                                                             {"Notes", 3000}}));
    list->resize(1200, 400);
    list->show();
    const QString longText = QStringLiteral("PAID AGAINST THE SECOND INSTALMENT OF THE WAREHOUSE LEASE FOR MARCH");
    const QStringList row = {"29/12/2026", "VOUCHER_JOURNAL", "INV-2026-000123", longText, ""};
    const int narration = list->columnWidth(3);
    ReportRows::Fill(list.get(), {row, {"01/01/2026", "RCT", "1", "x", ""}});
    QApplication::processEvents();
    const QFontMetrics metrics = list->fontMetrics();
    for (int column : {0, 1, 2})
        EXPECT_GT(list->columnWidth(column), metrics.horizontalAdvance(row.at(column))) << column;
    EXPECT_EQ(list->columnWidth(3), narration) << "a long text keeps its designed width";

    // Rows added one at a time, as many screens fill their lists.
    std::unique_ptr<QTreeWidget> grid(GuardedForm::MakeReportList(nullptr, "lvwGrid", {{"Code", 300}, {"Name", 2000}}));
    for (const char* code : {"A", "PRICEGROUP-WHOLESALE"})
        new QTreeWidgetItem(grid.get(), {QString::fromLatin1(code), "x"});
    QApplication::processEvents();
    EXPECT_GT(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance("PRICEGROUP-WHOLESALE"));
}

TEST(BandColours, AFilledLabelsTextReadsOnItsFill)
{
    // The till's variance row, the status badges and the bands' own colours.
    for (const QColor& fill : {QColor(192, 0, 0), QColor(0, 128, 0), QColor(255, 204, 0), QColor(31, 58, 95),
                               QColor(240, 240, 240), QColor(102, 102, 102)}) {
        QLabel label(QStringLiteral("Variance"));
        HeaderBand::Fill(&label, fill);
        EXPECT_GE(ScreenChecks::ContrastRatio(label.palette().color(QPalette::WindowText), fill), 4.5) << fill.name().toStdString();
    }
}
