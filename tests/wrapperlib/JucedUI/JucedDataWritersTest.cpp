// The editor's writers of data and text parameters, through the shell's own controller over
// parameters read from an instrument description: every block written has the parameter's
// declared size and reads back as written.

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/actions/ABComparison.h"
#include "jucecorvelllib/src/widgets/TextBoxControlled.h"
#include "jucecorvelllib/src/widgets/VaroFileBrowser.h"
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

#include <juce_events/juce_events.h>

#include <algorithm>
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
using Corvell::JuceCorvellLib::TextBoxControlled;
using Corvell::JuceCorvellLib::VaroFileBrowser;
using Corvell::JuceCorvellLib::DeclarativeUI::IViewControlled;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;
using Bytes = std::vector<std::uint8_t>;

std::string ReadFixture(const char* name)
{
    std::ifstream in(std::filesystem::path(KEYSTRAND_TEST_FIXTURES) / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/** The slot-0 parameters of a description, edited as the controller's edit path does: a
    value of the other kind, or a block longer than the parameter's, is refused. */
class DescribedParams : public IParamManager
{
public:
    explicit DescribedParams(const InstrumentParamDesc& table) : mTable(table)
    {
        for (uint32_t index = 0; index < table.mVstParamDescriptors.size(); ++index)
            mParams[index] = std::make_unique<VstParam>(index, table.mVstParamDescriptors[index], &mNotifier);
        for (uint32_t index = 0; index < table.mInternalParamDescriptors.size(); ++index)
        {
            const uint32_t id = MakeInternalParamId(0, index);
            mParams[id] = std::make_unique<InternalParam>(id, table.mInternalParamDescriptors[index], &mNotifier);
        }
    }

    ParamInterface& GetParamInterface(uint32_t id) override
    {
        const auto found = mParams.find(id);
        if (found == mParams.end())
            throw std::out_of_range("ParamInterface " + std::to_string(id) + " not found");
        return *found->second;
    }
    ParamInterface& AddParamListener(uint32_t id, IParamListener* listener) override
    {
        ParamInterface& param = GetParamInterface(id);
        IParamListener::RegisterWith(mNotifier, id, listener, false);
        return param;
    }
    uint32_t RegisterController(uint32_t id, IParamListener* listener) override
    {
        if (id != kNoParamId)
            IParamListener::RegisterWith(mNotifier, id, listener, false);
        return mNextSource++;
    }
    void UnregisterController(uint32_t id, IParamListener* listener) override { IParamListener::StopListening(id, listener); }
    void BeginEdit(uint32_t, uint32_t) override {}
    void EndEdit(uint32_t, uint32_t) override {}
    bool SetParamValueFromAnyThread(uint32_t source, uint32_t id, const ParamValue& value) override
    {
        const ParamValue& block = GetParamDescriptor(id).mDefaultValue;
        if (value.IsData() != block.IsData()
            || (value.IsData() && !GetParamDescriptor(id).HasFlag(ParamFlags::kVariableSize)
                && value.GetSize() > block.GetSize()))
        {
            ++mRefused;
            return false;
        }
        mParams.at(id)->SetValueAndNotify(value, source, true);
        return true;
    }
    const ParameterDescriptor& GetParamDescriptor(uint32_t id) const override
    {
        return mTable.GetDescriptor(GetIndexInSlot(id));
    }

    /** A change by another road (the host, a preset). */
    void HostSetsData(uint32_t id, const Bytes& bytes)
    {
        mParams.at(id)->SetValueAndNotify(ParamValue(bytes.data(), bytes.size()), ChangeSource::kHost, true);
    }
    void HostSets(uint32_t id, float value)
    {
        mParams.at(id)->SetValueAndNotify(ParamValue(value), ChangeSource::kHost, true);
    }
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
    ParameterNotifier mNotifier;
    std::map<uint32_t, std::unique_ptr<BaseParameter>> mParams;
    uint32_t mNextSource = ChangeSource::kFirstRegistered;
};

/** A view bound to one parameter that writes text through the binding. */
class TextView : public SmartComponent, public IViewControlled
{
public:
    TextView(Corvell::JuceCorvellLib::DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t id)
        : SmartComponent("text"), IViewControlled(generator, id, this)
    {
    }
    ~TextView() override { EndSlotLifetime(); }
    void UpdateViewFromModel(std::int32_t) override {}
};

Bytes Text(const std::string& text, std::size_t size)
{
    Bytes bytes(text.begin(), text.end());
    bytes.resize(size, 0);
    return bytes;
}

class JucedDataWritersTest : public KeystrandTest::DescriptionTest
{
public:
    void SetUp() override
    {
        DescriptionTest::SetUp();
        mRead = KeystrandTest::ReadDescription(ReadFixture("data_instrument.xml"));
        ASSERT_EQ(mRead.mResult, 1) << mLog.AllLines();
        mParams = std::make_unique<DescribedParams>(mRead.Table());
        JucedUIBuilderContext context;
        context.mParamManager = mParams.get();
        context.mFindParamByName = [this](const std::string& name) -> uint32_t {
            const auto [index, found] = mRead.Table().FindByName(name);
            return found ? static_cast<uint32_t>(index) : kNoParamId;
        };
        const auto& table = mRead.Table();
        context.mParameterCounts = [&table] {
            return Corvell::JuceCorvellLib::DeclarativeUI::ParameterCounts {
                static_cast<uint32_t>(table.mVstParamDescriptors.size()),
                static_cast<uint32_t>(table.mInternalParamDescriptors.size()) };
        };
        mRoot.setSize(400, 300);
        mBuilder = std::make_unique<JucedUIBuilder>(std::move(context), &mRoot, 0);
        mBuilder->GetShared().mResourcesFolder = mFolder.string();
    }

    uint32_t Id(const std::string& name) const
    {
        const auto [index, found] = mRead.Table().FindByName(name);
        EXPECT_TRUE(found) << name;
        return static_cast<uint32_t>(index);
    }

    void Build(const std::string& components, const std::string& actions = {})
    {
        const auto path = mFolder / "view.xml";
        std::ofstream(path) << "<rootnode><components>" << components << "</components><actions>" << actions
                            << "</actions></rootnode>";
        ASSERT_TRUE(mBuilder->BuildView(path.string())) << mBuilder->GetLastErrorMessage();
    }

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

    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = KeystrandTest::MakeTempFolder("juced-data-writers");
    KeystrandTest::DescriptionRead mRead;
    std::unique_ptr<DescribedParams> mParams;
    SmartComponent mRoot { "root" };
    std::unique_ptr<JucedUIBuilder> mBuilder;
};

TEST_F(JucedDataWritersTest, TheControllerAnswersTheDeclaredBlockSize)
{
    const struct
    {
        const char* name;
        std::int32_t size;
    } cases[] = { { "Label", 16 }, { "Title", 8 }, { "Curve", 16 }, { "Path", 512 }, { "Level", 0 } };
    for (const auto& c : cases)
    {
        TextView view(mBuilder.get(), static_cast<std::int32_t>(Id(c.name)));
        EXPECT_EQ(view.GetParameterController(-1).GetMaxTextLength(), c.size) << c.name;
    }
}

TEST_F(JucedDataWritersTest, TextWritersSendTheWholeBlock)
{
    struct WriterCase
    {
        const char* what;
        const char* param;
        std::string components;
        std::function<void(JucedDataWritersTest&)> write;
        std::string text;
    };
    std::filesystem::create_directories(mFolder / "presets");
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
        mParams->HostSetsData(Id(c.param), Bytes(mParams->GetParamDescriptor(Id(c.param)).mDefaultValue.GetSize(), 0));
        if (!c.components.empty())
        {
            ASSERT_NO_FATAL_FAILURE(Build(c.components));
        }
        c.write(*this);
        const std::size_t size = mParams->GetParamDescriptor(Id(c.param)).mDefaultValue.GetSize();
        EXPECT_EQ(mParams->Data(Id(c.param)), Text(c.text, size));
        EXPECT_EQ(mParams->mRefused, 0);
    }
    // The browser's path parameter holds the selection.
    const Bytes path = mParams->Data(Id("Path"));
    const std::string pathText(path.begin(), std::find(path.begin(), path.end(), std::uint8_t { 0 }));
    EXPECT_TRUE(pathText.ends_with("/presets/Bell.xml")) << pathText;
}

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
    ab.DuplicateState();
    const std::map<std::string, Bytes> a { { "Label", Text("first", 16) }, { "Title", Text("Untitled", 8) },
                                           { "Curve", curve }, { "Path", Bytes(512, 0) } };
    mParams->HostSetsData(Id("Label"), Text("second", 16));
    mParams->HostSetsData(Id("Title"), Text("Upright", 8));
    mParams->HostSetsData(Id("Path"), Text("/samples/b.wav", 512));
    mParams->HostSets(Id("Level"), 0.75f);
    std::map<std::string, Bytes> b;
    for (const auto& [name, bytes] : a)
        b[name] = mParams->Data(Id(name));

    ab.SwitchStates();
    for (const auto& [name, bytes] : a)
        EXPECT_EQ(mParams->Data(Id(name)), bytes) << "A: " << name;
    ab.SwitchStates();
    for (const auto& [name, bytes] : b)
        EXPECT_EQ(mParams->Data(Id(name)), bytes) << "B: " << name;
    EXPECT_FLOAT_EQ(mParams->Value(Id("Level")), 0.75f);
    EXPECT_EQ(mParams->mRefused, 0);
}

} // namespace
