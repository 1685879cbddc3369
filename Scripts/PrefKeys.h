#pragma once
// Every key of the preference store. A key that was never written reads 0 (ints, floats) or ""
// (strings): girl 0, music on, no interstitial due, no coins, the player's girl set to win.
namespace prefkeys {

inline constexpr const char* bgsound = "bgsound";              ///< int: 1 = music off, anything else on
inline constexpr const char* girlSelected = "girlSelected";    ///< int: index of the chosen girl
inline constexpr const char* levelSelected = "levelSelected";  ///< int: index of the chosen level button
inline constexpr const char* sceneName = "sceneName";          ///< string: the scene the loading screen loads
inline constexpr const char* TotalCoins = "TotalCoins";        ///< int: coin total across restarts
inline constexpr const char* isAdShow = "isAdShow";            ///< int: 1 = an interstitial is due
inline constexpr const char* isYourGirlWOn = "isYourGirlWOn";  ///< int: contest alternation
inline constexpr const char* WinValue = "WinValue";            ///< float: result of the last contest
inline constexpr const char* firstAdOn = "firstAdOn";          ///< int: written by the kitchen, read by none
inline constexpr const char* appOpenAd = "appOpenAd";          ///< int: written by the ad controller, read by none

}  // namespace prefkeys
