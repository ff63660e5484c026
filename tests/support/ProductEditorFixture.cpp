#include "ProductEditorFixture.h"
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTreeWidget>

namespace {

struct EditorProductChoice {
    int id = 0;
    QString code, name;
};
EditorProductChoice gEditorChoice;

// The accept or reject is queued so that it runs once the caller's dialog loop is going; called
// directly, it would come before that loop. An id of 0 rejects.
QDialog* StandInProductSearch()
{
    auto* dialog = new QDialog;
    dialog->setProperty("SelectedID", gEditorChoice.id);
    dialog->setProperty("SelectedCode", gEditorChoice.code);
    dialog->setProperty("SelectedName", gEditorChoice.name);
    QMetaObject::invokeMethod(dialog, gEditorChoice.id > 0 ? &QDialog::accept : &QDialog::reject, Qt::QueuedConnection);
    return dialog;
}

} // namespace

void ProductEditorTest::SetUp()
{
    CatalogTest::SetUp();
    hammer = AddProduct(QStringLiteral("P1"), QStringLiteral("HAMMER"));
    saw = AddProduct(QStringLiteral("P2"), QStringLiteral("SAW"));
    // This variable outlives a single test, so the last test's choice is dropped here.
    gEditorChoice = {};
    m_previousSearch = FormRegistry::RegisterForm(QStringLiteral("frmProductSearch"), [] { return StandInProductSearch(); });
}

void ProductEditorTest::TearDown()
{
    FormRegistry::RegisterForm(QStringLiteral("frmProductSearch"), m_previousSearch);
    CatalogTest::TearDown();
}

void ProductEditorTest::ChooseProduct(int productId, const QString& code, const QString& name)
{
    gEditorChoice = {productId, code, name};
}

QWidget* ProductEditorTest::OpenEditor(const char* formName, int productId, const QString& productName)
{
    // An editor left from an earlier call is deleted first, so pointers to it are no longer valid.
    delete form.data();
    form = FormRegistry::CreateForm(QString::fromLatin1(formName));
    EXPECT_NE(form.data(), nullptr) << formName;
    if (!form)
        return nullptr;
    form->setProperty("mProductID", productId);
    form->setProperty("mProductName", productName);
    form->resize(1200, 800);
    form->show();
    QApplication::processEvents();
    // An editor may close itself while opening; this is checked once pending events have run.
    if (form->isHidden())
        return nullptr;
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    return form.data();
}

QStringList ProductEditorTest::Column(const char* list, int column) const
{
    QStringList texts;
    auto* view = Control<QTreeWidget>(list);
    for (int i = 0; view && i < view->topLevelItemCount(); ++i)
        texts << view->topLevelItem(i)->text(column);
    return texts;
}

void ProductEditorTest::PickRow(const char* list, const QString& text, bool doubleClick) const
{
    auto* view = Control<QTreeWidget>(list);
    const QList<QTreeWidgetItem*> items = view->findItems(text, Qt::MatchExactly, 0);
    ASSERT_FALSE(items.isEmpty()) << text.toStdString();
    // The signals below are emitted directly, with no real mouse event to move the selection, so
    // the current row is set by hand.
    view->setCurrentItem(items.first());
    if (doubleClick)
        emit view->itemDoubleClicked(items.first(), 0);
    else
        emit view->itemClicked(items.first(), 0);
}

void ProductEditorTest::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    // Falls back to the editor itself when no control has the focus.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.data();
    QTest::keyClick(target, key, modifiers);
}
