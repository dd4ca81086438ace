// Instances side by side over one data root share its preferences file: each one's end writes
// what that instance changed over the file as it is then, so the others' choices stay, and an
// instance that changed nothing writes nothing.

#include "tests/talvor/controller/ControllerTestSupport.h"
#include "tests/talvor/controller/RunOnMessageThread.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/tutorials/TutorialAction.h"
#include "jucecorvelllib/src/widgets/presetbrowser/PresetBrowserNames.h"
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPermissionChecks.h"
#include "tests/support/TestEnvironment.h"
#include "wrapperlib/src/CorvellProcessor/IEngineHost.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
namespace fs = std::filesystem;
namespace Names = Corvell::JuceCorvellLib::PresetBrowserNames;
using Corvell::WrapperLib::BaseController;

/** The preference of the editor's welcome: due (1) until the welcome was shown. */
constexpr const char* kWelcome = "StartTutoOnLaunch";

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/** One initialized instance of the product over the test's data root. */
struct Instance
{
    /** Call after SetUpControllerResources: the instance finds its description when made. */
    explicit Instance(FakeHostApplication& host)
    {
        EXPECT_EQ(mFaces.mComponent->initialize(&host), Steinberg::kResultOk);
        mController = dynamic_cast<BaseController*>(mFaces.mController);
        EXPECT_TRUE(DrainMessageThread(std::chrono::seconds(10)));
    }
    ~Instance() { End(); }

    /** The host lets the instance go: it saves its preferences. */
    void End()
    {
        if (mController == nullptr)
            return;
        mFaces.mComponent->terminate();
        mController = nullptr;
    }

    /** A preference the editor keeps and saves when the instance ends (the browser's). */
    void Choose(const char* name, float value) const
    {
        mController->GetPresetManager()->SetPreferenceValue(name, value, false, 0);
    }

    /** A parameter kept in the preferences, set from the editor (the size from its menu, the
        MIDI channel from its settings): saved as soon as the message thread ran. */
    void ChooseFromEditor(std::optional<uint32_t> id, float value) const
    {
        ASSERT_TRUE(id.has_value());
        mController->SetParamValue(Corvell::WrapperLib::ChangeSource::kFirstRegistered, *id,
                                   Corvell::WrapperLib::ParamValue(value));
        ASSERT_TRUE(DrainMessageThread(std::chrono::seconds(10)));
    }
    std::optional<uint32_t> GuiSize() const
    {
        return mController->GetReservedParamId(Corvell::WrapperLib::kReservedGuiSize, 0);
    }
    std::optional<uint32_t> MidiChannel() const
    {
        return mController->GetReservedInternalParamId(Corvell::WrapperLib::IEngineHost::kReservedInternalMidiChannel, 0);
    }

    /** What the editor's build does with its tour: the tour's action seeds the welcome as due
        while these preferences hold no entry for it. */
    void BuildTour() const
    {
        RunOnMessageThread([this] {
            ActionsView view;
            std::string text = R"(<tuto_action title="Tour" launch-first-time="1"/>)";
            rapidxml::xml_document<char> document;
            document.parse<0>(text.data());
            (void) Corvell::JuceCorvellLib::TutorialAction::Create(*document.first_node(), "Tour",
                                                                   mController->GetPresetManager(), view.mBuilder,
                                                                   (view.mFolder / "tutorials").string());
        });
    }
    /** What the welcome does as it opens: saves itself as shown at once. */
    void ShowWelcome() const { mController->GetPresetManager()->SetPreferenceValue(kWelcome, 0.0f, true, 0); }

    float Preference(const char* name) const
    {
        float value = -1.0f;
        mController->GetSlotPreferenceValue(name, value, 0);
        return value;
    }

    ControllerInstance mFaces;
    BaseController* mController = nullptr;
};

class SharedPreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUpControllerResources();
        RemoveTestPath(mPreferences);
    }
    void TearDown() override { RemoveTestPath(mPreferences); }

    FakeHostApplication mHost;
    const fs::path mPreferences = Corvell::Resources::GetInstance()->GetPreferencesFolder();
};

TEST_F(SharedPreferencesTest, InstancesSideBySideKeepEachOthersChoicesWhicheverEndsFirst)
{
    struct Case
    {
        const char* name;
        bool aEndsFirst;
        float expectedShared; ///< the choice both made: the one that ends last writes it last
    };
    const std::vector<Case> cases = {
        { "A ends first", true, 2.0f },
        { "B ends first", false, 1.0f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An earlier session's choices; the MIDI channel was never chosen.
        RemoveTestPath(mPreferences);
        fs::create_directories(mPreferences);
        std::ofstream(mPreferences / "plugin.pref.xml", std::ios::binary)
            << R"(<rootnode><param name="GUI Size" value="0.25"/>)"
            << R"(<param name="Pref_presetbrowserresultlist_favorites" value="0"/>)"
            << R"(<param name="Pref_presetbrowserresultlist_column2_type" value="0"/></rootnode>)";

        auto a = std::make_unique<Instance>(mHost);
        auto b = std::make_unique<Instance>(mHost);
        Instance idle(mHost);
        a->ChooseFromEditor(a->GuiSize(), 0.5f);
        // A channel the file did not hold: A's end must not write its default over it.
        b->ChooseFromEditor(b->MidiChannel(), 0.2f);
        const float channel = b->Preference("MIDI Channel");
        ASSERT_GT(channel, 0.0f);
        b->Choose(Names::kFavoritesPreference, 1.0f);
        a->Choose(Names::kColumn2TypePreference, 1.0f);
        b->Choose(Names::kColumn2TypePreference, 2.0f);
        (c.aEndsFirst ? a : b)->End();
        (c.aEndsFirst ? b : a)->End();

        const std::string written = ReadText(mPreferences / "plugin.pref.xml");
        idle.End();
        EXPECT_EQ(ReadText(mPreferences / "plugin.pref.xml"), written) << "the instance that changed nothing";

        const Instance next(mHost);
        EXPECT_EQ(next.Preference("GUI Size"), 0.5f) << "A's zoom";
        EXPECT_EQ(next.Preference(Names::kFavoritesPreference), 1.0f) << "B's choice";
        EXPECT_EQ(next.Preference("MIDI Channel"), channel) << "B's channel";
        EXPECT_EQ(next.Preference(Names::kColumn2TypePreference), c.expectedShared);
    }
}

// The editor's tour seeds its welcome as due while the preferences hold no entry for it: a
// default, which the end of an instance that never showed the welcome must not save over the
// "shown" another instance saved; an instance alone still saves it.
TEST_F(SharedPreferencesTest, AnotherInstancesEndDoesNotMakeTheShownWelcomeDueAgain)
{
    struct Case
    {
        const char* name;
        bool earlierFile; ///< an earlier session's file, without the welcome's entry
        bool aShows;      ///< A, open beside B, shows the welcome
        bool aEndsFirst;
        float expected;
    };
    const std::vector<Case> cases = {
        { "A shows the welcome and ends first", true, true, true, 0.0f },
        { "A shows the welcome and B ends first", true, true, false, 0.0f },
        { "A shows the welcome over a fresh data root", false, true, true, 0.0f },
        { "B alone over an earlier session's file", true, false, true, 1.0f },
        { "B alone over a fresh data root", false, false, true, 1.0f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RemoveTestPath(mPreferences);
        if (c.earlierFile)
        {
            fs::create_directories(mPreferences);
            std::ofstream(mPreferences / "plugin.pref.xml", std::ios::binary)
                << R"(<rootnode><param name="GUI Size" value="0.25"/></rootnode>)";
        }
        auto b = std::make_unique<Instance>(mHost);
        std::unique_ptr<Instance> a = c.aShows ? std::make_unique<Instance>(mHost) : nullptr;
        for (Instance* instance : { a.get(), b.get() })
            if (instance != nullptr)
            {
                instance->BuildTour();
                ASSERT_EQ(instance->Preference(kWelcome), 1.0f) << "the tour's seed";
            }
        if (a)
            a->ShowWelcome();
        if (a && c.aEndsFirst)
            a->End();
        b->End();
        a.reset();

        const Instance next(mHost);
        EXPECT_EQ(next.Preference(kWelcome), c.expected);
        if (c.earlierFile)
        {
            EXPECT_EQ(next.Preference("GUI Size"), 0.25f) << "the earlier session's zoom";
        }
    }
}

// A file that is there but cannot be read holds what earlier sessions chose: an instance
// leaves it as it is, says why, and keeps its own choices for its session.
TEST_F(SharedPreferencesTest, AFileThatCannotBeReadIsLeftAsItIsAndTheSessionsChoicesStayInMemory)
{
    struct Case
    {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const auto write = [](const std::string& text) {
        return [text](const fs::path& path) { std::ofstream(path, std::ios::binary) << text; };
    };
    const std::vector<Case> cases = {
        { "corrupt XML", write(R"(<rootnode><param name="GUI Size" value="0.25"></rootnode)"), "it is no preferences document" },
        { "another root", write(R"(<other><param name="GUI Size" value="0.25"/></other>)"), "it is no preferences document" },
        { "no read permission",
          [](const fs::path& path) {
              std::ofstream(path, std::ios::binary) << R"(<rootnode><param name="GUI Size" value="0.25"/></rootnode>)";
              fs::permissions(path, fs::perms::none);
          },
          "Permission denied" },
        { "a folder in its place", [](const fs::path& path) { fs::create_directories(path / "inside"); },
          "a folder stands in its place" },
    };
    const fs::path file = mPreferences / "plugin.pref.xml";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RemoveTestPath(mPreferences);
        fs::create_directories(mPreferences);
        c.make(file);
        const std::string before = fs::is_regular_file(file) ? ReadText(file) : std::string();
        {
            // The file is read and saved on the host's thread and on the plug-in's message thread.
            const ScopedPermissionChecks checks;
            RunOnMessageThread([] { ScopedPermissionChecks::Override(false); });
            LogCapture log({ "gui error" });
            Instance a(mHost);
            a.ChooseFromEditor(a.GuiSize(), 0.5f);
            a.Choose(Names::kFavoritesPreference, 1.0f);
            EXPECT_EQ(a.Preference("GUI Size"), 0.5f) << "the session's zoom stays in memory";
            EXPECT_EQ(a.Preference(Names::kFavoritesPreference), 1.0f);
            a.End();
            EXPECT_TRUE(log.HasLine("gui", "error", " The preferences file could not be read and is not saved over : "
                                                        + file.string() + " (" + c.reason + ")"));
            RunOnMessageThread([] { ScopedPermissionChecks::Override(true); });
        }
        if (fs::is_regular_file(file))
            EXPECT_EQ(ReadText(file), before) << "byte for byte as it was";
        else
            EXPECT_TRUE(fs::is_directory(file / "inside"));
        EXPECT_EQ(std::distance(fs::directory_iterator(mPreferences), fs::directory_iterator()), 1)
            << "nothing written beside it";
    }
}

} // namespace
