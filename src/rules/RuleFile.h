#pragma once
// Rule files: the texts of the main window's edit boxes kept in a settings file, section "编辑框",
// one key per box named after the box. Paths are program text (cp936), and a name without a folder
// lives in the configuration folder; an empty path names no file. The default rule file is found by
// the program, so it is given as a file-system path, never through cp936.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "form/ControlModel.h"
#include "rules/ConfigurationSection.h"
#include "rules/Rule.h"
#include "settings/FileSystemPath.h"

namespace rules {

// Boxes named by their checked names, so a misspelt one does not build.
using BoxList = std::span<const form::ControlName>;

// The export leaves out everything but the eight rule boxes of the configuration page.
inline constexpr form::ControlName kExportExclusionList[] = {
    "编辑框7",     "编辑框14",        "编辑框21",    "编辑框22", "编辑框23", "编辑框24", "编辑框_密码",
    "编辑框_标题", "编辑框_文章标签", "编辑框_时间", "编辑框19", "编辑框20", "编辑框15", "编辑框16",
    "编辑框17",    "编辑框18",        "编辑框6",     "编辑框5",  "编辑框13", "编辑框11"};

// The boxes of a session, not of a rule: the typed password, the write page's time and the queue. A
// configuration that carried them would back-date a later batch and publish an old queue again, so
// a configuration save writes them empty and a configuration load passes them by.
inline constexpr form::ControlName kSessionBoxList[] = {"编辑框_密码", "编辑框_时间", "编辑框6"};

// What a load does with the file beyond the rule.
struct BesideTheRule {
    form::ControlModel* boxes = nullptr;  // gets every other edit box the file holds; none: they stay unread
    BoxList ignored{};                    // boxes passed by, of the rule or not
    ConfigurationSections sections{};     // each reset and read from the file
};

// The rule the file holds, over `rule`: each text whose box's key holds a non-empty value is set,
// the others keep their values. An absent or unreadable file gives `rule` as it was.
Rule LoadRule(std::string_view path, Rule rule = {}, const BesideTheRule& beside = {});
Rule LoadRule(const settings::FileSystemPath& file, Rule rule = {}, const BesideTheRule& beside = {});

// The rule as "另存为此规则" exports it: the boxes rule files hold, in one replacement of the file.
// False when the file could not be replaced; it then stays as it was.
[[nodiscard]] bool SaveRule(std::string_view path, const Rule& rule);
[[nodiscard]] bool SaveRule(const settings::FileSystemPath& file, const Rule& rule);

// The window's load: the rule its boxes show, loaded over and shown again, and every other edit
// box whose key holds a non-empty value and that the ignored list does not name set to it; other
// boxes keep their texts. Each section given is reset and read from the file.
void LoadRuleFile(form::ControlModel& model, std::string_view path, BoxList ignored = {},
                  const ConfigurationSections& sections = {});
void LoadRuleFile(form::ControlModel& model, const settings::FileSystemPath& file, BoxList ignored = {},
                  const ConfigurationSections& sections = {});

// Writes one key per edit box that the exclusion list does not name, those of the rule from the rule
// the boxes show. An empty box, and a box the emptied list names, is written as an empty value. The sections
// given go into the same replacement of the file. False when the file could not be replaced; it then stays as
// it was.
[[nodiscard]] bool SaveRuleFile(form::ControlModel& model, std::string_view path, BoxList excluded = {},
                                BoxList emptied = {}, const ConfigurationSections& sections = {});
[[nodiscard]] bool SaveRuleFile(form::ControlModel& model, const settings::FileSystemPath& file,
                                BoxList excluded = {}, BoxList emptied = {},
                                const ConfigurationSections& sections = {});

// The program's data folder (the run directory of a portable program) followed by "/data/setsoft.ini",
// as a file-system path; creates the "data" folder when missing.
std::filesystem::path DefaultRuleFilePath(const std::filesystem::path& dataFolder);

// Creates the folder and every missing folder above it. True when it exists afterwards.
bool EnsureFolder(std::string_view folder);

// True when the list names the box.
bool Lists(BoxList boxes, form::ControlName box);

}  // namespace rules
