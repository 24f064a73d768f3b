// GUI tests need one QApplication for the whole binary; gtest_main cannot make it. Started with the
// child flag, the binary plays the program whose window is closed during a run instead.
#include <gtest/gtest.h>

#include <QApplication>
#include <string_view>

#include "CloseMidRunChild.h"
#include "text/EventHook.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    text::InstallEventHook([] { QCoreApplication::processEvents(); });
    if (argc >= 2 && std::string_view(argv[1]) == collecttest::kCloseMidRunFlag)
        return collecttest::RunCloseMidRunChild(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
