#pragma once
// Every control of the main window as the form defines it: the one place that knows names, kinds,
// pages, positions and default texts. The window builds itself from it and the rule files enumerate
// its edit boxes, so the names here are stored data.

#include <span>
#include <string_view>
#include <vector>

#include "form/ControlKind.h"

namespace form {

inline constexpr int kPageCount = 5;
inline constexpr int kLoginPage = 0, kWritePage = 1, kRulesPage = 2, kCollectPage = 3, kPublishingPage = 4;

struct ListColumn {
    std::string_view title;  // UTF-8
    int width;
};

struct ControlSpec {
    std::string_view name;  // UTF-8, exactly the form name
    ControlKind kind;
    int page;  // -1 for the non-visual file dialogs
    int x, y, width, height;
    std::string_view text;  // UTF-8 default text
    bool multiLine = false;
    bool verticalScrollBar = false;
    bool password = false;
    bool hidden = false;
    bool rowCheckBoxes = false;
    bool fullRowSelect = false;
    int fontPixelHeight = 0;  // non-zero: the control asks for "微软雅黑" at this character height
    std::span<const ListColumn> columns = {};
};

std::span<const ControlSpec> AllControls();
const ControlSpec* FindControl(std::string_view name);

class ControlName;  // ControlName.h

// The edit boxes in the order a rule save visits them.
std::vector<ControlName> EditBoxNames();

struct PageSpec {
    std::string_view name;     // UTF-8 page name
    std::string_view tabText;  // UTF-8
};
std::span<const PageSpec> Pages();

inline constexpr std::string_view kWindowTitle = "标题：Quillmere1.3";
inline constexpr int kWindowWidth = 694, kWindowHeight = 508;
inline constexpr int kTabWidth = 688, kTabHeight = 480;
inline constexpr std::string_view kTabControlName = "选择夹1";
inline constexpr std::string_view kConfigMenuTitle = "菜单";
inline constexpr std::string_view kMenuLoadConfig = "读取此配置";
inline constexpr std::string_view kMenuDeleteConfig = "删除此配置";
inline constexpr std::string_view kButtonFontFamily = "微软雅黑";
inline constexpr std::string_view kMessageCaption = "信息：";

}  // namespace form
