/*
 * Reads the same three rows through a maker function and through a ready list, and expects no
 * difference in size, access or iteration. A second test appends to a list and views it through a
 * conversion.
 */
#include "core/base/RowsOnDemand.h"
#include <QString>
#include <gtest/gtest.h>

TEST(RowsOnDemand, MadeRowsAndRowsMadeOnReadReadAlike)
{
    int made = 0;
    const RowsOnDemand<QString> onRead(3, [&made](qsizetype i) {
        ++made;
        return QString::number(i * 10);
    });
    EXPECT_EQ(made, 0); // nothing is made before it is read
    const RowsOnDemand<QString> upFront(QList<QString>{"0", "10", "20"});
    for (const RowsOnDemand<QString>* rows : {&onRead, &upFront}) {
        ASSERT_EQ(rows->size(), 3);
        EXPECT_EQ(rows->at(1), "10");
        EXPECT_EQ(rows->last(), "20");
        QStringList read;
        for (const QString& row : *rows)
            read << row;
        EXPECT_EQ(read, QStringList({"0", "10", "20"}));
    }
    // Each read makes its row anew: at(1), last() and the three rows of the loop give 1 + 1 + 3 =
    // 5.
    EXPECT_EQ(made, 5);
    EXPECT_TRUE(RowsOnDemand<QString>().isEmpty());
}

TEST(RowsOnDemand, MappedRowsConvertWhenRead)
{
    RowsOnDemand<int> numbers;
    numbers.append(4);
    numbers.append(7);
    const auto texts = RowsOnDemand<QString>::Mapped(numbers, [](int n) { return QString::number(n * n); });
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts.at(0), "16");
    EXPECT_EQ(texts.at(1), "49");
}
