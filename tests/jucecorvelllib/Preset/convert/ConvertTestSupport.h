/*
 * Helpers for the conversion tests: a log capture that finds located errors, short builders for
 * mapping texts and identifiers, and comparisons of whole presets. The comparisons rest on one
 * another: SameRecord hands child lists to SameIds, which calls SameId for each pair, and that
 * compares the fields tied in IdFields. A new identifier field is therefore ignored by all of them
 * until it is added there.
 */
#pragma once

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/Preset/PresetMappingValue.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace ConvertTest
{

using Corvell::JuceCorvellLib::PresetData;
using Corvell::JuceCorvellLib::PresetDataId;

/** The process log with categories "preset" and "common" at every level, for the lifetime of
    the object. */
class ScopedPresetLog : public KeystrandTest::LogCapture
{
public:
    ScopedPresetLog() : LogCapture({"preset debug", "common debug"}) {}

    /** A located error line of category "preset": "PresetData:<line> [<method>] <text>". */
    bool HasLocatedError(std::string_view method, std::string_view text) const
    {
        for (const auto& line : Lines())
        {
            if (line.find("| preset ") == std::string::npos || line.find("| error ") == std::string::npos)
                continue;
            const auto start = line.find("PresetData:");
            // Method and text are searched for as one piece, so the text must begin right after
            // the bracket but may go on beyond what is given. The source line number is not
            // compared.
            const auto place = line.find(" [" + std::string(method) + "] " + std::string(text));
            if (start != std::string::npos && place != std::string::npos && start < place)
                return true;
        }
        return false;
    }
};

inline std::string Int32(std::int32_t value)
{
    return Corvell::JuceCorvellLib::MakeMappingValue(value);
}

inline std::int32_t Int32Of(const std::string& value)
{
    // Unreadable text becomes -12345, so a failed read shows as a mismatch; no test should use
    // that number as a real value.
    return Corvell::JuceCorvellLib::ReadMappingValue(value).value_or(-12345);
}

inline PresetDataId MakeId(std::string name, std::uint32_t key, std::string version = {}, std::int32_t variation = -1)
{
    PresetDataId id("Mine", std::move(name));
    id.mInstrumentKey = key;
    id.mInstrumentVersion = std::move(version);
    id.mVariationIndex = variation;
    return id;
}

/** Every member of an identifier that the operations under test may touch. */
inline auto IdFields(const PresetDataId& id)
{
    // The tuple holds references into id, so it must not outlive it.
    return std::tie(id.mName, id.mPackName, id.mInstrumentKey, id.mInstrumentVersion, id.mVariationIndex, id.mMode,
                    id.mType, id.mSubtype, id.mLegacyType, id.mLegacyCharacteristics, id.mCharacteristics,
                    id.mInstrumentKeyPart1, id.mInstrumentKeyPart2, id.mVariationIndexPart1, id.mVariationIndexPart2,
                    id.mInstrumentVersionPart1, id.mInstrumentVersionPart2, id.mIsFactory);
}

inline bool SameId(const PresetDataId& a, const PresetDataId& b)
{
    return IdFields(a) == IdFields(b);
}

inline bool SameIds(const std::vector<PresetDataId>& a, const std::vector<PresetDataId>& b)
{
    // Checked first because the loop reads b at positions taken from a.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameId(a[i], b[i]))
            return false;
    return true;
}

/** Whole-record comparison: maps, identifier, children and per-slot children. */
inline bool SameRecord(const PresetData& a, const PresetData& b)
{
    if (a.mParameters != b.mParameters || a.mStringParameters != b.mStringParameters || !SameId(a.mId, b.mId)
        || !SameIds(a.mChildren, b.mChildren) || a.mSlotChildren.size() != b.mSlotChildren.size())
        return false;
    for (std::size_t i = 0; i < a.mSlotChildren.size(); ++i)
        if (!SameIds(a.mSlotChildren[i], b.mSlotChildren[i]))
            return false;
    return true;
}

} // namespace ConvertTest
