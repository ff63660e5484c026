/*
 * Checks one table of LIKE patterns twice per row: by calling Matches directly and by running the
 * same pair through SQL on an in-memory database. InstallLike has to run on that connection before
 * the first statement is prepared, as SQLite's own LIKE folds ASCII letters only.
 */
#include "core/db/SqliteCaseFolding.h"
#include <gtest/gtest.h>
#include <sqlite3.h>

TEST(SqliteCaseFolding, LikeFoldsEveryScriptsLettersAndKeepsItsWildcards)
{
    const struct {
        const char* pattern;
        const char* text;
        bool matches;
    } cases[] = {
        {"%chá%", "Chá Verde Ção", true},  {"%ÇÃO", "Chá Verde Ção", true},  {"chá", "CHÁ", true},
        {"cha%", "Chá Verde", false},      {"_há%", "Chá", true},            {"%\\%%", "50% off", true},
        {"%\\%%", "50 off", false},        {"a\\_b", "a_b", true},           {"a\\_b", "axb", false},
        {"%ΣΟΦΊΑ%", "σοφία", true},        {"", "", true},
        {"%", "", true},                   {"a%b%c", "AxxBxxC", true},       {"a%b%c", "AxxBxx", false},
    };
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_TRUE(SqliteCaseFolding::InstallLike(db));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " / " << c.text);
        EXPECT_EQ(SqliteCaseFolding::Matches(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text), U'\\'), c.matches);
        // The same through SQL, as the searches ask it.
        sqlite3_stmt* statement = nullptr;
        // The text is the left operand and so takes the first placeholder, the pattern the second;
        // Matches takes them the other way round.
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT ? LIKE ? ESCAPE '\\'", -1, &statement, nullptr), SQLITE_OK);
        sqlite3_bind_text(statement, 1, c.text, -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, c.pattern, -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(statement, 0) != 0, c.matches);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
}
