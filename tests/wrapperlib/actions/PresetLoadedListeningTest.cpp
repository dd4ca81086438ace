/*
 * Checks that actions which react to a loaded preset register as listeners with the controller's
 * preset manager when built, and leave it when destroyed. The fixture hands a controller pointing
 * at a listener-only preset manager to the builder, which puts the finished actions into a
 * SlotActions owned by the test. The lifetime of that object therefore decides how long an action
 * listens. Tests either count listeners or send the loaded notification and read the resulting
 * parameter values.
 */
#include "tests/wrapperlib/actions/ActionsTestSupport.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "wrapperlib/src/actions/ActionsBuilder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ActionsTest
{
namespace
{

using Corvell::JuceCorvellLib::IPresetManager;

constexpr uint32_t kA = 0x80000000u | 70u;
constexpr uint32_t kEnable = 0x80000000u | 71u;

/** A preset manager that only keeps listeners. */
class ListeningPresetManager : public IPresetManager
{
public:
    Corvell::JuceCorvellLib::PresetBrowserController& GetPresetBrowserController() override
    {
        // The function returns a reference and this class has no browser controller to refer to,
        // so throwing is the only way out.
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    }
    bool WriteTemporaryPresetDataFile(std::string&, const Corvell::JuceCorvellLib::PresetData&) override
    {
        return false;
    }
    bool ClearTemporaryPresetFolder() override { return false; }
    void SetLoadFlag(bool) override {}
    bool GetLoadFlag() const override { return false; }
    void MarkCurrentPresetModified() override {}

    size_t ListenerCount() const { return GetListeners().size(); }
};

// Gives actions access to a preset manager through the controller. The pointer is not owned, and
// null stands for a controller without one.
class PresetController : public FakeController
{
public:
    IPresetManager* GetPresetManager() const override { return mPresetManager; }
    IPresetManager* mPresetManager = nullptr;
};

class PresetLoadedListeningTest : public ::testing::Test
{
protected:
    PresetLoadedListeningTest()
    {
        mController.mPresetManager = &mPresetManager;
        mManager.AddFloat("A", kA, 0.5f);
        mManager.AddFloat("Enable", kEnable, 1.0f);
        // The manager hands out const descriptors, so the cast is needed to give A a reset value
        // that differs from its starting 0.5.
        const_cast<ParameterDescriptor&>(mManager.GetParamDescriptor(kA)).mResetValue = 0.25f;
        mManager.AddFloat("Row0", MakeInternalParamId(0, 100), 0.0f);
        mManager.AddFloat("Col0", MakeInternalParamId(0, 200), 0.0f);
        mManager.AddFloat("Cell0", MakeInternalParamId(0, 300), 0.5f);
        // Two engine sources times two destinations need four amounts, with consecutive ids 400 to
        // 403. The matrix XML names just Engine0.
        for (uint32_t i = 0; i < 4; ++i)
        {
            const uint32_t id = mManager.AddFloat("Engine" + std::to_string(i), MakeInternalParamId(0, 400 + i), 0.5f);
            // The matrix depends on this flag: it refuses to be built when one of the amounts is
            // marked kSavedInPreset instead.
            const_cast<ParameterDescriptor&>(mManager.GetParamDescriptor(id)).mFlags = ParamFlags::kSavedInState;
        }
    }

    // The snippet ends with this call, while the actions live on in out. Keep out alive for as
    // long as the actions should listen.
    void Build(const std::string& xml, SlotActions& out)
    {
        XmlSnippet snippet("<rootnode>" + xml + "</rootnode>");
        ActionsBuilder builder;
        builder.BuildActions(snippet.Root(),
                             ActionEnvironment { mManager.Resolver(), &mManager, &mController, &mConstants }, out);
    }

    // Declared first and so destroyed last among these members; the controller holds a raw pointer
    // to it.
    ListeningPresetManager mPresetManager;
    PresetController mController;
    FakeParamManager mManager;
    Corvell::JuceCorvellLib::BasicShared mConstants;
};

const char* const kModMatrix = R"(<modmatrixmanager nb-rows="1" nb-cols="1" engine-src="2" engine-dest="2">)"
                               R"(<first_amount param="Engine0"/><first_gui_src param="Row0"/>)"
                               R"(<first_gui_dest param="Col0"/><gui_amounts param="Cell0" nb_amounts="1"/>)"
                               R"(</modmatrixmanager>)";

TEST_F(PresetLoadedListeningTest, PresetLoadActionsListenWhileTheyLive)
{
    const std::string snippets[] = {
        R"(<param_reseter_onload param="A"/>)",
        R"(<local_preset_reseter path="init.xml" reset-enable-param="Enable"><param name="A"/></local_preset_reseter>)",
        kModMatrix,
    };
    for (const std::string& xml : snippets)
    {
        {
            // The inner scope ends the action's life before the final count, which must be back at
            // zero before the next snippet is built.
            SlotActions out;
            Build(xml, out);
            ASSERT_EQ(out.mActions.size(), 1u) << xml;
            // The action is held through another base class, so a dynamic_cast is needed to reach
            // its listener side; null would mean it does not listen.
            auto* listener = dynamic_cast<IPresetManager::IListener*>(out.mActions.front().get());
            ASSERT_NE(listener, nullptr) << xml;
            EXPECT_TRUE(mPresetManager.HasListener(listener)) << xml;
            EXPECT_EQ(mPresetManager.ListenerCount(), 1u) << xml;
        }
        EXPECT_EQ(mPresetManager.ListenerCount(), 0u) << "destroying the action unregisters it: " << xml;
    }
}

TEST_F(PresetLoadedListeningTest, PresetLoadedReachesTheReseter)
{
    SlotActions out;
    Build(R"(<param_reseter_onload param="A"/>)", out);
    // The reseter writes only during a load, so the notification alone would leave A at 0.5.
    mController.mPresetLoading = true;
    mPresetManager.NotifyPresetLoaded();
    EXPECT_FLOAT_EQ(mManager.Float(kA), 0.25f);
}

TEST_F(PresetLoadedListeningTest, PresetLoadedRebuildsTheModulationMatrix)
{
    SlotActions out;
    Build(kModMatrix, out);
    // Moves the first engine amount away from its initial 0.5, so that the return to 0.5 shows the
    // notification had an effect. The loading flag is not raised here: the matrix reacts without
    // it.
    mManager.Edit(MakeInternalParamId(0, 400), ParamValue(0.9f), 0);
    mPresetManager.NotifyPresetLoaded();
    EXPECT_FLOAT_EQ(mManager.Float(MakeInternalParamId(0, 400)), 0.5f) << "engine amounts are reset first";
}

TEST_F(PresetLoadedListeningTest, WithoutPresetManagerNothingRegisters)
{
    // Must come before Build, because registration happens while the action is created. A missing
    // preset manager does not stop the creation itself.
    mController.mPresetManager = nullptr;
    SlotActions out;
    Build(R"(<param_reseter_onload param="A"/>)", out);
    EXPECT_EQ(out.mActions.size(), 1u);
    EXPECT_EQ(mPresetManager.ListenerCount(), 0u);
}

TEST_F(PresetLoadedListeningTest, RefusedModulationMatrixLeavesNoListener)
{
    // Spoils the second of the four amounts, which the XML does not name, so the refusal also
    // shows that the matrix checks beyond Engine0.
    const_cast<ParameterDescriptor&>(mManager.GetParamDescriptor(MakeInternalParamId(0, 401))).mFlags =
        ParamFlags::kSavedInPreset;
    SlotActions out;
    EXPECT_THROW(Build(kModMatrix, out), std::exception);
    // Checked after the exception has left Build: a creation that fails must not leave a pointer
    // to a destroyed action among the listeners.
    EXPECT_EQ(mPresetManager.ListenerCount(), 0u);
}

} // namespace
} // namespace ActionsTest
