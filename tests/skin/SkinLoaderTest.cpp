// Applying the skin: the engine's calls when it exports them, else the built-in style.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "PeImageWriter.h"
#include "TestSupport.h"
#include "skin/BuiltInSkin.h"
#include "skin/BuiltInStyle.h"
#include "skin/SkinEngineImage.h"
#include "skin/SkinLoader.h"

namespace skin::test {
namespace {

using Call = RecordingPlatform::FunctionCall;

// Relative addresses for the function table; no code is written there, since the tests compare
// addresses. In a PE file an export address inside the export directory counts as a forwarder, so
// these must stay clear of the tables that EngineImage places from 0x1000 on.
constexpr std::uint32_t kAttachRes = 0x1100;
constexpr std::uint32_t kAdjustAero = 0x1110;
constexpr std::uint32_t kSetAero = 0x1120;

// The function table holds all three addresses whatever the names are, and a name's index picks
// its entry. So {"SkinH_SetAero", 2} leads to 0x1120 even when it is the sole name.
std::vector<std::uint8_t> EngineImage(const std::vector<ExportedName>& names) {
    SectionBuilder section;
    ImageLayout layout;
    ExportSpec spec;
    spec.functions = {kAttachRes, kAdjustAero, kSetAero};
    spec.names = names;
    layout.exports = AddExports(section, spec);
    return WriteImage(layout, section);
}

const std::vector<ExportedName> kAllThree = {
    {"SkinH_AttachRes", 0}, {"SkinH_AdjustAero", 1}, {"SkinH_SetAero", 2}};

class SkinLoaderTest : public ::testing::Test {
protected:
    // The style sheet belongs to the one QApplication that the tests share. Clearing it before and
    // after each test means that a sheet found later was set by that test.
    void SetUp() override {
        EnsureApplication();
        qApp->setStyleSheet(QString());
    }
    void TearDown() override { qApp->setStyleSheet(QString()); }

    // The calls in the order the loader must make them, as the tests compare whole vectors. The
    // first argument is a pointer, so the comparison needs BuiltInSkin() to give the same storage
    // at each call.
    std::vector<Call> ExpectedEngineCalls(std::uintptr_t base) const {
        const auto skin = BuiltInSkin();
        return {
            {base + kAttachRes, {reinterpret_cast<std::uintptr_t>(skin.data()), skin.size(), 0, 0, 0, 0}},
            {base + kAdjustAero, {255, 0, 0, 6, 0, 0, 0, 0, 0}},
            {base + kSetAero, {1}},
            {base + kAdjustAero, {255, 0, 0, 6, 0, 0, 0, 51, 204}},
        };
    }

    SkinLoader loader_;
};

TEST_F(SkinLoaderTest, WithoutTheEngineTheWindowWearsTheBuiltInStyle) {
    TestModule engine;
    EXPECT_FALSE(engine.LoadFromBytes(SkinEngineImage()));  // the program carries no engine
    loader_.ApplySkin(*qApp, engine);
    EXPECT_EQ(loader_.ShadowSize(), 6);
    // Without this check the next comparison would also pass if both sheets were empty.
    EXPECT_FALSE(BuiltInStyleSheet().isEmpty());
    EXPECT_EQ(qApp->styleSheet(), BuiltInStyleSheet());
}

TEST_F(SkinLoaderTest, EngineGetsTheSkinAndItsAeroParameters) {
    // Declared before the engine built on it: locals are destroyed in reverse order, so the
    // platform still exists when the engine releases its module.
    RecordingPlatform platform;
    TestModule engine(platform);
    ASSERT_TRUE(engine.LoadFromBytes(EngineImage(kAllThree)));
    loader_.ApplySkin(*qApp, engine);
    EXPECT_EQ(platform.functionCalls, ExpectedEngineCalls(engine.Base()));
    EXPECT_TRUE(qApp->styleSheet().isEmpty());  // the engine draws the window
}

TEST_F(SkinLoaderTest, CallsTheEngineLacksAreSkipped) {
    RecordingPlatform platform;
    TestModule engine(platform);
    ASSERT_TRUE(engine.LoadFromBytes(EngineImage({{"SkinH_SetAero", 2}})));
    loader_.ApplySkin(*qApp, engine);
    EXPECT_EQ(platform.functionCalls, (std::vector<Call>{{engine.Base() + kSetAero, {1}}}));
    EXPECT_EQ(qApp->styleSheet(), BuiltInStyleSheet());  // no skin was attached
}

// The export is found, so the built-in style here comes from the call failing and not from a
// missing name.
TEST_F(SkinLoaderTest, EngineThatCannotRunHereLeavesTheBuiltInStyle) {
    TestModule engine;  // maps (no imports, no entry point), but its code cannot run on Linux
    ASSERT_TRUE(engine.LoadFromBytes(EngineImage(kAllThree)));
    ASSERT_NE(engine.FindExport("SkinH_AttachRes"), 0u);
    loader_.ApplySkin(*qApp, engine);
    EXPECT_EQ(qApp->styleSheet(), BuiltInStyleSheet());
}

TEST_F(SkinLoaderTest, RealLibraryIsCalledAtItsExports) {
    SKIP_WITHOUT_TEST_DLLS();
    RecordingPlatform platform;
    TestModule engine(platform);
    ASSERT_TRUE(engine.LoadFromBytes(ReadTestDll("exports.dll")));
    loader_.ApplySkin(*qApp, engine);
    // Stops the test before the indexing below if a call is missing. The linker chose these
    // addresses, so FindExport supplies the expected values.
    ASSERT_EQ(platform.functionCalls.size(), 4u);
    EXPECT_EQ(platform.functionCalls[0].address, engine.FindExport("SkinH_AttachRes"));
    EXPECT_EQ(platform.functionCalls[1].address, engine.FindExport("SkinH_AdjustAero"));
    EXPECT_EQ(platform.functionCalls[2].address, engine.FindExport("SkinH_SetAero"));
    EXPECT_EQ(platform.functionCalls[3].address, engine.FindExport("SkinH_AdjustAero"));
}

TEST(BuiltInSkin, HasTheEngineSignature) {
    const auto skin = BuiltInSkin();
    // Guards begin() + 4 in the next line.
    ASSERT_GE(skin.size(), 4u);
    EXPECT_EQ(std::string(skin.begin(), skin.begin() + 4), ".SHE");
}

// Qt reports a style sheet it cannot parse only as a warning when widgets are polished.
std::vector<QString> gWarnings;
// Qt takes a plain function pointer as message handler, so the messages have to go into a global.
void CollectWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg) {
        gWarnings.push_back(message);
    }
}

TEST_F(SkinLoaderTest, BuiltInStyleParsesAndDrawsTheControls) {
    gWarnings.clear();
    // Installed before the style is applied, so that warnings from applying it and from drawing
    // are both collected.
    const auto previous = qInstallMessageHandler(CollectWarning);
    ApplyBuiltInStyle(*qApp);
    QTabWidget tabs;
    // The layout and the tab widget take ownership of what is added to them, so destroying `tabs`
    // frees it all.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QPushButton(QStringLiteral("获取文章")));
    layout->addWidget(new QLineEdit(QStringLiteral("网址")));
    auto* combo = new QComboBox;
    combo->setEditable(true);
    combo->addItem(QStringLiteral("默认分类"));
    layout->addWidget(combo);
    layout->addWidget(new QCheckBox(QStringLiteral("记住账号密码")));
    auto* list = new QTreeWidget;
    list->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("名称")});
    layout->addWidget(list);
    tabs.addTab(page, QStringLiteral("采集发布"));
    tabs.resize(320, 240);
    // Grabbing renders the widgets without showing a window, which is when they are polished and
    // the sheet is put to use.
    const QImage shot = tabs.grab().toImage();
    // Restored before the checks, so that no later message lands in gWarnings.
    qInstallMessageHandler(previous);
    EXPECT_FALSE(shot.isNull());
    for (const auto& warning : gWarnings) {
        ADD_FAILURE() << warning.toStdString();
    }
}

}  // namespace
}  // namespace skin::test
