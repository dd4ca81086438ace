#pragma once

// The results header's preferences as a new user has them: the third column shows the designer,
// the liked presets come in their place, the featured ones first.

#include "wrapperlib/src/Preset/PresetManager.h"

namespace KeystrandTest
{

inline void ResetResultsHeaderPreferences(Corvell::WrapperLib::PresetManager& presets)
{
    presets.SetPreferenceValue("Pref_presetbrowserresultlist_column2_type", 0.0f, false, 0);
    presets.SetPreferenceValue("Pref_presetbrowserresultlist_favorites", 0.0f, false, 0);
    presets.SetPreferenceValue("Pref_presetbrowserresultlist_featured", 1.0f, false, 0);
}

} // namespace KeystrandTest
