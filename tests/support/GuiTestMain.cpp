// Entry point of the window tests: the isolated environment of every test, the offscreen
// platform unless a display is asked for, and one application object.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "TempTree.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::string home = IsolateTestEnvironment();
    if (!std::getenv("ASHVALE_SCREENSHOTS"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName("Veltrano Ashvale");
        result = RUN_ALL_TESTS();
    }
    RemoveTestEnvironment(home);
    return result;
}
