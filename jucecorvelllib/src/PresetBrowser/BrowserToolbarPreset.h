#pragma once

#include <cstdint>

namespace Corvell::JuceCorvellLib
{

/** The preset toolbar of the browser, as the preset loaders see it. */
class BrowserToolbarPreset
{
public:
    virtual ~BrowserToolbarPreset() = default;

    /** Shows the result of a preset load: 0 loaded, 1 file missing, 2 failed. */
    virtual void OnPresetLoadResult(std::int32_t code) { (void) code; }
};

} // namespace Corvell::JuceCorvellLib
