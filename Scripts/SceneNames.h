#pragma once
// The scenes the game's code loads or compares by name (exact and case-sensitive), and the
// controller each one holds.
namespace sceneNames {

inline constexpr const char* GoogleUmpScene = "GoogleUmpScene";  ///< the ad service's consent scene
inline constexpr const char* MainScene = "MainScene";            ///< main menu (MainController)
inline constexpr const char* girlSelection = "girlSelection";    ///< girl selection (girlSelection)
inline constexpr const char* levelSelection = "levelSelection";  ///< level carousel (levelSelection)
inline constexpr const char* loading = "loading";                ///< loading screen (loading)
// Care and makeover levels (level3).
inline constexpr const char* level0 = "level0";
inline constexpr const char* level1 = "level1";
inline constexpr const char* level2P1 = "level2P1";
inline constexpr const char* level2P2 = "level2P2";
inline constexpr const char* level3 = "level3";
inline constexpr const char* level4 = "level4";
inline constexpr const char* level5 = "level5";
inline constexpr const char* level6 = "level6";
inline constexpr const char* level7 = "level7";
// Cake kitchen levels (level2).
inline constexpr const char* level2 = "level2";
inline constexpr const char* level4Cake = "level4Cake";

}  // namespace sceneNames
