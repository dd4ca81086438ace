#include "PresetTestSupport.h"

#include "jucecorvelllib/src/Preset/PresetTextWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <locale>

using namespace Corvell::JuceCorvellLib;
using namespace PresetRecordTest;

namespace
{

constexpr float kInfinity = std::numeric_limits<float>::infinity();

/** The direct writer's text and the archive library's for copies of one record. */
void ExpectSameText(const PresetData& record, const std::string& name)
{
    PresetData direct = record;
    PresetData library = record;
    std::string text = "kept ";
    ASSERT_TRUE(PresetTextWriter::Write(direct, text)) << name;
    EXPECT_EQ(text, "kept " + ToArchiveText(library)) << name;
    // Both prepare the record alike.
    EXPECT_EQ(direct.mId.mMetadata, library.mId.mMetadata) << name;
    EXPECT_EQ(direct.mParameters.size(), library.mParameters.size()) << name;
}

PresetData WithParameters(std::map<std::string, float> parameters)
{
    PresetData preset = MakeFullPreset();
    preset.mParameters = std::move(parameters);
    return preset;
}

} // namespace

TEST(PresetTextWriter, WritesWhatTheArchiveLibraryWrites)
{
    struct Case
    {
        const char* name;
        std::function<PresetData()> make;
    };
    const Case cases[] = {
        { "default record", [] { return PresetData(); } },
        { "every member set", [] { return MakeFullPreset(); } },
        { "floats at the edges of their digits",
          [] {
              return WithParameters({ { "a", 0.0f }, { "b", -0.0f }, { "c", 1e-45f }, { "d", 1.17549435e-38f },
                                      { "e", std::numeric_limits<float>::max() }, { "f", 1.0009765625f },
                                      { "g", 0.1f }, { "h", -1.5e-7f }, { "i", 123456789.0f }, { "j", 0.5f },
                                      { "k", 2.5e-10f }, { "l", -3.3333333f }, { "m", 1.0f }, { "n", 9.9999999e9f } });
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
    for (const Case& item : cases)
        ExpectSameText(item.make(), item.name);
}

TEST(PresetTextWriter, RewritesEveryStoredVersionAsTheLibraryDoes)
{
    for (const char* fixture : { "preset_v0_lib10", "preset_v1_lib10", "preset_v2_children_lib10",
                                 "preset_v3_children_lib10", "preset_v4_children_lib10", "preset_v5_children_lib10",
                                 "preset_v6_lib10", "preset_v7_lib10", "preset_v8_lib10", "preset_v9_lib10" })
        ExpectSameText(FromArchiveText(Fixture(fixture)), fixture);
}

TEST(PresetTextWriter, DeclinesUnderAnotherGlobalLocale)
{
    struct Grouping : std::numpunct<char>
    {
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Grouping));
    PresetData preset = MakeFullPreset();
    std::string text = "kept";
    const bool written = PresetTextWriter::Write(preset, text);
    std::locale::global(previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(text, "kept");
}
