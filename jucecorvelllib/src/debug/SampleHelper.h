#pragma once

/** Which preset parameters of an instrument name sample files, which one is the preview, and
    into which sub-folders a bank export copies them, read from "SamplesParameters.xml".
    @code
    SampleHelper helper;
    if (GetSampleHelper(preset.mId.mInstrumentKey, helper))
        for (const auto& entry : helper.mSamples) ...
    @endcode

    The file is found through SetSamplesParametersPath when that was set, else in the maker's
    source tree beside the built module ("jucecorvelllib/data/resources/samples" four folders
    above it), else as "samples/SamplesParameters.xml" in the resources folders.
*/

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell
{
class Resources;
}

namespace Corvell::JuceCorvellLib
{

struct SampleHelper
{
    struct SampleEntry
    {
        std::string mParam;
        int mPreview = 0;
    };

    std::vector<SampleEntry> mSamples;
    std::string mFolderName;
    std::vector<std::string> mExportSubFolders; ///< one per entry of mSamples, "" when unset
    bool mExportAll = false;
};

/** Uses `path` as the samples parameters file; an empty path returns to the resources folders. */
void SetSamplesParametersPath(const std::string& path);
/** The file in use: the set path, else the one beside the module, else the one found in the
    resources folders; empty (and logged with where it was looked for) when none. */
std::string FindSamplesParametersPath();
/** The same over the roots of `resources`. */
std::string FindSamplesParametersPath(Resources& resources);

/** Reads the instrument's entries of the samples parameters file. False when the file is
    missing (logged) or holds no "sample" for the instrument. Throws CException when the file
    cannot be parsed or has no "rootnode", and when an instrument with samples has no
    "samplesmanager" element (logged), so that the asking operation stops. */
bool GetSampleHelper(std::uint32_t instrumentKey, SampleHelper& helper);

/** GetSampleHelper on the file at `path`. */
bool ReadSampleHelper(const std::string& path, std::uint32_t instrumentKey, SampleHelper& helper);

/** The instrument keys whose presets reference sample files. */
bool IsSampleBasedInstrument(std::uint32_t instrumentKey) noexcept;

} // namespace Corvell::JuceCorvellLib
