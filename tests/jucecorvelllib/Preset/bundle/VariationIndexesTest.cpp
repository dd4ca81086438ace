/*
 * Checks how a preset's variation indexes are derived from its parameters, compared with them and
 * range-checked, and which issues a referenced file adds to a validation report. The table-driven
 * tests take one case struct through GetParam, build a preset from it and compare the result with
 * the expected fields of that same struct. In a two-part preset an index lives both in the
 * identifier and in the matching child, so the part tests look at both places. The last test uses
 * the shared image manager and has to switch it on before its calls and off after them.
 */
#include "jucecorvelllib/src/Preset/PresetFolders.h"
#include "jucecorvelllib/src/Preset/PresetValidationReport.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"

#include "tests/jucecorvelllib/Preset/bundle/BundleTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <future>
#include <thread>
#include <unistd.h>

#include <optional>
#include <string>

namespace
{
using namespace Corvell::JuceCorvellLib;

// Key 20 has the variations "Stereo" and "Mono" selected by "Variations"; key 26 has three,
// selected by "BankGroup"; key 82 has none.
constexpr std::uint32_t kStereoMonoKey = 20;
constexpr std::uint32_t kBankGroupKey = 26;

struct UpdateCase
{
    // Becomes the suffix of the test name, so GoogleTest needs it unique within the suite and made
    // of letters, digits and underscores.
    const char* label;
    std::uint32_t key;
    std::optional<float> value; ///< of "Variations"; none: absent
    bool expected;
    std::int32_t index;
};

class UpdateVariationIndexTest : public ::testing::TestWithParam<UpdateCase>
{
};

TEST_P(UpdateVariationIndexTest, SetsTheIndexFromTheVariationParameter)
{
    const auto& c = GetParam();
    PresetData preset;
    preset.mId.mInstrumentKey = c.key;
    // Absent and zero are different inputs: without the entry the call returns false and the index
    // stays -1, while a stored 0.0 returns true and gives index 0.
    if (c.value)
        preset.mParameters["Variations"] = *c.value;
    EXPECT_EQ(preset.UpdateVariationIndexes(0), c.expected);
    EXPECT_EQ(preset.mId.mVariationIndex, c.index);
}

// With two variations the switch lies at one half: 0.49 gives 0 and 0.5 gives 1. Values outside 0
// to 1 end at the nearest index, so -3 gives 0 and 1e30 gives 1. Key 82 has nothing to select, so
// the call succeeds and the index stays -1 despite the stored 0.9.
INSTANTIATE_TEST_SUITE_P(Cases, UpdateVariationIndexTest,
                         ::testing::Values(UpdateCase{"half", kStereoMonoKey, 0.5f, true, 1},
                                           UpdateCase{"one", kStereoMonoKey, 1.0f, true, 1},
                                           UpdateCase{"below_half", kStereoMonoKey, 0.49f, true, 0},
                                           UpdateCase{"zero", kStereoMonoKey, 0.0f, true, 0},
                                           UpdateCase{"negative", kStereoMonoKey, -3.0f, true, 0},
                                           UpdateCase{"huge", kStereoMonoKey, 1e30f, true, 1},
                                           UpdateCase{"missing", kStereoMonoKey, std::nullopt, false, -1},
                                           UpdateCase{"no_variations", 82, 0.9f, true, -1}),
                         [](const auto& info) { return std::string(info.param.label); });

// Part n reads "_Slotn_Variations" and stores its result twice, in the identifier's part field and
// in the child at position n - 1. Here 0.75 gives part 1 index 1, and 0.1 gives part 2 index 0.
TEST(UpdateVariationIndexPartsTest, SetsPartIndexAndItsChild)
{
    PresetData preset;
    preset.mId.mInstrumentKey = 60;
    preset.mId.mInstrumentKeyPart1 = kStereoMonoKey;
    preset.mId.mInstrumentKeyPart2 = kStereoMonoKey;
    preset.mChildren.resize(2);
    preset.mParameters["_Slot1_Variations"] = 0.75f;
    preset.mParameters["_Slot2_Variations"] = 0.1f;

    EXPECT_TRUE(preset.UpdateVariationIndexes(1));
    EXPECT_TRUE(preset.UpdateVariationIndexes(2));
    EXPECT_EQ(preset.mId.mVariationIndexPart1, 1);
    EXPECT_EQ(preset.mChildren[0].mVariationIndex, 1);
    EXPECT_EQ(preset.mId.mVariationIndexPart2, 0);
    EXPECT_EQ(preset.mChildren[1].mVariationIndex, 0);
    EXPECT_EQ(preset.mId.mVariationIndex, -1);
}

TEST(UpdateVariationIndexPartsTest, WritesNoChildThatDoesNotExist)
{
    PresetData preset;
    preset.mId.mInstrumentKey = 60;
    preset.mId.mInstrumentKeyPart2 = kStereoMonoKey;
    // Part 2 belongs to position 1, which a list of one child lacks. The call must still succeed
    // and set the identifier's field, leaving the only child alone.
    preset.mChildren.resize(1);
    preset.mParameters["_Slot2_Variations"] = 0.9f;
    EXPECT_TRUE(preset.UpdateVariationIndexes(2));
    EXPECT_EQ(preset.mId.mVariationIndexPart2, 1);
    EXPECT_EQ(preset.mChildren[0].mVariationIndex, -1);
}

TEST(UpdateVariationIndexPartsTest, KeepsIndexesWhenThePartParameterIsMissing)
{
    PresetData preset;
    preset.mId.mInstrumentKey = 60;
    preset.mId.mInstrumentKeyPart1 = kStereoMonoKey;
    // Starts at 1 because the container's 0.0 would select 0, so reading the wrong parameter would
    // change the index.
    preset.mId.mVariationIndexPart1 = 1;
    preset.mParameters["Variations"] = 0.0f; // the container's own, not part 1's
    EXPECT_FALSE(preset.UpdateVariationIndexes(1));
    EXPECT_EQ(preset.mId.mVariationIndexPart1, 1);
}

struct CheckCase
{
    const char* label;
    PresetData preset;
    // 0 checks the preset's own index; 1 or 2 checks that part and its child.
    std::uint32_t part;
    bool expected;
};

PresetData Single(std::uint32_t key, std::int32_t index, std::optional<float> value, const char* parameter = "Variations")
{
    PresetData preset;
    preset.mId.mInstrumentKey = key;
    preset.mId.mVariationIndex = index;
    if (value)
        preset.mParameters[parameter] = *value;
    return preset;
}

// Takes the part index and the child index separately, so that a row can make either one disagree
// with the parameter. Part 2 uses a key without variations and needs no parameter.
PresetData TwoPart(std::int32_t partIndex, std::int32_t childIndex, float value)
{
    PresetData preset;
    preset.mId.mInstrumentKey = 60;
    preset.mId.mMode = eMode_Multi;
    preset.mId.mInstrumentKeyPart1 = kStereoMonoKey;
    preset.mId.mInstrumentKeyPart2 = 82;
    preset.mId.mVariationIndexPart1 = partIndex;
    preset.mChildren.resize(2);
    preset.mChildren[0].mVariationIndex = childIndex;
    preset.mParameters["_Slot1_Variations"] = value;
    return preset;
}

PresetData TwoPartWithoutBankGroup()
{
    PresetData preset;
    preset.mId.mInstrumentKey = 60;
    preset.mId.mMode = eMode_Multi;
    preset.mId.mInstrumentKeyPart1 = kBankGroupKey;
    preset.mId.mInstrumentKeyPart2 = 82;
    preset.mId.mVariationIndexPart1 = 0;
    return preset;
}

class CheckVariationIndexTest : public ::testing::TestWithParam<CheckCase>
{
};

TEST_P(CheckVariationIndexTest, ReportsWhetherStoredIndexesAgree)
{
    auto preset = GetParam().preset;
    const auto before = preset;
    EXPECT_EQ(preset.CheckVariationIndexes(GetParam().part), GetParam().expected);
    EXPECT_FALSE(preset.DiffersFrom(before));
    // Compared separately from DiffersFrom, so a changed index is caught whether or not that
    // method looks at it.
    EXPECT_EQ(preset.mId.mVariationIndex, before.mId.mVariationIndex);
}

// A value of 0.5 selects index 1, so a stored 1 agrees and a stored 0 does not; -1 fails even for
// 0.0, which selects 0. For a part, identifier and child must both match: 0.6 selects 1, so
// TwoPart(1, 0) fails through its child alone. A missing "BankGroup" is accepted for key 26 on its
// own with index -1, but not for part 1 of a container with index 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckVariationIndexTest,
    ::testing::Values(CheckCase{"agrees", Single(kStereoMonoKey, 1, 0.5f), 0, true},
                      CheckCase{"disagrees", Single(kStereoMonoKey, 0, 0.5f), 0, false},
                      CheckCase{"unset_index", Single(kStereoMonoKey, -1, 0.0f), 0, false},
                      CheckCase{"missing_parameter", Single(kStereoMonoKey, 0, std::nullopt), 0, false},
                      CheckCase{"no_variations", Single(82, -1, std::nullopt), 0, true},
                      CheckCase{"key_zero", Single(0, -1, std::nullopt), 0, true},
                      CheckCase{"bank_group_optional", Single(kBankGroupKey, -1, std::nullopt), 0, true},
                      CheckCase{"bank_group_two_part", TwoPartWithoutBankGroup(), 1, false},
                      CheckCase{"part_and_child_agree", TwoPart(1, 1, 0.6f), 1, true},
                      CheckCase{"child_disagrees", TwoPart(1, 0, 0.6f), 1, false},
                      CheckCase{"part_disagrees", TwoPart(0, 0, 0.6f), 1, false},
                      CheckCase{"part_unset", TwoPart(-1, -1, 0.0f), 1, false}),
    [](const auto& info) { return std::string(info.param.label); });

struct ValidIndexCase
{
    std::uint32_t key;
    std::int32_t index;
    bool valid;
};

class VariationIndexValidTest : public ::testing::TestWithParam<ValidIndexCase>
{
};

TEST_P(VariationIndexValidTest, AcceptsOnlyIndexesOfExistingVariations)
{
    EXPECT_EQ(IsVariationIndexValid(GetParam().key, GetParam().index), GetParam().valid)
        << GetParam().key << " / " << GetParam().index;
}

// An index equal to the number of variations is already too large: 2 for key 20, 3 for key 26. The
// unset -1 is refused where variations exist, while key 82, which has none, accepts even 7.
INSTANTIATE_TEST_SUITE_P(Cases, VariationIndexValidTest,
                         ::testing::Values(ValidIndexCase{0, -1, true}, ValidIndexCase{82, 7, true},
                                           ValidIndexCase{kStereoMonoKey, 0, true},
                                           ValidIndexCase{kStereoMonoKey, 1, true},
                                           ValidIndexCase{kStereoMonoKey, 2, false},
                                           ValidIndexCase{kStereoMonoKey, -1, false},
                                           ValidIndexCase{kStereoMonoKey, -2, false},
                                           ValidIndexCase{kBankGroupKey, 2, true},
                                           ValidIndexCase{kBankGroupKey, 3, false}));

struct ReferencedFileCase
{
    const char* label;
    // The name as the preset refers to it. The file on disk is called sample.wav in every row, so
    // the name rules and the existence check vary independently.
    const char* fileName;
    bool exists;
    std::size_t notFound;
    std::size_t nameRule;
    std::size_t characters;
};

class ReferencedFileTest : public ::testing::TestWithParam<ReferencedFileCase>
{
};

TEST_P(ReferencedFileTest, AddsTheIssuesOfTheReferencedFile)
{
    const auto& c = GetParam();
    const auto folder = KeystrandTest::MakeTempFolder("referenced");
    const auto file = folder / "sample.wav";
    if (c.exists)
        BundleTest::WriteAll(file, "x");
    PresetData preset;
    preset.mId.mName = "Felt";
    PresetValidationReport report;
    ValidateReferencedFile(report, preset, file.wstring(), c.fileName);
    EXPECT_EQ(report.Count(kPresetIssueReferencedFile), c.notFound);
    EXPECT_EQ(report.Count(kPresetIssueNameRule), c.nameRule);
    EXPECT_EQ(report.Count(kPresetIssueReferencedFileName), c.characters);
    if (c.notFound > 0)
    {
        EXPECT_EQ(report.mIssues[kPresetIssueReferencedFile][0].mDetail,
                  "Felt -> \"" + file.string() + "\" not found. ");
    }
    if (c.characters > 0)
    {
        EXPECT_EQ(report.mIssues[kPresetIssueReferencedFileName][0].mDetail, c.fileName);
    }
}

// A pipe is a character issue, but a slash is not, so a name with a folder in it passes. A
// trailing blank breaks the name rule instead and adds no character issue.
INSTANTIATE_TEST_SUITE_P(Cases, ReferencedFileTest,
                         ::testing::Values(ReferencedFileCase{"clean", "sample.wav", true, 0, 0, 0},
                                           ReferencedFileCase{"missing", "sample.wav", false, 1, 0, 0},
                                           ReferencedFileCase{"pipe", "sam|ple.wav", true, 0, 0, 1},
                                           ReferencedFileCase{"slash", "dir/sample.wav", true, 0, 0, 0},
                                           ReferencedFileCase{"trailing_blank", "sample.wav ", true, 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ReferencedFileCaseTest, APathWhoseCaseCheckFailsIsReportedOnceARun)
{
    // A thread's own folder under /proc exists but is never listed in /proc: the letter-case
    // check, which lists every folder on the way, fails on it as on a path of the wrong case.
    std::promise<pid_t> started;
    // Keeps the thread alive until the checks have run, since its folder under /proc vanishes when
    // it ends.
    std::promise<void> stop;
    std::thread thread([&] {
        started.set_value(gettid());
        stop.get_future().wait();
    });
    // Waiting for the id ensures that the thread is running, and its folder exists, before the
    // path is used.
    const std::string path = "/proc/" + std::to_string(started.get_future().get());
    CorvellImageManager& checker = *CorvellImageManager::GetInstance();
    checker.SetEnabled(true);
    PresetValidationReport report;
    // Neither another preset name nor a repeated one may add a second issue for the same path; the
    // issue kept names the first preset, "Felt".
    for (const char* name : {"Felt", "Upright", "Felt"})
    {
        PresetData preset;
        preset.mId.mName = name;
        ValidateReferencedFile(report, preset, std::filesystem::path(path).wstring(), "sample.wav");
    }
    const std::size_t once = report.Count(kPresetIssueReferencedFileName);
    // Copied before Clear empties the report, and read only if there is exactly one issue, so a
    // wrong count fails the expectation below instead of indexing an empty list.
    const std::string detail = once == 1 ? report.mIssues[kPresetIssueReferencedFileName][0].mDetail : "";
    report.Clear();
    PresetData again;
    again.mId.mName = "Again";
    ValidateReferencedFile(report, again, std::filesystem::path(path).wstring(), "sample.wav");
    checker.SetEnabled(false);
    // The thread must be released before the join, or the join would wait forever; destroying it
    // unjoined would terminate the process.
    stop.set_value();
    thread.join();
    EXPECT_EQ(once, 1u);
    // Finding the text at position 0 makes this a prefix test, so whatever follows the opening
    // bracket is not compared.
    EXPECT_EQ(detail.rfind("Felt -> Internal error: path doesn't exist: " + path + "(", 0), 0u) << detail;
    EXPECT_EQ(report.Count(kPresetIssueReferencedFileName), 1u) << "a new run checks again";
}

} // namespace
