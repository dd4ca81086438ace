// initialize's named steps (preset database instruments, accessibility choice, default bank)
// and the controller object's presentation setters and descriptor queries.

#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/talvor/controller/ControllerTestSupport.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/graphics/ALookAndFeel.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/VST3/AccessibilityStateFile.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include <filesystem>
#include <fstream>

namespace
{

using namespace KeystrandTest;
using Corvell::WrapperLib::BaseController;
namespace fs = std::filesystem;

// Drives real component and controller instances through initialize and terminate, then compares
// what they leave in files, logs and process-wide state with what went in. The fixtures for
// accessibility, preferences and the preset database create an instance without initializing it,
// so that a test can plant files or resource folders before initialize reads them. The
// look-and-feel, the accessibility switch, the resources folder, slot 0's preferences file and the
// descriptor table outlive an instance, which is why fixtures and tests put them back by hand. The
// later fixtures start an initialized controller and query it directly, checking the bulk reads of
// a slot against the single look-ups.
std::string ReadWhole(const fs::path& path)
{
    // Binary mode keeps line ends as they are, so comparisons are byte for byte. A file that
    // cannot be opened reads as an empty string and shows up as a failed comparison, not as an
    // exception.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes the missing folders and replaces what the file held. The stream is a temporary, so the
// text is flushed and the file closed before the function returns and a controller opens the path.
void WriteWhole(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

//==============================================================================
// The instances registered with the GUI library

TEST(GuiRegistration, TheFirstInstanceInstallsTheLookAndFeelAndTheLastTakesItDown)
{
    using Corvell::JuceCorvellLib::ALookAndFeel;
    using Corvell::JuceCorvellLib::CorvellImageManager;
    SetUpControllerResources();
    FakeHostApplication host;
    // Both objects exist before either is initialized: the counts below therefore show that an
    // instance registers in initialize, not when it is created.
    ControllerInstance first;
    ControllerInstance second;
    // Has to exist before the first initialize to catch its line. Counts add up over the whole
    // test, so a later count that is still 1 means that the line was not logged again.
    LogCapture log({ "gui notice" });

    ASSERT_EQ(first.mComponent->initialize(&host), Steinberg::kResultOk);
    // Fatal, because an instance left registered by another test would shift each count that
    // follows.
    ASSERT_EQ(log.Count("JUCE INITIALIZE GUI"), 1u) << "no other instance may be registered";
    ASSERT_TRUE(ALookAndFeel::IsCreated());
    EXPECT_EQ(&juce::Desktop::getInstance().getDefaultLookAndFeel(), ALookAndFeel::GetExistingInstance());
    EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), ALookAndFeel::GetExistingInstance());

    // The second instance joins the existing setup: the message names the one instance that ran
    // before it, and the line of the first installation stays at one.
    ASSERT_EQ(second.mComponent->initialize(&host), Steinberg::kResultOk);
    EXPECT_EQ(log.Count("JUCE already initialized, 1 running."), 1u);
    EXPECT_EQ(log.Count("JUCE INITIALIZE GUI"), 1u);

    // The instance that installed the look-and-feel leaves first, on purpose: its lifetime must
    // follow the number of registered instances (2, now 1), not the instance that made it.
    first.mComponent->terminate();
    EXPECT_EQ(log.Count("JUCE shutdowned asked, still 1 running."), 1u);
    ASSERT_TRUE(ALookAndFeel::IsCreated()) << "the second instance still draws with it";
    EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), ALookAndFeel::GetExistingInstance());

    // The count goes from 1 to 0 here, and with it go the look-and-feel and the image manager.
    second.mComponent->terminate();
    EXPECT_EQ(log.Count("JUCE SHUTDOWN GUI 0 instance"), 1u);
    EXPECT_FALSE(ALookAndFeel::IsCreated());
    EXPECT_FALSE(CorvellImageManager::IsCreated());
    // JUCE falls back to its own look-and-feel instead of keeping the deleted one.
    EXPECT_EQ(dynamic_cast<ALookAndFeel*>(&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

//==============================================================================
// The accessibility state file

TEST(AccessibilityStateFile, ReadsOnlyAOneOrAZero)
{
    const fs::path folder = MakeTempFolder("accessibility-file");
    // An empty optional means that no choice is stored, which a caller can tell apart from a
    // stored "off".
    struct Case
    {
        const char* mText;
        std::optional<bool> mExpected;
    };
    // A line end after the digit is accepted, be it "\n" or "\r\n". "10" starts with a valid digit
    // and is still refused, so looking at the first character alone would not pass.
    const Case cases[] = {
        { "1", true }, { "0", false }, { "1\n", true }, { "0\r\n", false }, { "", std::nullopt },
        { "yes", std::nullopt }, { "10", std::nullopt },
    };
    for (const Case& c : cases)
    {
        // The cases share one path. WriteWhole truncates it, so the "0" that follows "1" leaves
        // nothing of the earlier text behind.
        const fs::path path = folder / "state.txt";
        WriteWhole(path, c.mText);
        EXPECT_EQ(Corvell::WrapperLib::AccessibilityStateFile(path.string()).Read(), c.mExpected) << '"' << c.mText << '"';
    }
    // An absent file gives the same answer as an unusable text, with no error to handle.
    EXPECT_EQ(Corvell::WrapperLib::AccessibilityStateFile((folder / "absent.txt").string()).Read(), std::nullopt);
}

TEST(AccessibilityStateFile, WritesOneOrZeroAndCreatesItsFolder)
{
    // The test leaves the "Corvell" folder to Write, which has to create it for the first write to
    // succeed.
    const fs::path path = MakeTempFolder("accessibility-write") / "Corvell" / "AccessibilityState.txt";
    const Corvell::WrapperLib::AccessibilityStateFile file(path.string());
    ASSERT_TRUE(file.Write(true));
    EXPECT_EQ(ReadWhole(path), "1");
    // The second write meets an existing file and must replace its content: appending would leave
    // "10", which Read refuses.
    ASSERT_TRUE(file.Write(false));
    EXPECT_EQ(ReadWhole(path), "0");
}

//==============================================================================
// initialize: accessibility

class AccessibilityAtInitialize : public ::testing::Test
{
protected:
    /** Creates the instance, lets `prepare` see the state file's path, then initializes. */
    void Start(const std::function<void(const fs::path&)>& prepare)
    {
        // The order matters: the state file's path can be asked of an instance that is not
        // initialized yet, which leaves room to clear and prepare the file before initialize reads
        // it.
        SetUpControllerResources();
        mInstance = std::make_unique<ControllerInstance>();
        mController = dynamic_cast<BaseController*>(mInstance->mController);
        ASSERT_NE(mController, nullptr);
        mPath = Corvell::Utf8ToPath(mController->GetAccessibilityStatePath());
        ASSERT_FALSE(mPath.empty());
        // Clears what an earlier run or test left, so that `prepare` alone decides whether
        // initialize finds a file.
        KeystrandTest::RemoveTestPath(mPath);
        prepare(mPath);
        ASSERT_EQ(mInstance->mComponent->initialize(&mHost), Steinberg::kResultOk);
        // Stays empty when the instrument has no such parameter; the tests then skip.
        mId = mController->GetReservedInternalParamId(Corvell::WrapperLib::kReservedInternalEnableAccessibility, 0);
    }
    void TearDown() override
    {
        if (mInstance != nullptr)
            mInstance->mComponent->terminate();
        // Comes after terminate, so a file the instance writes while closing is removed too.
        KeystrandTest::RemoveTestPath(mPath);
        // The switch belongs to the process, and a stored "1" turns it on; without this the tests
        // that follow would run with accessibility enabled.
        Corvell::WrapperLib::SetAccessibilityEnabled(false);
    }

    // Declared before the instance and so destroyed after it: the component was handed this
    // object's address at initialize.
    FakeHostApplication mHost;
    std::unique_ptr<ControllerInstance> mInstance;
    // A second view of the controller inside `mInstance`, not an owner; it is valid as long as the
    // instance is.
    BaseController* mController = nullptr;
    fs::path mPath;
    std::optional<uint32_t> mId;
};

TEST_F(AccessibilityAtInitialize, StoredChoiceSetsTheSwitchAndTheParameter)
{
    // The callback runs after the old file was removed and before initialize, so the "1" is what
    // initialize finds.
    ASSERT_NO_FATAL_FAILURE(Start([](const fs::path& path) { WriteWhole(path, "1"); }));
    if (!mId)
        GTEST_SKIP() << "the instrument has no EnableAccessibility";
    // Checked before waiting for the message thread: the switch is already set when initialize
    // returns, while the parameter's value may still be on its way.
    EXPECT_TRUE(Corvell::WrapperLib::IsAccessibilityEnabled());
    // Off the message thread the value is posted there.
    WaitForMessageThread();
    EXPECT_FLOAT_EQ(mController->GetParamFloat(*mId), 1.0f);
    // The stored choice wins over the parameter's initial value: initialize must not write that
    // value over the file.
    EXPECT_EQ(ReadWhole(mPath), "1");
}

TEST_F(AccessibilityAtInitialize, WithoutAFileTheParameterIsWrittenToIt)
{
    // `prepare` does nothing, and Start has removed the file, so this is the first start without a
    // stored choice.
    ASSERT_NO_FATAL_FAILURE(Start([](const fs::path&) {}));
    if (!mId)
        GTEST_SKIP() << "the instrument has no EnableAccessibility";
    EXPECT_FALSE(Corvell::WrapperLib::IsAccessibilityEnabled());
    // Also proves that the file was made: a missing one reads as an empty string, which equals
    // neither "1" nor "0".
    EXPECT_EQ(ReadWhole(mPath), mController->GetParamFloat(*mId) > 0.5f ? "1" : "0");
}

//==============================================================================
// Slot 0's preferences file across an initialize and a terminate

class PreferencesAcrossAClose : public ::testing::Test
{
protected:
    // The instance is created here but not initialized, which is enough to learn the file's path.
    // Each test writes the file before OpenAndClose lets initialize read it.
    void SetUp() override
    {
        SetUpControllerResources();
        mInstance = std::make_unique<ControllerInstance>();
        auto* controller = dynamic_cast<BaseController*>(mInstance->mController);
        ASSERT_NE(controller, nullptr);
        mPath = Corvell::Utf8ToPath(controller->GetSlotLookup(0).mSlot->mPreferences.GetFilePath());
        ASSERT_FALSE(mPath.empty());
        // The file is the process's: what other tests left is given back.
        mHadFile = fs::exists(mPath);
        // Kept as raw bytes, so TearDown can give back the same file. `mHadFile` is held
        // separately because an empty file and no file would both leave this string empty.
        if (mHadFile)
            mEarlier = ReadWhole(mPath);
    }
    void TearDown() override
    {
        // The instance goes first, so nothing it does to the file while being destroyed can follow
        // the restoring below.
        mInstance.reset();
        if (mHadFile)
            WriteWhole(mPath, mEarlier);
        else
            KeystrandTest::RemoveTestPath(mPath);
    }

    /** Writes `text` as the file, then opens and closes the instance as a host does; with
        `change`, the instance changes a preference of its own meanwhile, so its close writes
        the file. */
    void OpenAndClose(const std::string& text, bool change = false)
    {
        // Must come before initialize, which reads the preferences.
        WriteWhole(mPath, text);
        ASSERT_EQ(mInstance->mComponent->initialize(&mHost), Steinberg::kResultOk);
        // Lets the work that initialize posted to the message thread finish before the preference
        // is changed and the instance closed. The ten seconds bound the wait, and running out of
        // them fails the test.
        ASSERT_TRUE(DrainMessageThread(std::chrono::seconds(10)));
        if (change)
            dynamic_cast<BaseController*>(mInstance->mController)->SetSlotPreferenceValue("Changed", 1.0f, false, 0);
        // The instance object stays alive after this, closed; TearDown releases it once the test
        // has read the file.
        EXPECT_EQ(mInstance->mComponent->terminate(), Steinberg::kResultOk);
    }

    FakeHostApplication mHost;
    std::unique_ptr<ControllerInstance> mInstance;
    fs::path mPath;
    bool mHadFile = false;
    std::string mEarlier;
};

TEST_F(PreferencesAcrossAClose, AnEntryWithoutANameCostsOnlyItself)
{
    LogCapture log({ "gui error" });
    // The nameless entry stands first, so a reader that gave up on it would lose both entries
    // behind it. They are of the two kinds the file holds here, "param" and "gui".
    ASSERT_NO_FATAL_FAILURE(OpenAndClose(R"(<?xml version="1.0" encoding="utf-8"?>)"
                                         R"(<rootnode><param value="0.5"/><param name="KeptA" value="0.25"/>)"
                                         R"(<gui name="KeptB" value="1.5"/></rootnode>)",
                                         true));
    const std::string saved = ReadWhole(mPath);
    // "0.25" comes back as "0.250000": the value was parsed and written anew, so this cannot be
    // the planted file left untouched.
    EXPECT_NE(saved.find(R"(<param name="KeptA" value="0.250000"/>)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"(<gui name="KeptB" value="1.500000"/>)"), std::string::npos) << saved;
    // Exactly one report, for the one entry without a name.
    EXPECT_EQ(log.Count("Attribute (name) required not defined"), 1u) << log.AllLines();
}

TEST_F(PreferencesAcrossAClose, AFileThatDoesNotParseIsLeftAsItIs)
{
    // The text breaks off inside the second entry while the first is complete. Saving what could
    // be read of it would lose the rest of the user's file.
    const std::string text = R"(<rootnode><param name="KeptA" value="0.25"/><param name="KeptB" value=)";
    LogCapture log({ "gui error" });
    // Runs without `change`, so this covers a close after which the test itself altered no
    // preference.
    ASSERT_NO_FATAL_FAILURE(OpenAndClose(text));
    EXPECT_EQ(ReadWhole(mPath), text);
    EXPECT_EQ(log.Count(" Error on opening preferences XML file : "), 1u) << log.AllLines();
}

//==============================================================================
// OpenPresetDatabase: the instruments of the GUI description

/** A controller whose resource files are named "<name>.xml" and "<name>_gui.xml" in a
    folder of their own; the process's resources folder is given back afterwards. */
class PresetDatabaseInstruments : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUpControllerResources();
        // Read after SetUpControllerResources, so TearDown gives back the folder that the common
        // setup established, not the one before it.
        mSavedResources = Corvell::Resources::GetInstance()->GetResourcesFolder();
        mInstance = std::make_unique<ControllerInstance>();
        mController = dynamic_cast<BaseController*>(mInstance->mController);
        ASSERT_NE(mController, nullptr);
    }
    void TearDown() override
    {
        // Releases the instance while its own resources folder is still set.
        mInstance.reset();
        Corvell::Resources::GetInstance()->SetResourcesFolder(mSavedResources);
    }

    /** Points the controller at a GUI description holding `gui` (none when null). */
    void UseGuiXml(const std::string& name, const char* gui)
    {
        // Each name gets its own folder, so the cases of one test do not share files.
        const fs::path folder = MakeTempFolder(("gui-" + name).c_str());
        // The plain configuration is present in each case; the cases differ in the GUI description
        // alone.
        WriteWhole(folder / (name + ".xml"), "<rootnode/>");
        if (gui != nullptr)
            WriteWhole(folder / (name + "_gui.xml"), gui);
        Corvell::Resources::GetInstance()->AddNewResourcesPath(folder.string() + "/");
        // The controller derives its file names from a module name: "dbone.so" leads to
        // "dbone.xml" and "dbone_gui.xml". The folder is registered on the line before, so the
        // files can be found by then.
        mController->LoadConfigurationFileNames(name + ".so");
    }

    std::string mSavedResources;
    std::unique_ptr<ControllerInstance> mInstance;
    BaseController* mController = nullptr;
};

TEST_F(PresetDatabaseInstruments, NamesBecomeInstrumentKeys)
{
    struct Case
    {
        const char* mName;
        const char* mGui;
        std::vector<int32_t> mKeys;
    };
    // A list yields its keys in the order of the names, and "keystrand" shows that case does not
    // matter. A description without a "database" element is no error and gives the product's own
    // key.
    const Case cases[] = {
        { "dbnamed", R"(<rootnode><database instruments="Keystrand,Solenne"/></rootnode>)", { 82, 83 } },
        { "dbone", R"(<rootnode><database instruments="keystrand"/></rootnode>)", { 82 } },
        { "dbabsent", R"(<rootnode><other/></rootnode>)", { 82 } },
        // Without "instruments" the product's name counts, not the module's file name.
        { "dbdefault", R"(<rootnode><database/></rootnode>)", { 82 } },
    };
    for (const Case& c : cases)
    {
        UseGuiXml(c.mName, c.mGui);
        // Starts with a foreign key: a call that appended would return 7 and 82 and fail the
        // comparison.
        std::vector<int32_t> keys { 7 };
        EXPECT_TRUE(mController->OpenPresetDatabase(keys)) << c.mName;
        EXPECT_EQ(keys, c.mKeys) << c.mName;
    }
}

TEST_F(PresetDatabaseInstruments, UnknownInstrumentNameIsAnError)
{
    // The first name is known, so the error has to come from looking at the whole list, not from
    // the first entry.
    UseGuiXml("dbunknown", R"(<rootnode><database instruments="Keystrand,Nowhere"/></rootnode>)");
    std::vector<int32_t> keys;
    // Caught by hand because the message is checked, not just the type.
    try
    {
        mController->OpenPresetDatabase(keys);
        FAIL() << "no exception";
    }
    catch (const Corvell::CException& error)
    {
        // rfind from position 0 tests for a prefix: the message must begin with this text, and
        // what follows it is left open.
        EXPECT_EQ(std::string(error.what()).rfind("Error: Unknown instrument name 'Nowhere' in gui xml. ", 0), 0u)
            << error.what();
    }
}

TEST_F(PresetDatabaseInstruments, UnknownInstrumentNameStopsInitialize)
{
    UseGuiXml("dbinit", R"(<rootnode><database instruments="Keystrand,Nowhere"/></rootnode>)");
    FakeHostApplication host;
    // The exception that OpenPresetDatabase throws for this name must not leave initialize; the
    // host gets a result code instead.
    EXPECT_EQ(mInstance->mComponent->initialize(&host), Steinberg::kResultFalse);
    // Terminated here, even after the refusal, because `host` is local to the test and TearDown
    // releases the instance after it is gone.
    mInstance->mComponent->terminate();
}

TEST_F(PresetDatabaseInstruments, UnreadableGuiXmlIsLoggedAndRefused)
{
    // No file, a wrong root element and a text that breaks off: the three are refused alike and
    // share one log message.
    const std::pair<const char*, const char*> cases[] = {
        { "dbmissing", nullptr },
        { "dbnoroot", R"(<other><database instruments="Keystrand"/></other>)" },
        { "dbbroken", R"(<rootnode><database)" },
    };
    for (const auto& [name, gui] : cases)
    {
        UseGuiXml(name, gui);
        // A new capture for each case, made after the file names are loaded, so the expected count
        // is 1 each time.
        LogCapture log({ "init error" });
        // The key put in here must be gone after a refusal as well: the caller gets an empty list,
        // not the old one.
        std::vector<int32_t> keys { 7 };
        EXPECT_FALSE(mController->OpenPresetDatabase(keys)) << name;
        EXPECT_TRUE(keys.empty()) << name;
        EXPECT_EQ(log.Count("GUI XML file not found for database initialization "), 1u) << name << log.AllLines();
    }
}

//==============================================================================
// The controller object's presentation setters, internal data and descriptor queries

class ControllerObjectServices : public InitializedControllerTest
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartController()); }
    void TearDown() override { mInstance->mComponent->terminate(); }

    // The position in the product's descriptor table serves as the parameter's id. An unknown name
    // is reported as a failure with the name, and the test goes on.
    uint32_t IdOf(const char* name) const
    {
        const auto [index, found] = Corvell::WrapperLib::FindParamIndexByName(BaseController::kProductInstrumentKey, name);
        EXPECT_TRUE(found) << name;
        return static_cast<uint32_t>(index);
    }
};

TEST_F(ControllerObjectServices, TheProductBrowsesWithoutTheStore)
{
    Corvell::JuceCorvellLib::IPresetManager* presets = mController->GetPresetManager();
    ASSERT_NE(presets, nullptr);
    Corvell::JuceCorvellLib::PresetBrowserController* browser = presets->FindPresetBrowserController();
    ASSERT_NE(browser, nullptr);
    // A null cast result shows that the browser is not the store's kind of controller, although
    // one exists.
    EXPECT_EQ(dynamic_cast<Corvell::JuceCorvellLib::TonebazaarController*>(browser), nullptr);
    // With no store behind the browser, a delivery is answered with false.
    EXPECT_FALSE(presets->DeliverStorePacks({}));
}

TEST_F(ControllerObjectServices, DescriptorQueriesByName)
{
    constexpr int32_t key = BaseController::kProductInstrumentKey;
    // A value no query here returns. It is set again before each check of the output, so the 0.7
    // must come from the call being tested and not from the one before.
    float defaultValue = -1.0f;
    EXPECT_TRUE(mController->IsParamNamedSavedInState("Volume", key, defaultValue));
    EXPECT_FLOAT_EQ(defaultValue, 0.7f);
    defaultValue = -1.0f;
    EXPECT_TRUE(mController->IsParamNamedSavedInPreset("Volume", key, defaultValue));
    EXPECT_FLOAT_EQ(defaultValue, 0.7f);
    // Shows that the answers depend on the descriptor's flags: this parameter exists but is saved
    // in neither place.
    EXPECT_FALSE(mController->IsParamNamedSavedInState("VST3_PitchBend", key, defaultValue));
    EXPECT_FALSE(mController->IsParamNamedSavedInPreset("VST3_PitchBend", key, defaultValue));
    EXPECT_FALSE(mController->IsParamNamedOptimizeSave("Volume", key, defaultValue));
    EXPECT_FALSE(mController->IsParamNamedResetOnLoad("Volume", key));

    defaultValue = -1.0f;
    // An unknown name answers false and leaves the output as it was, so a caller must look at the
    // result before using the value.
    EXPECT_FALSE(mController->IsParamNamedSavedInState("No Such Parameter", key, defaultValue));
    EXPECT_FLOAT_EQ(defaultValue, -1.0f);
    EXPECT_TRUE(mController->HasParamNamed("Volume", key));
    EXPECT_FALSE(mController->HasParamNamed("No Such Parameter", key));
}

TEST_F(ControllerObjectServices, ARangeErrorOfTheDescriptorTablesNamesTheInstrument)
{
    constexpr int32_t key = BaseController::kProductInstrumentKey;
    const std::string name = Corvell::JuceCorvellLib::GetInstrumentTableName(static_cast<uint32_t>(key));
    // With an empty name the text searched for below would no longer identify an instrument.
    ASSERT_FALSE(name.empty());
    LogCapture log({ "parameters error" });
    // The index lies past the end of the table; the query answers true and also logs the
    // instrument by name, not by its number.
    EXPECT_TRUE(Corvell::WrapperLib::IsParamIndexOutOfRange(key, 999999, true));
    EXPECT_EQ(log.Count("inInstrumentId = " + name), 1u) << log.AllLines();
}

TEST_F(ControllerObjectServices, InternalDataOfAFloatAndOfNoInternalId)
{
    const auto id = mController->GetReservedInternalParamId(Corvell::WrapperLib::kReservedInternalEnableAccessibility, 0);
    if (!id)
        GTEST_SKIP() << "the instrument has no internal parameter to read";
    // The outputs start with values the call must change: kind 99 and, for the flags, true.
    uint32_t kind = 99;
    const void* data = nullptr;
    bool changed = true;
    bool busy = true;
    mController->GetInternalParamData(*id, kind, data, changed, busy);
    // Kind 4 goes with a pointer to a float, which is what makes the cast below valid.
    EXPECT_EQ(kind, 4u);
    ASSERT_NE(data, nullptr);
    EXPECT_FLOAT_EQ(*static_cast<const float*>(data), mController->GetParamFloat(*id));
    EXPECT_FALSE(busy);

    // Three ways not to be an internal parameter: a host parameter's id, an id with every bit set,
    // and one with the internal bit but an index past the table.
    for (const uint32_t other : { IdOf("Volume"), 0xFFFFFFFFu, Corvell::WrapperLib::kInternalParamIdBit | 999999u })
    {
        kind = 99;
        // Points somewhere on purpose: the call has to write the null itself, along with kind 0
        // and an unchanged flag.
        data = &kind;
        changed = true;
        mController->GetInternalParamData(other, kind, data, changed);
        EXPECT_EQ(kind, 0u) << other;
        EXPECT_EQ(data, nullptr) << other;
        EXPECT_FALSE(changed) << other;
    }
}

TEST_F(ControllerObjectServices, UnitsAndMappingReachTheParameterAndTheDescriptor)
{
    const uint32_t id = IdOf("Attack");
    // Unit and mapping are held as copies. References into the descriptor would follow the changes
    // below, and nothing would be left to restore.
    const std::string savedUnit = mController->GetParamDescriptor(id).mUnit;
    const auto savedMapping = mController->GetParamDescriptor(id).mMapping;

    mController->SetParamUnits(id, "ms");
    EXPECT_EQ(mController->GetParamDescriptor(id).mUnit, "ms");

    // Changes the range of a copy and leaves the rest of the mapping as the instrument has it; the
    // descriptor sees it once SetParamMapping is called.
    Corvell::MappingTools::PotardMappingHolder mapping = savedMapping;
    mapping.SetRange(0.0f, 250.0f);
    mController->SetParamMapping(id, mapping);
    EXPECT_FLOAT_EQ(mController->GetParamDescriptor(id).mMapping.GetMax(), 250.0f);

    // Through the face parameter actions use.
    auto* editor = dynamic_cast<Corvell::WrapperLib::IParamInfoEditor*>(static_cast<Corvell::WrapperLib::IParamManager*>(mController));
    // A cast from one interface of the controller to another: it succeeds because both belong to
    // the same object. The unit set through it must land in the same descriptor as the one set
    // directly.
    ASSERT_NE(editor, nullptr);
    editor->SetParamUnit(id, "s");
    EXPECT_EQ(mController->GetParamDescriptor(id).mUnit, "s");

    // The descriptor table is the process's: give it back as it was.
    mController->SetParamUnits(id, savedUnit);
    // The range of 0 to 250 would otherwise stay in the table for later tests that use this
    // parameter.
    mController->SetParamMapping(id, savedMapping);
}

TEST_F(ControllerObjectServices, DefaultBankOfAnInstrumentProduct)
{
    // An instrument starts with no default bank, given as an empty name.
    EXPECT_FALSE(mController->IsEffectProduct());
    EXPECT_EQ(mController->GetInitialDefaultPresetBank(), "");
}

} // namespace

// The value cache of the audio side is filled from every parameter of a slot at once; the
// lists walked must give what the single look-ups give, past the ends of the lists too.
class ControllerValueRead : public InitializedControllerTest
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartController()); }
    void TearDown() override { mInstance->mComponent->terminate(); }
};

TEST_F(ControllerValueRead, AllValuesOfASlotAtOnceAreTheSingleValues)
{
    using Corvell::WrapperLib::MakeInternalParamId;
    using Corvell::WrapperLib::MakeVstParamId;
    const int32_t key = BaseController::kProductInstrumentKey;
    const uint32_t hostCount = Corvell::WrapperLib::GetInstrumentDescriptorCount(key);
    const uint32_t internalCount = Corvell::WrapperLib::GetInstrumentInternalDescriptorCount(key);
    // The loop below sets the first four parameters, so they have to exist.
    ASSERT_GT(hostCount, 4u);
    // Gives four different values, 0.125, 0.25, 0.375 and 0.5, so a bulk read that is off by one
    // entry cannot match.
    for (uint32_t i = 0; i < 4; ++i)
        mInstance->mController->setParamNormalized(MakeVstParamId(0, i), 0.125 * (i + 1));

    // Marks an entry that nobody wrote.
    constexpr float kUntouched = -7.0f;
    // Goes one slot past the last, where both ways of reading must still agree.
    for (uint32_t slot = 0; slot < BaseController::kNbSlots + 1; ++slot)
    {
        SCOPED_TRACE(slot);
        // Three past the instrument's lists: those entries keep what they hold.
        std::vector<float> host(hostCount + 3, kUntouched), internal(internalCount + 3, kUntouched);
        mController->ReadCurrentParamValues(slot, host, internal);

        // An empty answer of the single look-up leaves the mark in place, just as the bulk read
        // should for an entry it has no value for.
        std::vector<float> hostOneByOne(host.size(), kUntouched), internalOneByOne(internal.size(), kUntouched);
        for (uint32_t i = 0; i < hostOneByOne.size(); ++i)
            if (const auto value = mController->GetCurrentHostParamValue(MakeVstParamId(slot, i)))
                hostOneByOne[i] = *value;
        for (uint32_t i = 0; i < internalOneByOne.size(); ++i)
            if (const auto value = mController->GetCurrentInternalParamValue(MakeInternalParamId(slot, i)))
                internalOneByOne[i] = *value;
        // Compares whole lists, the three surplus entries included: a bulk read that wrote past
        // the instrument's parameters would show here.
        EXPECT_EQ(host, hostOneByOne);
        EXPECT_EQ(internal, internalOneByOne);
        // Two lists full of marks would be equal too; this makes sure that slot 0 was really read.
        if (slot == 0)
        {
            for (uint32_t i = 0; i < 4; ++i)
                EXPECT_NE(host[i], kUntouched) << i;
        }
    }
}

// The engine's binding takes every parameter object of a slot in one set; each entry must be
// the object the single look-up finds for its id.
TEST_F(ControllerValueRead, TheSlotSetHoldsTheObjectsOfTheSingleLookUps)
{
    using Corvell::WrapperLib::BaseParameter;
    using Corvell::WrapperLib::MakeInternalParamId;
    using Corvell::WrapperLib::MakeVstParamId;
    BaseController& controller = *mController;
    for (uint32_t slot = 0; slot < BaseController::kNbSlots + 1; ++slot)
    {
        SCOPED_TRACE(slot);
        const auto set = controller.MakeSlotParameterSet(slot);
        // A slot past the last yields an empty set and no error. The loop moves on, since the
        // checks below need a slot that exists.
        if (slot >= BaseController::kNbSlots)
        {
            EXPECT_TRUE(set.mVstParams.empty());
            EXPECT_TRUE(set.mInternalParams.empty());
            continue;
        }
        EXPECT_EQ(set.mSlotIndex, slot);
        EXPECT_EQ(set.mInstrumentKey, controller.GetSlotInstrumentKey(slot));
        // The element checks below run over the set's own size and would pass on an empty one; for
        // slot 0 the host's parameter count pins that size.
        if (slot == 0)
        {
            EXPECT_EQ(set.mVstParams.size(), static_cast<size_t>(controller.getParameterCount()));
        }
        // Taken once per slot and handed to each single look-up.
        const auto lookup = controller.GetSlotLookup(slot);
        // The position in the set stands for the index in the id. Addresses are compared, so an
        // equal copy of a parameter would not do, and the fatal check stops at the first entry
        // that differs.
        for (uint32_t i = 0; i < set.mVstParams.size(); ++i)
            ASSERT_EQ(set.mVstParams[i], controller.FindParamInSlot(MakeVstParamId(slot, i), lookup)) << i;
        // The same rule for the internal list, whose ids are built by the other function.
        for (uint32_t i = 0; i < set.mInternalParams.size(); ++i)
            ASSERT_EQ(set.mInternalParams[i], controller.FindParamInSlot(MakeInternalParamId(slot, i), lookup)) << i;
    }
}
