/*
 * Opens a form by its menu name inside a host window of set size, then reads its cells and labels,
 * sends it keys and checks its layout. The host is made on the first open and kept until teardown,
 * so later opens in the same test share it. The key press and the layout check dereference the
 * form opened last, so OpenFromMenu must have returned one before they are called.
 */
#include "BankFixture.h"
#include "widgets/FormDispatch.h"
#include "widgets/Workspace.h"
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

void BankFormTest::TearDown()
{
    // The host is unregistered while it still exists, and destroyed only after the base teardown
    // has run.
    SetWorkspaceHost(nullptr);
    BankTest::TearDown();
    host.reset();
}

QWidget* BankFormTest::OpenFromMenu(const char* formName)
{
    if (!host) {
        host = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(host.get());
        // Without margins the form can fill the host exactly, which ExpectTidyLayout compares.
        layout->setContentsMargins(0, 0, 0, 0);
        host->resize(1024, 700);
        host->show();
        SetWorkspaceHost(host.get());
    }
    OpenFormByName(QString::fromLatin1(formName));
    form = gWorkspaceForm.data();
    if (form) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    return form;
}

QStringList BankFormTest::Cells(int column) const
{
    QStringList cells;
    const QAbstractItemModel* rows = Rows()->model();
    for (int i = 0; i < rows->rowCount(); ++i)
        cells << rows->index(i, column).data().toString();
    return cells;
}

QString BankFormTest::Text(const char* label) const
{
    auto* l = Control<QLabel>(label);
    return l ? l->text() : QString();
}

void BankFormTest::PressKey(Qt::Key key) const
{
    QWidget* target = QApplication::focusWidget();
    // A focus widget outside the form, or none at all, sends the key to the form itself.
    QTest::keyClick(target && form->isAncestorOf(target) ? target : form.data(), key);
}

void BankFormTest::ExpectTidyLayout() const
{
    const QSize needed = form->minimumSizeHint();
    EXPECT_LE(needed.width(), host->width());
    EXPECT_LE(needed.height(), host->height());
    EXPECT_EQ(form->size(), host->size());
    QTreeView* list = Rows();
    const QAbstractItemModel* rows = list->model();
    EXPECT_GT(list->height(), host->height() / 2) << "the list takes the room";
    const QFontMetrics metrics(list->font());
    for (int column = 1; column < rows->columnCount(); ++column) {
        int widest = metrics.horizontalAdvance(rows->headerData(column, Qt::Horizontal).toString());
        for (int i = 0; i < rows->rowCount(); ++i) {
            const QModelIndex cell = rows->index(i, column);
            const int check = cell.data(Qt::CheckStateRole).isValid() ? 24 : 0;
            widest = qMax(widest, metrics.horizontalAdvance(cell.data().toString()) + check);
        }
        // A cell whose text is 100 pixels wide and which has a check box needs 100 + 24 + 8 = 132.
        // The heading counts as well, so an empty list is still checked.
        EXPECT_GE(list->header()->sectionSize(column), widest + 8) << "column " << column;
    }
}

QString BankFormTest::ThisMonth(const char* time)
{
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1).toString(Qt::ISODate) + QLatin1Char(' ') + QString::fromLatin1(time);
}
