/*
 * Switches off page scripts, script-opened windows, plugins, local storage and local content's
 * access to file and remote URLs. The settings object belongs to the one page passed in, so other
 * pages keep theirs.
 */
#include "SafeTemplatePage.h"
#include <QWebEnginePage>
#include <QWebEngineSettings>

namespace SafeTemplatePage {

void LockDown(QWebEnginePage* page)
{
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
}

} // namespace SafeTemplatePage
