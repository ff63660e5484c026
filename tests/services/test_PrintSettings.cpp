/*
 * Checks which template row, paper, printer and copy count a print job gets, and how they are put
 * on a QPrinter. The lookup tests store template and setting rows for the signed-in tenant and
 * read the filled PrintSettings, which carries usable defaults even when no template is found. The
 * PrinterChoice tests need no database: they match paper and printer names, then apply hand-filled
 * settings to one printer several times, so each step starts from the page the last one left.
 */
#include "SettingsAreaFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "widgets/PrinterSetup.h"
#include "services/mdlPrintSettings.h"
#include <QPrinter>

using namespace mdlPrintSettings;

namespace {

class PrintSettingsTest : public SettingsAreaTest {
protected:
    void SetUp() override
    {
        SettingsAreaTest::SetUp();
        SignInTenant(AddBranch("Main"), {});
        // Without this, templates the tenant already has could be picked before a test's own rows.
        Exec("DELETE FROM tbl_PrintTemplate WHERE TenantID = ?", {kTenant});
    }

    static void AddTemplate(const QString& name, const QString& docType, const QString& size, int isDefault, int active = 1,
                            const QVariant& printer = QVariant(), const QVariant& copies = 2)
    {
        // 4535 by 11339 twips is 80 by 200 mm (4535 / 1440 * 25.4). Each row gets this paper
        // whatever its PrintSize, so a test can tell the row's paper from the A4 default.
        Exec("INSERT INTO tbl_PrintTemplate (TenantID, TemplateName, DocType, PrintSize, PaperWidth, PaperHeight, "
             "PrinterName, Copies, IsDefault, IsActive) VALUES (?, ?, ?, ?, 4535, 11339, ?, ?, ?, ?)",
             {kTenant, name, docType, size, printer, copies, isDefault, active});
    }
    static void SetTenantSetting(const QString& key, const QString& value)
    {
        Exec("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (?, ?, ?)", {kTenant, key, value});
    }
};

} // namespace

TEST_F(PrintSettingsTest, TemplateOfTheSizeThenOfAnySize)
{
    AddTemplate("Receipt 80", "RECEIPT", "80MM", 0, 1, QVariant(), 3);
    AddTemplate("Payment plain", "PAYMENT", "A4", 0);
    AddTemplate("Payment default", "PAYMENT", "A4", 1, 1, "Office");
    AddTemplate("Voucher old", "VOUCHER", "A4", 1, 0);
    SetTenantSetting("PRINTER_NAME_80MM", "thermal");

    PrintSettings r;
    EXPECT_TRUE(GetPrintSettings("receipt", "a4", &r)); // only an 80MM row: it is taken
    EXPECT_EQ(r.TemplateName, "Receipt 80");
    EXPECT_EQ(r.PrintSize, "80MM");
    EXPECT_EQ(r.PaperWidth, 4535);
    EXPECT_EQ(r.Copies, 3);
    EXPECT_EQ(r.PrinterName, "thermal"); // the setting of the row's size

    // Both A4 rows fit; the default one wins although it was added later, and its own printer is
    // used.
    EXPECT_TRUE(GetPrintSettings("PAYMENT", "A4", &r));
    EXPECT_EQ(r.TemplateName, "Payment default");
    EXPECT_TRUE(r.IsDefault);
    EXPECT_EQ(r.PrinterName, "Office");

    // r still holds the payment template here, so the checks below also show that a failed lookup
    // clears the old values.
    EXPECT_FALSE(GetPrintSettings("voucher", "a5", &r)); // an inactive row is no row
    EXPECT_EQ(r.TemplateName, "");
    EXPECT_EQ(r.DocType, "VOUCHER");
    EXPECT_EQ(r.PrintSize, "A5");
    // The paper falls back to A4 even though the size asked for, A5, is kept.
    EXPECT_EQ(r.PaperWidth, kA4WidthTwips);
    EXPECT_EQ(r.PaperHeight, kA4HeightTwips);
    EXPECT_EQ(r.Copies, 1);
}

TEST_F(PrintSettingsTest, SizeFromTheSettingsThenA4)
{
    PrintSettings r;
    // False means only that no template was found; the print size is filled all the same.
    EXPECT_FALSE(GetPrintSettings("RECEIPT", "", &r));
    EXPECT_EQ(r.PrintSize, "A4"); // the catalogue's default
    SetTenantSetting("DEFAULT_PRINT_SIZE", "80mm");
    EXPECT_FALSE(GetPrintSettings("RECEIPT", "", &r));
    EXPECT_EQ(r.PrintSize, "80MM");
    // With the catalogue's row gone and the tenant's value blank, the fixed A4 is the last choice
    // left.
    Exec("DELETE FROM tbl_SettingDefinition WHERE SettingKey = 'DEFAULT_PRINT_SIZE'");
    Exec("UPDATE tbl_SystemSettings SET SettingValue = '' WHERE TenantID = ? AND SettingKey = 'DEFAULT_PRINT_SIZE'", {kTenant});
    EXPECT_FALSE(GetPrintSettings("RECEIPT", "", &r));
    EXPECT_EQ(r.PrintSize, "A4");
}

TEST_F(PrintSettingsTest, CopiesBeyondSixteenBitsEndTheLookup)
{
    // 40000 is above 32767, the highest signed 16-bit number.
    AddTemplate("Big", "RECEIPT", "A4", 1, 1, "P", 40000);
    PrintSettings r;
    EXPECT_FALSE(GetPrintSettings("RECEIPT", "A4", &r));
    EXPECT_EQ(r.TemplateName, "Big"); // what was filled before the failure stays
}

TEST(PrinterChoice, PapersAndPrinters)
{
    EXPECT_EQ(PaperOf("a4")->code, 9);
    EXPECT_EQ(PaperOf("A5")->code, 11);
    EXPECT_EQ(PaperOf("Letter")->code, 1);
    EXPECT_EQ(PaperOf("A3")->code, 8);
    EXPECT_EQ(PaperOf("a6")->code, 70);
    EXPECT_EQ(PaperOf("57MM")->code, kUserDefinedPaper);
    EXPECT_EQ(PaperOf("80MM")->code, kUserDefinedPaper);
    EXPECT_FALSE(PaperOf("POS80"));

    // Names match by a contained part, whatever the case. Both Epson printers hold "epson tm", so
    // the lower index, 1, wins; an empty name finds none, although any text contains it.
    const QStringList installed{"Office LaserJet", "EPSON TM-T82 Receipt", "Epson TM-T20 Receipt"};
    EXPECT_EQ(FindPrinter(installed, "epson tm"), 1); // the first in the system's order
    EXPECT_EQ(FindPrinter(installed, "laser"), 0);
    EXPECT_EQ(FindPrinter(installed, "Canon"), -1);
    EXPECT_EQ(FindPrinter(installed, ""), -1);
}

TEST(PrinterChoice, ApplySetsPaperOrientationAndCopies)
{
    QPrinter printer;
    // With PDF output the page is not bound to the sizes of an installed printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Set to the opposite first, so that Portrait below can only come from ApplyPrintSettings.
    printer.setPageOrientation(QPageLayout::Landscape);
    PrintSettings r;
    r.PrintSize = "A5";
    r.Copies = 3;
    PrinterSetup::ApplyPrintSettings(r, printer, {});
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(printer.copyCount(), 3);

    r.PrintSize = "A6";
    PrinterSetup::ApplyPrintSettings(r, printer, {});
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A6);

    // A roll is upright, as wide as its name, as long as asked (else the template's paper),
    // and starts at the paper's edge.
    printer.setPageOrientation(QPageLayout::Landscape);
    r.PrintSize = "80MM";
    // 11906 twips is 210 mm, the width of A4; the page must still come out 80 mm wide.
    r.PaperWidth = 11906; // a template row of another paper does not make the roll wider
    r.PaperHeight = 11339; // 200 mm
    PrinterSetup::ApplyPrintSettings(r, printer, {});
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    const QSizeF roll = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
    EXPECT_NEAR(roll.width(), 80.0, 0.1);
    EXPECT_NEAR(roll.height(), 200.0, 0.1);
    EXPECT_NEAR(printer.pageLayout().margins(QPageLayout::Millimeter).left(), 0.0, 0.01);
    // The last argument is a length in millimetres and goes before PaperHeight: 63.5, not 200.
    PrinterSetup::ApplyPrintSettings(r, printer, {}, 63.5);
    EXPECT_NEAR(printer.pageLayout().pageSize().size(QPageSize::Millimeter).height(), 63.5, 0.1);

    r.PrintSize = "POS80"; // no paper of its own: the page stays
    PrinterSetup::ApplyPrintSettings(r, printer, {});
    // The width is still that of the 80MM roll set before.
    EXPECT_NEAR(printer.pageLayout().pageSize().size(QPageSize::Millimeter).width(), 80.0, 0.1);
}
