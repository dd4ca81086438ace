// The product's sample memories declared among the shared components of its GUI files: the
// memory each declaration makes, the sample its path parameter names, and every declaration
// that fails the build.

#include "tests/jucecorvelllib/Samples/AudioFixtures.h"
#include "tests/support/TestEnvironment.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Samples/MultiSampleMemory.h"
#include "talvor/src/gui/TalvorUIBuilder.h"
#include "wrapperlib/src/Params/GlobalParamId.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::MultiSampleMemory;
using Corvell::JuceCorvellLib::DeclarativeUI::IDataParameterController;
using Corvell::JuceCorvellLib::DeclarativeUI::IParameterController;
using Corvell::JuceCorvellLib::DeclarativeUI::IViewControlled;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;
using Corvell::Talvor::TalvorUIBuilder;
using Corvell::WrapperLib::JucedUIBuilderContext;
namespace fs = std::filesystem;

/** What the parameters hold: a data block per data parameter, nothing for the others. */
struct FakeParameters
{
    // Decides which parameters exist: the builder gives no controller for an id missing here, and
    // the lookup by name searches this map.
    std::map<std::int32_t, std::string> mNames;
    // May lack an id, which then reads as an empty string, the same as an empty path. A test can
    // change it after a build, and the next read sees the change.
    std::map<std::int32_t, std::string> mData;
    // Read with at(), so an id listed in mNames needs an entry here too; otherwise IsDataParameter
    // throws std::out_of_range.
    std::map<std::int32_t, bool> mIsData;
};

// Copies nothing from the parameters: name, kind and data are looked up at the moment of the call,
// so a controller made during the build follows later edits of the maps. The numeric side is
// inert: values read as 0 and SetValue does nothing.
class FakeDataController : public IParameterController, public IDataParameterController
{
public:
    FakeDataController(const FakeParameters& parameters, std::int32_t paramId, IViewControlled* view)
        : IParameterController(paramId, view), mParameters(parameters)
    {
    }
    float GetValue() const override { return 0.0f; }
    std::int32_t GetNbDiscreteValues() const override { return 0; }
    std::int32_t GetDiscreteIndex() const override { return 0; }
    float GetDefaultValue() const override { return 0.0f; }
    // at() finds the id for a controller made by FakeParamsBuilder, which checks mNames before
    // creating one.
    const std::string& GetName() const override { return mParameters.mNames.at(mParamId); }
    void SetValue(float, bool) override {}
    bool IsDataParameter() const override { return mParameters.mIsData.at(mParamId); }
    std::string GetValueData() const override
    {
        // Uses find instead of at(), because a parameter without data is a normal state here and
        // not an error.
        const auto found = mParameters.mData.find(mParamId);
        return found != mParameters.mData.end() ? found->second : std::string();
    }

private:
    // Held by reference, so the FakeParameters object must outlive the controller.
    const FakeParameters& mParameters;
};

/** The product's builder whose parameters are the fake ones. */
class FakeParamsBuilder : public TalvorUIBuilder
{
public:
    // The base class is constructed before mParameters is bound, so the context is made by a
    // static function from the constructor's argument and not from the member.
    FakeParamsBuilder(const FakeParameters& parameters, SmartComponent* root)
        : TalvorUIBuilder(MakeContext(parameters), root, 0), mParameters(parameters)
    {
    }
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent*,
                                                                     IViewControlled* view) override
    {
        // Null tells the caller that the id is unknown; without this test the controller would be
        // created and throw on its first GetName.
        if (mParameters.mNames.count(paramId) == 0)
            return nullptr;
        return std::make_unique<FakeDataController>(mParameters, paramId, view);
    }

private:
    static JucedUIBuilderContext MakeContext(const FakeParameters& parameters)
    {
        JucedUIBuilderContext context;
        // The lambda keeps a reference to the parameters, so they must live as long as the context
        // or a copy of it can be called.
        context.mFindParamByName = [&parameters](const std::string& name) {
            // Exact, case-sensitive comparison in ascending id order: "Path B" passes over id 20
            // and returns 21. If two ids shared a name, the lower one would win.
            for (const auto& [id, known] : parameters.mNames)
                if (known == name)
                    return static_cast<uint32_t>(id);
            return Corvell::WrapperLib::kNoParamId;
        };
        return context;
    }
    const FakeParameters& mParameters;
};

// These ids key the three maps of FakeParameters and so must differ. The XML refers to the
// parameters by name instead, which exercises the context's name lookup.
constexpr std::int32_t kPathA = 20;
constexpr std::int32_t kPathB = 21;
constexpr std::int32_t kGain = 22;

// Works in a temporary folder registered as a resource folder. A test calls Build with the XML of
// the shared components, then reads the outcome from mBuilder or through Memory. The parameter
// names and kinds are filled in before the first build, while the data stays empty until a test
// sets it.
class ProductSampleMemoryTest : public testing::Test
{
protected:
    ProductSampleMemoryTest()
    {
        mParameters.mNames = { { kPathA, "Path A" }, { kPathB, "Path B" }, { kGain, "Gain" } };
        mParameters.mIsData = { { kPathA, true }, { kPathB, true }, { kGain, false } };
        // Done before a build, so that files written to the temporary folder, the sample included,
        // count as resources.
        Corvell::Resources::GetInstance()->AddNewResourcesPath(mResources.string() + "/");
        mRoot.setSize(200, 100);
    }

    /** Builds a view whose shared components are `shared`, through the product's top file. */
    bool Build(const std::string& shared)
    {
        // The counter gives each build of a test its own pair of files: memory_view0.xml with
        // top_memory_view0.xml, then memory_view1.xml with top_memory_view1.xml.
        const std::string view = "memory_view" + std::to_string(mViews++) + ".xml";
        // The stream is a temporary, destroyed at the end of the statement, so the file is flushed
        // and closed before BuildView reads it. The constant BASE, 3, is there for attributes
        // written as expressions.
        std::ofstream(mResources / view) << "<rootnode><constants><double name=\"BASE\" value=\"3\"/></constants>"
                                         << "<sharedcomponents>" << shared << "</sharedcomponents><components/></rootnode>";
        const fs::path top = mResources / ("top_" + view);
        std::ofstream(top) << "<rootnode><xmlfile filename=\"" << view << "\"/></rootnode>";
        // A new builder replaces the last one, so its memories and error message belong to this
        // build alone. Pointers obtained from Memory before this call must not be used after it.
        mBuilder = std::make_unique<FakeParamsBuilder>(mParameters, &mRoot);
        return mBuilder->BuildView(top.string());
    }
    // Needs an earlier Build, since mBuilder is null until then. The pointer returned stays owned
    // by the builder, and is null when no memory has the index.
    MultiSampleMemory* Memory(std::int32_t index) const
    {
        for (const auto& memory : mBuilder->GetMultiSampleMemories())
            if (memory->GetMemoryIndex() == index)
                return memory.get();
        return nullptr;
    }

    fs::path mResources = MakeTempFolder("product-memory");
    FakeParameters mParameters;
    int mViews = 0;
    SmartComponent mRoot { "root" };
    // Declared last, so it is destroyed first: the builder and its controllers refer to
    // mParameters, and the builder was given the address of mRoot.
    std::unique_ptr<FakeParamsBuilder> mBuilder;
};

// Declares one memory with the product's tag and one with the library's in the same view, and
// expects both in the builder's single list.
TEST_F(ProductSampleMemoryTest, ProductDeclarationMakesAMemoryNextToTheLibrarysOwn)
{
    // The index is an expression over the view's constant: BASE * 2 with BASE at 3 gives 6, the
    // index looked up below.
    ASSERT_TRUE(Build(R"(<talvor_multi_sample_memory title="Kbd Samples" memory-index="BASE * 2" max-duration="250">)"
                      R"(<multiple_params param="Path A" title="sample-path-1"/>)"
                      R"(<multiple_params param="Gain" title="gain"/>)"
                      R"(<multiple_params param="Path B" title="sample-path-2"/></talvor_multi_sample_memory>)"
                      R"(<multi_sample_memory title="Lib Samples" memory-index="2">)"
                      R"(<multiple_params param="Path B" title="sample-path-1"/></multi_sample_memory>)"))
        << mBuilder->GetLastErrorMessage();
    const auto& memories = mBuilder->GetMultiSampleMemories();
    // Fatal, because the lines below index the list directly.
    ASSERT_EQ(memories.size(), 2u);
    // Kept in the order of the declarations; the product's is found by its index like any.
    EXPECT_EQ(memories[0]->GetMemoryIndex(), 6);
    EXPECT_EQ(memories[1]->GetMemoryIndex(), 2);
    MultiSampleMemory* product = Memory(6);
    ASSERT_NE(product, nullptr);
    // Three parameters are declared but two slots counted: the one titled "gain" is not a sample
    // path, so it takes no slot and, unlike a sample path, need not be a data parameter.
    EXPECT_EQ(product->GetSlotCount(), 2u);
    EXPECT_EQ(product->GetMaxDurationMs(), 250u);
    EXPECT_FALSE(product->GetRoots().empty());
}

// Drives one slot through a series of paths without rebuilding, as a change of the path parameter
// would.
TEST_F(ProductSampleMemoryTest, ProductMemoryLoadsTheFileItsPathParameterNames)
{
    // The 4410 passed here is the frame count that the first case expects to read back from the
    // slot.
    ASSERT_TRUE(WriteAudioFixture(mResources / "tone.wav", kWavFloat, 2, 4410));
    ASSERT_TRUE(Build(R"(<talvor_multi_sample_memory title="Kbd Samples" memory-index="1">)"
                      R"(<multiple_params param="Path A" title="sample-path-1"/></talvor_multi_sample_memory>)"))
        << mBuilder->GetLastErrorMessage();
    MultiSampleMemory* memory = Memory(1);
    ASSERT_NE(memory, nullptr);

    struct Case
    {
        const char* mName;
        std::string mPath;
        std::uint64_t mFrames;
    };
    // The order of the rows matters, as they share one memory. The second row's 4410 frames are
    // those the first row loaded, and the last row's 0 shows that an empty path, unlike a refused
    // one, does drop the sample.
    const Case cases[] = {
        { "a file of the resources", (mResources / "tone.wav").string(), 4410 },
        // A file outside every resource folder is not read: the slot keeps its sample.
        { "a file outside the resources", "/etc/hostname", 4410 },
        { "no path empties the slot", "", 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // The data must change before the update call, because the controller reads the map only
        // when asked.
        mParameters.mData[kPathA] = c.mPath;
        memory->UpdateViewFromModel(kPathA);
        const MultiSampleMemory::SampleData* sample = memory->GetSampleData(0);
        // Sample data is expected even for the emptied slot, where it has 0 frames; a null pointer
        // is a failure in all three cases.
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample->mFrames, c.mFrames);
        // The slot reports the path last requested, not the one its sample came from: after the
        // second row it gives the refused path while still holding the first row's frames.
        EXPECT_EQ(memory->GetSlotPath(0), c.mPath);
    }
}

// Runs a separate build for each faulty element, and checks the return value, the message and the
// absence of memories.
TEST_F(ProductSampleMemoryTest, FaultyProductDeclarationsFailTheBuildWithTheirText)
{
    struct Case
    {
        const char* mName;
        const char* mElement;
        const char* mError;
    };
    // Each row spoils one thing. In "no first slot" a path titled sample-path-2 stands without
    // sample-path-1 and is reported as no sample at all, so numbering has to start at 1. In the
    // next row "Gain" exists but is marked as no data parameter in the fixture, so the failure
    // comes from its kind and not from an unknown name.
    const Case cases[] = {
        { "no title",
          R"(<talvor_multi_sample_memory memory-index="1"><multiple_params param="Path A" title="sample-path-1"/></talvor_multi_sample_memory>)",
          "Attribute (title) required not defined" },
        { "no index",
          R"(<talvor_multi_sample_memory title="m"><multiple_params param="Path A" title="sample-path-1"/></talvor_multi_sample_memory>)",
          "Attribute (memory-index) required not defined" },
        { "no first slot",
          R"(<talvor_multi_sample_memory title="m" memory-index="1"><multiple_params param="Path B" title="sample-path-2"/></talvor_multi_sample_memory>)",
          "MultiSampleMemory : multi_sample_memory must declare at least one sample with a multiple_params titled "
          "sample-path-N." },
        { "a slot that is no data parameter",
          R"(<talvor_multi_sample_memory title="m" memory-index="1"><multiple_params param="Gain" title="sample-path-1"/></talvor_multi_sample_memory>)",
          "MultiSampleMemory : sample path parameters should all be data." },
        { "an unknown shared component", R"(<talvor_sample_store title="m"/>)", "sharedcomponent - Node not existing talvor_sample_store" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        EXPECT_FALSE(Build(c.mElement));
        // A substring search, so the message may carry more text around the expected part; the
        // full message is printed on a mismatch.
        EXPECT_NE(mBuilder->GetLastErrorMessage().find(c.mError), std::string::npos) << mBuilder->GetLastErrorMessage();
        // A failed build must not leave a half-made memory in the list.
        EXPECT_TRUE(mBuilder->GetMultiSampleMemories().empty());
    }
}

} // namespace
