/*
 * Checks the list of GUI sizes read from XML and what choosing one of them changes. Build parses a
 * resolutions section into the object under test, and SetResolution then updates the root
 * component's size, the scale held in three places, the image size and, if bound, a size
 * parameter. The other tests reach the same choice by stepping, by fitting an available area or
 * through a listener. The fixture replaces the display scale by a value that tests can change, and
 * the fake controllers write to one shared parameter struct so that tests can see what was set.
 */
#include "GuiTestSupport.h"
#include "InternalParamIds.h"

#include "jucecorvelllib/src/DeclarativeUI/GuiResolutions.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"
#include "jucecorvelllib/src/graphics/ALookAndFeel.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "tests/support/LogCapture.h"

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using KeystrandTest::ParseXml;
using KeystrandTest::ThrownText;

/** A discrete parameter with named values; every controller handed out shares its value. */
struct SizeParameter
{
    std::vector<std::string> names;
    float value = 0.0f;
    // Counts SetValue calls, to show that setting an equal value again is avoided.
    int sets = 0;
};

// Also gives the value names, which the resolutions are compared with. It only refers to the
// parameter, so the struct has to outlive every controller made from it.
class SizeController : public IParameterController, public IParameterValueNames
{
public:
    explicit SizeController(SizeParameter& parameter) : mParameter(parameter) {}
    float GetValue() const override { return mParameter.value; }
    std::int32_t GetNbDiscreteValues() const override { return static_cast<std::int32_t>(mParameter.names.size()); }
    // Maps 0..1 onto the names. With three names 0.5 gives 1, and 1.0 gives 3, which the clamp
    // brings back to the last index, 2.
    std::int32_t GetDiscreteIndex() const override
    {
        const auto n = GetNbDiscreteValues();
        // Without names the upper limit would be -1, below the lower one, which std::clamp does
        // not allow.
        return n < 1 ? 0 : std::clamp(static_cast<std::int32_t>(mParameter.value * n), 0, n - 1);
    }
    float GetDefaultValue() const override { return 0.0f; }
    const std::string& GetName() const override { return mName; }
    void SetValue(float value, bool) override
    {
        mParameter.value = value;
        ++mParameter.sets;
    }
    std::vector<std::string> GetValueNames() const override { return mParameter.names; }

private:
    SizeParameter& mParameter;
    std::string mName = "size";
};

class SizeGenerator : public IParameterControllerGenerator
{
public:
    explicit SizeGenerator(SizeParameter& parameter) : mParameter(parameter) {}
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t, SmartComponent*, IViewControlled*) override
    {
        return std::make_unique<SizeController>(mParameter);
    }

private:
    SizeParameter& mParameter;
};

/** Hands a settings file's resolutions back to the object under test, as the builder does. */
class ForwardingSections : public IBuilderSections
{
public:
    // Set by the fixture before a section is read; ReadResolutions uses it without a null check.
    GuiResolutions* target = nullptr;
    void DefineBuiltInConstants() override {}
    void ReadResolutions(const XmlNode& section) override { target->BuildResolutionsNode(&section); }
    void ReadLookAndFeel(const XmlNode&) override {}
    void ReadTemplates(const XmlNode&) override {}
};

class Listener : public IResolutionListener
{
public:
    // Optional hook that runs inside the notification, used to try a change of resolution from
    // there.
    std::function<void()> onChange;
    int calls = 0;
    void ResolutionChanged() override
    {
        ++calls;
        if (onChange)
            onChange();
    }
};

class GuiResolutionsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The position is not zero, so the bounds checks also show that a resize leaves the root
        // where it is.
        mRoot.setBounds(7, 9, 10, 10);
        mShared.mRootComponent = &mRoot;
        mSections.target = &mResolutions;
        mShared.mBuilderSections = &mSections;
        mResolutions.SetRenderState(&mState);
        // Reads mDisplay at each call, so a test can change the display scale, or take it away,
        // between two choices.
        mResolutions.mDisplayScale = [this](const juce::Component&) { return mDisplay; };
        // The image manager is a singleton holding the current image size. It is dropped before
        // and after each test, so no size carries over from one to the next.
        CorvellImageManager::DestroyInstance();
    }
    void TearDown() override { CorvellImageManager::DestroyInstance(); }

    // May be called again in the same test. The parsed document is stored in the fixture, so its
    // nodes live on after the call.
    void Build(const std::string& xml)
    {
        mDocument = ParseXml(xml);
        mResolutions.BuildResolutionsNode(mDocument->mRoot);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : mResolutions.GetResolutions())
            names.push_back(entry.name);
        return names;
    }
    // Reads the chosen image size indirectly, through the placeholder that the image manager
    // replaces.
    std::string ImageSize() { return CorvellImageManager::GetInstance()->ReplacePlaceholders("__SIZE__"); }

    // The last entry's path differs from its name, so tests can tell which of the two was used for
    // the images.
    static constexpr const char* kThree = R"(<resolutions>
        <res name="50%" w="400" h="300"/><res name="75%" w="600" h="450"/><res name="100%" path="200%" w="800" h="600"/>
      </resolutions>)";

    SShared mShared;
    SmartComponent mRoot;
    SmartComponentRenderState mState;
    ForwardingSections mSections;
    // Declared after mShared, which it is constructed with, and so destroyed before it.
    GuiResolutions mResolutions {mShared};
    // Empty stands for a component without a display.
    std::optional<double> mDisplay = 1.0;
    std::unique_ptr<xml_tools::XmlDocument> mDocument;
};

TEST_F(GuiResolutionsTest, EntriesReadWithConstantsAndDefaults)
{
    mShared.mNumericConstants["BASE"] = 100;
    Build(R"(<resolutions><a name="90%" w="BASE * 2.5" h="BASE / 3"/><b name="100%" path="big%" w="1" h="2"/></resolutions>)");
    // BASE / 3 is 33.33 and becomes 33. An entry without a path uses its name as the path.
    const std::vector<ResolutionEntry> expected {{"90%", "90%", 250, 33}, {"100%", "big%", 1, 2}};
    EXPECT_EQ(mResolutions.GetResolutions(), expected);
}

TEST_F(GuiResolutionsTest, SizesWithoutAValueOrPastTheIntRangeStayInts)
{
    Build(R"(<resolutions><a name="90%" w="0/0" h="1000000000000"/><b name="100%" w="0 - 1000000000000" h="1/0"/></resolutions>)");
    // A division without a value gives 0, while infinity and numbers too large for an int stop at
    // its limits. The minimum is written as a subtraction because 2147483648 itself does not fit
    // an int.
    const std::vector<ResolutionEntry> expected {{"90%", "90%", 0, 2147483647}, {"100%", "100%", -2147483647 - 1, 2147483647}};
    EXPECT_EQ(mResolutions.GetResolutions(), expected);
}

TEST_F(GuiResolutionsTest, EntryErrors)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"(<resolutions><r w="1" h="1"/></resolutions>)", "Attribute (name) required not defined"},
        {R"(<resolutions><r name="1%" h="1"/></resolutions>)", "Attribute (w) required not defined"},
        {R"(<resolutions><r name="1%" w="1"/></resolutions>)", "Attribute (h) required not defined"},
    };
    for (const auto& [xml, message] : cases)
        EXPECT_EQ(ThrownText([&] { Build(xml); }), message) << xml;
}

// The entry before the include is dropped and the one after it is not read, so the included file
// alone decides the list.
TEST_F(GuiResolutionsTest, IncludeReplacesTheEntriesBeforeItAndEndsTheSection)
{
    KeystrandTest::UseFixtureResources();
    auto folder = KeystrandTest::MakeTempFolder("resolutions");
    KeystrandTest::WriteFile(folder / "gui_xml" / "sizes.xml",
                             R"(<rootnode><resolutions><r name="60%" w="6" h="6"/></resolutions></rootnode>)");
    // Added after the fixture resources are set up, so that the include finds the file written to
    // the temporary folder.
    Corvell::Resources::GetInstance()->AddNewResourcesPath(folder.string() + "/");
    Build(R"(<resolutions><r name="10%" w="1" h="1"/><xmlfile filename="gui_xml/sizes.xml"/><r name="20%" w="2" h="2"/></resolutions>)");
    EXPECT_EQ(Names(), std::vector<std::string>({"60%"}));
}

// The scale comes from the names, 75 / 100 = 0.75, while the size comes from the entry's own w and
// h. Shared state, render state and look-and-feel must all hold the same scale.
TEST_F(GuiResolutionsTest, GuiScaleIsTheNumberOverTheLastEntrysNumber)
{
    Build(kThree);
    const std::tuple<const char*, float, juce::Rectangle<int>> cases[] = {
        {"50%", 0.5f, {7, 9, 400, 300}}, {"75%", 0.75f, {7, 9, 600, 450}}, {"100%", 1.0f, {7, 9, 800, 600}}};
    for (const auto& [name, scale, bounds] : cases)
    {
        mResolutions.SetResolution(name);
        EXPECT_FLOAT_EQ(mShared.mGuiScale, scale) << name;
        EXPECT_FLOAT_EQ(mState.GetScaleFactor(), scale) << name;
        EXPECT_FLOAT_EQ(Corvell::JuceCorvellLib::ALookAndFeel::GetInstance()->GetScaleFactor(), scale) << name;
        EXPECT_EQ(mRoot.getBounds(), bounds) << name;
    }
}

TEST_F(GuiResolutionsTest, UnknownAndMalformedNames)
{
    Build(R"(<resolutions><r name="big" w="50" h="60"/><r name="100%" w="80" h="90"/></resolutions>)");
    KeystrandTest::LogCapture log({"gui error"});
    // An unknown name takes the size of the last entry, 80 x 90, but the requested name is still
    // stored as the current one.
    mResolutions.SetResolution("nope");
    EXPECT_TRUE(log.HasLine("gui", "error", "Resolution nope not found in UIBuilder"));
    EXPECT_EQ(mRoot.getBounds(), juce::Rectangle<int>(7, 9, 80, 90));
    EXPECT_EQ(mShared.mCurrentResolutionName, "nope");

    // This entry exists, but its name holds no number to take a scale from, so its 50 x 60 is not
    // applied.
    mResolutions.SetResolution("big");
    EXPECT_TRUE(log.HasLine("gui", "error", "Resolution big Invalid name, should be of type 90% "));
    EXPECT_EQ(mRoot.getBounds(), juce::Rectangle<int>(7, 9, 80, 90)) << "not resized";
}

TEST_F(GuiResolutionsTest, ImageSizeSuitsTheDisplayScale)
{
    Build(R"(<resolutions><r name="50%" w="1" h="1"/><r name="100%" w="2" h="2"/><r name="200%" w="4" h="4"/></resolutions>)");
    // 100% on a display of scale 2 needs images of 200%.
    mDisplay = 2.0;
    mResolutions.SetResolution("100%");
    EXPECT_EQ(ImageSize(), "200%");
    mDisplay = 1.0;
    // Leaves 100% and comes back, so that the second call is a real change of resolution under the
    // new display scale.
    mResolutions.SetResolution("50%");
    mResolutions.SetResolution("100%");
    EXPECT_EQ(ImageSize(), "100%");
    // 50% at a scale of 8 asks for 400%, more than the list offers.
    mDisplay = 8.0;
    mResolutions.SetResolution("50%");
    EXPECT_EQ(ImageSize(), "200%") << "no entry is large enough: the last one";
    // With no display scale to go by, the image size chosen before is kept.
    mDisplay.reset();
    mResolutions.SetResolution("100%");
    EXPECT_EQ(ImageSize(), "200%") << "without a display nothing changes";
}

TEST_F(GuiResolutionsTest, StepsStopAtTheEnds)
{
    Build(kThree);
    mResolutions.SetResolution("100%");
    EXPECT_FALSE(mResolutions.SelectNextResolution());
    EXPECT_EQ(mShared.mCurrentResolutionName, "100%");
    EXPECT_TRUE(mResolutions.SelectPreviousResolution());
    EXPECT_EQ(mShared.mCurrentResolutionName, "75%");
    mResolutions.SetResolution("50%");
    EXPECT_FALSE(mResolutions.SelectPreviousResolution());
    EXPECT_EQ(mShared.mCurrentResolutionName, "50%");

    // A current name missing from the list counts as lying past the last entry: there is no next
    // one, and the previous one is the last entry.
    mShared.mCurrentResolutionName = "unknown";
    EXPECT_FALSE(mResolutions.SelectNextResolution());
    EXPECT_TRUE(mResolutions.SelectPreviousResolution());
    EXPECT_EQ(mShared.mCurrentResolutionName, "100%");
}

TEST_F(GuiResolutionsTest, ApplyResolutionScaleTakesTheLastEntryThatFits)
{
    Build(kThree);
    // An entry fits when it is strictly smaller than the area times the scale. 500 at scale 2
    // counts as 1000, which holds the 800 of the last entry, whereas a width of exactly 600 does
    // not hold the 600 of "75%". If nothing fits, the first entry is used.
    const std::tuple<float, float, float, const char*> cases[] = {
        {100, 100, 1, "50%"}, {700, 500, 1, "75%"}, {2000, 2000, 1, "100%"}, {500, 2000, 2, "100%"}, {600, 2000, 1, "50%"}};
    for (const auto& [w, h, scale, expected] : cases)
    {
        mResolutions.ApplyResolutionScale(w, h, scale);
        EXPECT_EQ(mShared.mCurrentResolutionName, expected) << w << " x " << h << " at " << scale;
    }
}

TEST_F(GuiResolutionsTest, SizeParameterFollowsTheChoiceAndMustMatch)
{
    SizeParameter parameter {{"50%", "75%", "100%"}, 1.0f};
    SizeGenerator generator(parameter);
    mShared.mParameterControllerGenerator = &generator;
    // Bound before the section is built, so that Build has names to compare with. The value 1.0
    // stands for the last name, "100%".
    mResolutions.SetSizeParameter(4);
    EXPECT_EQ(mShared.mSizeParamText, "100%");
    Build(kThree);
    EXPECT_EQ(ImageSize(), "200%") << "the last entry's size";

    // Index 1 of three names is stored as 1 / 2 = 0.5, which GetDiscreteIndex maps back to 1.
    mResolutions.SetResolution("75%");
    EXPECT_FLOAT_EQ(parameter.value, 0.5f);
    mResolutions.SetResolution("75%");
    EXPECT_EQ(parameter.sets, 1) << "an equal value is not set again";

    // A size parameter at 100% that fits keeps its own entry.
    parameter.value = 1.0f;
    mResolutions.ApplyResolutionScale(900, 700, 1);
    EXPECT_EQ(mShared.mCurrentResolutionName, "100%");

    // The controller reads the names through its reference, so the change reaches the parameter
    // already bound. The next Build must then reject a different count, and after that a different
    // name at the same place.
    parameter.names = {"50%", "75%"};
    EXPECT_EQ(ThrownText([&] { Build(kThree); }),
              "The resolutions node doesn't match the size parameter: The number of resolutions is not the same.");
    parameter.names = {"50%", "80%", "100%"};
    EXPECT_EQ(ThrownText([&] { Build(kThree); }),
              "The resolutions node doesn't match the size parameter: Got \"80%\" in param, \"75%\" in resolution node.");
}

// Only -1 means that no parameter is bound; an internal id is bound like an ordinary one.
TEST_F(GuiResolutionsTest, AnInternalSizeParameterIsFollowedAndTheUnboundIdIsNone)
{
    struct Case
    {
        std::int32_t mId;
        const char* mText; // the size parameter's value name, empty for none
    };
    const Case cases[] = {{KeystrandTest::InternalParamId(4), "100%"}, {-1, ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mId);
        SizeParameter parameter {{"50%", "75%", "100%"}, 1.0f};
        SizeGenerator generator(parameter);
        mShared.mParameterControllerGenerator = &generator;
        // Cleared because the unbound case expects an empty text, which must not depend on the
        // case before it.
        mShared.mSizeParamText.clear();
        mResolutions.SetSizeParameter(c.mId);
        EXPECT_EQ(mShared.mSizeParamText, c.mText);
        EXPECT_EQ(mResolutions.GetSizeParameter() != nullptr, c.mId != -1);
        Build(kThree);
        mResolutions.SetResolution("75%");
        EXPECT_EQ(parameter.sets, c.mId != -1 ? 1 : 0);
        // The parameter and generator belong to this pass of the loop, while the fixture lives on.
        // Unbinding here and resetting the generator keep it from holding references to destroyed
        // objects.
        mResolutions.SetSizeParameter(-1);
        mShared.mParameterControllerGenerator = nullptr;
    }
}

TEST_F(GuiResolutionsTest, ListenersAreToldOnceAndCannotReenter)
{
    Build(kThree);
    Listener listener;
    // Tries to change the resolution from inside the notification. The nested call must have no
    // effect: the name stays "75%" and the listener is not called a second time.
    listener.onChange = [&] { mResolutions.SetResolution("50%"); };
    mResolutions.AddListener(&listener);
    // Adding the same listener twice registers it once, so it gets one call, and a single removal
    // is enough.
    mResolutions.AddListener(&listener);
    mResolutions.SetResolution("75%");
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(mShared.mCurrentResolutionName, "75%");
    mResolutions.RemoveListener(&listener);
    mResolutions.SetResolution("100%");
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(GuiResolutionsTest, ANewScaleLaysOutOnceWhatKeepsItsSize)
{
    // A child of fixed size that takes a length from the scale in its layout, as a text box
    // takes its font.
    struct ScaleProbe : juce::Component
    {
        explicit ScaleProbe(const SmartComponentRenderState& state) : mState(state) {}
        // JUCE calls this when the size changes. Since the probe's own size stays the same, each
        // entry recorded in the loop comes from a layout caused by the new scale.
        void resized() override { mSeen.push_back(mState.GetScaleFactor()); }
        const SmartComponentRenderState& mState;
        std::vector<float> mSeen;
    } probe(mState);
    mRoot.addAndMakeVisible(probe);
    probe.setBounds(0, 0, 10, 10);
    Build(kThree);
    // Built at the size of "50%" with the scale of "100%", as a document is.
    mRoot.setBounds(7, 9, 400, 300);
    const std::tuple<const char*, std::vector<float>> cases[] = {
        {"50%", {0.5f}},  // the root keeps its size
        {"50%", {}},      // nothing changes
        {"75%", {0.75f}}, // the root grows, the child keeps its size
        {"100%", {1.0f}},
    };
    // The lists are compared whole, so a second layout for the same change fails as well as a
    // missing one. In the first case the root already has the size of "50%", so no resize can
    // trigger the layout and the scale change has to do it.
    for (const auto& [name, seen] : cases)
    {
        probe.mSeen.clear();
        mResolutions.SetResolution(name);
        EXPECT_EQ(probe.mSeen, seen) << name;
    }
    // The probe is a local object, while the root belongs to the fixture and outlives it.
    mRoot.removeChildComponent(&probe);
}

// The last character is dropped whatever it is, and the rest must be an integer from start to end.
// So "100x" gives 100, "9.5%" and a lone "%" give nothing, and neither does a number too large for
// an int. A minus sign is accepted.
TEST(ResolutionNumber, ReadsAnIntegerFollowedByOneCharacter)
{
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"90%", 90}, {"100x", 100}, {"%", std::nullopt}, {"", std::nullopt}, {"9.5%", std::nullopt},
        {"abc", std::nullopt}, {"99999999999%", std::nullopt}, {"-5%", -5}};
    for (const auto& [name, number] : cases)
        EXPECT_EQ(GuiResolutions::ResolutionNumber(name), number) << name;
}

} // namespace
