// GoogleTest entry point for tests of forms: the test program owns a QApplication, as the player
// programs do, on Qt's offscreen platform unless QT_QPA_PLATFORM names another (test discovery runs
// the program without the tests' environment). A test that leaves input state behind fails.
#include "platform/testing/LeftoverInputCheck.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new LeftoverInputCheck);
    return RUN_ALL_TESTS();
}
