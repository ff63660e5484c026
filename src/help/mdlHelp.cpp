/*
 * Finds the help text for a key and decides whether the tour runs at login. The tour window is
 * reached through a stored callback, so nothing here depends on the forms.
 */
#include "mdlHelp.h"
#include "mdlHelpTopics.h"
#include "mdlTradeHelp.h"
#include "mdlWelcomeTour.h"

namespace mdlHelp {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Created on first use, so a form may register its presenter during static initialisation,
// whatever the order of the source files.
std::function<void()>& TourPresenter()
{
    static std::function<void()> presenter;
    return presenter;
}

} // namespace

QString GetHelpContent(const QString& key)
{
    QString error;
    QString text = mdlHelpTopics::TopicText(QStringLiteral("main"), key.toUpper(), {}, &error);
    // The later topics are asked only when the first lookup gave neither text nor error, so a read
    // error is reported and not covered by another result.
    if (text.isEmpty() && error.isEmpty())
        text = mdlTradeHelp::GetV524HelpText(key, &error);
    if (!error.isEmpty())
        return QStringLiteral("Error loading help content: ") + error;
    return text.isEmpty() ? GetHelpNotFoundText(key) : text;
}

QString GetHelpNotFoundText(const QString& key)
{
    return QStringLiteral("Help topic '") + key + QStringLiteral("' not yet available.") + kCrLf + kCrLf
           + QStringLiteral("Please select a topic from the tree on the left.") + kCrLf + kCrLf
           + QStringLiteral("Or use Search to find a specific topic.") + kCrLf;
}

void ShowWelcomeTourAtLogin()
{
    if (TourPresenter() && mdlWelcomeTour::ShouldShowAtLogin())
        TourPresenter()();
}

void SetWelcomeTourPresenter(std::function<void()> presenter)
{
    TourPresenter() = std::move(presenter);
}

} // namespace mdlHelp
