#pragma once

/** Moves the sample references of a preset that is imported as factory content onto the
    instrument's factory sample files, and says what it could not resolve.
    @code
    SampleHelper helper;
    if (GetSampleHelper(key, helper))
    {
        const FactorySampleFolders folders = GetFactorySampleFolders(key, resourcesFolder);
        bool changed = false;
        const std::string report = ResolveFactorySamples(preset, helper, folders, changed);
    }
    @endcode

    Sample paths come from imported presets and are untrusted: a path that is absolute or
    climbs with ".." is refused and reported, and every file read, copied or searched stays
    inside its folder (checked on the canonical paths, so links cannot lead out).
*/

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/debug/SampleHelper.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** Where the factory and the user samples of one instrument live. */
struct FactorySampleFolders
{
    std::filesystem::path mFactoryInstrumentFolder; ///< <factory instruments root>/<instrument folder>
    std::filesystem::path mFactorySampleFolder;     ///< <instrument folder>/data/sample/<instrument folder>
    std::filesystem::path mUserSampleFolder;        ///< <parent of the resources folder>/sample/<instrument folder>
};

/** Uses `folder` as the root of the installed instruments' factory folders; empty returns to
    the default, the folder that holds the product's data root (the maker's folder). */
void SetFactoryInstrumentsRoot(const std::string& folder);
/** The root in use; empty when neither a setting nor a data root is known. */
std::filesystem::path GetFactoryInstrumentsRoot();

/** The three folders of `instrumentKey`; `resourcesFolder` is the product's resources folder. */
FactorySampleFolders GetFactorySampleFolders(std::uint32_t instrumentKey, const std::string& resourcesFolder);

/** Whether a sample path's first component ("/" or "\" separated) names factory content:
    "Factory", "Corvell" or "DurovedaZuvizu". */
bool IsFactorySampleReference(std::string_view samplePath) noexcept;

/** Checks every sample parameter of `helper` in `preset`: empties the preview slot, copies a
    missing factory file from the user's samples, moves a user sample found among the factory
    samples onto its factory path. Returns the lines to report (each ending with "\n"); sets
    `changed` when a parameter value was rewritten. Never throws for a damaged record. */
std::string ResolveFactorySamples(PresetData& preset, const SampleHelper& helper, const FactorySampleFolders& folders,
                                  bool& changed);

} // namespace Corvell::JuceCorvellLib
