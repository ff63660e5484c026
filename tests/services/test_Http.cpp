/*
 * Checks the text encoders first, as plain functions, and then the HTTP calls against HttpStub,
 * which gives a prepared answer and records the requests it receives. The post functions return
 * success as a bool and write to their result text when they fail. Get returns a Response that
 * keeps a transport failure apart from an HTTP status.
 */
#include "HttpStub.h"
#include "notify/mdlHttp.h"
#include "notify/mdlTextEncode.h"
#include <gtest/gtest.h>

using namespace mdlTextEncode;

TEST(TextEncode, UrlEncodeKeepsOnlyUnreservedCharacters)
{
    EXPECT_EQ(UrlEncode("aZ09-_.~"), "aZ09-_.~");
    // A space becomes %20 and not a plus sign.
    EXPECT_EQ(UrlEncode("+&=%/ #"), "%2B%26%3D%25%2F%20%23");
    // Encoded byte by byte from UTF-8, where this letter takes two bytes.
    EXPECT_EQ(UrlEncode("é"), "%C3%A9");
}

TEST(TextEncode, Base64MatchesTheRfcVectors)
{
    const char* vectors[][2] = {{"", ""},
                                {"f", "Zg=="},
                                {"fo", "Zm8="},
                                {"foo", "Zm9v"},
                                {"foob", "Zm9vYg=="},
                                {"fooba", "Zm9vYmE="},
                                {"foobar", "Zm9vYmFy"}};
    for (const auto& v : vectors)
        EXPECT_EQ(Base64Encode(v[0]), v[1]) << v[0];
}

TEST(TextEncode, JsonEscapeGivesAValidStringBody)
{
    // The input holds a backslash followed by the letter n, not a line break, so only the
    // backslash is doubled.
    EXPECT_EQ(JsonEscape("a\\nb"), "a\\\\nb");
    EXPECT_EQ(JsonEscape("say \"hi\"\r\n"), "say \\\"hi\\\"\\r\\n");
    EXPECT_EQ(JsonEscape(QString("tab\there") + QChar(1)), "tab\\there\\u0001");
    EXPECT_EQ(JsonEscape("/ é"), "/ é");
}

TEST(TextEncode, WholeNumberFromTypedText)
{
    // Text without a leading number counts as 0, and a half is rounded to the even neighbour: 2.5
    // gives 2, 3.5 gives 4. A number outside 0 to 32767 is refused, not clamped.
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"", true, 0},       {"abc", true, 0},       {"2.5", true, 2},    {"3.5", true, 4},
                 {"7 days", true, 7}, {"32767", true, 32767}, {"32768", false, 0}, {"-1", false, 0}};
    for (const auto& c : cases) {
        // A value no case expects, so a call that reports success without writing its result is
        // noticed.
        int value = -99;
        EXPECT_EQ(WholeNumberFromText(c.text, 0, 32767, &value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(Http, PostJudgesTheStatusAndSendsOnlyTheGivenHeaders)
{
    HttpStub stub;
    const QString url = stub.BaseUrl() + "/hook";
    const struct {
        int status;
        bool ok;
    } statuses[] = {{200, true}, {202, true}, {299, true}, {300, false}, {404, false}};
    for (const auto& s : statuses) {
        stub.Answer(s.status, "body");
        // Must survive a success, since the result is written only on failure.
        QString result = "untouched";
        EXPECT_EQ(mdlHttp::HttpPostJson(url, "{}", "", result), s.ok) << s.status;
        EXPECT_EQ(result, s.ok ? QString("untouched") : QString("HTTP %1: body").arg(s.status));
    }

    // The body is longer than an error text may quote: 400 characters are cut to 300.
    stub.Answer(500, QByteArray(400, 'x'));
    QString result;
    EXPECT_FALSE(mdlHttp::HttpPostForm(url, "a=1&b=%20", "Bearer ", result));
    EXPECT_EQ(result, "HTTP 500: " + QString(300, 'x'));
    const HttpStub::Request last = stub.Requests().last();
    EXPECT_EQ(last.method, "POST");
    EXPECT_EQ(last.body, "a=1&b=%20");
    EXPECT_EQ(last.headers.value("content-type"), "application/x-www-form-urlencoded");
    // The blank at the end of the value passed in does not arrive.
    EXPECT_EQ(last.headers.value("authorization"), "Bearer");
    // The first request was sent with an empty authorization text, which must leave the header out
    // altogether.
    EXPECT_FALSE(stub.Requests().first().HasHeader("Authorization"));
    EXPECT_EQ(stub.Requests().first().headers.value("content-type"), "application/json");
    EXPECT_FALSE(last.HasHeader("Accept"));
}

TEST(Http, GetReadsStatusAndBodyAndReportsTransportErrors)
{
    // Outlives the stub, so that the address can be called again when nothing answers there any
    // more.
    QString closedUrl;
    {
        HttpStub stub;
        stub.Answer(201, "créé");
        const mdlHttp::Response response = mdlHttp::Get(stub.BaseUrl() + "/x?q=1");
        EXPECT_TRUE(response.completed);
        EXPECT_EQ(response.status, 201);
        EXPECT_EQ(response.body, "créé");
        EXPECT_EQ(stub.Requests().value(0).target, "/x?q=1");
        closedUrl = stub.BaseUrl();
    }
    const mdlHttp::Response refused = mdlHttp::Get(closedUrl);
    EXPECT_FALSE(refused.completed);
    EXPECT_FALSE(refused.error.isEmpty());

    QString result;
    // Another scheme than HTTP has to fail with a reason as well, not return the content of a
    // local file.
    EXPECT_FALSE(mdlHttp::HttpPostJson("file:///etc/passwd", "{}", "", result));
    EXPECT_FALSE(result.isEmpty());
}
