#pragma once
// Shared by the tests of the statement screens: the rows of the statement list and the
// refusal and failed load every statement screen shows alike.
#include "ReportFixture.h"
#include "ScreenChecks.h"
#include <QTreeWidget>

class StatementScreenTest : public ReportTest {
protected:
    QTreeWidget* Report() const { return Control<QTreeWidget>("lvwReport"); }
    QStringList ReportRow(int row) const
    {
        QStringList cells;
        if (QTreeWidgetItem* item = Report()->topLevelItem(row))
            for (int c = 0; c < Report()->columnCount(); ++c)
                cells << item->text(c);
        return cells;
    }
    static QString At(const QDate& day) { return QDateTime(day, QTime(9, 0)).toString("yyyy-MM-dd HH:mm:ss"); }

    // Without `viewKey` the menu opens nothing but "Access Denied"; with it the form opens,
    // and a load whose first statement fails shows "Load error: ..." alone.
    void ExpectRefusalThenLoadError(const char* menuKey, const char* formName, const char* viewKey)
    {
        EXPECT_FALSE(OpenMenuRow(menuKey));
        ASSERT_EQ(msgs.texts, QStringList{"Access Denied"});
        EXPECT_EQ(msgs.requests.value(0).icon, MsgIcon::Exclamation);

        Grant({QString::fromLatin1(viewKey)});
        msgs.Clear();
        form = Open(formName);
        ASSERT_TRUE(form);
        gConn.FailNthStatement(1);
        Click("cmdLoad");
        ASSERT_EQ(msgs.texts.size(), 1);
        EXPECT_TRUE(msgs.texts[0].startsWith("Load error: ")) << msgs.texts[0].toStdString();
        msgs.Clear();
    }
};
