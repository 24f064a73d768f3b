#pragma once
// Keeps pathologically deep markup away from the HTML parser, whose work grows with the square of
// the nesting depth: a fragment of 200,000 unclosed <div> tags took minutes.

#include <optional>
#include <string>
#include <string_view>

namespace text::detail {

// Browsers stop nesting at this depth too.
inline constexpr int kMaxNesting = 512;

// `html` with every start tag beyond `maxDepth` open elements left out, together with as many end
// tags as close them; nullopt when the fragment never nests that deep (the common case).
std::optional<std::string> LimitNesting(std::string_view html, int maxDepth = kMaxNesting);

}  // namespace text::detail
