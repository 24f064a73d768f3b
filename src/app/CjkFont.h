#pragma once

#include <QString>

namespace app {

// The first installed of the YaHei-like faces that render Chinese well ("Microsoft YaHei", then
// WenQuanYi Micro Hei, which the set-up installs, then Noto Sans CJK); empty when none is there.
QString YaHeiLikeFamily();

// "微软雅黑" when installed, else YaHeiLikeFamily().
QString ButtonFontFamily();

}  // namespace app
