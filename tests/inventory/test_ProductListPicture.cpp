/*
 * Drives the product screen through its named controls to check the product list and the picture
 * kept for a product. The fixture swaps the open-file chooser for a queue, so a click on
 * cmdBrowseImage takes the next path from chosenFiles instead of waiting on a dialog. Picture()
 * makes the files for that queue in a temporary folder. The picture test then compares what the
 * label shows with ImagePath in tbl_Product and with the files in the tenant's picture folder.
 */
#include "CatalogFixture.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlProductPicture.h"
#include "widgets/FileDialogs.h"
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

class ProductListPictureTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        // Files left by an earlier run would upset the picture test, which expects exactly one
        // file in this folder at its end.
        QDir(mdlProductPicture::TenantFolder()).removeRecursively();
        // The handler captures this, so it must not stay installed after the fixture is gone; the
        // previous one is kept for TearDown to put back. takeFirst needs a non-empty list, hence
        // the null string once the queue has run out.
        m_previousChooser = FileDialogs::SetOpenFileHandler([this](const QString&) {
            return chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst();
        });
    }
    void TearDown() override
    {
        FileDialogs::SetOpenFileHandler(m_previousChooser);
        CatalogTest::TearDown();
    }
    QStringList Codes() const
    {
        QStringList codes;
        auto* list = Control<QTreeWidget>("lvProductList");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            codes << list->topLevelItem(i)->text(0);
        return codes;
    }
    // QTreeWidget emits itemClicked for a mouse click but not for setCurrentItem, so the signal is
    // raised by hand. A failed ASSERT_EQ leaves just this helper, not the calling test.
    void ClickListed(const QString& code) const
    {
        auto* list = Control<QTreeWidget>("lvProductList");
        const QList<QTreeWidgetItem*> found = list->findItems(code, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1) << code.toStdString();
        list->setCurrentItem(found.first());
        emit list->itemClicked(found.first(), 0);
    }
    // With a format it saves a small real image; with a null format it writes plain text under the
    // same kind of name, giving a file that exists but cannot be decoded.
    QString Picture(const char* name, const char* format) const
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        if (format) {
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(Qt::red);
            image.save(path, format);
        } else {
            QFile junk(path);
            junk.open(QIODevice::WriteOnly);
            junk.write("not a picture at all");
        }
        return path;
    }
    bool ShowsPicture() const { return !Control<QLabel>("picProductImage")->pixmap().isNull(); }

    QStringList chosenFiles;
    QTemporaryDir dir;

private:
    FileDialogs::OpenFileHandler m_previousChooser;
};

} // namespace

TEST_F(ProductListPictureTest, ListsTheTenantsActiveProductsAndLoadsAClickedOneAskingOverUnsavedEdits)
{
    AddProduct(QStringLiteral("B-2"), QStringLiteral("BOLT"));
    AddProduct(QStringLiteral("Q'1"), QStringLiteral("O'NEIL CLAMP"));
    const int gone = AddProduct(QStringLiteral("OLD"), QStringLiteral("ANVIL"));
    // The row stays in the table with its flag off, because the code-box check further down needs
    // an inactive product whose code is still in use.
    Exec("UPDATE tbl_Product SET IsActive = 0 WHERE ProductID = ?", {gone});
    AddProduct(QStringLiteral("X-1"), QStringLiteral("AXE"), {}, 0, AddTenant("OTHER"));
    ASSERT_TRUE(OpenMenuRow("INV_PRODUCT"));
    // Four products exist: OLD is inactive and X-1 belongs to another tenant, which leaves two,
    // the same number the title reports.
    EXPECT_EQ(Codes(), (QStringList{QStringLiteral("B-2"), QStringLiteral("Q'1")}));
    EXPECT_EQ(Control<QGroupBox>("fraProductList")->title(),
              QStringLiteral("Product List - click a row to edit   (2 shown)"));
    // A quote would end a string literal if the search text were pasted into SQL; it has to arrive
    // as data and match the one code that contains it.
    Type("txtListSearch", QStringLiteral("'"));
    EXPECT_EQ(Codes(), QStringList{QStringLiteral("Q'1")});
    Type("txtListSearch", QString());

    ClickListed(QStringLiteral("B-2"));
    EXPECT_EQ(Control<QLineEdit>("txtProductName")->text(), QStringLiteral("BOLT"));
    EXPECT_TRUE(msgs.texts.isEmpty());
    Type("txtProductName", QStringLiteral("BOLT EDITED"));
    // One No is queued, for the first click. The second click finds no queued answer and the other
    // product loads, so the message double's default reply lets the discard go ahead.
    msgs.answers.push_back(MsgResult::No);
    ClickListed(QStringLiteral("Q'1"));
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Discard the unsaved changes to this product?")});
    EXPECT_EQ(Control<QLineEdit>("txtProductName")->text(), QStringLiteral("BOLT EDITED"));
    ClickListed(QStringLiteral("Q'1"));
    EXPECT_EQ(Control<QLineEdit>("txtProductName")->text(), QStringLiteral("O'NEIL CLAMP"));

    // Leaving the code box of a new record with a code in use (inactive too) offers it.
    Click("cmdNew");
    auto* code = Control<QLineEdit>("txtProductCode");
    code->setFocus();
    // Small letters still match the stored OLD, while the question quotes the code as typed.
    code->setText(QStringLiteral("old"));
    msgs.Clear();
    // The check runs when the code box loses focus, so moving to another box is what sets it off.
    Control<QLineEdit>("txtProductName")->setFocus();
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Product code 'old' already exists. Load it for editing?")});
    EXPECT_EQ(Control<QLineEdit>("txtProductName")->text(), QStringLiteral("ANVIL"));
    msgs.Clear();
    code->setFocus();
    Control<QLineEdit>("txtProductName")->setFocus();
    EXPECT_TRUE(msgs.texts.isEmpty()) << "never while a product is loaded";
}

TEST_F(ProductListPictureTest, APictureIsCopiedInStoredRelativeAndShownAgainOnLoad)
{
    const int id = AddProduct(QStringLiteral("P1"), QStringLiteral("PAINTED"));
    ASSERT_TRUE(OpenMenuRow("INV_PRODUCT"));
    QMetaObject::invokeMethod(form, "LoadProduct", Qt::DirectConnection, Q_ARG(int, id));

    // An undecodable file has to be reported at browse time and leave the label without a picture.
    chosenFiles << Picture("junk.png", nullptr);
    Click("cmdBrowseImage");
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts.first().startsWith(QStringLiteral("Could not load image: ")));
    EXPECT_FALSE(ShowsPicture());

    const QString source = Picture("red.png", "PNG");
    chosenFiles << source;
    Click("cmdBrowseImage");
    EXPECT_TRUE(ShowsPicture());
    // Whichever statement of the save fails, success is told only with the path stored.
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        msgs.Clear();
        // Armed just before the click, so n counts the statements of the save. It rises until a
        // save gets through, with 40 as the limit.
        gConn.FailNthStatement(n);
        Click("cmdSave");
        // Disarmed before the table is read, or the reading statement could be the one that fails.
        gConn.FailNthStatement(0);
        const QString stored = Field("tbl_Product", "ProductID", id, "ImagePath").toString();
        const bool saved = msgs.texts.contains(QStringLiteral("Product saved successfully"));
        // Equality tests both directions: a success message without a path is wrong, and so is a
        // stored path without the message.
        EXPECT_EQ(saved, !stored.isEmpty());
        if (saved)
            break;
    }
    const QString stored = Field("tbl_Product", "ProductID", id, "ImagePath").toString();
    EXPECT_TRUE(stored.startsWith(QString::number(tenant) + QStringLiteral("/"))) << stored.toStdString();
    const QString copy = mdlProductPicture::ResolveStoredPath(stored);
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_NE(copy, source);
    EXPECT_EQ(QDir(mdlProductPicture::TenantFolder()).entryList(QDir::Files).size(), 1) << "failed saves left no copy";

    // The label is emptied first, so a picture seen after the load can only come from the stored
    // copy.
    Click("cmdNew");
    EXPECT_FALSE(ShowsPicture());
    QMetaObject::invokeMethod(form, "LoadProduct", Qt::DirectConnection, Q_ARG(int, id));
    EXPECT_TRUE(ShowsPicture());

    // A stored path outside the tenant's folder is never opened; it is written back as it was.
    for (const QString& outside : {source, QStringLiteral("../%1/x.png").arg(tenant + 1), QStringLiteral("9999/")}) {
        // The three shapes are a full path, a climb out with two dots (for tenant 7, ../8/x.png)
        // and a folder under another number. The first names a file this test wrote, so it is
        // turned down for where it lies.
        EXPECT_TRUE(mdlProductPicture::ResolveStoredPath(outside).isEmpty()) << outside.toStdString();
    }
    Exec("UPDATE tbl_Product SET ImagePath = ? WHERE ProductID = ?", {source, id});
    QMetaObject::invokeMethod(form, "LoadProduct", Qt::DirectConnection, Q_ARG(int, id));
    EXPECT_FALSE(ShowsPicture());
    msgs.Clear();
    Click("cmdClearImage");
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Product saved successfully")});
    // QString() equals an empty string in a comparison, so NULL and '' in the column both pass.
    EXPECT_EQ(Field("tbl_Product", "ProductID", id, "ImagePath").toString(), QString());
}
