// The fonts the window was designed with, mapped to the Japanese gothic fonts installed here.
#pragma once

#include <QFont>

namespace morvane::app {

inline constexpr const char* kGothic = "ＭＳ ゴシック";  // dual width: digits line up
inline constexpr const char* kProportionalGothic = "ＭＳ Ｐゴシック";

// Maps the designed family names to installed fonts (IPAGothic and the like); once at start-up.
void InstallFontSubstitutions();

// A designed font at a size in pixels, as the design gives every size.
QFont DesignedFont(const char* family, int pixels);

}  // namespace morvane::app
