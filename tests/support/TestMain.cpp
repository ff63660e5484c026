#include "TestDatabases.h"
#include "widgets/PlainTextLabels.h"
#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class TemplateCleanup : public ::testing::Environment {
public:
    void TearDown() override { TestDatabases::DropTemplate(); }
};
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Test programs run side by side (areas, shards, both databases): each gets a home
    // of its own, so logs and key files in the data folders are never shared.
    const QTemporaryDir home;
    if (home.isValid())
        qputenv("HOME", home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    // The document preview runs Qt WebEngine: no GPU offscreen, and Chromium's sandbox
    // refuses to start as root. Programs that open no page never start it.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VORN"));
    ShowLabelsAsPlainText();
    const QStringList args = QApplication::arguments();
    if (args.contains(QStringLiteral("--make-template")) || args.contains(QStringLiteral("--drop-template")))
        return TestDatabases::MakeSharedTemplate(args.contains(QStringLiteral("--make-template")));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new TemplateCleanup);
    return RUN_ALL_TESTS();
}
