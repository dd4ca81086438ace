/*
 * Checks how an engine_cache element is turned into settings: a total count, a transition kind, a
 * flag for asynchronous loading and limits per processor. Make parses a snippet and returns the
 * cache, whose getters are then compared. Attribute values can refer to the fixture's constants,
 * and instrument names are matched against the controller's processor names, so both tables are
 * filled in the constructor before a test calls Make.
 */
#include "ActionsTestSupport.h"

#include "wrapperlib/src/actions/EngineCache.h"

#include <gtest/gtest.h>

namespace ActionsTest
{
namespace
{

class EngineCacheTest : public ::testing::Test, public ActionFixture
{
protected:
    EngineCacheTest()
    {
        // FindProcessorIdByName accepts part of a name, so "Grand" finds 7 and "Upright" finds 9.
        mController.mProcessors["Grand Piano Engine"] = 7;
        mController.mProcessors["Upright Engine"] = 9;
        mConstants.mNumericConstants["N"] = 3;
        mConstants.mTextConstants["KIND"] = "play_both";
    }

    std::unique_ptr<EngineCache> Make(const std::string& xml)
    {
        XmlSnippet snippet(xml);
        return EngineCache::Create(Context(snippet));
    }
};

// One element with the settings expected from it. The kinds in the table are 0 without smooth
// transition, 1 for switch_at_first_note, 2 for play_both and 3 when smooth transition is on but
// no kind is given.
struct CacheCase
{
    const char* label;
    const char* xml;
    uint32_t maxCount;
    int32_t kind;
    bool wait;
};

class EngineCacheSettingsTest : public EngineCacheTest, public ::testing::WithParamInterface<CacheCase>
{
};

TEST_P(EngineCacheSettingsTest, ReadsTheSettings)
{
    const auto& c = GetParam();
    auto cache = Make(c.xml);
    EXPECT_EQ(cache->GetMaxCount(), c.maxCount);
    EXPECT_EQ(cache->GetTransitionKind(), c.kind);
    EXPECT_EQ(cache->GetWaitForAsyncLoad(), c.wait);
}

// transition_kind is read only when smooth_transition is on, so the unknown "bogus" raises no
// error. N * 2 gives 6 with N at 3. The labels become part of the test names, which GoogleTest
// requires to be unique.
INSTANTIATE_TEST_SUITE_P(
    Settings, EngineCacheSettingsTest,
    ::testing::Values(
        CacheCase { "Plain", R"(<engine_cache max_count="4"/>)", 4, 0, false },
        CacheCase { "Expression", R"(<engine_cache max_count="N * 2"/>)", 6, 0, false },
        CacheCase { "KindWithoutSmoothIsNotRead", R"(<engine_cache max_count="1" transition_kind="bogus"/>)", 1, 0, false },
        CacheCase { "SmoothDefaultsToAuto", R"(<engine_cache max_count="1" smooth_transition="true"/>)", 1, 3, false },
        CacheCase { "SwitchAtFirstNote",
                    R"(<engine_cache max_count="1" smooth_transition="1" transition_kind="switch_at_first_note"/>)", 1, 1,
                    false },
        CacheCase { "KindFromConstant", R"(<engine_cache max_count="1" smooth_transition="1" transition_kind="KIND"/>)",
                    1, 2, false },
        CacheCase { "SmoothOff", R"(<engine_cache max_count="1" smooth_transition="false" transition_kind="play_both"/>)",
                    1, 0, false },
        CacheCase { "WaitForAsyncLoad", R"(<engine_cache max_count="2" wait_for_async_load="1"/>)", 2, 0, true }),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(EngineCacheTest, ReadsPerProcessorLimits)
{
    auto cache = Make(R"(<engine_cache max_count="4"><instrument name="Grand" min_count="1"/>)"
                      R"(<instrument name="Upright" max_count="N"/><instrument name="Grand" max_count="2"/></engine_cache>)");
    const auto& limits = cache->GetProcessorLimits();
    // Three instrument nodes give two entries, because the map is keyed by processor id. The
    // second Grand node sets the maximum to 2 and leaves the minimum of 1 from the first.
    ASSERT_EQ(limits.size(), 2u);
    EXPECT_EQ(limits.at(7).mMinCount, 1);
    EXPECT_EQ(limits.at(7).mMaxCount, 2); // read twice into the same entry
    EXPECT_EQ(limits.at(9).mMinCount, 0);
    EXPECT_EQ(limits.at(9).mMaxCount, 3);
}

TEST_F(EngineCacheTest, InstrumentWithoutMaxCountKeepsFour)
{
    // A name alone is enough for an entry.
    auto cache = Make(R"(<engine_cache max_count="4"><instrument name="Upright"/></engine_cache>)");
    EXPECT_EQ(cache->GetProcessorLimits().at(9).mMaxCount, 4);
}

TEST_F(EngineCacheTest, RefusesInvalidDeclarations)
{
    struct Case
    {
        const char* label;
        const char* xml;
        const char* error;
    };
    const std::vector<Case> cases = {
        { "NoMaxCount", R"(<engine_cache/>)", "engine_cache: Attribute (max_count) required not defined(" },
        { "NegativeMaxCount", R"(<engine_cache max_count="-1"/>)", "EngineCache: max_count must not be negative: -1(" },
        { "UnknownKind", R"(<engine_cache max_count="1" smooth_transition="1" transition_kind="fade"/>)",
          "EngineCache: unknown preset transition kind: \"fade\"(" },
        { "UnknownInstrument", R"(<engine_cache max_count="1"><instrument name="Harp"/></engine_cache>)",
          "Instrument name 'Harp' not linked to an audio processor.(" },
        { "InstrumentWithoutName", R"(<engine_cache max_count="1"><instrument/></engine_cache>)",
          "Attribute (name) required not defined(" },
        { "BadBoolean", R"(<engine_cache max_count="1" smooth_transition="yes"/>)", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::string error = ThrownMessage([&] { Make(c.xml); });
        // An entry without an expected text asks only that something with a message is thrown. It
        // needs its own branch, since an empty prefix matches any message, even the empty one
        // ThrownMessage returns when nothing is thrown.
        if (std::string(c.error).empty())
            EXPECT_NE(error, "");
        else
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

} // namespace
} // namespace ActionsTest
