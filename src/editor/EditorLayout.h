#pragma once
// Fits the parts KindEditor built to the size of the browser control, and keeps scroll bars off the
// page itself.

#include <array>
#include <string>
#include <string_view>

namespace editor {

// One inline style written over an element the editor built: the element is the index-th (from 0)
// element with that tag name in document order.
struct ElementStyle {
    std::string_view tagName;
    int index = 0;
    std::string cssText;
};

// The four styles for a control of the given size in pixels, in the order they are written: the edit
// area (DIV 3), the editor's frame (DIV 0), the source textarea (TEXTAREA 0), the design frame
// (IFRAME 0). At 672 x 344: heights 289 and 344, width 666.
std::array<ElementStyle, 4> EditorLayoutStyles(int height, int width);

// Script that writes those styles; an element that does not exist is passed over.
std::string EditorLayoutScript(int height, int width);

// The map dialogs' map size in pixels: KindEditor's own (558 x 360) makes a dialog taller than the
// control, cut at its foot with its buttons; this one leaves the dialog's title, search row and
// buttons room inside the control.
struct MapSize {
    int width = 0;
    int height = 0;
};
MapSize EditorMapSize(int height, int width);

// Script that gives the editor that map size: run before the layout, since it builds the editor
// anew, as a change of newline mode does.
std::string EditorMapSizeScript(int height, int width);

// The page script that hides the page's own scroll bars, run as written: it uses the style-sheet
// calls of the browser the page was made for.
inline constexpr std::string_view kHideScrollBarsScript =
    "var jie = document.createStyleSheet();jie.addRule('html','overflow:hidden;');";

// Defines document.createStyleSheet() and CSSStyleSheet.addRule() where the browser lacks them, so
// that kHideScrollBarsScript runs unchanged.
extern const std::string_view kStyleSheetCompatScript;

}  // namespace editor
