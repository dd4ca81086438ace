/*
 * Extends the fake host with answers for browsing screens, taken from public fields that a test
 * fills in beforehand. The browsing calls that a screen makes in return are written as text to
 * mBrowsing, apart from the mCalls list of the base, so a test can compare them in order.
 */
#pragma once

#include "tests/wrapperlib/Midi/Controllers/ControllerTreeTestSupport.h"

#include <map>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** A host that also answers the browsing screens: the shown and loaded presets, the filter
    values and the filter browsing calls. */
class BrowsingTreeHost : public FakeTreeHost
{
public:
    Corvell::JuceCorvellLib::PresetDataId GetShownPresetRecord() const override { return mShown; }
    std::optional<Corvell::JuceCorvellLib::PresetDataId> GetLoadedPresetRecord() const override { return mLoaded; }
    bool IsPresetModified() const override { return mModified; }
    std::string GetHighlightedPresetName() const override { return mHighlightedName; }
    std::int32_t GetBrowsedPart() const override { return mBrowsedPart; }
    std::vector<std::string> GetFilterValues(std::int32_t mode, const std::string& type) const override
    {
        ++mFilterReads;
        // Sub-types depend on a type, so mode 1 is stored per type: mode 1 with Piano reads the
        // key 1:Piano, while mode 2 reads the key 2 whatever the type. A key that is not there
        // gives an empty list.
        const auto found = mFilters.find(mode == 1 ? "1:" + type : std::to_string(mode));
        return found != mFilters.end() ? found->second : std::vector<std::string> {};
    }
    std::uint32_t GetInstrumentKey(const std::string& name) const override
    {
        const auto found = mInstrumentKeys.find(name);
        return found != mInstrumentKeys.end() ? found->second : 0;
    }
    void BrowseFilter(std::int32_t steps, float) override { mBrowsing.push_back("BrowseFilter(" + std::to_string(steps) + ")"); }
    void ValidateFilter(bool pressed) override { mBrowsing.push_back("ValidateFilter(" + std::to_string(pressed) + ")"); }
    bool BackFromFilters(std::int32_t value) override
    {
        mBrowsing.push_back("BackFromFilters(" + std::to_string(value) + ")");
        return mBackTaken;
    }

    Corvell::JuceCorvellLib::PresetDataId mShown;
    // Hides the base member of the same name. The override above reads this one, so a test must
    // set it through this type.
    std::optional<Corvell::JuceCorvellLib::PresetDataId> mLoaded;
    bool mModified = false;
    std::string mHighlightedName = "Grand";
    std::int32_t mBrowsedPart = 0;
    /** By mode ("0", "2", ...) and, for sub-types, "1:" + type. */
    std::map<std::string, std::vector<std::string>> mFilters;
    std::map<std::string, std::uint32_t> mInstrumentKeys;
    bool mBackTaken = true;
    // Mutable because the const getter counts its own calls.
    mutable int mFilterReads = 0;
    std::vector<std::string> mBrowsing;
};

} // namespace KeystrandTest
