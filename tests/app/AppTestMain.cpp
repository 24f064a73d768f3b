// GUI tests need one QApplication for the whole binary; gtest_main cannot make it.
#include <gtest/gtest.h>

#include <QApplication>

#include "text/EventHook.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    text::InstallEventHook([] { QCoreApplication::processEvents(); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
