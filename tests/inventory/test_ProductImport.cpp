#include "CatalogFixture.h"
#include "ScreenChecks.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlProductImport.h"
#include "widgets/FileDialogs.h"
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

struct MalformedFile {
    const char* name;
    QByteArray bytes;
    int imported;
    QString logPart;
};

class ProductImportTest : public CatalogTest {
protected:
    QString Write(const char* name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    int Import(const QString& path, QString& log) { return mdlProductImport::ImportProductsFromCsv(path, log); }
    int Products() const { return Count("SELECT COUNT(*) FROM tbl_Product WHERE TenantID = ?", {tenant}); }
    QVariant Column(const char* code, const char* column) const
    {
        return ExecScalar(QStringLiteral("SELECT %1 FROM tbl_Product WHERE TenantID = ? AND ProductCode = ?")
                              .arg(QLatin1String(column)),
                          {tenant, QString::fromLatin1(code)});
    }
    QString Money(const char* code, const char* column) const
    {
        return Currency::FromVariant(Column(code, column)).ToString(2);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ProductImportTest, ImportsUsableLinesSkipsDuplicatesAndListsBadOnes)
{
    const int old = AddProduct(QStringLiteral("abc-old"), QStringLiteral("RETIRED"));
    Exec("UPDATE tbl_Product SET IsActive = 0 WHERE ProductID = ?", {old});
    const QString path = Write("products.csv",
                               "Code,Name,Category,UOM,PurchasePrice,SalesPrice,ReorderLevel\n"
                               "A1,Widget\n"
                               "  A2 , Gadget ,Tools,,12.50,,3.5\n"
                               "A3,\"Bolt, \"\"large\"\"\",Hardware,BOX,1.25,\"1,250.00\",2.5\n"
                               "a1,Widget again\n"
                               "ABC-OLD,Clash with an inactive one\n"
                               ",No code\n"
                               "B1,\n"
                               "   \n"
                               "lonefield\n"
                               "X9,Bad price,,,,x\n"
                               "E1,All seven,,,,,\n");
    QString log;
    EXPECT_EQ(Import(path, log), 4);
    EXPECT_EQ(log, QStringLiteral("Imported 4 products. Skipped 6 (duplicates or empty).\r\n\r\nErrors:\r\n"
                                  "Empty code skipped: ,No code\r\n"
                                  "Empty name skipped: B1,\r\n"
                                  "Line 10: too few columns (Code and Name at least): lonefield\r\n"
                                  "Line 11: SalesPrice is not a number: x: X9,Bad price,,,,x\r\n"));
    EXPECT_EQ(Column("A1", "ProductName").toString(), QStringLiteral("Widget"));
    EXPECT_EQ(Column("A1", "UnitOfMeasure").toString(), QStringLiteral("PCS"));
    EXPECT_EQ(Column("A1", "Category").toString(), QString());
    EXPECT_EQ(Money("A1", "ReorderLevel"), QStringLiteral("0.00"));
    EXPECT_EQ(Column("A2", "ProductName").toString(), QStringLiteral("Gadget"));
    EXPECT_EQ(Column("A2", "UnitOfMeasure").toString(), QString()) << "an empty unit column stays empty";
    EXPECT_EQ(Money("A2", "PurchasePrice"), QStringLiteral("12.50"));
    EXPECT_EQ(Money("A2", "SalesPrice"), QStringLiteral("0.00"));
    EXPECT_EQ(Money("A2", "ReorderLevel"), QStringLiteral("4.00"));
    EXPECT_EQ(Column("A3", "ProductName").toString(), QStringLiteral("Bolt, \"large\""));
    EXPECT_EQ(Column("A3", "UnitOfMeasure").toString(), QStringLiteral("BOX"));
    EXPECT_EQ(Money("A3", "SalesPrice"), QStringLiteral("1250.00"));
    EXPECT_EQ(Money("A3", "ReorderLevel"), QStringLiteral("2.00")) << "halves go to the even number";
    EXPECT_EQ(Column("A3", "IsActive").toInt(), 1);
    EXPECT_EQ(Column("E1", "ProductName").toString(), QStringLiteral("All seven"));
    EXPECT_EQ(Products(), 5);
}

TEST_F(ProductImportTest, MalformedFilesImportNothingTheyRefuse)
{
    const QByteArray longName(100000, 'N');
    QByteArray junk;
    for (int i = 0; i < 512; ++i)
        junk.append(static_cast<char>((i * 37) % 256));
    const MalformedFile files[] = {
        {"unbalanced", "Code,Name\nA1,\"Widget\nA2,Gadget\n", 0,
         QStringLiteral("Import error: Line 2: a quoted field is never closed.")},
        {"linebreak", "A1,\"Wid\nget\"\nA2,Gadget\n", 1,
         QStringLiteral("Line 1: a field holds a line break or another control character: A1,\"Wid\nget\"")},
        {"latin1", "Code,Name\nA1,Caf\xe9\n", 0, QStringLiteral("Import error: The file is not UTF-8 text.")},
        {"mixed", "Code,Name\nA1,Caf\xc3\xa9\nA2,Caf\xe9\n", 0, QStringLiteral("Import error: The file is not UTF-8 text.")},
        {"noheader", "A1,Widget\nA2,Gadget", 2, QStringLiteral("Imported 2 products. Skipped 0")},
        {"empty", "", 0, QStringLiteral("Imported 0 products. Skipped 0 (duplicates or empty).")},
        {"longfield", "A1," + longName + "\nA2,Gadget\n", 1,
         QStringLiteral("Line 1: Name is longer than 255 characters: A1,NNN")},
        {"binary", junk, 0, QStringLiteral("Import error: The file is not a text file.")},
        {"toomany", "A1,Widget,,,1,2,3,extra\n", 0, QStringLiteral("Line 1: too many columns (8, at most 7)")},
        {"bom", "\xEF\xBB\xBF" "Code,Name\r\nA1,Caf\xc3\xa9\r\n", 1, QStringLiteral("Imported 1 products. Skipped 0")},
    };
    for (const MalformedFile& f : files) {
        SCOPED_TRACE(f.name);
        Exec("DELETE FROM tbl_Product WHERE TenantID = ?", {tenant});
        QString log;
        EXPECT_EQ(Import(Write(f.name, f.bytes), log), f.imported);
        EXPECT_TRUE(log.contains(f.logPart)) << log.left(300).toStdString();
        EXPECT_EQ(Products(), f.imported);
    }
    EXPECT_EQ(Column("A1", "ProductName").toString(), QStringLiteral("Caf\u00e9")) << "from the file with a BOM, the last one";
}

TEST_F(ProductImportTest, AFailedInsertImportsNothingAndNamesTheLine)
{
    const QString path = Write("five.csv", "Code,Name\nP1,One\nP2,Two\nP3,Three\nP4,Four\nP5,Five\n");
    bool namedALine = false;
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        gConn.FailNthStatement(n);
        QString log;
        const int imported = Import(path, log);
        gConn.FailNthStatement(0);
        if (imported == 5)
            break;
        EXPECT_EQ(imported, 0);
        EXPECT_TRUE(log.startsWith(QStringLiteral("Import error: "))) << log.toStdString();
        EXPECT_EQ(Products(), 0);
        namedALine = namedALine || log.startsWith(QStringLiteral("Import error: line "));
    }
    EXPECT_TRUE(namedALine);
    EXPECT_EQ(Products(), 5);

    RevokeAll();
    Grant({"PRODUCT_VIEW"});
    QString log;
    EXPECT_EQ(Import(Write("more.csv", "Q1,Other\n"), log), 0);
    EXPECT_EQ(log, QStringLiteral("Import error: You don't have permission to add products"));
}

TEST_F(ProductImportTest, TheScreenChecksThePathImportsAndShowsTheLog)
{
    ASSERT_TRUE(OpenMenuRow("INV_PRODUCT_IMPORT"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Bulk Product Import (CSV)"));
    ExpectTidyLayout(form);
    auto* logBox = Control<QPlainTextEdit>("txtLog");
    EXPECT_EQ(logBox->toPlainText(), QStringLiteral("Ready. Click Browse to select a CSV file."));

    Click("cmdImport");
    const QString missing = m_dir.filePath(QStringLiteral("missing.csv"));
    Type("txtFilePath", missing);
    Click("cmdImport");
    EXPECT_EQ(msgs.texts, (QStringList{QStringLiteral("Pick a CSV file first."), QStringLiteral("File not found: ") + missing}));
    EXPECT_EQ(logBox->toPlainText(), QStringLiteral("Ready. Click Browse to select a CSV file."));

    const QString path = Write("one.csv", "Code,Name\nA1,Widget\n");
    const FileDialogs::OpenFileHandler previous = FileDialogs::SetOpenFileHandler([&](const QString&) { return path; });
    Click("cmdBrowse");
    FileDialogs::SetOpenFileHandler(previous);
    EXPECT_EQ(Control<QLineEdit>("txtFilePath")->text(), path);
    msgs.Clear();
    Click("cmdImport");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Imported 1 product(s). See log for details.")});
    EXPECT_TRUE(logBox->toPlainText().startsWith(QStringLiteral("Importing...")));
    EXPECT_TRUE(logBox->toPlainText().contains(QStringLiteral("Done.")));
    EXPECT_TRUE(logBox->toPlainText().contains(QStringLiteral("Imported 1 products. Skipped 0")));
    EXPECT_EQ(Products(), 1);
}
