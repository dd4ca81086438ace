// The reserved parameters the editor's opening sets: "GUI Size" from the saved preference and
// "PluginHostType" from the host type.

#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterDeclarations.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <optional>

namespace WL = Corvell::WrapperLib;

namespace
{

// The ID of internal parameter 0: the top bit sets internal IDs apart from the VST ones, so it
// does not clash with "GUI Size", which has ID 0.
constexpr uint32_t kInternal = 0x80000000u;
// Differs from every value the tests expect to be set, so a parameter nobody wrote to can be told
// apart.
constexpr float kUntouched = 0.25f;
// "GUI Size" 0; internal "PluginHostType" 0.
constexpr int32_t kEditorInstrument = 9751;

int gHostType = 0;
// A plain function, as the query is installed by function pointer; the tests change its answer
// through gHostType.
int HostType()
{
    return gHostType;
}

class EditorReservedParamsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The descriptor table belongs to a singleton that outlives each test, so descriptors are
        // added only when the registration reports true.
        if (KeystrandTest::RegisterInstrument(kEditorInstrument))
        {
            auto& table = WL::InstrumentParamDescArray::GetInstance()->Find(kEditorInstrument);
            KeystrandTest::AddVstDescriptor(table, "GUI Size", 0);
            KeystrandTest::AddInternalDescriptor(table, "PluginHostType", 0);
        }
        mController = new KeystrandTest::BareController();
        mController->LoadSlot(0, kEditorInstrument);
        KeystrandTest::SetAsShell(*mController, 0, kUntouched);
        KeystrandTest::SetAsShell(*mController, kInternal, kUntouched);
    }
    void TearDown() override
    {
        mController->release();
        // The query is global rather than part of the controller, so it must be taken out for the
        // tests that follow.
        WL::ContentLoading::SetHostTypeQuery(nullptr);
    }

    float Value(uint32_t id) { return KeystrandTest::FloatValueOf(*mController, id); }

    KeystrandTest::BareController* mController = nullptr;
};

// Without a saved preference the parameter keeps 0.25; slot 0 then sets 0.75, and the 0.5 saved
// for slot 1 changes nothing.
TEST_F(EditorReservedParamsTest, ASavedGuiSizeBecomesTheGuiSizeParameter)
{
    juce::Component root;
    mController->ApplyGuiSizeOrDisplay(root);
    EXPECT_EQ(Value(0), kUntouched);
    mController->SetSlotPreferenceValue("GUI Size", 0.75f, false, 0);
    mController->ApplyGuiSizeOrDisplay(root);
    EXPECT_EQ(Value(0), 0.75f);
    // Another slot's preference is not the editor's.
    mController->SetSlotPreferenceValue("GUI Size", 0.5f, false, 1);
    mController->ApplyGuiSizeOrDisplay(root);
    EXPECT_EQ(Value(0), 0.75f);
}

// The type is divided by 47, so 9 gives about 0.191 and 47 gives 1. Of these four types, 9 alone
// counts as the own standalone.
TEST_F(EditorReservedParamsTest, PluginHostTypeIsTheHostTypeOverItsLast)
{
    WL::ContentLoading::SetHostTypeQuery(&HostType);
    const struct
    {
        int mType;
        float mValue;
    } cases[] = { { 0, 0.0f }, { 9, 9.0f / 47.0f }, { 21, 21.0f / 47.0f }, { 47, 1.0f } };
    for (const auto& c : cases)
    {
        gHostType = c.mType;
        mController->SetHostTypeParam();
        EXPECT_FLOAT_EQ(Value(kInternal), c.mValue) << c.mType;
        EXPECT_EQ(mController->IsHostedByOwnStandalone(), c.mType == 9) << c.mType;
    }
}

// No slot is loaded, so there is a preference to apply but no parameter to receive it.
TEST_F(EditorReservedParamsTest, WithoutTheParametersNothingIsSet)
{
    auto* bare = new KeystrandTest::BareController();
    juce::Component root;
    bare->SetSlotPreferenceValue("GUI Size", 0.75f, false, 0);
    EXPECT_NO_THROW(bare->ApplyGuiSizeOrDisplay(root));
    EXPECT_NO_THROW(bare->SetHostTypeParam());
    bare->release();
}

} // namespace
