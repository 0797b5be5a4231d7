// Test main of every test program: the application object lives in a GoogleTest environment on the
// offscreen platform (test discovery runs the program at build time without CTest's environment), and the
// program folder is a temporary folder for the whole run.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/ProgramFolder.h"

namespace {
int gArgc = 1;
char gArg0[] = "lumidesk_tests";
char* gArgv[] = {gArg0, nullptr};

class TQtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        FApp = std::make_unique<QApplication>(gArgc, gArgv);
        TProgramFolder::SetPath(FHome.path());
    }
    void TearDown() override { FApp.reset(); }

private:
    std::unique_ptr<QApplication> FApp;
    QTemporaryDir FHome;
};
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new TQtEnvironment);
    return RUN_ALL_TESTS();
}
