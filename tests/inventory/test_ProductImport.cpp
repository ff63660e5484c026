/*
 * Feeds CSV files to mdlProductImport::ImportProductsFromCsv and checks the returned count of new
 * products, the log text and the rows stored for the tenant. Each test writes its files into a
 * temporary folder, imports them and reads the table back through the helpers. The cases separate
 * two outcomes: a bad line is refused alone while the others go in, and a file that cannot be read
 * reliably, or a failing statement, imports nothing. The last test takes the same path through the
 * screen, with the file dialog replaced by a handler.
 */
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

// One input file with its expected outcome. The bytes are raw so that they can hold invalid UTF-8
// and NUL. The imported count is checked against both the return value and the table, and logPart
// need only occur somewhere in the log.
struct MalformedFile {
    const char* name;
    QByteArray bytes;
    int imported;
    QString logPart;
};

class ProductImportTest : public CatalogTest {
protected:
    // Opened without the Text flag, so line endings and odd bytes reach the importer unchanged.
    // The file is flushed and closed when it goes out of scope, before the caller uses the path.
    // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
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
    // A column name cannot be bound as a parameter, so it is put into the SQL text; pass only
    // fixed names from the tests. The tenant and the code are bound.
    QVariant Column(const char* code, const char* column) const
    {
        return ExecScalar(QStringLiteral("SELECT %1 FROM tbl_Product WHERE TenantID = ? AND ProductCode = ?")
                              .arg(QLatin1String(column)),
                          {tenant, QString::fromLatin1(code)});
    }
    // Reads a stored number as text with two decimals, so prices compare exactly. Reorder levels
    // go through it too, which is why a level of 3 is expected as 3.00.
    QString Money(const char* code, const char* column) const
    {
        return Currency::FromVariant(Column(code, column)).ToString(2);
    }

    // Belongs to the test object, so the folder and its files are removed when the test ends.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ProductImportTest, ImportsUsableLinesAndNamesEachRowKeptOrRefused)
{
    const int old = AddProduct(QStringLiteral("abc-old"), QStringLiteral("RETIRED"));
    Exec("UPDATE tbl_Product SET IsActive = 0 WHERE ProductID = ?", {old});
    Exec("INSERT INTO tbl_ProductUOM (TenantID, ProductID, UOMCode, ConversionFactor, Barcode, IsActive) "
         "VALUES (?, ?, 'STRIP', 10, '890STRIP', 1)",
         {tenant, old});
    const QString path = Write("products.csv",
                               "Code,Name,Category,UOM,PurchasePrice,SalesPrice,ReorderLevel\n"
                               "A1,Widget\n"
                               "  A2 , Gadget ,Tools,,12.50,,3\n"
                               "A3,\"Bolt, \"\"large\"\"\",Hardware,BOX,1.25,\"1,250.00\",2\n"
                               "a1,Widget again\n"
                               "ABC-OLD,Clash with an inactive one\n"
                               ",No code\n"
                               "B1,\n"
                               "   \n"
                               "lonefield\n"
                               "X9,Bad price,,,,x\n"
                               "E1,All seven,,,,,\n"
                               "R1,Half a level,,,,,3.5\n"
                               "N1,Negative price,,,,-2.00\n"
                               "890STRIP,A unit's barcode\n");
    QString log;
    EXPECT_EQ(Import(path, log), 4);
    // The log names the lines that were kept or refused, in file order, and not the four imported
    // ones. It is compared whole, so the wording and the CRLF line ends are part of the check.
    EXPECT_EQ(log, QStringLiteral("Imported 4 products. Changed 0, kept 1, refused 8.\r\n\r\n"
                                  "Line 5 a1: refused: the code is on line 2 of this file already\r\n"
                                  "Line 6 ABC-OLD: kept: the product is there with these prices\r\n"
                                  "Line 7: refused: Product Code is required\r\n"
                                  "Line 8 B1: refused: Product Name is required\r\n"
                                  "Line 10 lonefield: refused: too few columns (Code and Name at least)\r\n"
                                  "Line 11 X9: refused: Sales Price is not a number: x\r\n"
                                  "Line 13 R1: refused: Reorder Level is not a whole number: 3.5\r\n"
                                  "Line 14 N1: refused: Sales Price cannot be below zero\r\n"
                                  "Line 15 890STRIP: refused: the code is a barcode of a product already\r\n"));
    EXPECT_EQ(Column("A1", "ProductName").toString(), QStringLiteral("Widget"));
    // A1 has only two columns, and a missing unit column gives PCS. A2 has the column but leaves
    // it empty, and there no default is filled in.
    EXPECT_EQ(Column("A1", "UnitOfMeasure").toString(), QStringLiteral("PCS"));
    EXPECT_EQ(Column("A1", "Category").toString(), QString());
    EXPECT_EQ(Money("A1", "ReorderLevel"), QStringLiteral("0.00"));
    EXPECT_EQ(Column("A2", "ProductName").toString(), QStringLiteral("Gadget"));
    EXPECT_EQ(Column("A2", "UnitOfMeasure").toString(), QString()) << "an empty unit column stays empty";
    EXPECT_EQ(Money("A2", "PurchasePrice"), QStringLiteral("12.50"));
    EXPECT_EQ(Money("A2", "SalesPrice"), QStringLiteral("0.00"));
    EXPECT_EQ(Money("A2", "ReorderLevel"), QStringLiteral("3.00"));
    EXPECT_EQ(Column("A3", "ProductName").toString(), QStringLiteral("Bolt, \"large\""));
    EXPECT_EQ(Column("A3", "UnitOfMeasure").toString(), QStringLiteral("BOX"));
    // The quotes keep the comma inside the field, and as the decimals use a point it is read as a
    // thousands separator: 1,250.00 becomes 1250.00.
    EXPECT_EQ(Money("A3", "SalesPrice"), QStringLiteral("1250.00"));
    EXPECT_EQ(Column("A3", "IsActive").toInt(), 1);
    EXPECT_EQ(Column("E1", "ProductName").toString(), QStringLiteral("All seven"));
    EXPECT_EQ(Money("ABC-OLD", "SalesPrice"), QStringLiteral("1250.50")) << "an empty price keeps the stored one";
    // Four imported products plus the inactive one from the start.
    EXPECT_EQ(Products(), 5);
}

TEST_F(ProductImportTest, ASemicolonFileWithDecimalCommasIsReadAsItComesAndAStoredCodeTakesItsNewPrices)
{
    // The stored product starts with a purchase price of 0.00 and a sales price of 1250.50, the
    // old values named in the log and in the price history below.
    AddProduct(QStringLiteral("PARA500"), QStringLiteral("Paracetamol 500mg"));
    Grant({"QUOTATION_APPROVE"});
    const QString path = Write("semicolon.csv",
                               "Code;Name;Category;UOM;PurchasePrice;SalesPrice;ReorderLevel\r\n"
                               "ASP100;Aspirin 100mg;Pain;TAB;1,50;2,25;10\r\n"
                               "PARA500;Paracetamol 500mg;Pain;TAB;0,80;1,10;20\r\n");
    QString log;
    // Only new products count in the return value: ASP100 gives 1, while the changed PARA500
    // appears in the log alone.
    EXPECT_EQ(Import(path, log), 1);
    EXPECT_EQ(log, QStringLiteral("Imported 1 products. Changed 1, kept 0, refused 0.\r\n\r\n"
                                  "Line 3 PARA500: changed: purchase price 0.00 to 0.80, sales price 1,250.50 to 1.10\r\n"));
    EXPECT_EQ(Column("ASP100", "ProductName").toString(), QStringLiteral("Aspirin 100mg"));
    EXPECT_EQ(Money("ASP100", "PurchasePrice"), QStringLiteral("1.50"));
    EXPECT_EQ(Money("ASP100", "SalesPrice"), QStringLiteral("2.25"));
    EXPECT_EQ(Money("ASP100", "ReorderLevel"), QStringLiteral("10.00"));
    EXPECT_EQ(Money("PARA500", "SalesPrice"), QStringLiteral("1.10"));
    // The history stores plain numbers, 1250.50, whereas the log writes the same price grouped as
    // 1,250.50.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PriceChangeHistory WHERE TenantID = ? AND ChangeType = 'MANUAL' "
                    "AND OldValue = '1250.50' AND NewValue = '1.10'",
                    {tenant}),
              1);

    // A file that writes decimals both ways, or whose first line ties two separators, is refused whole.
    const struct {
        const char* name;
        QByteArray bytes;
        QString log;
    } refused[] = {
        {"both", "Code;Name;Category;UOM;PurchasePrice;SalesPrice\nB1;One;;;1,50;2.00\n",
         QStringLiteral("Import error: The file writes decimals with a comma (line 2) and with a point (line 2): write "
                        "them one way throughout.")},
        {"tie", "Code;Name,Category\nB1;One,x\n",
         QStringLiteral("Import error: The file's separator cannot be told: its first line holds as many commas, "
                        "semicolons or tabs of two kinds.")},
    };
    // The same log variable is used again and compared whole, so each import must replace the old
    // text and not add to it.
    for (const auto& f : refused) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Import(Write(f.name, f.bytes), log), 0);
        EXPECT_EQ(log, f.log);
    }
    EXPECT_EQ(Products(), 2);
}

TEST_F(ProductImportTest, MalformedFilesImportNothingTheyRefuse)
{
    const QByteArray longName(100000, 'N');
    // 37 and 256 share no factor, so the 512 steps produce each byte value exactly twice, starting
    // with NUL.
    QByteArray junk;
    for (int i = 0; i < 512; ++i)
        junk.append(static_cast<char>((i * 37) % 256));
    // An unclosed quote, text that is not UTF-8 and binary data stop the whole file, so even good
    // lines beside them are not imported. A line break in a field, an overlong name or an eighth
    // column costs only its own line. The first line is data when it is not a header, and the last
    // one needs no line end. The BOM literal is split because the C of Code would otherwise be
    // read as a further hex digit.
    const MalformedFile files[] = {
        {"unbalanced", "Code,Name\nA1,\"Widget\nA2,Gadget\n", 0,
         QStringLiteral("Import error: Line 2: a quoted field is never closed.")},
        {"linebreak", "A1,\"Wid\nget\"\nA2,Gadget\n", 1,
         QStringLiteral("Line 1 A1: refused: a field holds a line break or another control character")},
        {"latin1", "Code,Name\nA1,Caf\xe9\n", 0, QStringLiteral("Import error: The file is not UTF-8 text.")},
        {"mixed", "Code,Name\nA1,Caf\xc3\xa9\nA2,Caf\xe9\n", 0, QStringLiteral("Import error: The file is not UTF-8 text.")},
        {"noheader", "A1,Widget\nA2,Gadget", 2, QStringLiteral("Imported 2 products. Changed 0, kept 0, refused 0.")},
        {"empty", "", 0, QStringLiteral("Imported 0 products. Changed 0, kept 0, refused 0.")},
        {"longfield", "A1," + longName + "\nA2,Gadget\n", 1,
         QStringLiteral("Line 1 A1: refused: Name is longer than 255 characters")},
        {"binary", junk, 0, QStringLiteral("Import error: The file is not a text file.")},
        {"toomany", "A1,Widget,,,1,2,3,extra\n", 0, QStringLiteral("Line 1 A1: refused: too many columns (8, at most 7)")},
        {"bom", "\xEF\xBB\xBF" "Code,Name\r\nA1,Caf\xc3\xa9\r\n", 1, QStringLiteral("Imported 1 products. Changed 0")},
    };
    for (const MalformedFile& f : files) {
        SCOPED_TRACE(f.name);
        // Codes such as A1 come back in several files. Emptying the table keeps them from meeting
        // a stored product and lets the product count equal the count of this file.
        Exec("DELETE FROM tbl_Product WHERE TenantID = ?", {tenant});
        QString log;
        EXPECT_EQ(Import(Write(f.name, f.bytes), log), f.imported);
        EXPECT_TRUE(log.contains(f.logPart)) << log.left(300).toStdString();
        EXPECT_EQ(Products(), f.imported);
    }
    // This relies on the BOM entry staying last in the list, since its row is the one left in the
    // table.
    EXPECT_EQ(Column("A1", "ProductName").toString(), QStringLiteral("Caf\u00e9")) << "from the file with a BOM, the last one";
}

TEST_F(ProductImportTest, AFailedInsertImportsNothingAndNamesTheLine)
{
    const QString path = Write("five.csv", "Code,Name\nP1,One\nP2,Two\nP3,Three\nP4,Four\nP5,Five\n");
    bool namedALine = false;
    // Makes the first statement fail, then the second and so on, importing the same file each
    // time. Every failed run must leave no product behind, wherever in the import it broke off.
    // Once n lies beyond the last statement, the import goes through with 5 and the loop ends; 20
    // is only an upper limit.
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        gConn.FailNthStatement(n);
        QString log;
        const int imported = Import(path, log);
        // Switched off before anything else runs, or the count query below could be the statement
        // that fails.
        gConn.FailNthStatement(0);
        if (imported == 5)
            break;
        EXPECT_EQ(imported, 0);
        EXPECT_TRUE(log.startsWith(QStringLiteral("Import error: "))) << log.toStdString();
        EXPECT_EQ(Products(), 0);
        // Not every statement belongs to a line of the file, so it is enough that at least one of
        // the failures names its line.
        namedALine = namedALine || log.startsWith(QStringLiteral("Import error: line "));
    }
    EXPECT_TRUE(namedALine);
    // Also catches a loop that used up its 20 rounds without a complete import.
    EXPECT_EQ(Products(), 5);

    // With the right to view but not to add, the import returns 0 and the log carries the reason.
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

    // The first click has no path and the second has one that does not exist. Each gives its own
    // message, compared in order below, and neither may touch the log box.
    Click("cmdImport");
    const QString missing = m_dir.filePath(QStringLiteral("missing.csv"));
    Type("txtFilePath", missing);
    Click("cmdImport");
    EXPECT_EQ(msgs.texts, (QStringList{QStringLiteral("Pick a CSV file first."), QStringLiteral("File not found: ") + missing}));
    EXPECT_EQ(logBox->toPlainText(), QStringLiteral("Ready. Click Browse to select a CSV file."));

    const QString path = Write("one.csv", "Code,Name\nA1,Widget\n");
    // The handler answers in place of the file dialog, which would otherwise wait for a user. It
    // refers to the local path, so the previous handler is put back right after the click.
    const FileDialogs::OpenFileHandler previous = FileDialogs::SetOpenFileHandler([&](const QString&) { return path; });
    Click("cmdBrowse");
    FileDialogs::SetOpenFileHandler(previous);
    EXPECT_EQ(Control<QLineEdit>("txtFilePath")->text(), path);
    // Removes the two earlier messages so that the next check sees only the one from this import.
    msgs.Clear();
    Click("cmdImport");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Imported 1 product(s). See log for details.")});
    EXPECT_TRUE(logBox->toPlainText().startsWith(QStringLiteral("Importing...")));
    EXPECT_TRUE(logBox->toPlainText().contains(QStringLiteral("Done.")));
    EXPECT_TRUE(logBox->toPlainText().contains(QStringLiteral("Imported 1 products. Changed 0")));
    EXPECT_EQ(Products(), 1);
}
