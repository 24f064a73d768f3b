// A rule save killed at any moment leaves the rule file wholly as it was or wholly as saved, and
// leaves no temporary file behind for good.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "RulesTestEnvironment.h"
#include "form/ControlTable.h"
#include "rules/RuleFile.h"

namespace rules {
namespace {

class RuleSaveKillTest : public testing::RulesTest {
protected:
    // Every box holds its own text, marked by the save it belongs to.
    static void Fill(form::MemoryControlModel& model, const std::string& mark) {
        int i = 0;
        for (form::ControlName box : form::EditBoxNames()) model.SetText(box, mark + std::to_string(i++));
    }

    // "a" or "b" when every box of the file holds that save's text; "mixed" otherwise.
    static std::string SaveIn(const std::string& file) {
        form::MemoryControlModel loaded;
        LoadRuleFile(loaded, file);
        std::string mark;
        int i = 0;
        for (form::ControlName box : form::EditBoxNames()) {
            std::string text = loaded.Text(box);
            std::string boxMark = text.substr(0, 1);
            if (text != boxMark + std::to_string(i++) || (!mark.empty() && boxMark != mark)) return "mixed";
            mark = boxMark;
        }
        return mark;
    }

    std::vector<std::string> TemporariesIn(const std::filesystem::path& folder) {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::string name = entry.path().filename().string();
            if (name.ends_with(".tmp")) found.push_back(name);
        }
        return found;
    }
};

TEST_F(RuleSaveKillTest, EveryKilledSaveLeavesTheOldRuleOrTheNewOne) {
    const std::string file = ScratchFile("rule.ini");
    form::MemoryControlModel first, second;
    Fill(first, "a");
    Fill(second, "b");
    EXPECT_TRUE(SaveRuleFile(first, file));
    ASSERT_EQ(SaveIn(file), "a");

    std::mt19937 random(14);
    std::uniform_int_distribution<int> moment(0, 4000);
    int seen[2] = {0, 0};
    for (int round = 0; round < 200; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int save = 0;; ++save) static_cast<void>(SaveRuleFile(save % 2 == 0 ? second : first, file));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const std::string save = SaveIn(file);
        ASSERT_NE(save, "mixed") << "round " << round;
        ++seen[save == "b" ? 1 : 0];
        // At most the one temporary of the save that was cut short; the next save removes it.
        ASSERT_LE(TemporariesIn(root_ / "files").size(), 1u) << "round " << round;
    }
    // The kills fell both between saves of either kind.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_TRUE(SaveRuleFile(first, file));
    EXPECT_TRUE(TemporariesIn(root_ / "files").empty());
}

}  // namespace
}  // namespace rules
