#pragma once

// Records that reach every part of the preset text form, for the direct writer's and the
// direct reader's comparisons with the archive library.

#include "PresetTestSupport.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace PresetRecordTest
{

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct TextFormRecord
{
    const char* name;
    std::function<Corvell::JuceCorvellLib::PresetData()> make;
    /** False where the direct reader leaves the written text to the library. */
    bool readDirectly = true;
};

inline Corvell::JuceCorvellLib::PresetData WithParameters(std::map<std::string, float> parameters)
{
    Corvell::JuceCorvellLib::PresetData preset = MakeFullPreset();
    preset.mParameters = std::move(parameters);
    return preset;
}

inline std::vector<TextFormRecord> TextFormRecords()
{
    using namespace Corvell::JuceCorvellLib;
    return {
        { "default record", [] { return PresetData(); } },
        { "every member set", [] { return MakeFullPreset(); } },
        { "floats at the edges of their digits",
          [] {
              return WithParameters({ { "a", 0.0f }, { "b", -0.0f }, { "c", 1e-45f }, { "d", 1.17549435e-38f },
                                      { "e", std::numeric_limits<float>::max() }, { "f", 1.0009765625f },
                                      { "g", 0.1f }, { "h", -1.5e-7f }, { "i", 123456789.0f }, { "j", 0.5f },
                                      { "k", 2.5e-10f }, { "l", -3.3333333f }, { "m", 1.0f }, { "n", 9.9999999e9f } });
          },
          false },
        { "floats the reader takes at the edges of their digits",
          [] {
              return WithParameters({ { "a", -0.0f }, { "b", 1.17549435e-38f }, { "c", std::numeric_limits<float>::max() },
                                      { "d", -1.0009765625f }, { "e", 0.1f }, { "f", 9.9999999e9f } });
          } },
        { "many parts",
          [] {
              PresetData preset = MakeFullPreset();
              preset.mSlotChildren = { {}, preset.mChildren, {}, preset.mChildren };
              return preset;
          } },
        { "values that are not finite become 0",
          [] {
              return WithParameters({ { "nan", std::nanf("") }, { "inf", kInfinity }, { "-inf", -kInfinity },
                                      { "kept", 0.25f } });
          } },
        { "no metadata: the text pair's header comes with the first text parameter",
          [] {
              PresetData preset;
              preset.mStringParameters = { { "one", "1" }, { "two", "2" } };
              preset.mParameters = { { "x", 0.5f } };
              return preset;
          } },
        { "metadata only in a child",
          [] {
              PresetData preset;
              PresetDataId child("Pack", "Child");
              child.mArtist = "Artist";
              preset.mChildren = { child };
              preset.mStringParameters = { { "s", "t" } };
              return preset;
          } },
        { "slot children without children",
          [] {
              PresetData preset;
              PresetDataId child("Pack", "Child");
              preset.mSlotChildren = { {}, { child, child }, {} };
              return preset;
          } },
        { "texts with blanks, line ends, zero bytes and UTF-8",
          [] {
              PresetData preset(PresetDataId("P a c k", "line\nend\r\n", "Type", " lead"));
              preset.mId.mComment = std::string("zero\0byte", 9);
              preset.mId.mLegacyCharacteristics = { "", " ", "\xC3\xA9t\xC3\xA9" };
              preset.mStringParameters = { { "", "" }, { " ", std::string(300, 'x') } };
              preset.mParameters = { { "\xE2\x82\xAC", 0.75f } };
              return preset;
          } },
        { "numbers at their limits",
          [] {
              PresetData preset;
              preset.mId.mInstrumentKey = std::numeric_limits<std::uint32_t>::max();
              preset.mId.mTimeLastSave = std::numeric_limits<std::uint64_t>::max();
              preset.mId.mVariationIndex = std::numeric_limits<std::int32_t>::min();
              preset.mId.mMode = std::numeric_limits<std::int32_t>::max();
              preset.mId.mProductIds = { std::numeric_limits<std::int32_t>::min(), 0, -1 };
              preset.mId.mFlag1 = 255;
              preset.mId.mIsFactory = true;
              return preset;
          } },
    };
}

} // namespace PresetRecordTest
