#pragma once
// The icons and the style sheet live in a resource file compiled into this static library; the
// linker keeps its registration only when something refers to it, so every reader calls this.

namespace skin {

void EnsureSkinResources();

}  // namespace skin
