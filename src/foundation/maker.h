#pragma once

namespace kalmira {

// The maker of the program as the help menu, the about window, the
// information window and the printed pages name it. The addresses sit on a
// reserved domain until the maker's own are settled; they are changed here only.
inline constexpr const char *MakerName = "Tervane Bt.";
inline constexpr const char *MakerHomePage = "https://www.tervane.example/kalmira";
inline constexpr const char *MakerMailAddress = "kalmira@tervane.example";

} // namespace kalmira
