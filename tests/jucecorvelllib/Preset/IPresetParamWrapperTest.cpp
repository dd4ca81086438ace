/*
 * Checks the shared logic of the parameter wrapper base class by running it over the table
 * wrapper, whose journal shows which overridable steps were called, with what part and in what
 * order. Applying a preset first asks for the ids, then converts, then applies the values; tests
 * compare that sequence as text. The fixture fills the table with three parameters and clears the
 * journal, so a test starts from known values. A last test uses a wrapper without overrides for
 * the version table.
 */
#include "tests/jucecorvelllib/Preset/ManagerTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::eMode_Multi;
using Corvell::JuceCorvellLib::eMode_Single;

class PresetParamWrapperBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Parameters 1 and 3 belong to child 0 and parameter 2 to child 1; the tests of child ids
        // rely on this split.
        wrapper().mParams = {{1, {"A", 0, 0.1f}}, {2, {"B", 1, 0.2f}}, {3, {"C", 0, 0.3f}}};
        wrapper().mJournal.clear();
    }
    TableParamWrapper& wrapper() { return *mManager.mWrapper; }

    // These tests need no preset browser, so the manager is built without one.
    TestManager mManager{false};
};

TEST_F(PresetParamWrapperBase, ASingleContainerPresetTakesTheIdsOfPartZeroButKeepsItsPart)
{
    PresetData preset(MakeId("Duo", "Bank", 60));
    preset.mId.mMode = eMode_Single;
    preset.mChildren = {MakeId("L"), MakeId("R")};
    // In single mode the ids are requested for part 0 although part 2 was passed, while the
    // converter is still given 2. Once the mode is multi, the same call requests the ids of part
    // 2.
    wrapper().ApplyPresetData(preset, 2, 0);
    ASSERT_FALSE(wrapper().mJournal.empty());
    EXPECT_EQ(wrapper().mJournal.front(), "ids 0");
    EXPECT_NE(std::find(wrapper().mJournal.begin(), wrapper().mJournal.end(), "converter 2"), wrapper().mJournal.end());

    wrapper().mJournal.clear();
    preset.mId.mMode = eMode_Multi;
    wrapper().ApplyPresetData(preset, 2, 0);
    EXPECT_EQ(wrapper().mJournal.front(), "ids 2");
}

TEST_F(PresetParamWrapperBase, APartWhoseChildHasNoNamesIsAppliedWithoutConversionOrVersions)
{
    struct Case
    {
        const char* mLabel;
        std::string mChildBank;
        std::int32_t mPart;
        bool mPlain;
    };
    // Only part 1 with a child that has no bank takes the short way. Part 3 has no child to look
    // at and part 0 is the whole preset, so the empty bank does not matter there.
    const Case cases[] = {
        {"child without bank", "", 1, true},
        {"named child", "Bank", 1, false},
        {"part beyond the children", "", 3, false},
        {"part 0", "", 0, false},
    };
    for (const Case& c : cases)
    {
        PresetData preset(MakeId("Duo", "Bank", 60));
        preset.mChildren = {MakeId("L", c.mChildBank, 13)};
        // The child has key 13, so finding 9.9 in it afterwards shows that versions were stamped,
        // and an empty version shows that this was skipped.
        wrapper().mVersions = {{13, "9.9"}};
        wrapper().mJournal.clear();
        EXPECT_TRUE(wrapper().ApplyParameters({1, 2}, preset, c.mPart, 0)) << c.mLabel;
        const std::vector<std::string> plain = {"apply 1", "apply 2"};
        // Every id is converted first, then the preset converter runs once, and only then are
        // values applied, so no value is applied before the conversion is complete.
        const std::vector<std::string> full = {"convert 1", "convert 2", "converter " + std::to_string(c.mPart),
                                               "apply 1",   "apply 2"};
        EXPECT_EQ(wrapper().mJournal, c.mPlain ? plain : full) << c.mLabel;
        EXPECT_EQ(preset.mChildren[0].mInstrumentVersion, c.mPlain ? "" : "9.9") << c.mLabel;
    }
}

TEST_F(PresetParamWrapperBase, StampingCopiesOnlyTheFirstTwoChildrenIntoThePartVersions)
{
    // Each key has its own version, so a value in the wrong field would be noticed.
    wrapper().mVersions = {{60, "6.0"}, {13, "1.3"}, {26, "2.6"}, {4, "0.4"}, {7, "0.7"}};
    PresetData preset(MakeId("Trio", "Bank", 60));
    preset.mChildren = {MakeId("A", "B", 13), MakeId("B", "B", 26), MakeId("C", "B", 4)};
    preset.mSlotChildren = {{MakeId("G", "B", 7)}, {}, {}};
    wrapper().StampInstrumentVersions(preset);
    EXPECT_EQ(preset.mId.mInstrumentVersion, "6.0");
    EXPECT_EQ(preset.mId.mInstrumentVersionPart1, "1.3");
    EXPECT_EQ(preset.mId.mInstrumentVersionPart2, "2.6");
    // The third child and the grandchild get a version in their own records, though the identifier
    // has part fields for the first two children only.
    EXPECT_EQ(preset.mChildren[2].mInstrumentVersion, "0.4");
    EXPECT_EQ(preset.mSlotChildren[0][0].mInstrumentVersion, "0.7");
}

TEST_F(PresetParamWrapperBase, ChildIdsAndChildPresetsFollowTheChildAttribute)
{
    EXPECT_EQ(wrapper().GetChildParamIds(0, 0), (std::vector<std::uint32_t>{1, 3}));
    EXPECT_EQ(wrapper().GetChildParamIds(1, 0), (std::vector<std::uint32_t>{2}));
    EXPECT_TRUE(wrapper().GetChildParamIds(5, 0).empty());
    // Only parameters of child 0 are stored, A and C. The record starts from defaults and not from
    // the edited preset.
    const PresetData child = wrapper().BuildChildPresetData(0, 0);
    EXPECT_EQ(child.mParameters, (std::map<std::string, float>{{"A", 0.1f}, {"C", 0.3f}}));
    EXPECT_EQ(child.mId.mName, "") << "a default record";
}

TEST_F(PresetParamWrapperBase, BuildingStartsFromTheEditedPreset)
{
    PresetData edited(MakeId("Edited"));
    // No live parameter is called Kept, so the value can only come from the edited preset; A
    // exists in both places, and the table's 0.1 must replace 0.9.
    edited.mParameters["Kept"] = 1.0f;
    edited.mParameters["A"] = 0.9f;
    mManager.SetCurrentPreset(edited, 0);
    const PresetData built = wrapper().BuildPresetData(0);
    EXPECT_EQ(built.mId.mName, "Edited");
    EXPECT_EQ(built.mParameters.at("Kept"), 1.0f);
    EXPECT_EQ(built.mParameters.at("A"), 0.1f) << "the live value wins";
}

TEST(PresetParamWrapperVersions, BaseVersionsComeFromTheInstrumentTable)
{
    // Overrides only what is needed to create an object, so the version and converter calls below
    // run the base class's own code. They work without a manager.
    struct Plain : IPresetParamWrapper
    {
        Plain() : IPresetParamWrapper(nullptr) {}
        void ApplyParameter(const PresetData&, std::uint32_t, std::int32_t) override {}
        void StoreParameter(PresetData&, std::uint32_t, std::int32_t) override {}
        std::string GetParamDisplayName(std::uint32_t) override { return {}; }
        std::string GetParamName(std::uint32_t) override { return {}; }
        std::int32_t GetParamIntAttribute(std::uint32_t) override { return 0; }
        ParamIds GetParamIds(std::int32_t, std::int32_t) override { return {}; }
    } wrapper;
    EXPECT_EQ(wrapper.GetInstrumentVersion(82), "1.7.1.5024");
    EXPECT_EQ(wrapper.GetInstrumentVersion(28), "2");
    EXPECT_EQ(wrapper.GetInstrumentVersion(13), "1");
    // The table also answers with text for this key, and not with an empty string.
    EXPECT_EQ(wrapper.GetInstrumentVersion(102), "0");
    EXPECT_FALSE(wrapper.RunPresetConverter(*std::make_unique<PresetData>(), 0, 0));
}

} // namespace
