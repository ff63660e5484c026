#include "TestDatabases.h"
#include <QApplication>
#include <QStandardPaths>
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
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VORN"));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new TemplateCleanup);
    return RUN_ALL_TESTS();
}
