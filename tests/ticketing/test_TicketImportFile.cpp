/*
 * Checks the text layer under the ticket import without a database: bytes are decoded, the text is
 * split into lines, lines into fields, and fields are read as amounts or dates. The tests take
 * these steps one at a time with small tables of input and expected result, and last confirm that
 * the template passes the same field splitter.
 */
#include "ticketing/mdlTicketImportFile.h"
#include <gtest/gtest.h>

using namespace mdlTicketImportFile;

namespace {

// Copies the fields out of their views, so the result can be compared without depending on how
// long the line lives.
QStringList Texts(const SplitLine& split)
{
    QStringList texts;
    for (const QStringView field : split.fields)
        texts << field.toString();
    return texts;
}

QStringList LinesOf(const QString& text)
{
    QStringList lines;
    for (const QStringView line : SplitLines(text))
        lines << line.toString();
    return lines;
}

} // namespace

TEST(TicketImportFile, FieldsAreCutAtCommasOutsideQuotes)
{
    // A quote opens a quoted field only at its start, after any blanks, so O"BRIEN keeps its
    // quote. Blanks are trimmed outside quotes and kept inside. An unclosed quote swallows the
    // commas after it and sets unbalanced. Eleven commas give twelve fields, and an empty line
    // gives one.
    const struct {
        const char* line;
        QStringList fields;
        bool unbalanced;
    } cases[] = {
        {"a,b,,c", {"a", "b", "", "c"}, false},
        {"  padded  , x ", {"padded", "x"}, false},
        {R"("ACME, INC",B)", {"ACME, INC", "B"}, false},
        {R"("say ""hi""",x)", {R"(say "hi")", "x"}, false},
        {R"("",x)", {"", "x"}, false},
        {R"(  " inner blanks " ,x)", {" inner blanks ", "x"}, false},
        {R"(O"BRIEN,x)", {R"(O"BRIEN)", "x"}, false},
        {R"("open,never closed)", {"open,never closed"}, true},
        {R"(a,")", {"a", ""}, true},
        {",,,,,,,,,,,", QStringList(12, QString()), false},
        {"", {""}, false},
        {"\tx\t,y,", {"x", "y", ""}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QString line = QString::fromUtf8(c.line);
        const SplitLine split = SplitFields(line);
        EXPECT_EQ(Texts(split), c.fields);
        EXPECT_EQ(split.unbalanced, c.unbalanced);
    }
}

TEST(TicketImportFile, AmountsReadTheirLeadingNumber)
{
    // Text without a number reads as 0, not as an error; the preview then refuses a fare of 0 by
    // its own check. A comma must separate three digits, so 12,50 gives no value instead of
    // turning into 1250.
    const std::pair<const char*, const char*> cases[] = {
        {"1500.75", "1500.75"}, {"1 500", "1500"}, {"1,250.00", "1250"}, {"12abc", "12"},
        {"abc", "0"},           {"", "0"},         {"-100", "-100"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseCsvAmount(QString::fromLatin1(text)), Currency::FromString(QString::fromLatin1(expected))) << text;
    for (const char* refused : {"99999999999999999999", "1.250,50", "12,50", "99999999999999.99995"})
        EXPECT_EQ(ParseCsvAmount(QString::fromLatin1(refused)), std::nullopt) << refused << ": never read as another";
}

TEST(TicketImportFile, DatesAreDayFirstOrYearFirst)
{
    // Slashes mean day first, so 04/31/2026 is refused rather than swapped. Day and month may have
    // one digit there, but the dashed form needs two. Years start at 1900, and digits outside
    // ASCII are refused.
    const std::pair<const char*, QDate> cases[] = {
        {"05/04/2026", QDate(2026, 4, 5)}, {"2026-04-05", QDate(2026, 4, 5)}, {" 15/05/2026 ", QDate(2026, 5, 15)},
        {"31/02/2026", QDate()},          {"04/31/2026", QDate()},          {"tomorrow", QDate()}, {"", QDate()},
        {"15-05-2026", QDate()},          {"-2026-05-18", QDate()},         {"0026-05-18", QDate()},
        {"1/1/0099", QDate()},            {"1/1/99", QDate()},              {"+2026-05-18", QDate()},
        {"2026-5-18", QDate()},           {"1899-12-31", QDate()},          {"1/1/1900", QDate(1900, 1, 1)},
        {"\xd9\xa1/1/2026", QDate()},    {"1/2/2026", QDate(2026, 2, 1)}, {"001/1/2026", QDate()},
        {"1//2026", QDate()},             {"1/1/2026/1", QDate()},       {"2026/05/18", QDate()},
        {"2026-05-1x", QDate()},          {"2026-05-18x", QDate()},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseCsvDate(QString::fromUtf8(text)), expected) << text;
}

TEST(TicketImportFile, TextIsUtf8WithOrWithoutMarkElseLatin1)
{
    // The literal is split after the mark because C, A and F are hex digits and would otherwise be
    // read as part of the last escape.
    EXPECT_EQ(DecodeText(QByteArray("\xEF\xBB\xBF" "CAF\xC3\x89")), QStringLiteral("CAF\u00C9"));
    EXPECT_EQ(DecodeText(QByteArray("CAF\xC3\x89")), QStringLiteral("CAF\u00C9"));
    EXPECT_EQ(DecodeText(QByteArray("CAF\xC9")), QStringLiteral("CAF\u00C9")) << "not UTF-8: read as Latin-1";
    EXPECT_EQ(LinesOf(QStringLiteral("a\r\nb\nc\rd\r\n")), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(LinesOf(QStringLiteral("a\n\n b")), QStringList({"a", "", " b"}));
}

TEST(TicketImportFile, TemplateRowsHaveEveryColumnAndNoRealCarrier)
{
    const QStringList lines = TemplateLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.first(), kHeader);
    for (const QString& line : lines) {
        const SplitLine split = SplitFields(line);
        EXPECT_EQ(split.fields.size(), kColumns) << line.toStdString();
        EXPECT_FALSE(split.unbalanced);
    }
    for (const QString& line : lines.mid(1))
        EXPECT_TRUE(QStringList({"XX", "YY"}).contains(Texts(SplitFields(line)).at(2))) << line.toStdString();
}
