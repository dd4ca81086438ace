#pragma once

#include "jucecorvelllib/src/Preset/IPresetManager.h"

#include <cstdint>
#include <string>

namespace KeystrandTest
{

/** A preset manager without stored preferences: the tutorial editor reads none of them. */
class NoPreferences : public Corvell::JuceCorvellLib::IPresetManager
{
public:
    bool GetPreferenceValue(const std::string&, float&, std::int32_t) override { return false; }
    void SetPreferenceValue(const std::string&, float, bool, std::int32_t) override {}
};

} // namespace KeystrandTest
