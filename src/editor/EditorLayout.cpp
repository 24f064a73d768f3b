#include "editor/EditorLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace editor {
namespace {

// Whole pixels, as the style texts want them; h - 55 comes out of floating point.
std::string PixelText(double pixels) {
    // An int less 55 or 6 takes at most 11 characters, sign included, so 32 bytes are enough; with
    // no decimals asked for, the locale's decimal point cannot get into the style text.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", pixels);
    return buffer;
}

// Quotes a style text as a JavaScript string literal; style texts hold no quote or backslash.
std::string ScriptLiteral(std::string_view text) {
    return "'" + std::string(text) + "'";
}

}  // namespace

// Each half is guarded, so a browser that has the call keeps its own. The style element is
// attached before its sheet is read, because element.sheet is null until then. addRule inserts at
// cssRules.length, the end, so a later rule wins over an earlier one of equal weight:
// addRule('html', 'overflow:hidden;') becomes html{overflow:hidden;}. The closing line break lets
// PrepareEditorPage append the next script directly.
const std::string_view kStyleSheetCompatScript =
    "if (!document.createStyleSheet) {\n"
    "  document.createStyleSheet = function () {\n"
    "    var element = document.createElement('style');\n"
    "    (document.head || document.documentElement).appendChild(element);\n"
    "    return element.sheet;\n"
    "  };\n"
    "}\n"
    "if (!CSSStyleSheet.prototype.addRule) {\n"
    "  CSSStyleSheet.prototype.addRule = function (selector, declarations) {\n"
    "    return this.insertRule(selector + '{' + declarations + '}', this.cssRules.length);\n"
    "  };\n"
    "}\n";

// The indexes count the elements KindEditor generates as well as the page's own, so a different
// editor build or extra markup in the page can shift them. Each text replaces the element's whole
// inline style, so it has to carry everything needed there, such as the DISPLAY: none that keeps
// the source textarea hidden. Sizes are not clamped: a height below 55 gives a negative area
// height.
std::array<ElementStyle, 4> EditorLayoutStyles(int height, int width) {
    const std::string areaHeight = PixelText(static_cast<double>(height) - 55.0);
    const std::string frameHeight = std::to_string(height);
    const std::string frameWidth = PixelText(std::trunc(static_cast<double>(width) - 6.0));
    return {{
        {"DIV", 3, "HEIGHT: " + areaHeight + "px;DISPLAY: block"},
        {"DIV", 0, "HEIGHT:" + frameHeight + "px;WIDTH:" + frameWidth + "px;"},
        {"TEXTAREA", 0, "HEIGHT: " + areaHeight + "px; WIDTH: 100%; DISPLAY: none"},
        {"IFRAME", 0, "HEIGHT:" + areaHeight + "px;WIDTH: 100%;"},
    }};
}

MapSize EditorMapSize(int height, int width) {
    // KindEditor's map dialog around its map: 42 px wider, and its title bar, search row and button
    // row (about 140 px) above and below it; a few pixels are kept free around the dialog.
    constexpr int kDefaultWidth = 558;
    constexpr int kDefaultHeight = 360;
    constexpr int kDialogFrameWidth = 42 + 16;
    constexpr int kDialogFrameHeight = 140 + 16;
    constexpr int kSmallest = 100;
    return {std::clamp(width - kDialogFrameWidth, kSmallest, kDefaultWidth),
            std::clamp(height - kDialogFrameHeight, kSmallest, kDefaultHeight)};
}

std::string EditorMapSizeScript(int height, int width) {
    const MapSize size = EditorMapSize(height, width);
    // KindEditor's plugins read the size when an editor is created, from the defaults for what the
    // page did not give: the editor is created anew (as a change of newline mode does), still empty.
    return "if (window.KindEditor && window.editor) {\n"
           "  KindEditor.options.mapWidth = " +
           std::to_string(size.width) + ";\n  KindEditor.options.mapHeight = " + std::to_string(size.height) +
           ";\n  KindEditor('select[name=newlineTag]').change();\n}\n";
}

std::string EditorLayoutScript(int height, int width) {
    // The wrapping function keeps setStyle out of the page's global names, where the editor's own
    // variable lives.
    std::string script =
        "(function () {\n"
        "  function setStyle(tagName, index, cssText) {\n"
        "    var element = document.getElementsByTagName(tagName).item(index);\n"
        "    if (element) element.style.cssText = cssText;\n"
        "  }\n";
    for (const ElementStyle& style : EditorLayoutStyles(height, width)) {
        // At 672 x 344 the first pass adds setStyle('DIV', 3, 'HEIGHT: 289px;DISPLAY: block'); as
        // 344 - 55 = 289.
        script += "  setStyle(" + ScriptLiteral(style.tagName) + ", " + std::to_string(style.index) + ", " +
                  ScriptLiteral(style.cssText) + ");\n";
    }
    script += "})();\n";
    return script;
}

}  // namespace editor
