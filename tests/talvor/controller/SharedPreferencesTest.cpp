// Instances side by side over one data root share its preferences file: each one's end writes
// what that instance changed over the file as it is then, so the others' choices stay, and an
// instance that changed nothing writes nothing.

#include "tests/talvor/controller/ControllerTestSupport.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/widgets/presetbrowser/PresetBrowserNames.h"
#include "tests/support/TestEnvironment.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
namespace fs = std::filesystem;
namespace Names = Corvell::JuceCorvellLib::PresetBrowserNames;
using Corvell::WrapperLib::BaseController;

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

    /** The editor's size, chosen from its menu: saved as soon as the message thread ran. */
    void ChooseGuiSize(float value) const
    {
        const auto id = mController->GetReservedParamId(Corvell::WrapperLib::kReservedGuiSize, 0);
        ASSERT_TRUE(id.has_value());
        mController->SetParamValue(Corvell::WrapperLib::ChangeSource::kFirstRegistered, *id,
                                   Corvell::WrapperLib::ParamValue(value));
        ASSERT_TRUE(DrainMessageThread(std::chrono::seconds(10)));
    }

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
        RemoveTestPath(mPreferences);
        {
            Instance first(mHost);
            first.ChooseGuiSize(0.25f);
            first.Choose(Names::kFavoritesPreference, 0.0f);
            first.Choose(Names::kColumn2TypePreference, 0.0f);
        }
        ASSERT_TRUE(fs::exists(mPreferences / "plugin.pref.xml"));

        auto a = std::make_unique<Instance>(mHost);
        auto b = std::make_unique<Instance>(mHost);
        Instance idle(mHost);
        a->ChooseGuiSize(0.5f);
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
        EXPECT_EQ(next.Preference(Names::kColumn2TypePreference), c.expectedShared);
    }
}

} // namespace
