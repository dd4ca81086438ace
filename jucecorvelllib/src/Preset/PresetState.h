#pragma once

#include "jucecorvelllib/src/Preset/PresetData.h"

namespace Corvell::JuceCorvellLib
{

/** The edited preset and whether it differs from its file (IPresetManager::SPresetState).
    Archived as the preset object followed by the bare flag. */
struct PresetState
{
    PresetData mPreset;
    PresetDataFactoryModified mModified;

    template <class Archive>
    void serialize(Archive& ar, unsigned version);
};

template <class Archive>
void PresetState::serialize(Archive& ar, unsigned)
{
    ar & mPreset;
    // The flag goes without a class header of its own.
    ar & mModified.mIsFavorite;
}

} // namespace Corvell::JuceCorvellLib

BOOST_CLASS_VERSION(Corvell::JuceCorvellLib::PresetState, 0)
