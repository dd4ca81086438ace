#pragma once

#include <string_view>

/** The tags of the instrument's filter response screens and the role names of their own
    parameters (the base's "Cutoff", "Resonance", "Mode" and "Type" are the library's). */
namespace Corvell::JuceCorvellLib::TinctoShared::FilterScreenRoles
{

inline constexpr std::string_view kBirchTag = "filterscreen_birch";
inline constexpr std::string_view kFirTag = "filterscreen_fir";
inline constexpr std::string_view kCedarTag = "filterscreen_cedar";
inline constexpr std::string_view kFormantTag = "filterscreen_formant";
inline constexpr std::string_view kLPGTag = "filterscreen_lpg";

inline constexpr std::string_view kDrive = "Drive";
inline constexpr std::string_view kFreqShift = "FreqShift";
inline constexpr std::string_view kFreqShiftCont = "FreqShift_Cont";
inline constexpr std::string_view kQ = "Q";
inline constexpr std::string_view kQCont = "Q_Cont";
inline constexpr std::string_view kVowel = "Vowel";
inline constexpr std::string_view kLevel = "Level";
inline constexpr std::string_view kLevelCont = "Level_Cont";

} // namespace Corvell::JuceCorvellLib::TinctoShared::FilterScreenRoles
