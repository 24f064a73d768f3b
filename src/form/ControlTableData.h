/*
 * Holds the rows from which ControlName checks names at compile time and ControlTable.cpp answers
 * at run time. Lookups compare the name byte for byte and FindControl stops at the first match, so
 * names must stay unique. The page field is an index into kPages, whose length has to agree with
 * kPageCount, or -1 for a file dialog. Row order counts too: EditBoxNames returns edit boxes in
 * it, so moving a row changes the order of a rule save. ControlName.h includes this header, so
 * including it back here would make a cycle.
 */
#pragma once
// The form's control table as data the compiler can read, so that a control name written in the
// code is checked against it when the code compiles (ControlName.h). Read it through ControlTable.h.

#include "form/ControlTable.h"

namespace form::table {

// The column arrays come before kControls because its rows hold spans over them; a span copies
// nothing, so the arrays need the static storage that inline constexpr gives them at namespace
// scope. The number of columns is taken from the array length, here 1, so adding an entry is
// enough to add a column. A row that names no columns gets an empty span. The one column is 250
// wide in a list 264 wide, which leaves 14 for the frame and a scroll bar.
inline constexpr ListColumn kConfigColumns[] = {{"配置名称", 250}};
// The position in this array is the 0-based column number that CellText and SetCellText take: 0 is
// 序号, 1 is 名称 and 2 is 地址. Reordering the entries therefore changes which cell a given number
// means, and a new column is best added at the end. The tick of a row is no column; it is read
// through RowChecked or ListRow::checked, so it does not shift the numbers. The widths add up to
// 40 + 200 + 200 = 440 in a list 448 wide, so widening a column by more than 8 makes them exceed
// the list.
inline constexpr ListColumn kArticleColumns[] = {{"序号", 40}, {"名称", 200}, {"地址", 200}};

// Page by page, in the order of the form's page tables.
// clang-format off
inline constexpr ControlSpec kControls[] = {
    {.name = "透明标签1", .kind = ControlKind::Label, .page = 0, .x = 232, .y = 160, .width = 40, .height = 32, .text = "网址："},
    {.name = "编辑框7", .kind = ControlKind::EditBox, .page = 0, .x = 279, .y = 168, .width = 131, .height = 24, .text = ""},
    {.name = "标签_帐号", .kind = ControlKind::Label, .page = 0, .x = 232, .y = 200, .width = 40, .height = 24, .text = "账号："},
    {.name = "编辑框_帐号1", .kind = ControlKind::ComboBox, .page = 0, .x = 279, .y = 200, .width = 129, .height = 20, .text = ""},
    {.name = "标签_密码", .kind = ControlKind::Label, .page = 0, .x = 232, .y = 240, .width = 48, .height = 24, .text = "密码："},
    {.name = "编辑框_密码", .kind = ControlKind::EditBox, .page = 0, .x = 279, .y = 240, .width = 131, .height = 24, .text = "", .password = true},
    {.name = "选择框1", .kind = ControlKind::CheckBox, .page = 0, .x = 234, .y = 280, .width = 94, .height = 32, .text = "记住账号密码"},
    {.name = "按钮_登录", .kind = ControlKind::Button, .page = 0, .x = 328, .y = 280, .width = 88, .height = 32, .text = "登录", .fontPixelHeight = 16},
    {.name = "标签_状态", .kind = ControlKind::Label, .page = 0, .x = 256, .y = 320, .width = 160, .height = 40, .text = ""},
    {.name = "编辑框_标题", .kind = ControlKind::EditBox, .page = 1, .x = 8, .y = 24, .width = 432, .height = 25, .text = ""},
    {.name = "按钮_发布文章", .kind = ControlKind::Button, .page = 1, .x = 448, .y = 24, .width = 232, .height = 25, .text = "发布文章"},
    {.name = "互联网浏览器1", .kind = ControlKind::Browser, .page = 1, .x = 8, .y = 56, .width = 672, .height = 344, .text = ""},
    {.name = "标签1", .kind = ControlKind::Label, .page = 1, .x = 8, .y = 432, .width = 56, .height = 24, .text = "文章标签："},
    {.name = "编辑框_文章标签", .kind = ControlKind::EditBox, .page = 1, .x = 80, .y = 429, .width = 176, .height = 27, .text = ""},
    {.name = "组合框_分类", .kind = ControlKind::ComboBox, .page = 1, .x = 273, .y = 432, .width = 160, .height = 20, .text = ""},
    {.name = "标签2", .kind = ControlKind::Label, .page = 1, .x = 448, .y = 432, .width = 40, .height = 24, .text = "发布于："},
    {.name = "编辑框_时间", .kind = ControlKind::EditBox, .page = 1, .x = 496, .y = 429, .width = 176, .height = 25, .text = ""},
    {.name = "透明标签4", .kind = ControlKind::Label, .page = 2, .x = 8, .y = 40, .width = 72, .height = 32, .text = "网址列表页："},
    {.name = "编辑框9", .kind = ControlKind::EditBox, .page = 2, .x = 80, .y = 40, .width = 168, .height = 32, .text = ""},
    {.name = "透明标签5", .kind = ControlKind::Label, .page = 2, .x = 264, .y = 40, .width = 96, .height = 32, .text = "获取标题表达式："},
    {.name = "编辑框8", .kind = ControlKind::EditBox, .page = 2, .x = 360, .y = 40, .width = 320, .height = 32, .text = ""},
    {.name = "透明标签18", .kind = ControlKind::Label, .page = 2, .x = 8, .y = 88, .width = 88, .height = 32, .text = "单击复制→"},
    {.name = "透明标签7", .kind = ControlKind::Label, .page = 2, .x = 96, .y = 88, .width = 32, .height = 32, .text = "(.*?)"},
    {.name = "透明标签8", .kind = ControlKind::Label, .page = 2, .x = 160, .y = 88, .width = 48, .height = 32, .text = R"([\S\s]*? )"},
    {.name = "透明标签6", .kind = ControlKind::Label, .page = 2, .x = 264, .y = 88, .width = 88, .height = 32, .text = "获取网址表达式："},
    {.name = "编辑框12", .kind = ControlKind::EditBox, .page = 2, .x = 360, .y = 88, .width = 320, .height = 32, .text = ""},
    {.name = "透明标签2", .kind = ControlKind::Label, .page = 2, .x = 0, .y = 120, .width = 680, .height = 24, .text = "——————————————————————————————————————————————————————————————"},
    {.name = "透明标签19", .kind = ControlKind::Label, .page = 2, .x = 8, .y = 136, .width = 88, .height = 32, .text = "内容页规则："},
    {.name = "透明标签9", .kind = ControlKind::Label, .page = 2, .x = 8, .y = 168, .width = 56, .height = 32, .text = "标题左："},
    {.name = "编辑框1", .kind = ControlKind::EditBox, .page = 2, .x = 72, .y = 168, .width = 224, .height = 32, .text = "", .multiLine = true},
    {.name = "透明标签10", .kind = ControlKind::Label, .page = 2, .x = 344, .y = 168, .width = 48, .height = 32, .text = "标题右："},
    {.name = "编辑框2", .kind = ControlKind::EditBox, .page = 2, .x = 416, .y = 168, .width = 264, .height = 32, .text = "", .multiLine = true},
    {.name = "透明标签11", .kind = ControlKind::Label, .page = 2, .x = 8, .y = 224, .width = 40, .height = 32, .text = "内容左："},
    {.name = "编辑框3", .kind = ControlKind::EditBox, .page = 2, .x = 72, .y = 224, .width = 224, .height = 32, .text = "", .multiLine = true},
    {.name = "透明标签12", .kind = ControlKind::Label, .page = 2, .x = 344, .y = 224, .width = 40, .height = 32, .text = "内容右："},
    {.name = "编辑框4", .kind = ControlKind::EditBox, .page = 2, .x = 416, .y = 224, .width = 264, .height = 32, .text = "", .multiLine = true},
    {.name = "按钮7", .kind = ControlKind::Button, .page = 2, .x = 8, .y = 272, .width = 72, .height = 200, .text = "清空所有规则"},
    {.name = "透明标签3", .kind = ControlKind::Label, .page = 2, .x = 72, .y = 280, .width = 176, .height = 40, .text = "命名当前配置的名称→\r\n先命名，再保存！"},
    {.name = "编辑框10", .kind = ControlKind::EditBox, .page = 2, .x = 256, .y = 272, .width = 152, .height = 40, .text = ""},
    {.name = "按钮12", .kind = ControlKind::Button, .page = 2, .x = 96, .y = 320, .width = 312, .height = 48, .text = "保存配置"},
    {.name = "超级列表框2", .kind = ControlKind::ListView, .page = 2, .x = 416, .y = 272, .width = 264, .height = 200, .text = "", .columns = kConfigColumns},
    {.name = "按钮2", .kind = ControlKind::Button, .page = 2, .x = 96, .y = 384, .width = 80, .height = 32, .text = "另存为此规则"},
    {.name = "编辑框19", .kind = ControlKind::EditBox, .page = 2, .x = 184, .y = 384, .width = 224, .height = 32, .text = ""},
    {.name = "按钮4", .kind = ControlKind::Button, .page = 2, .x = 96, .y = 432, .width = 80, .height = 32, .text = "导入规则"},
    {.name = "编辑框20", .kind = ControlKind::EditBox, .page = 2, .x = 184, .y = 432, .width = 224, .height = 32, .text = ""},
    {.name = "通用对话框1", .kind = ControlKind::FileDialog, .page = -1, .x = 0, .y = 0, .width = 0, .height = 0, .text = ""},
    {.name = "通用对话框2", .kind = ControlKind::FileDialog, .page = -1, .x = 0, .y = 0, .width = 0, .height = 0, .text = ""},
    {.name = "超级列表框1", .kind = ControlKind::ListView, .page = 3, .x = 0, .y = 24, .width = 448, .height = 448, .text = "", .rowCheckBoxes = true, .fullRowSelect = true, .columns = kArticleColumns},
    {.name = "按钮3", .kind = ControlKind::Button, .page = 3, .x = 448, .y = 24, .width = 232, .height = 40, .text = "获取文章", .fontPixelHeight = 14},
    {.name = "按钮9", .kind = ControlKind::Button, .page = 3, .x = 448, .y = 72, .width = 152, .height = 40, .text = "全选"},
    {.name = "按钮11", .kind = ControlKind::Button, .page = 3, .x = 608, .y = 72, .width = 72, .height = 40, .text = "反选"},
    {.name = "按钮5", .kind = ControlKind::Button, .page = 3, .x = 448, .y = 120, .width = 88, .height = 40, .text = "清空"},
    {.name = "按钮10", .kind = ControlKind::Button, .page = 3, .x = 544, .y = 120, .width = 136, .height = 40, .text = "全不选"},
    {.name = "透明标签13", .kind = ControlKind::Label, .page = 3, .x = 456, .y = 168, .width = 224, .height = 24, .text = "补全相对网址↓"},
    {.name = "编辑框14", .kind = ControlKind::EditBox, .page = 3, .x = 448, .y = 192, .width = 232, .height = 32, .text = ""},
    {.name = "透明标签14", .kind = ControlKind::Label, .page = 3, .x = 464, .y = 232, .width = 72, .height = 40, .text = "相对图片左"},
    {.name = "编辑框21", .kind = ControlKind::EditBox, .page = 3, .x = 544, .y = 232, .width = 136, .height = 32, .text = ""},
    {.name = "透明标签15", .kind = ControlKind::Label, .page = 3, .x = 464, .y = 272, .width = 64, .height = 40, .text = "相对图片右"},
    {.name = "编辑框22", .kind = ControlKind::EditBox, .page = 3, .x = 544, .y = 272, .width = 136, .height = 32, .text = ""},
    {.name = "透明标签16", .kind = ControlKind::Label, .page = 3, .x = 464, .y = 304, .width = 64, .height = 48, .text = "替换图片左"},
    {.name = "编辑框23", .kind = ControlKind::EditBox, .page = 3, .x = 544, .y = 312, .width = 136, .height = 32, .text = ""},
    {.name = "透明标签17", .kind = ControlKind::Label, .page = 3, .x = 464, .y = 344, .width = 64, .height = 40, .text = "替换图片右"},
    {.name = "编辑框24", .kind = ControlKind::EditBox, .page = 3, .x = 544, .y = 352, .width = 136, .height = 32, .text = ""},
    {.name = "选择框2", .kind = ControlKind::CheckBox, .page = 3, .x = 448, .y = 392, .width = 232, .height = 24, .text = "补全相对网址"},
    {.name = "按钮1", .kind = ControlKind::Button, .page = 3, .x = 448, .y = 416, .width = 232, .height = 56, .text = "一键发布选中文章"},
    {.name = "编辑框15", .kind = ControlKind::EditBox, .page = 3, .x = 144, .y = 224, .width = 224, .height = 24, .text = "div|p|br|form|iframe|object|script|style|link", .multiLine = true, .hidden = true},
    {.name = "编辑框16", .kind = ControlKind::EditBox, .page = 3, .x = 208, .y = 176, .width = 136, .height = 24, .text = "<a class=\"pics\" href=\"", .hidden = true},
    {.name = "编辑框17", .kind = ControlKind::EditBox, .page = 3, .x = 152, .y = 200, .width = 136, .height = 24, .text = " rel=\"pics\"><img  src=\"", .hidden = true},
    {.name = "编辑框18", .kind = ControlKind::EditBox, .page = 3, .x = 144, .y = 264, .width = 136, .height = 24, .text = "class=\"scrollLoading\" data-url=\"", .hidden = true},
    {.name = "编辑框6", .kind = ControlKind::EditBox, .page = 4, .x = 8, .y = 40, .width = 296, .height = 424, .text = "", .multiLine = true, .verticalScrollBar = true},
    {.name = "编辑框5", .kind = ControlKind::EditBox, .page = 4, .x = 312, .y = 40, .width = 368, .height = 424, .text = "", .multiLine = true, .verticalScrollBar = true},
    {.name = "编辑框13", .kind = ControlKind::EditBox, .page = 4, .x = 368, .y = 128, .width = 152, .height = 120, .text = "", .multiLine = true, .hidden = true},
    {.name = "编辑框11", .kind = ControlKind::EditBox, .page = 4, .x = 504, .y = 320, .width = 24, .height = 40, .text = "", .multiLine = true, .hidden = true},
};
// clang-format on

inline constexpr PageSpec kPages[] = {
    {"LoginPage", "登录你的emlog"}, {"WritePage", "发布文章界面"}, {"RulesPage", "配置窗口"},
    {"CollectPage", "采集发布"},    {"PublishingPage", "发布中"},
};

}  // namespace form::table
