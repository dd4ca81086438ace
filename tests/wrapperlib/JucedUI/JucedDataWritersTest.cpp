// The editor's writers of data and text parameters, through the shell's own controller over
// parameters read from an instrument description: every block written has the parameter's
// declared size and reads back as written.

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/SampleBrowser/SampleBrowser.h"
#include "jucecorvelllib/src/actions/ABComparison.h"
#include "jucecorvelllib/src/actions/LocalPresetManager.h"
#include "jucecorvelllib/src/actions/VaroPresetManager.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/editors/curves/CurveEditor.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/NoteCurveData.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/NoteCurveEditor.h"
#include "jucecorvelllib/src/widgets/editors/functions/FunctionRecord.h"
#include "jucecorvelllib/src/widgets/editors/functions/ParamDataFunctionEditor.h"
#include "jucecorvelllib/src/widgets/tools/DispersionPanel.h"
#include "jucecorvelllib/src/widgets/text/TextBoxControlled.h"
#include "jucecorvelllib/src/widgets/files/VaroFileBrowser.h"
#include "tests/wrapperlib/JucedUI/FakeParamRegistry.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wrapperlib/CorvellProcessor/ContentLoaderA/DescriptionTestSupport.h"
#include "wrapperlib/src/JucedUI/JucedGuiParamController.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/InternalParam.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/Params/ParameterNotifier.h"
#include "wrapperlib/src/Params/VstParam.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::WrapperLib;
using Corvell::JuceCorvellLib::ABComparison;
using Corvell::JuceCorvellLib::DispersionPanel;
using Corvell::JuceCorvellLib::LocalPresetManager;
using Corvell::JuceCorvellLib::SampleBrowser;
using Corvell::JuceCorvellLib::VaroPresetManager;
using Corvell::JuceCorvellLib::TextBoxControlled;
using Corvell::JuceCorvellLib::VaroFileBrowser;
using Corvell::JuceCorvellLib::DeclarativeUI::IViewControlled;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;
using Bytes = std::vector<std::uint8_t>;

// Returns the whole file, opened as binary so that line ends stay as they are. A file that can't
// be opened gives an empty string and no error, so the caller has to notice it from the content.
std::string ReadFixture(const char* name)
{
    std::ifstream in(std::filesystem::path(KEYSTRAND_TEST_FIXTURES) / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/** The slot-0 parameters of a description, edited as the controller's edit path does: a
    value of the other kind, or a block longer than the parameter's, is refused. */
class DescribedParams : public KeystrandTest::FakeParamRegistry
{
public:
    // Keeps a reference to `table`, not a copy: the description has to outlive this object. Every
    // parameter is given the notifier inherited from the registry, so a change made by any road
    // below reaches the registered listeners.
    explicit DescribedParams(const InstrumentParamDesc& table) : mTable(table)
    {
        // A VST parameter's id is its plain index in the description; an internal one's is made
        // from slot 0 and its index.
        for (uint32_t index = 0; index < table.mVstParamDescriptors.size(); ++index)
            mParams[index] = std::make_unique<VstParam>(index, table.mVstParamDescriptors[index], &mNotifier);
        for (uint32_t index = 0; index < table.mInternalParamDescriptors.size(); ++index)
        {
            const uint32_t id = MakeInternalParamId(0, index);
            mParams[id] = std::make_unique<InternalParam>(id, table.mInternalParamDescriptors[index], &mNotifier);
        }
    }

    void BeginEdit(uint32_t, uint32_t) override {}
    void EndEdit(uint32_t, uint32_t) override {}
    bool SetParamValueFromAnyThread(uint32_t source, uint32_t id, const ParamValue& value) override
    {
        // The default value stands for the declaration: its kind is the parameter's kind and its
        // size the declared block size.
        const ParamValue& block = GetParamDescriptor(id).mDefaultValue;
        // Only a longer block is refused. With the 16 bytes of Label, 20 bytes are turned away,
        // while 12 are stored as 12. A writer that forgets to fill up the block is therefore not
        // caught here, but by the tests' comparison of the whole stored value. A parameter of
        // variable size takes any length.
        if (value.IsData() != block.IsData()
            || (value.IsData() && !GetParamDescriptor(id).HasFlag(ParamFlags::kVariableSize)
                && value.GetSize() > block.GetSize()))
        {
            // Counted as well as reported by the return value, since a writer may drop that value:
            // a test can then tell a refused write from one that was never tried.
            ++mRefused;
            return false;
        }
        mParams.at(id)->SetValueAndNotify(value, source, true);
        return true;
    }
    const ParameterDescriptor& GetParamDescriptor(uint32_t id) const override
    {
        // The table knows nothing of slots, so the slot part is taken off the id first.
        return mTable.GetDescriptor(GetIndexInSlot(id));
    }

    /** A change by another road (the host, a preset). */
    void HostSetsData(uint32_t id, const Bytes& bytes)
    {
        // Goes straight to the parameter, past the kind and size checks above and without touching
        // mRefused. This lets a test store a block shorter than the declared one.
        mParams.at(id)->SetValueAndNotify(ParamValue(bytes.data(), bytes.size()), ChangeSource::kHost, true);
    }
    void HostSets(uint32_t id, float value)
    {
        mParams.at(id)->SetValueAndNotify(ParamValue(value), ChangeSource::kHost, true);
    }
    // Copies the bytes at their stored length, which may differ from the declared one. A value
    // that gives no data pointer comes back as an empty vector.
    Bytes Data(uint32_t id)
    {
        uint32_t size = 0;
        const auto* bytes = static_cast<const std::uint8_t*>(GetParamInterface(id).GetValue().GetData(size));
        return bytes == nullptr ? Bytes {} : Bytes(bytes, bytes + size);
    }
    float Value(uint32_t id) { return GetParamInterface(id).GetValue().GetFloat(); }

    int mRefused = 0;

private:
    const InstrumentParamDesc& mTable;
};

/** A view bound to one parameter that writes text through the binding. */
class TextView : public SmartComponent, public IViewControlled
{
public:
    // Passes itself as the component as well as the controlled view. The generator and the id
    // decide which parameter the calls with index -1 work on.
    TextView(Corvell::JuceCorvellLib::DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t id)
        : SmartComponent("text"), IViewControlled(generator, id, this)
    {
    }
    // Called in this destructor, while both bases are still whole, and not left to one of theirs.
    ~TextView() override { EndSlotLifetime(); }
    // Changes are ignored: the tests read the parameter, not what this view would show.
    void UpdateViewFromModel(std::int32_t) override {}
};

// The block a text has to arrive as: its characters, then zeros up to `size`. Longer text is cut
// with no zero kept at the end, so "Grand piano" in 8 bytes is "Grand pi", and "Untitled" fills 8
// bytes exactly.
Bytes Text(const std::string& text, std::size_t size)
{
    Bytes bytes(text.begin(), text.end());
    bytes.resize(size, 0);
    return bytes;
}

/** `bytes` as a block of `size`: cut, or zero-filled after them. */
Bytes Fit(Bytes bytes, std::size_t size)
{
    bytes.resize(size, 0);
    return bytes;
}

Bytes FloatBytes(std::initializer_list<float> values)
{
    Bytes bytes(values.size() * sizeof(float));
    // The floats are copied as they lie in memory, in the machine's own byte order.
    std::memcpy(bytes.data(), values.begin(), bytes.size());
    return bytes;
}

/** A left-button event at (x, y) of `component`, pressed at `down`. */
juce::MouseEvent MouseAt(juce::Component& component, float x, float y, juce::Point<float> down)
{
    // The event's component and its originator are the same, so x and y are in that component's
    // own coordinates. The click count is 1 and the last argument, the dragged flag, stays false
    // even for an event handed to mouseDrag.
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {x, y},
                            juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                            &component, juce::Time(), down, juce::Time(), 1, false);
}

// The form in which the presets written by these tests carry a data block.
std::string Base64(const Bytes& bytes)
{
    return juce::Base64::toBase64(bytes.data(), bytes.size()).toStdString();
}

// Joins the real view builder to DescribedParams, over the parameters of data_instrument.xml. A
// test writes a view with Build, takes its parts with Find, lets them write, and then compares the
// stored block in mParams and the count of refused writes.
class JucedDataWritersTest : public KeystrandTest::DescriptionTest
{
public:
    void SetUp() override
    {
        DescriptionTest::SetUp();
        // The override is static, so it holds beyond this object. It points the local presets at
        // the test's temporary folder until TearDown takes it back.
        LocalPresetManager::SetRootsOverride(LocalPresetManager::Roots { (mFolder / "data").string(),
                                                                         (mFolder / "shared").string() });
        mRead = KeystrandTest::ReadDescription(ReadFixture("data_instrument.xml"));
        // On a failed read SetUp ends before mParams and mBuilder exist. GoogleTest then skips the
        // test body but still runs TearDown, which uses neither of them.
        ASSERT_EQ(mRead.mResult, 1) << mLog.AllLines();
        mParams = std::make_unique<DescribedParams>(mRead.Table());
        JucedUIBuilderContext context;
        context.mParamManager = mParams.get();
        // A name that the description lacks is answered with kNoParamId, not with the index that
        // came along with the failed search.
        context.mFindParamByName = [this](const std::string& name) -> uint32_t {
            const auto [index, found] = mRead.Table().FindByName(name);
            return found ? static_cast<uint32_t>(index) : kNoParamId;
        };
        const auto& table = mRead.Table();
        // Counts are taken from the table at each call, so VST and internal parameters stay apart
        // as the description lists them.
        context.mParameterCounts = [&table] {
            return Corvell::JuceCorvellLib::DeclarativeUI::ParameterCounts {
                static_cast<uint32_t>(table.mVstParamDescriptors.size()),
                static_cast<uint32_t>(table.mInternalParamDescriptors.size()) };
        };
        mRoot.setSize(400, 300);
        mBuilder = std::make_unique<JucedUIBuilder>(std::move(context), &mRoot, 0);
        // The same folder that Build writes view.xml to and that the tests put their presets in.
        mBuilder->GetShared().mResourcesFolder = mFolder.string();
    }

    void TearDown() override
    {
        // Without this the next test in the same process would start with roots in a folder of
        // this one.
        LocalPresetManager::SetRootsOverride(std::nullopt);
        DescriptionTest::TearDown();
    }

    // The index found in the table is used as the parameter id as it stands, so the two must agree
    // in slot 0. An unknown name is reported with EXPECT, because ASSERT can't be used in a
    // function that returns a value; the call then still returns an index.
    uint32_t Id(const std::string& name) const
    {
        const auto [index, found] = mRead.Table().FindByName(name);
        EXPECT_TRUE(found) << name;
        return static_cast<uint32_t>(index);
    }

    // Writes the two XML fragments into one view file, replacing the one before, and builds it.
    // The assertion only leaves this function: a caller that must stop as well wraps the call in
    // ASSERT_NO_FATAL_FAILURE.
    void Build(const std::string& components, const std::string& actions = {})
    {
        const auto path = mFolder / "view.xml";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before BuildView opens it.
        std::ofstream(path) << "<rootnode><components>" << components << "</components><actions>" << actions
                            << "</actions></rootnode>";
        ASSERT_TRUE(mBuilder->BuildView(path.string())) << mBuilder->GetLastErrorMessage();
    }

    // Looks among the components first and then among the actions. A title not found and one found
    // with another type both end as a null cast, so the exception means either.
    template <typename T>
    T& Find(const std::string& title)
    {
        auto* found = dynamic_cast<T*>(mBuilder->FindComponent(title));
        if (found == nullptr)
            found = dynamic_cast<T*>(mBuilder->FindAction(title));
        if (found == nullptr)
            throw std::runtime_error("not found: " + title);
        return *found;
    }

    // Declared before the components and the builder, so JUCE is started before them and shut down
    // after them.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = KeystrandTest::MakeTempFolder("juced-data-writers");
    KeystrandTest::DescriptionRead mRead;
    std::unique_ptr<DescribedParams> mParams;
    // The builder holds a pointer to this root, and a pointer to mParams above, so both are
    // declared before it.
    SmartComponent mRoot { "root" };
    // Last, and so the first to be destroyed, while the root, the parameters and the description
    // are still there.
    std::unique_ptr<JucedUIBuilder> mBuilder;
};

// The text length offered to a view is the declared block size, whatever the block is used for.
// Level holds a plain float, has no block, and answers 0.
TEST_F(JucedDataWritersTest, TheControllerAnswersTheDeclaredBlockSize)
{
    const struct
    {
        const char* name;
        std::int32_t size;
    } cases[] = { { "Label", 16 }, { "Title", 8 }, { "Curve", 16 }, { "Path", 512 }, { "Level", 0 } };
    for (const auto& c : cases)
    {
        // Made anew for each parameter, as a view is bound for life; -1 below means the parameter
        // it was bound to here.
        TextView view(mBuilder.get(), static_cast<std::int32_t>(Id(c.name)));
        EXPECT_EQ(view.GetParameterController(-1).GetMaxTextLength(), c.size) << c.name;
    }
}

// Each row clears its parameter, builds a view if it has one, writes a text and compares the full
// block. The rows reach the parameter through a bare binding, a text box and a file browser.
TEST_F(JucedDataWritersTest, TextWritersSendTheWholeBlock)
{
    struct WriterCase
    {
        const char* what;
        const char* param;
        std::string components;
        std::function<void(JucedDataWritersTest&)> write;
        // The text as it has to arrive, already cut to the block where it is too long.
        std::string text;
    };
    std::filesystem::create_directories(mFolder / "presets");
    // Only the file's name counts in this test: the browser shows "Bell.xml" as "Bell".
    std::ofstream(mFolder / "presets" / "Bell.xml") << "<rootnode/>";
    const std::vector<WriterCase> cases {
        { "a bound view's SetParamText", "Label", "",
          [](JucedDataWritersTest& t) {
              TextView view(t.mBuilder.get(), static_cast<std::int32_t>(t.Id("Label")));
              view.SetParamText(-1, "Hello", true);
          },
          "Hello" },
        { "SetParamText of a text parameter", "Title", "",
          [](JucedDataWritersTest& t) {
              TextView view(t.mBuilder.get(), static_cast<std::int32_t>(t.Id("Title")));
              // Eleven characters for a block of eight: the last three are dropped and no closing
              // zero is left.
              view.SetParamText(-1, "Grand piano", true);
          },
          "Grand pi" },
        { "a text box", "Label",
          R"(<textbox title="Box" param="Label" data-type="string" editable="1" x="0" y="0" w="80" h="20"/>)",
          [](JucedDataWritersTest& t) { t.Find<TextBoxControlled>("Box").SetText("abc"); }, "abc" },
        { "a file browser's shown name", "Label",
          R"(<varo_file_browser title="Files" x="0" y="0" w="100" h="20" extension=".xml">)"
          R"(<multiple_params param="Path" title="file-path"/><multiple_params param="Label" title="file-name"/>)"
          R"(<folder path="presets"/></varo_file_browser>)",
          [](JucedDataWritersTest& t) { t.Find<VaroFileBrowser>("Files").SetFile("Bell.xml"); }, "Bell" },
    };
    for (const WriterCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Three of the rows write to Label. Clearing it keeps an earlier row's text from being
        // taken for the result of this one.
        mParams->HostSetsData(Id(c.param), Bytes(mParams->GetParamDescriptor(Id(c.param)).mDefaultValue.GetSize(), 0));
        if (!c.components.empty())
        {
            ASSERT_NO_FATAL_FAILURE(Build(c.components));
        }
        c.write(*this);
        const std::size_t size = mParams->GetParamDescriptor(Id(c.param)).mDefaultValue.GetSize();
        // The comparison includes the length. For "abc" in Label the writer must send 3 characters
        // and 13 zeros; 3 bytes alone would be accepted by DescribedParams but fail here.
        EXPECT_EQ(mParams->Data(Id(c.param)), Text(c.text, size));
        // Never reset in this test, so one refused write also fails the rows after it.
        EXPECT_EQ(mParams->mRefused, 0);
    }
    // The browser's path parameter holds the selection.
    const Bytes path = mParams->Data(Id("Path"));
    // The text ends at the first zero, or at the end of the block if it is full. Only the tail is
    // compared below, since the folder in front of it is a temporary one.
    const std::string pathText(path.begin(), std::find(path.begin(), path.end(), std::uint8_t { 0 }));
    EXPECT_TRUE(pathText.ends_with("/presets/Bell.xml")) << pathText;
}

// The same rule for writers whose data comes from files, bars, strokes and clicks. A row gives the
// bytes as the source holds them, shorter or longer than the block, and the loop works out what
// must be stored.
TEST_F(JucedDataWritersTest, PresetsSamplesAndBarsSendTheWholeBlock)
{
    struct BlockCase
    {
        const char* what;
        const char* param;
        std::string components;
        std::string actions;
        std::function<void(JucedDataWritersTest&)> write;
        /** What the writer has to send, before it is fitted to the declared block. */
        Bytes sent;
    };
    // 12 bytes for the 16 of Label: four zeros have to follow.
    const Bytes shortData { 't', 'w', 'e', 'l', 'v', 'e', ' ', 'b', 'y', 't', 'e', 's' };
    // 20 bytes for the 16 of Label: the last four have to go. The values run from 1 to 20, with no
    // zero among them, so a kept byte can't be mistaken for filling.
    Bytes longData(20);
    for (std::size_t k = 0; k < longData.size(); ++k)
        longData[k] = static_cast<std::uint8_t>(k + 1);

    // Local presets of one target: Label, named into Title.
    const std::filesystem::path user = mFolder / "data" / "env" / "User";
    std::filesystem::create_directories(user);
    // Writes a preset of one parameter. Its id 0 fits the single controlled parameter, Label, of
    // the manager declared below.
    const auto localPreset = [&user](const std::string& name, const Bytes& label) {
        std::ofstream(user / (name + ".lp")) << R"(<?xml version="1.0" encoding="utf-8"?><rootnode>)"
                                             << R"(<protection flag="User"/><size nb-params="1"/>)"
                                             << R"(<param id="0" value=")" << Base64(label) << R"("/></rootnode>)";
    };
    localPreset("Short", shortData);
    localPreset("Long", longData);
    // Serves as the file's name and as the text expected in Title, whose 8 bytes keep "Grand pi".
    const std::string grandPiano = "Grand piano";
    localPreset(grandPiano, shortData);
    const std::string local = R"(<localpresetmanager title="Local" extension="lp" path="env">)"
                              R"(<controlled-block preset-name-param="Title"><controlled param="Label"/>)"
                              R"(</controlled-block></localpresetmanager>)";
    // Returns the row's action. The name is captured by value, since the action runs long after
    // this call has returned.
    const auto loadLocal = [](const std::string& name) {
        return [name](JucedDataWritersTest& t) {
            auto& manager = t.Find<LocalPresetManager>("Local");
            const auto& list = manager.GetUserList();
            // Searched by name, so the row does not depend on the order in which the manager lists
            // the files.
            const auto at = std::find(list.begin(), list.end(), name);
            ASSERT_NE(at, list.end()) << name;
            // LoadPreset counts the factory presets first and the user's after them: with none of
            // the former, the third user preset has index 2.
            const auto index = manager.GetNbFactoryPresets() + static_cast<std::int32_t>(at - list.begin());
            ASSERT_TRUE(manager.LoadPreset(index, 0)) << manager.GetLastErrorMessage();
        };
    };

    const std::string varo = R"(<varo_preset_manager title="Varo"><param key="label" name="Label"/></varo_preset_manager>)";
    // The file is written at once, while the rows are being set up; only the loading waits until
    // the row runs. The returned action keeps its own copy of the path.
    const auto loadVaro = [this](const std::string& name, const Bytes& label) {
        const std::filesystem::path path = mFolder / (name + ".xml");
        std::ofstream(path) << R"(<?xml version="1.0" encoding="utf-8"?><rootnode><param key="label" value=")"
                            << Base64(label) << R"("/></rootnode>)";
        return [path](JucedDataWritersTest& t) {
            EXPECT_EQ(t.Find<VaroPresetManager>("Varo").LoadInternal(path.string()), VaroPresetManager::kOk);
        };
    };

    // Just a path: no such file is made, as the row checks only the text that the browser sends.
    const std::string sample = (mFolder / "samples" / "Factory" / "Piano" / "Grand.wav").string();
    const std::string dispersion =
        R"(<dispersion_panel title="Disp" x="0" y="0" w="400" h="200" nb-voices="6">)"
        R"(<multiple_params title="Dispersion_ParameterSelection" param="Setting"/>)"
        R"(<multiple_params title="Curve" param="Curve"/><multiple_params title="Spread" param="Spread"/>)"
        R"(</dispersion_panel>)";

    const std::string curveEditor = R"(<curve-editor title="CE" x="0" y="0" w="254" h="100">)"
                                    R"(<multiple_params title="Curve" param="Curve"/></curve-editor>)";
    // The 128 note positions may all watch one parameter; the curve and its samples follow them.
    std::string noteParams;
    for (int note = 0; note < Corvell::JuceCorvellLib::NoteCurveEditor::kNoteCount; ++note)
        noteParams += R"(<multiple_params param="Level"/>)";
    const std::string noteCurve = R"(<notecurveeditor title="NC" x="0" y="0" w="254" h="164" max-points="4" )"
                                  R"(segment-color="FFFF8800">)"
                                  + noteParams
                                  + R"(<multiple_params param="NoteCurve"/><multiple_params param="NoteCurveSampled"/>)"
                                    R"(</notecurveeditor>)";
    // The curve expected after the press. (127, 82) in an editor of 254 by 164 is half way in both
    // directions, hence the middle point at 0.5 and 0.5. The last point is at x 1, and what is not
    // set here keeps the values of a new NoteCurveData.
    Corvell::JuceCorvellLib::NoteCurveData inserted;
    inserted.mCount = 3;
    inserted.mX[1] = 0.5f;
    inserted.mX[2] = 1.0f;
    inserted.mY[1] = 0.5f;
    const auto insertedBlock = inserted.Encode();
    const std::string function = R"(<paramdata-functioneditor title="FE" x="0" y="0" w="216" h="116" )"
                                 R"(point-size="16" reset-value="0.25">)"
                                 R"(<multiple_params title="function-data" param="Function"/></paramdata-functioneditor>)";
    Corvell::JuceCorvellLib::FunctionRecord defaultFunction;
    // The 0.25 is the reset-value given in the view above, so this is the function the editor must
    // fall back on.
    defaultFunction.SetPoints(std::vector<Corvell::JuceCorvellLib::FunctionPointData> {{0.5f, 0.25f, 0.5f}});
    // 20 bytes: the count and one point, as an older preset may hold.
    const Bytes shortFunction = defaultFunction.Write(20);
    // The default function turned upside down: 0.25 becomes 1 - 0.25 = 0.75, and the other two
    // numbers stay.
    Corvell::JuceCorvellLib::FunctionRecord flippedFunction;
    flippedFunction.SetPoints(std::vector<Corvell::JuceCorvellLib::FunctionPointData> {{0.5f, 0.75f, 0.5f}});
    const std::string pattern = R"(<rhythmic-pattern-editor title="RP" x="0" y="0" w="40" h="10">)"
                                R"(<multiple_params title="pattern" param="Pattern"/>)"
                                R"(<multiple_params title="length" param="Steps"/>)"
                                R"(<button title="S1" x="0" y="0" w="10" h="10"/></rhythmic-pattern-editor>)";

    // Rows that use the same view have to stay next to each other, because the loop remembers only
    // the last view built.
    const std::vector<BlockCase> cases {
        { "a local preset's data shorter than the block", "Label", "", local, loadLocal("Short"), shortData },
        { "a local preset's data longer than the block", "Label", "", local, loadLocal("Long"), longData },
        { "a local preset's name", "Title", "", local, loadLocal(grandPiano), Bytes(grandPiano.begin(), grandPiano.end()) },
        { "a varo preset's data shorter than the block", "Label", "", varo, loadVaro("short", shortData), shortData },
        { "a varo preset's data longer than the block", "Label", "", varo, loadVaro("long", longData), longData },
        { "a sample browser's chosen sample", "Path", "", "",
          [&sample](JucedDataWritersTest& t) {
              SampleBrowser::Settings settings;
              settings.mSampleRoot = (t.mFolder / "samples").string();
              SampleBrowser browser("SB", t.mBuilder.get(), { static_cast<std::int32_t>(t.Id("Path")) }, settings);
              browser.OnSampleSelected(sample, false);
          },
          Bytes(sample.begin(), sample.end()) },
        // Six bars on a block of four floats: the first four are kept.
        { "a dispersion panel's bars", "Curve", dispersion, "",
          [](JucedDataWritersTest& t) { t.Find<DispersionPanel>("Disp").GetSliders()[1]->SetValue(-0.25f); },
          FloatBytes({ 0.0f, -0.25f, 0.0f, 0.0f, 0.0f, 0.0f }) },
        // A freehand stroke along the top: every float of the curve at +1.
        { "a curve editor's stroke", "Curve", curveEditor, "",
          [](JucedDataWritersTest& t) {
              auto& editor = t.Find<Corvell::JuceCorvellLib::CurveEditor>("CE");
              editor.mouseDown(MouseAt(editor, 0, 0, {0, 0}));
              // One drag event crosses the full width, so the editor itself has to fill in the
              // values between the two ends.
              editor.mouseDrag(MouseAt(editor, 254, 0, {0, 0}));
              editor.mouseUp(MouseAt(editor, 254, 0, {0, 0}));
          },
          FloatBytes({ 1.0f, 1.0f, 1.0f, 1.0f }) },
        // The empty block is repaired to two points at the top; a press in the middle adds a third.
        { "a note curve's added point", "NoteCurve", noteCurve, "",
          [](JucedDataWritersTest& t) {
              auto& editor = t.Find<Corvell::JuceCorvellLib::NoteCurveEditor>("NC");
              editor.mouseDown(MouseAt(editor, 127, 82, {127, 82}));
              editor.mouseUp(MouseAt(editor, 127, 82, {127, 82}));
              // Checks the size of the second block only, not the samples in it.
              EXPECT_EQ(t.mParams->Data(t.Id("NoteCurveSampled")).size(), 512u);
          },
          Bytes(insertedBlock.begin(), insertedBlock.end()) },
        // The empty record is read as no function: the default one is written back whole.
        { "a function editor's default function", "Function", function, "", [](JucedDataWritersTest&) {},
          defaultFunction.Write(Corvell::JuceCorvellLib::FunctionRecord::kSize) },
        // A value shorter than the record is read for what it holds; the next edit goes out whole.
        { "a function editor's edit over a shorter value", "Function", function, "",
          [&shortFunction](JucedDataWritersTest& t) {
              auto& editor = t.Find<Corvell::JuceCorvellLib::ParamDataFunctionEditor>("FE");
              t.mParams->HostSetsData(t.Id("Function"), shortFunction);
              // Told directly, so the editor has read the 20 bytes before the next check, whether
              // or not the parameter's own notification has reached it.
              editor.UpdateViewFromModel(static_cast<std::int32_t>(t.Id("Function")));
              // The short value must be understood as its one point and not thrown away as
              // incomplete.
              ASSERT_EQ(editor.GetFunction().size(), 1u);
              editor.FlipVertical();
          },
          flippedFunction.Write(Corvell::JuceCorvellLib::FunctionRecord::kSize) },
        // An empty pattern has no allowed length: it takes the longest, 8; then step 0 goes on.
        { "a rhythmic pattern's step", "Pattern", pattern, "",
          [](JucedDataWritersTest& t) {
              auto& step = t.Find<Corvell::JuceCorvellLib::Button>("S1");
              step.mouseDown(MouseAt(step, 5, 5, {5, 5}));
              step.mouseUp(MouseAt(step, 5, 5, {5, 5}));
          },
          Bytes { 8, 1 } },
    };
    // A builder registers an action's title once: rows of the same view share one build.
    std::string built;
    for (const BlockCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::size_t size = mParams->GetParamDescriptor(Id(c.param)).mDefaultValue.GetSize();
        // Has to come before the build: the row for the default function does nothing itself, and
        // its result is written while the view is built. Clearing later would wipe it.
        mParams->HostSetsData(Id(c.param), Bytes(size, 0));
        mParams->mRefused = 0;
        // A row without a view, such as the sample browser's, builds nothing and leaves `built` as
        // it is.
        if ((!c.components.empty() || !c.actions.empty()) && c.components + c.actions != built)
        {
            ASSERT_NO_FATAL_FAILURE(Build(c.components, c.actions));
            built = c.components + c.actions;
        }
        c.write(*this);
        // For example, the six bars of the dispersion panel are 24 bytes and are cut to the 16 of
        // Curve, while a preset's 12 bytes are filled up to 16.
        EXPECT_EQ(mParams->Data(Id(c.param)), Fit(c.sent, size));
        // Shows that the writer did the cutting: a block sent too long would have been refused and
        // counted, not shortened.
        EXPECT_EQ(mParams->mRefused, 0);
    }
}

// A function can't be cut to fit as a text can, so the build itself has to fail, with a message
// that gives both sizes. A block of variable size is the exception.
TEST_F(JucedDataWritersTest, AFunctionEditorRefusesAFixedBlockTooSmallForItsRecord)
{
    const auto function = [](const char* param) {
        return std::string(R"(<paramdata-functioneditor title="FE" x="0" y="0" w="216" h="116" point-size="16">)")
               + R"(<multiple_params title="function-data" param=")" + param + R"("/></paramdata-functioneditor>)";
    };
    const auto path = mFolder / "view.xml";
    // The sizes are strings because they are only pasted into the expected message.
    for (const auto& [param, size] : {std::pair{"ShortFunction", "20"}, std::pair{"EmptyFunction", "0"}})
    {
        SCOPED_TRACE(param);
        // Written here and not through Build, which asserts that the view can be built.
        std::ofstream(path) << "<rootnode><components>" << function(param) << "</components></rootnode>";
        EXPECT_FALSE(mBuilder->BuildView(path.string()));
        EXPECT_NE(mBuilder->GetLastErrorMessage().find(std::string("function-data holds ") + size
                                                       + " bytes, a function needs 868"),
                  std::string::npos)
            << mBuilder->GetLastErrorMessage();
    }

    // A block that may grow takes the whole record.
    ASSERT_NO_FATAL_FAILURE(Build(function("GrowingFunction")));
    // Any edit would do: it makes the editor send its record.
    Find<Corvell::JuceCorvellLib::ParamDataFunctionEditor>("FE").FlipVertical();
    // The longer record gets through because DescribedParams skips the length check for a
    // parameter with kVariableSize.
    EXPECT_EQ(mParams->Data(Id("GrowingFunction")).size(), Corvell::JuceCorvellLib::FunctionRecord::kSize);
    EXPECT_EQ(mParams->mRefused, 0);
}

// Sets up a state A and a state B that differ in text, path and float, then switches twice. After
// the first switch every data parameter must hold A's bytes, after the second B's, at their full
// declared size.
TEST_F(JucedDataWritersTest, AnABSwitchThereAndBackKeepsEveryDataParameter)
{
    Build("", R"(<abcomparison title="ab"><multiple_params title="LastVSTParam" param="Level"/>)"
              R"(<multiple_params title="LastInternalParam" param="Path"/>)"
              R"(<multiple_params title="ABView" param="ABView"/></abcomparison>)");
    ABComparison& ab = Find<ABComparison>("ab");
    const Bytes curve = [] {
        const float values[] = { 0.1f, 0.2f, 0.3f, 0.4f };
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(values);
        return Bytes(bytes, bytes + sizeof(values));
    }();
    // State A, then B by other roads; the stored state stays A.
    mParams->HostSetsData(Id("Label"), Text("first", 16));
    mParams->HostSetsData(Id("Curve"), curve);
    // From here on the stored states hold A; the changes below are made to the parameters only.
    ab.DuplicateState();
    // Title and Path have not been set so far, so their entries are the defaults of the
    // description: "Untitled" and 512 zeros.
    const std::map<std::string, Bytes> a { { "Label", Text("first", 16) }, { "Title", Text("Untitled", 8) },
                                           { "Curve", curve }, { "Path", Bytes(512, 0) } };
    mParams->HostSetsData(Id("Label"), Text("second", 16));
    mParams->HostSetsData(Id("Title"), Text("Upright", 8));
    mParams->HostSetsData(Id("Path"), Text("/samples/b.wav", 512));
    mParams->HostSets(Id("Level"), 0.75f);
    // Read back from the parameters, not written out, so that it also covers Curve, which is the
    // same in both states.
    std::map<std::string, Bytes> b;
    for (const auto& [name, bytes] : a)
        b[name] = mParams->Data(Id(name));

    // Nothing has stored B yet: the switch itself has to keep it before it puts A back, or the
    // second switch would have nothing to return to.
    ab.SwitchStates();
    for (const auto& [name, bytes] : a)
        EXPECT_EQ(mParams->Data(Id(name)), bytes) << "A: " << name;
    ab.SwitchStates();
    for (const auto& [name, bytes] : b)
        EXPECT_EQ(mParams->Data(Id(name)), bytes) << "B: " << name;
    // The plain float set for B has to come back together with the blocks.
    EXPECT_FLOAT_EQ(mParams->Value(Id("Level")), 0.75f);
    EXPECT_EQ(mParams->mRefused, 0);
}

} // namespace
