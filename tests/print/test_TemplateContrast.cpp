/*
 * Seeds the print templates, fills each with sample values and measures in a web page whether its
 * text can be read. A template read from the table goes through SampleValues for its placeholders,
 * through the print engine for filling and wrapping, and then to LowContrastOf, which loads the
 * page and runs the kLowContrast script in it. The script returns one line per hard-to-read
 * element, so an empty string is the passing result. A failed load or script run gives a text of
 * its own, which therefore counts as a failure too. Loading and measuring are asynchronous, so the
 * page must have loaded before the script is run.
 */
#include "DocumentPrintFixture.h"
#include "core/db/mdlDB.h"
#include "print/mdlPrintEngine.h"
#include "print/mdlPrintKeys.h"
#include "schema/mdlSeedDefaultPrintTemplates.h"
#include "schema/mdlSeedPrintTemplates.h"
#include "widgets/SafeTemplatePage.h"
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace {

// The limit applies separately to the load and to the script, so one template can take up to twice
// this before it is reported.
constexpr int kRenderTimeoutMs = 30000;

// Every element with text of its own whose colour stands out from what is painted
// behind it (the backgrounds of it and its ancestors, laid over white) by less than
// 4.5 to 1: "tag 'text' ratio", one a line.
const QString kLowContrast = QStringLiteral(R"JS(
(function() {
  function parse(c) {
    var m = /rgba?\(([^)]+)\)/.exec(c);
    if (!m) return [0, 0, 0, 0];
    var p = m[1].split(',').map(parseFloat);
    return [p[0], p[1], p[2], p.length > 3 ? p[3] : 1];
  }
  function over(top, below) {
    var a = top[3];
    return [top[0] * a + below[0] * (1 - a), top[1] * a + below[1] * (1 - a), top[2] * a + below[2] * (1 - a), 1];
  }
  function luminance(c) {
    var v = [c[0], c[1], c[2]].map(function(x) {
      x /= 255;
      return x <= 0.03928 ? x / 12.92 : Math.pow((x + 0.055) / 1.055, 2.4);
    });
    return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2];
  }
  function behind(el) {
    var layers = [];
    for (var e = el; e; e = e.parentElement) {
      var c = parse(getComputedStyle(e).backgroundColor);
      if (c[3] > 0) { layers.push(c); if (c[3] >= 1) break; }
    }
    var bg = [255, 255, 255, 1];
    for (var i = layers.length - 1; i >= 0; i--) bg = over(layers[i], bg);
    return bg;
  }
  var low = [];
  var all = document.body.getElementsByTagName('*');
  for (var i = 0; i < all.length; i++) {
    var el = all[i];
    if (/^(STYLE|SCRIPT|TITLE)$/.test(el.tagName) || el.getClientRects().length === 0) continue;
    var style = getComputedStyle(el);
    if (style.visibility === 'hidden') continue;
    var text = '';
    for (var n = el.firstChild; n; n = n.nextSibling)
      if (n.nodeType === 3) text += n.nodeValue;
    text = text.trim();
    if (!text) continue;
    var bg = behind(el);
    var fg = over(parse(style.color), bg);
    var a = luminance(fg) + 0.05, b = luminance(bg) + 0.05;
    var ratio = Math.max(a, b) / Math.min(a, b);
    if (ratio < 4.5) low.push(el.tagName + " '" + text.substring(0, 30) + "' " + ratio.toFixed(2));
  }
  return low.join('\n');
})()
)JS");

// Values of the template's placeholders as its document fills them: texts, three rows
// of the right number of cells for a rows key, the builders' own colours and classes.
mdlPrintEngine::PrintData SampleValues(const QString& docType, const QString& html)
{
    // Null when the document type has no entry; the rows below then keep their default of three
    // cells.
    const mdlPrintKeys::DocumentKeys* keys = mdlPrintKeys::Find(docType);
    mdlPrintEngine::PrintData data;
    for (const QString& key : mdlPrintKeys::PlaceholdersOf(html)) {
        // The first matching branch wins, so a key ending in _COLOR gets a colour even if a later
        // test would match it as well. On plain white this one measures about 5.5 to 1 and passes;
        // on a tinted background it can drop below 4.5, which is what the test is there to find.
        if (key.endsWith(QLatin1String("_COLOR"))) {
            // The lightest colour a builder writes on white paper.
            data.Add(key, QStringLiteral("#a65200"));
        } else if (key == QLatin1String("BALANCE_CLASS")) {
            data.Add(key, QStringLiteral("unbalanced"));
        } else if (key == QLatin1String("PHOTO_HTML")) {
            data.Add(key, QStringLiteral("<div class='photo'>PHOTO</div>"));
        } else if (mdlPrintKeys::IsMarkupKey(key)) {
            // A rows key with six registered headings gets three rows of six cells; a markup key
            // without registered headings gets three cells a row.
            qsizetype cells = 3;
            if (keys)
                for (const mdlPrintKeys::RowColumns& rows : keys->rows)
                    if (rows.key == key)
                        cells = rows.headings.size();
            QString rows;
            for (int r = 1; r <= 3; ++r) {
                rows += QStringLiteral("<tr>");
                for (qsizetype c = 0; c < cells; ++c)
                    rows += QStringLiteral("<td>Line %1</td>").arg(r);
                rows += QStringLiteral("</tr>");
            }
            data.Add(key, rows);
        } else {
            data.Add(key, QStringLiteral("Sample 1,234.50"));
        }
    }
    return data;
}

// Adds the measuring step to the document fixture. It is static because it needs only the finished
// page, not the tenant or its data.
class TemplateContrastTest : public DocumentPrintTest {
protected:
    // The elements of the page whose text is hard to read.
    static QString LowContrastOf(const QString& page)
    {
        // A new page for each call, so no styles or content of the previous template can affect
        // the measurement.
        QWebEnginePage web;
        SafeTemplatePage::LockDown(&web);
        // The spy has to exist before setHtml, or a quick load could finish unseen and the wait
        // would run to its limit.
        QSignalSpy loaded(&web, &QWebEnginePage::loadFinished);
        web.setHtml(page);
        if (!loaded.wait(kRenderTimeoutMs))
            return QStringLiteral("the page did not load");
        QString low = QStringLiteral("not measured");
        bool done = false;
        // The result comes back later through the event loop, so the function must keep waiting
        // while the callback writes to its local variables.
        web.runJavaScript(kLowContrast, QWebEngineScript::ApplicationWorld, [&](const QVariant& result) {
            low = result.toString();
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, kRenderTimeoutMs))
            return QStringLiteral("not measured");
        return low;
    }
};

} // namespace

TEST_F(TemplateContrastTest, EverySeededTemplateIsReadableWithItsDocumentsValues)
{
    ASSERT_TRUE(mdlSeedPrintTemplates::SeedPrintTemplates(tenant));
    ASSERT_TRUE(mdlSeedDefaultPrintTemplates::SeedDefaultPrintTemplates(tenant));
    // Each setting holds its own key, such as 'Sample OWNER_PHONE', so a text in the failure list
    // shows which setting it came from.
    for (const char* key : {"COMPANY_NAME", "COMPANY_ADDRESS", "OWNER_PHONE", "OWNER_EMAIL"})
        SetSetting(key, QStringLiteral("Sample %1").arg(QLatin1String(key)));
    // Templates with null or empty HTML have nothing to measure and are left out; the order by
    // TemplateID keeps failures in a steady order.
    auto rs = gConn.Query("SELECT DocType, PrintSize, HTMLContent FROM tbl_PrintTemplate WHERE TenantID = ? "
                          "AND HTMLContent IS NOT NULL AND HTMLContent <> '' ORDER BY TemplateID",
                          {tenant});
    ASSERT_TRUE(rs);
    int rendered = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString type = rs->Text("DocType");
        const QString size = rs->Text("PrintSize");
        const QString html = rs->Text("HTMLContent");
        // Placeholders are filled first and the result is wrapped for its paper size, so the
        // colours are measured on the complete page.
        const QString page = mdlPrintEngine::WrapPrintPage(
            mdlPrintEngine::FillTemplatePlaceholders(html, type, SampleValues(type, html)), size);
        // EXPECT rather than ASSERT lets the loop go on, so one run lists all the unreadable
        // templates by type and size.
        EXPECT_EQ(LowContrastOf(page), "") << type.toStdString() << " / " << size.toStdString();
        ++rendered;
    }
    // Without a lower bound the test would pass when the query found no templates at all.
    EXPECT_GE(rendered, 30);
}
