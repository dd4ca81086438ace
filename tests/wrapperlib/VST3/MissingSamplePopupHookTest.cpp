// The controller hands each samples manager to the missing-sample popup of the open editor: when
// the main GUI is built, and when a slot's actions are built while the editor is open.

#include "tests/support/TestEnvironment.h"
#include "tests/wrapperlib/Samples/SamplesTestSupport.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/dialogs/SampleMissingPopup.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/Samples/ISamplesManagerHost.h"
#include "wrapperlib/src/Samples/SamplesManager.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include "pluginterfaces/gui/iplugview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::WrapperLib;
using Corvell::JuceCorvellLib::ISamplesManager;
using Corvell::JuceCorvellLib::SampleFileRequest;
using Corvell::JuceCorvellLib::SampleMissingPopup;
namespace fs = std::filesystem;
using RowSet = std::multiset<std::string>;

constexpr int32_t kSampleInstrument = 101; // one of the instruments that play user samples
constexpr const char* kSampleName = "HookSampler";
constexpr const char* kPlainName = "HookPlain"; // its actions declare no samples manager
// The names the configuration files are looked up under: one main GUI with the popup, one without.
constexpr const char* kWithPopup = "missinghook";
constexpr const char* kWithoutPopup = "plainhook";

// Local indices of the instrument's sample parameters (its path parameters follow them).
constexpr uint32_t kSample1 = 0;
constexpr uint32_t kSample2 = 1;

const char* const kSamplesActions = R"(<rootnode><samplesmanager>)"
                                    R"(<sample param="Sample1" processor_param="Path1"/>)"
                                    R"(<sample param="Sample2" processor_param="Path2"/>)"
                                    R"(</samplesmanager></rootnode>)";

std::string MainGui(bool withPopup)
{
    const std::string popup = R"(
    <sample-missing-popup title="SampleMissingPopup" x="100" y="100" w="600" h="110" hide="1">
      <smartcomponent title="SampleMissingPopup Top" x="0" y="0" w="600" h="50"/>
      <smartcomponent title="SampleMissingPopup Bottom" x="0" y="50" w="600" h="60">
        <button title="SampleMissingPopup Ok Button" x="250" y="10" w="100" h="40"/>
      </smartcomponent>
    </sample-missing-popup>)";
    return R"(<rootnode resources_version=")" + BaseController::GetPluginVersionString() + R"(">
  <components x="0" y="0" w="800" h="600" check-bounds="0">
    <smartcomponent title="Background" x="0" y="0" w="800" h="600"/>)"
        + (withPopup ? popup : std::string()) + R"(
  </components>
</rootnode>)";
}

/** The test's configuration and actions files, its instrument and its sample files; once per
    process (the resource search and the instrument registry are the process's). */
struct HookResources
{
    fs::path mSamples;

    static const HookResources& Get()
    {
        static const HookResources resources;
        return resources;
    }

private:
    HookResources()
    {
        static const void* volatile plugViewIid = &Steinberg::IPlugView::iid;
        (void) plugViewIid;
        const fs::path folder = KeystrandTest::MakeTempFolder("missing-sample-hook");
        for (const char* module : { kWithPopup, kWithoutPopup })
        {
            SamplesTest::WriteFile(folder / (std::string(module) + ".xml"), "<rootnode/>");
            SamplesTest::WriteFile(folder / (std::string(module) + "_gui.xml"), MainGui(module == kWithPopup));
            SamplesTest::WriteFile(folder / (std::string(module) + "_actions.xml"), kSamplesActions);
        }
        SamplesTest::WriteFile(folder / (std::string(kSampleName) + "_actions.xml"), kSamplesActions);
        SamplesTest::WriteFile(folder / (std::string(kPlainName) + "_actions.xml"), "<rootnode></rootnode>");
        Corvell::Resources::GetInstance()->AddNewResourcesPath(folder.string() + "/");

        mSamples = fs::canonical(KeystrandTest::MakeTempFolder("missing-sample-hook-files"));
        SamplesTest::WriteFile(mSamples / "found.wav");

        EXPECT_TRUE(KeystrandTest::RegisterInstrument(kSampleInstrument)) << "the key is the test's own";
        InstrumentParamDesc& table = InstrumentParamDescArray::GetInstance()->Find(kSampleInstrument);
        table.mInternalParamDescriptors.reserve(4);
        uint32_t index = 0;
        for (const char* name : { "Sample1", "Sample2", "Path1", "Path2" })
        {
            ParameterDescriptor descriptor;
            descriptor.mName = name;
            descriptor.mHostFlags = 0;
            descriptor.mDefaultValue = ParamValue("", 0);
            descriptor.mFlags |= ParamFlags::kVariableSize;
            table.AddDescriptor(table.mInternalParamDescriptors, descriptor,
                                static_cast<int32_t>(kInternalParamIdBit | index++));
        }
    }
};

/** A controller without a host that gives its actions a samples host, as a product does. */
class HookController : public KeystrandTest::BareController
{
public:
    ISamplesManagerHost* GetSamplesManagerHost() override { return &mHost; }

private:
    struct Host : ISamplesManagerHost
    {
        bool HasPresetManager() override { return true; }
        bool HasPresetBrowserController() override { return true; }
        std::string GetInstrumentDisplayName(int32_t, bool) override { return kSampleName; }
    };
    Host mHost;
};

class MissingSamplePopupHookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSamples = HookResources::Get().mSamples;
        mSavedResources = Corvell::Resources::GetInstance()->GetResourcesFolder();
        Configure(kWithPopup);
        for (const uint32_t slot : { 0u, 1u })
            mController->LoadSlot(slot, kSampleInstrument);
    }
    void TearDown() override
    {
        mController->ReleaseMainGui();
        // The managers listen to the controller's parameters: they go while those exist.
        for (uint32_t slot = 0; slot < BaseController::kNbSlots; ++slot)
            mController->GetSlotLookup(slot).mSlot->mActions = SlotActions();
        mController->release();
        Corvell::Resources::GetInstance()->SetResourcesFolder(mSavedResources);
    }

    /** The main GUI and slot 0's actions are read from the files of `module`. */
    void Configure(const char* module) { mController->LoadConfigurationFileNames(std::string(module) + ".so"); }

    /** The name slot `slot`'s actions file is looked up under (slot 0 has the module's own). */
    static std::string InstrumentName(uint32_t slot) { return slot == 0 ? std::string() : kSampleName; }
    void BuildActions(uint32_t slot, const std::string& name)
    {
        mController->LoadParameterActions(mController->GetSlotLookup(slot), name);
    }
    void BuildActions(uint32_t slot) { BuildActions(slot, InstrumentName(slot)); }

    static uint32_t Id(uint32_t slot, uint32_t local) { return MakeInternalParamId(slot, local); }
    static int32_t RowIndex(uint32_t slot, uint32_t local) { return static_cast<int32_t>(Id(slot, local)); }

    /** Stores the sample record of a full path; `notify` as a preset or the host would. */
    void SetSample(uint32_t slot, uint32_t local, const fs::path& path, bool notify)
    {
        const std::string bytes = ISamplesManager::SerializeSamples(SamplesTest::MakeRecord(path.generic_string(), -1));
        auto& parameter = dynamic_cast<BaseParameter&>(mController->GetParamInterface(Id(slot, local)));
        parameter.SetValueAndNotify(ParamValue(bytes.data(), bytes.size()), ChangeSource::kShell, notify);
    }

    SampleMissingPopup* Popup() const
    {
        JucedUIBuilder* builder = mController->GetJucedUIBuilder();
        return builder != nullptr ? builder->GetSampleMissingPopup() : nullptr;
    }
    /** Builds the main GUI, as an editor opening does; its popup, or null when the build failed. */
    SampleMissingPopup* OpenEditor()
    {
        EXPECT_TRUE(mController->BuildMainGui(false));
        return Popup();
    }
    /** Closes the editor and gives the slot back without actions, for the next case. */
    void CloseEditorAndClearSlot(uint32_t slot)
    {
        mController->ReleaseMainGui();
        mController->GetSlotLookup(slot).mSlot->mActions = SlotActions();
    }
    ISamplesManager* Manager(uint32_t slot)
    {
        return dynamic_cast<ISamplesManager*>(mController->GetSlotLookup(slot).mSlot->mActions.mSamplesManager.get());
    }

    /** The popup's rows as "index path", in any order. */
    static RowSet Rows(const SampleMissingPopup& popup)
    {
        RowSet rows;
        for (size_t row = 0; row < popup.GetRowCount(); ++row)
            rows.insert(std::to_string(popup.GetRowIndex(row)) + " " + popup.GetRowPath(row));
        return rows;
    }
    static std::string Row(uint32_t slot, uint32_t local, const fs::path& path)
    {
        return std::to_string(RowIndex(slot, local)) + " " + path.generic_string();
    }

    fs::path Missing(const std::string& name) const { return mSamples / "gone" / name; }
    fs::path Found() const { return mSamples / "found.wav"; }

    HookController* mController = new HookController();
    fs::path mSamples;
    std::string mSavedResources;
};

} // namespace

//==============================================================================
// A slot's actions built while the editor is open

TEST_F(MissingSamplePopupHookTest, ASamplesManagerBuiltWhileTheEditorIsOpenReachesItsPopup)
{
    for (const uint32_t slot : { 0u, 1u })
    {
        SCOPED_TRACE(slot);
        SampleMissingPopup* popup = OpenEditor();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetRowCount(), 0u);
        EXPECT_FALSE(popup->isVisible());

        // The parameters already name their samples when the actions are built.
        SetSample(slot, kSample1, Missing("a.wav"), false);
        SetSample(slot, kSample2, Found(), false);
        BuildActions(slot);
        ISamplesManager* manager = Manager(slot);
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(manager->HasListener(popup));
        EXPECT_EQ(Rows(*popup), RowSet { Row(slot, kSample1, Missing("a.wav")) })
            << "only the sample whose file is missing is listed";
        EXPECT_TRUE(popup->isVisible());

        // Later changes of the manager's samples reach the popup.
        SetSample(slot, kSample2, Missing("b.wav"), true);
        EXPECT_EQ(Rows(*popup), (RowSet { Row(slot, kSample1, Missing("a.wav")),
                                          Row(slot, kSample2, Missing("b.wav")) }));
        SetSample(slot, kSample1, Found(), true);
        EXPECT_EQ(Rows(*popup), RowSet { Row(slot, kSample2, Missing("b.wav")) });
        SetSample(slot, kSample2, Found(), true);
        EXPECT_EQ(popup->GetRowCount(), 0u);
        EXPECT_FALSE(popup->isVisible()) << "the last found sample closes it";

        CloseEditorAndClearSlot(slot);
    }
}

TEST_F(MissingSamplePopupHookTest, ARowListedWhenTheActionsAreBuiltIsLocatedThroughTheirManager)
{
    for (const uint32_t slot : { 0u, 1u })
    {
        SCOPED_TRACE(slot);
        SampleMissingPopup* popup = OpenEditor();
        ASSERT_NE(popup, nullptr);
        SetSample(slot, kSample1, Missing("a.wav"), false);
        BuildActions(slot);
        ASSERT_EQ(popup->GetRowCount(), 1u);
        std::vector<SampleFileRequest> requests;
        popup->SetFileChooser([&](const SampleFileRequest& request, std::function<void(std::string)> done) {
            requests.push_back(request);
            done(Found().generic_string());
        });
        popup->LocateSample(RowIndex(slot, kSample1), Missing("a.wav").generic_string());
        ASSERT_EQ(requests.size(), 1u) << "the manager of the row is found";
        EXPECT_EQ(requests[0].mPatterns, "*.wav");
        EXPECT_EQ(popup->GetRowCount(), 0u);
        EXPECT_TRUE(Manager(slot)->GetMissingSampleIndices().empty());
        std::string path;
        EXPECT_EQ(Manager(slot)->GetSamplePath(Manager(slot)->GetSample(RowIndex(slot, kSample1)), path), kSampleOk);
        EXPECT_EQ(path, Found().generic_string()) << "the sample parameter names the located file";

        CloseEditorAndClearSlot(slot);
    }
}

TEST_F(MissingSamplePopupHookTest, ASampleAPresetsCheckFindsGoneIsLocatedThroughItsManager)
{
    // The file goes while the parameter keeps naming it: a preset loaded again changes no
    // value, and only its check finds the file gone.
    const fs::path vanishing = mSamples / "vanishing.wav";
    SamplesTest::WriteFile(vanishing);
    SampleMissingPopup* popup = OpenEditor();
    ASSERT_NE(popup, nullptr);
    SetSample(1, kSample1, vanishing, false);
    BuildActions(1);
    EXPECT_EQ(popup->GetRowCount(), 0u);
    KeystrandTest::RemoveTestPath(vanishing);
    mController->CheckMissingSamples(*mController->GetSlotLookup(1).mSlot);
    ASSERT_EQ(Rows(*popup), RowSet { Row(1, kSample1, vanishing) });

    int asked = 0;
    popup->SetFileChooser([&](const SampleFileRequest&, std::function<void(std::string)> done) {
        ++asked;
        done(Found().generic_string());
    });
    popup->LocateSample(RowIndex(1, kSample1), vanishing.generic_string());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(popup->GetRowCount(), 0u);
}

TEST_F(MissingSamplePopupHookTest, ABuildAgainReplacesTheManagerAndNoRowOutlivesIt)
{
    for (const uint32_t slot : { 0u, 1u })
    {
        SCOPED_TRACE(slot);
        SampleMissingPopup* popup = OpenEditor();
        ASSERT_NE(popup, nullptr);
        SetSample(slot, kSample1, Missing("a.wav"), false);
        SetSample(slot, kSample2, Found(), false);
        BuildActions(slot);
        SetSample(slot, kSample2, Missing("b.wav"), true);
        ASSERT_EQ(Rows(*popup), (RowSet { Row(slot, kSample1, Missing("a.wav")),
                                          Row(slot, kSample2, Missing("b.wav")) }));
        SetSample(slot, kSample2, Found(), true);

        // The same instrument's actions again: the new manager lists the missing sample once.
        BuildActions(slot);
        ISamplesManager* manager = Manager(slot);
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(manager->HasListener(popup));
        EXPECT_EQ(Rows(*popup), RowSet { Row(slot, kSample1, Missing("a.wav")) });
        // A sample it finds missing later is shown once too.
        SetSample(slot, kSample2, Missing("c.wav"), true);
        EXPECT_EQ(Rows(*popup), (RowSet { Row(slot, kSample1, Missing("a.wav")),
                                          Row(slot, kSample2, Missing("c.wav")) }));

        // Actions without a samples manager: every row of the one that went goes with it, those
        // it listed when it came and those it found later.
        if (slot == 0)
            mController->GetSlotLookup(0).mSlot->mActions = SlotActions(); // slot 0 keeps its own file
        else
            BuildActions(slot, kPlainName);
        EXPECT_EQ(Manager(slot), nullptr);
        EXPECT_EQ(Rows(*popup), RowSet {});
        EXPECT_FALSE(popup->isVisible());

        mController->ReleaseMainGui();
    }
}

TEST_F(MissingSamplePopupHookTest, WithoutAnOpenEditorOrItsPopupBuildingActionsOnlyBuildsThem)
{
    struct Case
    {
        const char* mWhat;
        const char* mModule;
        bool mBuildGui;
        bool mCloseGui;
    };
    const Case cases[] = { { "no editor was ever opened", kWithPopup, false, false },
                           { "the editor was closed", kWithPopup, true, true },
                           { "the open editor has no popup", kWithoutPopup, true, false } };
    for (const Case& c : cases)
    {
        for (const uint32_t slot : { 0u, 1u })
        {
            SCOPED_TRACE(std::string(c.mWhat) + ", slot " + std::to_string(slot));
            Configure(c.mModule);
            if (c.mBuildGui)
            {
                ASSERT_TRUE(mController->BuildMainGui(false));
            }
            if (c.mCloseGui)
            {
                // The popup took a first manager: it lets go of it when it goes.
                SampleMissingPopup* closed = Popup();
                ASSERT_NE(closed, nullptr);
                BuildActions(slot);
                ASSERT_TRUE(Manager(slot)->HasListener(closed));
                mController->ReleaseMainGui();
                EXPECT_FALSE(Manager(slot)->HasListener(closed));
            }
            ASSERT_EQ(Popup(), nullptr);
            SetSample(slot, kSample1, Missing("a.wav"), false);
            EXPECT_NO_THROW(BuildActions(slot));
            ASSERT_NE(Manager(slot), nullptr) << "the actions are built all the same";
            // The manager's later changes reach no popup.
            EXPECT_NO_THROW(SetSample(slot, kSample2, Missing("b.wav"), true));
            const std::vector<int32_t> missing = Manager(slot)->GetMissingSampleIndices();
            EXPECT_NE(std::find(missing.begin(), missing.end(), RowIndex(slot, kSample2)), missing.end());

            CloseEditorAndClearSlot(slot);
            SetSample(slot, kSample2, Found(), false);
        }
    }
}

//==============================================================================
// The main GUI's build

TEST_F(MissingSamplePopupHookTest, TheGuiBuildCollectsTheManagersAlreadyThere)
{
    // Both slots' managers exist before any editor: one heard of its missing sample, the other's
    // parameter named it before the manager was built.
    SetSample(1, kSample1, Missing("part.wav"), false);
    BuildActions(0);
    BuildActions(1);
    SetSample(0, kSample2, Missing("main.wav"), true);
    const RowSet expected { Row(0, kSample2, Missing("main.wav")),
                            Row(1, kSample1, Missing("part.wav")) };

    // A GUI reload builds a new popup, which lists the same rows once.
    for (int build = 0; build < 2; ++build)
    {
        SCOPED_TRACE(build);
        SampleMissingPopup* popup = OpenEditor();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Rows(*popup), expected);
        EXPECT_TRUE(popup->isVisible());
        EXPECT_TRUE(Manager(0)->HasListener(popup));
        EXPECT_TRUE(Manager(1)->HasListener(popup));
    }

    // Later changes reach the popup of the last build.
    SampleMissingPopup* popup = Popup();
    SetSample(1, kSample1, Found(), true);
    EXPECT_EQ(Rows(*popup), RowSet { Row(0, kSample2, Missing("main.wav")) });
    SetSample(1, kSample2, Missing("other.wav"), true);
    EXPECT_EQ(Rows(*popup), (RowSet { Row(0, kSample2, Missing("main.wav")),
                                      Row(1, kSample2, Missing("other.wav")) }));
    // A slot without samples manager adds nothing.
    mController->GetSlotLookup(1).mSlot->mActions = SlotActions();
    ASSERT_TRUE(mController->BuildMainGui(false));
    EXPECT_EQ(Rows(*Popup()), RowSet { Row(0, kSample2, Missing("main.wav")) });
}
