#include "ScreenChecks.h"
#include "widgets/GuardedForm.h"
#include "widgets/HeaderBand.h"
#include "widgets/FigureBoxes.h"
#include "widgets/ReportRows.h"
#include "widgets/TextRowsModel.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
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

namespace {

// A nine-digit total, a large negative and a blank, the figures a shop's tenth year shows.
const QStringList kFigures = {QStringLiteral("391,345,904.00"), QStringLiteral("-328,804,200.55"), QString()};

// The room a column gives its text: the view's own margins aside.
bool ReadsWhole(const QAbstractItemView* view, int width, const QString& text)
{
    return width >= view->fontMetrics().horizontalAdvance(text) + 8;
}

} // namespace

// One rule fits the figures of every kind of report list: the text-row lists (refilled in one
// step), the report lists filled row by row and the statement grids.
TEST(ReportColumns, EveryFigureOfEveryKindOfReportListIsReadWhole)
{
    for (const QString& figure : kFigures) {
        SCOPED_TRACE(figure.toStdString());
        const QString other = figure.isEmpty() ? QStringLiteral("1.00") : QStringLiteral("0.00");

        std::unique_ptr<QTreeView> rows(TextRows::MakeView(
            nullptr, "lvReport", {{"Account", 1500}, {"Amount", 300, Qt::AlignRight}, {"Balance", 300, Qt::AlignRight}}));
        rows->resize(600, 300);
        const int designed = rows->columnWidth(1);
        TextRows::ModelOf(rows.get())->SetRows(RowsOnDemand<TextRowsModel::Row>(2, [&](qsizetype i) {
            return TextRowsModel::Row{.texts = {"Cash in Hand", i == 0 ? figure : other, figure}};
        }));
        EXPECT_TRUE(ReadsWhole(rows.get(), rows->columnWidth(1), figure)) << rows->columnWidth(1);
        if (figure.isEmpty()) {
            EXPECT_EQ(rows->columnWidth(1), designed) << "a blank widens nothing";
        }

        std::unique_ptr<QTreeWidget> list(
            ReportRows::MakeList(nullptr, "lvwReport", {{"Account", 1500}, {"Amount", 300, true}, {"Notes", 300}}));
        ReportRows::Fill(list.get(), {{"Cash in Hand", figure, ""}, {"Sales", other, ""}});
        QApplication::processEvents();
        EXPECT_TRUE(ReadsWhole(list.get(), list->columnWidth(1), figure)) << list->columnWidth(1);

        QTableWidget grid(2, 3);
        grid.horizontalHeader()->setStretchLastSection(false);
        for (int c = 0; c < 3; ++c)
            grid.setColumnWidth(c, 20);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) {
                auto* cell = new QTableWidgetItem(c == 0 ? QStringLiteral("Cash") : r == 0 ? figure : other);
                cell->setTextAlignment(c == 0 ? Qt::AlignLeft : Qt::AlignRight);
                grid.setItem(r, c, cell);
            }
        TextRows::FitShownRows(&grid);
        for (int c : {1, 2})
            EXPECT_TRUE(ReadsWhole(&grid, grid.columnWidth(c), c == 1 ? figure : other)) << c;
    }
}

// Total boxes follow the same rule: a read-only figure box widens to its figure as it is shown,
// never below its designed width; a box one types into keeps its width.
TEST(ReportColumns, EveryTotalBoxReadsItsWholeFigure)
{
    QWidget form;
    auto* row = new QHBoxLayout(&form);
    auto* total = new QLineEdit(&form);
    total->setReadOnly(true);
    total->setAlignment(Qt::AlignRight);
    total->setMaximumWidth(25); // as squeezed as the trial balance's were
    auto* typed = new QLineEdit(&form);
    typed->setAlignment(Qt::AlignRight);
    typed->setMaximumWidth(25);
    row->addWidget(total);
    row->addWidget(typed);
    FigureBoxes::FitAsShown(&form);
    form.resize(800, 60);
    form.show();
    for (const QString& figure : kFigures) {
        SCOPED_TRACE(figure.toStdString());
        total->setText(figure);
        typed->setText(figure);
        QApplication::processEvents();
        EXPECT_GE(total->width() - 12, total->fontMetrics().horizontalAdvance(figure));
        EXPECT_LE(typed->width(), 25);
    }
}

// A dashboard tile's figure keeps its size while it fits and shrinks to read whole when not.
TEST(ReportColumns, ATilesFigureShrinksOnlyToBeReadWhole)
{
    QWidget tile;
    tile.setFixedWidth(180);
    auto* figure = new QLabel(&tile);
    (new QHBoxLayout(&tile))->addWidget(figure);
    FigureBoxes::FitFigureLabel(figure, 20);
    tile.show();
    for (const QString& text : kFigures + QStringList{QStringLiteral("0")}) {
        SCOPED_TRACE(text.toStdString());
        figure->setText(text);
        figure->repaint();
        QApplication::processEvents();
        EXPECT_LE(figure->fontMetrics().horizontalAdvance(text), figure->contentsRect().width());
        if (text.size() < 5) {
            EXPECT_EQ(figure->font().pointSize(), 20);
        } else {
            EXPECT_LT(figure->font().pointSize(), 20);
        }
    }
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
