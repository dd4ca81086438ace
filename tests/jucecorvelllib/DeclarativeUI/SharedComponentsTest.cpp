/*
 * Builds small XML views and checks the shared services they declare: the tooltip bubble, the
 * message manager with its description line and popup, the tooltip managers and the colour
 * selector. In the built views a test writes the XML to a file, builds it into a root component
 * and then calls the mouse handlers directly, so hover travels from the component through a
 * tooltip manager to the line or popup without a real window. Other tests drive message managers
 * by hand, alone or linked in a chain. Timer callbacks are called directly instead of being waited
 * for, which keeps the results independent of timing.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"

#include "jucecorvelllib/src/DeclarativeUI/ParamTooltipManager.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"
#include "jucecorvelllib/src/widgets/windows/ColorSelector.h"
#include "jucecorvelllib/src/widgets/text/MessageManagerControlled.h"
#include "jucecorvelllib/src/widgets/text/TextTooltipManager.h"
#include "jucecorvelllib/src/widgets/text/Tooltip.h"
#include "jucecorvelllib/src/widgets/text/TooltipComponent.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;

/** A widget bound to its "param", created in the order every bound widget's creator uses. */
class BoundWidget : public SmartComponent, public IViewControlled
{
public:
    // SmartComponent is the first base, so it is already constructed when the widget passes itself
    // on to IViewControlled.
    BoundWidget(IParameterControllerGenerator* generator, std::int32_t id, const std::string& title)
        : SmartComponent(title), IViewControlled(generator, id, this)
    {
    }
    // Ends the slot lifetime while the widget is still whole; the base destructors run after this
    // body.
    ~BoundWidget() override { EndSlotLifetime(); }
    void UpdateViewFromModel(std::int32_t) override {}
};

/** The basic builder over a test parameter model, with "bound-widget" and a shared element
    "product-shared" that only the product knows. */
class SharedBuilder : public ModelBuilder<TestBuilder>
{
public:
    using ModelBuilder::ModelBuilder;

    // Other elements go on to TestBuilder. The name is compared by pointer and length, so it does
    // not have to be null-terminated.
    std::unique_ptr<SmartComponent> CreateProductComponent(const XmlNode& element, const std::string& title,
                                                           bool& buildChildren) override
    {
        if (std::string_view(element.name(), element.name_size()) != "bound-widget")
            return TestBuilder::CreateProductComponent(element, title, buildChildren);
        // The attributes are read before the widget exists because its constructor needs the
        // parameter id from them. Binding and applying follow, since both work on the finished
        // widget.
        const ParametersAttributes attributes = ReadParametersAttributes(element, title, mShared, "param");
        auto widget = std::make_unique<BoundWidget>(this, attributes.mId, title);
        BindParametersAttributes(element, title, mShared, attributes, *widget, false);
        ApplyParametersAttributes(*widget, *widget, mShared.mParamTooltipManager, attributes);
        return widget;
    }
    // Returning true claims the element without creating anything. That is why "product-shared"
    // builds and leaves no service, while a name that nobody claims, such as "tooltipx", fails the
    // build.
    bool BuildProductSharedComponent(const XmlNode& element) override
    {
        return std::string_view(element.name(), element.name_size()) == "product-shared";
    }
};

// Makes an event at (1, 1) with no modifiers, no clicks and no drag, naming the component as both
// receiver and origin. Tests hand it straight to a mouse handler, so the component does not have
// to be on screen.
juce::MouseEvent MouseAt(juce::Component& component)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, {1.0f, 1.0f}, {}, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                            &component, juce::Time(), {1.0f, 1.0f}, juce::Time(), 0, false);
}

// A flag other than 0 marks the entry as highlighted: the popup tests pass 1 to make a later entry
// win over the first one.
DeclarativeUI::ParamInfoRecord Entry(const char* title, const char* text, std::int32_t flag = 0)
{
    DeclarativeUI::ParamInfoRecord entry;
    entry.mTitle = title;
    entry.mText = text;
    entry.mFlag = flag;
    return entry;
}

// Wraps the two fragments in a complete view. An empty argument still leaves its element in place,
// so a case without services has an empty sharedcomponents block.
std::string View(const std::string& shared, const std::string& components = "")
{
    return "<rootnode><sharedcomponents>" + shared + "</sharedcomponents><components>" + components
        + "</components></rootnode>";
}

// Gives each test its own folder, model, root and builder. The builder is constructed from the
// root and the model and is declared after them, so it is also destroyed before them.
class SharedComponentsTest : public testing::Test
{
protected:
    // Parameter 3 is the one the bound widgets of these tests use. Its value 0.25 appears in the
    // expected texts as "25 %".
    SharedComponentsTest()
    {
        mRoot.setSize(400, 300);
        mModel.mParameters[3].mName = "Cutoff";
        mModel.mParameters[3].mValue = 0.25f;
    }

    ViewBuildResult Build(const std::string& text) { return TryBuildUI(mBuilder, Write(text)); }
    // The counter gives every call a new file name, view0.xml, then view1.xml and so on, so a test
    // that builds twice reads two different files.
    std::string Write(const std::string& text)
    {
        const auto path = mFolder / ("view" + std::to_string(mFiles++) + ".xml");
        WriteFile(path, text);
        return path.string();
    }

    std::filesystem::path mFolder = MakeTempFolder("shared");
    int mFiles = 0;
    TestParameterModel mModel;
    SmartComponent mRoot { "root" };
    SharedBuilder mBuilder { &mRoot, mModel };
};

/** What a build leaves behind, as text: the services that exist and where the message
    manager sits. */
std::string DescribeServices(SharedBuilder& builder)
{
    // Each service adds a word followed by a space, in a fixed order: bubble, text tips, parameter
    // tips, messages, colours. The expected strings depend on that order, not on the order of the
    // elements in the XML.
    std::string text;
    if (builder.GetTooltip() != nullptr)
        text += "bubble ";
    // The owner tells where the texts go: a Tooltip means the bubble, and anything else is
    // reported as the message manager.
    if (auto* tips = builder.GetTextTooltipManager())
        text += std::string("text-tips-on-")
            + (dynamic_cast<Tooltip*>(tips->GetOwner()) != nullptr ? "bubble " : "messages ");
    if (auto* params = builder.GetParamTooltipManager())
        text += std::string("param-tips") + (params->GetOwner() == builder.GetMessageManager() ? "-on-messages " : " ");
    if (auto* messages = builder.GetMessageManager())
    {
        const auto* parent = messages->getParentComponent();
        text += "messages-under-" + (parent != nullptr ? parent->getName().toStdString() : std::string("none")) + " ";
        // A manager that cannot be found under its own name adds "unregistered", so a missing
        // registration shows up as a mismatch in the whole string.
        if (builder.FindComponent("Message Manager") != messages)
            text += "unregistered ";
    }
    if (builder.GetColorSelector() != nullptr)
        text += "colours ";
    // Cuts the trailing space, so "colours " becomes "colours". An empty text is handled first
    // because size() - 1 would wrap around.
    return text.empty() ? "none" : text.substr(0, text.size() - 1);
}

TEST_F(SharedComponentsTest, EachSharedElementMakesItsService)
{
    struct Case
    {
        const char* mShared;
        const char* mExpected;
    };
    // The last row depends on element order. With the message manager first, a following
    // text_tooltip takes over the text tooltips while parameter tooltips stay on the messages; the
    // reverse order is an error, as the next test shows.
    const std::vector<Case> cases {
        { "", "none" },
        { "<text_tooltip/>", "bubble text-tips-on-bubble" },
        { "<messagemanager/>", "text-tips-on-messages param-tips-on-messages messages-under-root" },
        { R"(<messagemanager parent="panel"/>)", "text-tips-on-messages param-tips-on-messages messages-under-panel" },
        { "<color_selector/>", "colours" },
        { "<dialog_midi_assign/><product-shared/>", "none" },
        { "<text_tooltip/><color_selector/>", "bubble text-tips-on-bubble colours" },
        { "<messagemanager/><text_tooltip/>", "bubble text-tips-on-bubble param-tips-on-messages messages-under-root" },
    };
    for (const Case& test : cases)
    {
        // A new model, root and builder for every row, so that a service left by one case cannot
        // satisfy the next.
        TestParameterModel model;
        SmartComponent root("root");
        root.setSize(400, 300);
        SharedBuilder builder(&root, model);
        // Every view has the panel, because one row names it as the manager's parent. That name
        // stands in the XML before the element that makes the panel, so it can be resolved only
        // after the components are built.
        const ViewBuildResult built =
            TryBuildUI(builder, Write(View(test.mShared, R"(<smartcomponent title="panel" x="0" y="0" w="100" h="100"/>)")));
        ASSERT_FALSE(built.Failed()) << test.mShared << ": " << built.mError;
        EXPECT_EQ(DescribeServices(builder), test.mExpected) << test.mShared;
    }
}

TEST_F(SharedComponentsTest, SharedElementFaultsBecomeTheirErrorTexts)
{
    struct Case
    {
        const char* mShared;
        std::string mError;
    };
    const std::string both = "Can't have both \"text_tooltip\" and \"messagemanager\".";
    // Two message managers give the same text as mixing the two elements. An empty
    // popup-text-color is an error of its own, unlike a missing one, which falls back to a default
    // colour.
    const std::vector<Case> cases {
        { "<text_tooltip/><messagemanager/>", both },
        { "<messagemanager/><messagemanager/>", both },
        { R"(<messagemanager parent="nowhere"/>)", "Couldn't find component nowhere (parent of messagemanager)" },
        { R"(<messagemanager tooltip-root="nowhere"/>)", "Mandatory component nowhere not found." },
        { R"(<messagemanager popup-bg-color="nocolour"/>)", "nocolour is not a valid color constant name." },
        { R"(<messagemanager popup-text-color=""/>)", "Attribute color empty" },
        { "<tooltipx/>", "sharedcomponent - Node not existing tooltipx" },
    };
    for (const Case& test : cases)
    {
        TestParameterModel model;
        SmartComponent root("root");
        SharedBuilder builder(&root, model);
        // These views have no components at all, so each failure comes from the shared element
        // itself.
        const ViewBuildResult built = TryBuildUI(builder, Write(View(test.mShared)));
        EXPECT_TRUE(built.Failed()) << test.mShared;
        EXPECT_EQ(WithoutLocation(built.mError), test.mError) << test.mShared;
    }
}

TEST_F(SharedComponentsTest, TheMessageManagerReadsItsSettingsAndIsLastUnderItsParent)
{
    // The switches are written once as a word and once as a digit, "false" and "1", and both forms
    // must be read as booleans.
    const ViewBuildResult built = Build(View(R"(<messagemanager popup-active="false" text-popup-active="1" show-description="2"/>)",
                                             R"(<smartcomponent title="a" x="0" y="0" w="10" h="10"/>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto* messages = dynamic_cast<MessageManagerControlled*>(mBuilder.GetMessageManager());
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ(messages->getName(), "Message Manager");
    EXPECT_FALSE(messages->mPopupActive);
    EXPECT_TRUE(messages->mTextPopupActive);
    EXPECT_EQ(messages->mShowDescription, 2);
    // JUCE paints later children over earlier ones, so as the last child the manager lies above
    // "a" although it was declared before it.
    EXPECT_EQ(mRoot.getChildComponent(mRoot.getNumChildComponents() - 1), messages);
    EXPECT_TRUE(messages->isVisible());
    // Nothing may still be waiting for its parent when the build has finished.
    EXPECT_FALSE(mBuilder.HasPendingMessageManager());
}

TEST_F(SharedComponentsTest, ThePopupGoesToTheTooltipRootAndTheLineToTheDescriptionLabel)
{
    struct Case
    {
        const char* mAttributes;
        const char* mLabelTag; // nullptr: the view has no description label
        const char* mRoot;
    };
    // The rows separate two choices: tooltip-root decides where the popup is placed, falling back
    // to the root, and the presence of the label decides whether the description is also drawn
    // somewhere.
    const std::vector<Case> cases {
        { "", "smartcomponent", "root" },
        { R"(tooltip-root="panel")", "smartcomponent", "panel" },
        { R"(tooltip-root="panel")", nullptr, "panel" },
    };
    for (const Case& test : cases)
    {
        TestParameterModel model;
        SmartComponent root("root");
        root.setSize(400, 300);
        SharedBuilder builder(&root, model);
        std::string components = R"(<smartcomponent title="panel" x="0" y="0" w="200" h="100">
            <smartcomponent title="knob" x="10" y="10" w="20" h="20" tooltip-delay-ms="0"/></smartcomponent>)";
        // The label is found by its title, not by its element name, so the title has to be exactly
        // this one.
        if (test.mLabelTag != nullptr)
            components += std::string("<") + test.mLabelTag
                + R"( title="Toolbar_bottom_Description" x="0" y="280" w="400" h="20"/>)";
        const ViewBuildResult built = TryBuildUI(builder, Write(View(std::string("<messagemanager ")
                                                                     + test.mAttributes + "/>", components)));
        ASSERT_FALSE(built.Failed()) << built.mError;
        MessageManager& messages = *builder.GetMessageManager();
        const std::string name = test.mAttributes;
        EXPECT_EQ(messages.GetPopup().getName(), "Message Manager_Popup") << name;
        EXPECT_TRUE(messages.GetPopup().isAlwaysOnTop()) << name;
        for (juce::Component* clickThrough : { static_cast<juce::Component*>(&messages),
                                               static_cast<juce::Component*>(&messages.GetPopup()) })
        {
            // self starts as true so that the check below proves the component turned its own
            // clicks off. Otherwise the popup or the manager would swallow clicks meant for the
            // widgets beneath.
            bool self = true, children = false;
            clickThrough->getInterceptsMouseClicks(self, children);
            EXPECT_FALSE(self) << name << " " << clickThrough->getName();
        }
        ASSERT_NE(messages.GetTooltipRoot(), nullptr) << name;
        EXPECT_EQ(messages.GetTooltipRoot()->getName(), test.mRoot) << name;

        // Set by hand because no tooltip manager takes part here; without it ShowMessages opens no
        // popup.
        messages.mTooltipAvailable = true;
        // This points the popup at the knob and does not show it yet. The popup gets its parent
        // with the ShowMessages call that follows.
        MessageManager::ShowTooltipFor(messages, *builder.FindComponent("knob"));
        EXPECT_EQ(messages.GetPopup().getParentComponent(), nullptr) << name << ": added when first shown";
        messages.ShowMessages({ Entry("Cutoff", "440 Hz") }, nullptr);
        ASSERT_NE(messages.GetPopup().getParentComponent(), nullptr) << name;
        EXPECT_EQ(messages.GetPopup().getParentComponent()->getName(), test.mRoot) << name;

        messages.SetDescription("Low-pass corner");
        EXPECT_EQ(messages.GetDescription(), "Low-pass corner") << name;
        SmartComponent* label = messages.GetDescriptionLabel();
        // Without a label the manager still keeps the description for GetDescription; there is
        // just no component that displays it.
        EXPECT_EQ(label != nullptr, test.mLabelTag != nullptr) << name;
        if (label != nullptr)
        {
            EXPECT_EQ(label->GetText(), "Low-pass corner") << name;
            messages.HideMessages();
            EXPECT_EQ(label->GetText(), "") << name;
        }
        // In the rows with a label this is the second hide in a row, so hiding has to work when
        // nothing is shown any more.
        messages.HideMessages();
        EXPECT_FALSE(messages.GetPopup().isVisible()) << name;
    }
}

TEST_F(SharedComponentsTest, ThePopupTakesItsColoursAndTheManagersJustificationAndFont)
{
    struct Case
    {
        const char* mName;
        const char* mAttributes;
        std::uint32_t mBackground;
        std::uint32_t mText;
        // These are JUCE justification flags added together: 36 is vertically centred (32) plus
        // horizontally centred (4), 33 is 32 plus left (1), and 10 is top (8) plus right (2).
        int mJustification;
        float mFontSize;
    };
    // The text colour is looked up in steps: popup-text-color, then the manager's text-color, then
    // a default. In "tip-bg/0.5" the number after the slash sets the alpha: half of 255 rounds to
    // 0x80, which turns ff102030 into 80102030.
    const std::vector<Case> cases {
        { "nothing declared", "", 0xFF000000u, 0x00000000u, 36, 14.0f },
        { "both colours", R"(popup-bg-color="ff204060" popup-text-color="white")", 0xFF204060u, 0xFFFFFFFFu, 36, 14.0f },
        { "colour constant and expression", R"(popup-bg-color="tip-bg" popup-text-color="tip-bg/0.5")", 0xFF102030u,
          0x80102030u, 36, 14.0f },
        { "the manager's own text", R"(text-color="ffe0c020" text-justify="l" text-fontsize="18")", 0xFF000000u,
          0xFFE0C020u, 33, 18.0f },
        { "the popup's text colour first", R"(text-color="ff112233" popup-text-color="#ff445566" text-justify="rt")",
          0xFF000000u, 0xFF445566u, 10, 14.0f },
    };
    for (const Case& test : cases)
    {
        TestParameterModel model;
        SmartComponent root("root");
        root.setSize(400, 300);
        SharedBuilder builder(&root, model);
        // Written out in full because View has no place for a constants block, and "tip-bg" must
        // be defined for the colour attributes to use it.
        const std::string view = std::string(R"(<rootnode><constants><color name="tip-bg" value="ff102030"/></constants>)")
            + "<sharedcomponents><messagemanager " + test.mAttributes + "/></sharedcomponents><components/></rootnode>";
        const ViewBuildResult built = TryBuildUI(builder, Write(view));
        ASSERT_FALSE(built.Failed()) << test.mName << ": " << built.mError;
        MessageManager& messages = *builder.GetMessageManager();
        TooltipComponent& popup = messages.GetPopup();
        EXPECT_EQ(popup.mBackgroundColour, test.mBackground) << test.mName;
        EXPECT_EQ(popup.mTextColour, test.mText) << test.mName;
        // The colours are checked twice, as the popup's settings and as what its background and
        // text parts really use, since a setting that never reached the parts would not show.
        EXPECT_EQ(popup.GetBackground().GetColour().getARGB(), test.mBackground) << test.mName;
        EXPECT_EQ(popup.GetTextPart().GetColour().getARGB(), test.mText) << test.mName;
        EXPECT_EQ(popup.GetTextPart().GetJustification(), test.mJustification) << test.mName;
        EXPECT_FLOAT_EQ(popup.GetTextPart().GetFontSize(), test.mFontSize) << test.mName;
        // The typeface is compared with the manager's own instead of a fixed name, so the check
        // does not depend on the fonts installed on the machine.
        EXPECT_EQ(popup.GetTextPart().GetBaseFont().getTypefaceName(),
                  messages.GetTextPart().GetBaseFont().getTypefaceName()) << test.mName;
    }
}

TEST_F(SharedComponentsTest, AShownPopupPaintsItsBackgroundAndTextInItsColours)
{
    // The zero delay matters: with a longer one the popup would not be visible yet when it is
    // painted.
    ASSERT_FALSE(Build(View(R"(<messagemanager popup-bg-color="ff204060" popup-text-color="white"/>)",
                            R"(<smartcomponent title="knob" x="10" y="10" w="20" h="20" tooltip-delay-ms="0"/>)"))
                     .Failed());
    MessageManager& messages = *mBuilder.GetMessageManager();
    messages.mTooltipAvailable = true;
    MessageManager::ShowTooltipFor(messages, *mBuilder.FindComponent("knob"));
    messages.ShowMessages({ Entry("Cutoff", "440 Hz") }, nullptr);
    TooltipComponent& popup = messages.GetPopup();
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.GetShownText(), "440 Hz");
    ASSERT_GT(popup.getWidth(), 0);
    ASSERT_GT(popup.getHeight(), 0);

    // The image starts fully transparent, so a pixel with the background colour can only have been
    // painted by the popup.
    juce::Image image(juce::Image::ARGB, popup.getWidth(), popup.getHeight(), true);
    {
        juce::Graphics g(image);
        popup.paintEntireComponent(g, true);
    }
    // The bubble's box starts a third of its height in, after the pointer towards the knob.
    EXPECT_EQ(image.getPixelAt(popup.getWidth() / 2, 1).getARGB(), 0xFF204060u) << "the background";
    // Five pixels in from the right edge at half height lies inside the box too, so the background
    // must fill its width and not just the top row.
    EXPECT_EQ(image.getPixelAt(popup.getWidth() - 5, popup.getHeight() / 2).getARGB(), 0xFF204060u);
    // Counts pixels that are almost pure white. The limit of 240 leaves out the background, whose
    // blue is 0x60 or 96, and the blended edges of the letters. The count is a low bound because
    // glyph shapes differ between fonts.
    int white = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const juce::Colour c = image.getPixelAt(x, y); c.getRed() > 240 && c.getGreen() > 240 && c.getBlue() > 240)
                ++white;
    EXPECT_GT(white, 10) << "the text is drawn in the popup's text colour";
    messages.HideMessages();
}

TEST(MessageManagerParent, OnlyASmartComponentMayHoldTheManagerOnceItsChildrenAreLoaded)
{
    juce::Component plain;
    SmartComponent smart("panel");
    // Declared after both possible parents, so it is destroyed first and leaves whichever one
    // holds it.
    MessageManager messages("Message Manager");
    EXPECT_THROW(messages.UpdateAfterChildrenLoading(), Corvell::CException) << "no parent";
    plain.addChildComponent(messages);
    try
    {
        messages.UpdateAfterChildrenLoading();
        ADD_FAILURE() << "a plain parent was accepted";
    }
    catch (const Corvell::CException& error)
    {
        EXPECT_EQ(WithoutLocation(error.what()),
                  "The parent component of toplevel Message Manager should be a smartcomponent");
    }
    // Adding a child that already has a parent moves it, so the manager leaves the plain component
    // here without a separate removal.
    smart.addChildComponent(messages);
    EXPECT_NO_THROW(messages.UpdateAfterChildrenLoading());
}

TEST_F(SharedComponentsTest, ARebuildReleasesThePreviousServices)
{
    ASSERT_FALSE(Build(View("<messagemanager/><color_selector/>",
                            R"(<smartcomponent title="first" tooltip="old" x="0" y="0" w="10" h="10"/>)"))
                     .Failed());
    // A SafePointer turns null when its component is deleted, so the test can ask after the
    // rebuild whether the old manager is gone.
    juce::Component::SafePointer<MessageManager> firstMessages = mBuilder.GetMessageManager();
    // This reference is used again after the second build, which relies on the rebuild leaving
    // components of the first one alive. Their tooltip listener must be removed, though, or it
    // would point to a deleted manager.
    auto& first = *mBuilder.FindComponent("first");
    ASSERT_EQ(first.GetListeners().size(), 1u);

    const ViewBuildResult built =
        Build(View("<messagemanager/>", R"(<smartcomponent title="second" tooltip="new" x="0" y="0" w="10" h="10"/>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(firstMessages, nullptr) << "the first build's message manager leaves the view";
    // The second view declares no color_selector, so the old one must not be carried over.
    EXPECT_EQ(mBuilder.GetColorSelector(), nullptr);
    EXPECT_EQ(DescribeServices(mBuilder), "text-tips-on-messages param-tips-on-messages messages-under-root");
    EXPECT_TRUE(first.GetListeners().empty()) << "the first text tooltip manager is gone";
    EXPECT_TRUE(mBuilder.GetTextTooltipManager()->IsComponentAdded(*mBuilder.FindComponent("second")));
}

TEST_F(SharedComponentsTest, TheColourSelectorIsAResizableWindowEditingOneRedEntry)
{
    ASSERT_FALSE(Build(View("<color_selector/>")).Failed());
    ColorSelector* selector = mBuilder.GetColorSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->getName(), "Color Selector : MyColor");
    EXPECT_EQ(selector->getWidth(), 400);
    EXPECT_EQ(selector->getHeight(), 200);
    EXPECT_TRUE(selector->isResizable());
    // It is placed on the desktop exactly when there is a display to place it on.
    const bool display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
    // Both checks compare with the display state, so the test holds on a machine with a screen and
    // on one without.
    EXPECT_EQ(selector->isVisible(), display);
    EXPECT_EQ(selector->isOnDesktop(), display);
    ASSERT_EQ(selector->GetEntries().size(), 1u);
    EXPECT_EQ(selector->GetEntries()[0].mName, "MyColor");
    EXPECT_EQ(selector->GetEntries()[0].mArgb, 0xFFFF0000u);
    EXPECT_EQ(selector->GetCurrentIndex(), 0);
    EXPECT_EQ(selector->GetColourSelector().getCurrentColour(), juce::Colour(0xFFFF0000));

    RegistryEntry entry;
    ASSERT_TRUE(selector->GetSignal("ColorChanged", entry));
    int changes = 0;
    // The signal takes no arguments, so a listener learns that a colour changed and reads the new
    // value from the entries.
    boost::any_cast<boost::signals2::signal<void()>*>(entry.value)->connect([&] { ++changes; });
    // The synchronous notification makes the listener run before this call returns. An
    // asynchronous one would need a running message loop, and the count on the next line would
    // still be 0.
    selector->GetColourSelector().setCurrentColour(juce::Colours::blue, juce::sendNotificationSync);
    EXPECT_EQ(changes, 1);
    // The picker keeps its colour as hue, saturation and brightness: the entry keeps what it shows.
    EXPECT_EQ(selector->GetEntries()[0].mArgb, selector->GetColourSelector().getCurrentColour().getARGB());
}

TEST_F(SharedComponentsTest, TextTooltipsShowInTheBubbleBesideTheirComponentAndFadeAfterTheExit)
{
    struct Case
    {
        const char* mAttributes;
    };
    // The bubble's side is the framework's choice (the window tests check it on a screen); the
    // tooltip offsets belong to the message manager's popup and do not move it.
    const std::vector<Case> cases { { "" }, { R"(tooltip-offset-x="5" tooltip-offset-y="3")" }, { R"(tooltip-on-left="true")" } };
    // Without a display the bubble cannot appear, so visibility is compared with this flag, while
    // the text and the current component are checked on every machine.
    const bool screen = !juce::Desktop::getInstance().getDisplays().displays.isEmpty();
    for (const Case& test : cases)
    {
        TestParameterModel model;
        SmartComponent root("root");
        root.setSize(400, 300);
        SharedBuilder builder(&root, model);
        const ViewBuildResult built = TryBuildUI(
            builder, Write(View("<text_tooltip/>", std::string(R"(<smartcomponent title="save" tooltip="Save it" x="100" y="50" w="40" h="10" )")
                                                       + test.mAttributes + "/>")));
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& save = *builder.FindComponent("save");
        Tooltip& bubble = *builder.GetTooltip();
        save.mouseEnter(MouseAt(save));
        EXPECT_EQ(bubble.GetText(), "Save it") << "shown at once";
        EXPECT_EQ(builder.GetTextTooltipManager()->GetCurrentComponent(), &save);
        EXPECT_EQ(bubble.isVisible(), screen) << test.mAttributes;

        // Taken before the exit so that the comparison cannot fail on a slow machine. If this
        // reads 1000 and the exit runs at 1003, the expiry is 1053, which is still at least 1050.
        const juce::uint32 before = juce::Time::getMillisecondCounter();
        save.mouseExit(MouseAt(save));
        EXPECT_GE(bubble.GetExpiry(), before + 50) << "it fades 50 ms after the exit";
        EXPECT_TRUE(bubble.isTimerRunning());
        // The component is released as soon as the pointer leaves, while the bubble is still
        // waiting to fade.
        EXPECT_EQ(builder.GetTextTooltipManager()->GetCurrentComponent(), nullptr);
    }
}

TEST_F(SharedComponentsTest, ComponentsWithoutTooltipTextAreNotWatched)
{
    ASSERT_FALSE(Build(View("<text_tooltip/>", R"(<smartcomponent title="plain" x="0" y="0" w="10" h="10"/>)")).Failed());
    EXPECT_FALSE(mBuilder.GetTextTooltipManager()->IsComponentAdded(*mBuilder.FindComponent("plain")));
}

TEST_F(SharedComponentsTest, ABoundWidgetShowsItsParameterOnTheMessageManager)
{
    // All three widgets use parameter 3, so any difference in the results comes from their tooltip
    // attributes.
    const ViewBuildResult built = Build(View("<messagemanager/>", R"(
        <bound-widget title="knob" param="3" x="10" y="10" w="20" h="20" tooltip-delay-ms="0" tooltip-offset-x="2"/>
        <bound-widget title="quiet" param="3" param-tooltip="0" x="40" y="10" w="20" h="20"/>
        <bound-widget title="named" param="3" param-tooltip-name="Brightness" param-tooltip-popup="true" x="70" y="10" w="20" h="20"/>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    MessageManager& messages = *mBuilder.GetMessageManager();
    ParamTooltipManager& tips = *mBuilder.GetParamTooltipManager();
    auto& knob = *mBuilder.FindComponent("knob");
    auto& quiet = *mBuilder.FindComponent("quiet");
    auto& named = *mBuilder.FindComponent("named");
    EXPECT_TRUE(tips.IsRegistered(knob));
    EXPECT_FALSE(tips.IsRegistered(quiet)) << "param-tooltip 0 keeps the widget out";

    // The reference cast throws if the build made a plain MessageManager, which has neither a
    // value text nor a refresh.
    auto& controlled = dynamic_cast<MessageManagerControlled&>(messages);
    knob.mouseEnter(MouseAt(knob));
    // Popups may show the value: the line names the parameter.
    EXPECT_EQ(messages.GetDescription(), "Cutoff");
    EXPECT_EQ(controlled.GetValueText(), "25 %");
    EXPECT_EQ(messages.GetShownParamId(), 3);
    EXPECT_TRUE(controlled.IsRefreshing()) << "the value text follows the engine";
    EXPECT_FALSE(messages.GetPopup().isVisible()) << "no popup without param-tooltip-popup";

    // The model is changed directly, without telling the widget. The drag is what makes the
    // manager read the value again.
    mModel.mParameters[3].mValue = 0.5f;
    knob.mouseDrag(MouseAt(knob));
    EXPECT_EQ(messages.GetDescription(), "Cutoff");
    EXPECT_EQ(controlled.GetValueText(), "50 %");
    knob.mouseExit(MouseAt(knob));
    EXPECT_EQ(messages.GetDescription(), "");
    EXPECT_EQ(messages.GetShownView(), nullptr);
    // Refreshing has to stop with the exit, or the manager would go on asking for a parameter that
    // is no longer shown.
    EXPECT_FALSE(dynamic_cast<MessageManagerControlled&>(messages).IsRefreshing());

    quiet.mouseEnter(MouseAt(quiet));
    EXPECT_EQ(messages.GetDescription(), "");

    // This widget has no tooltip-delay-ms in the XML, so the delay is cleared here to make the
    // popup open within the mouseEnter call.
    named.mTooltipDelayMs = 0;
    named.mouseEnter(MouseAt(named));
    EXPECT_EQ(messages.GetDescription(), "Brightness");
    ASSERT_TRUE(messages.GetPopup().isVisible());
    // The position checked next follows from the widget's bounds: x is 90 + 5 + 1 = 96, and y is
    // the centre 20 minus half of the 21 pixel height, rounded down to 10, plus the offset of 1,
    // which gives 11.
    EXPECT_EQ(messages.GetPopup().GetShownText(), "50 %") << "the bubble shows the value";
    // Beside the widget (70..90 wide, 10..30 high): 5 pixels and the 1 pixel offset to its right,
    // centred on it with the 1 pixel vertical offset; one line (21 pixels) high.
    EXPECT_EQ(messages.GetPopup().getPosition(), juce::Point<int>(96, 11));

    named.mTooltipOnlyParamName = true;
    named.mouseMove(MouseAt(named));
    EXPECT_EQ(messages.GetDescription(), "Brightness");
    EXPECT_EQ(messages.GetPopup().GetShownText(), "50 %") << "only the line is cut to the names";
}

TEST_F(SharedComponentsTest, AWidgetDeletedWhileShownLeavesNoMessageBehind)
{
    ASSERT_FALSE(Build(View("<messagemanager/>", R"(<bound-widget title="knob" param="3" x="10" y="10" w="20" h="20"/>)")).Failed());
    MessageManager& messages = *mBuilder.GetMessageManager();
    auto* knob = mBuilder.FindComponent("knob");
    knob->mouseEnter(MouseAt(*knob));
    ASSERT_NE(messages.GetShownView(), nullptr);
    // Deleting the widget without a mouseExit is the hard case: the manager must drop its pointer
    // by itself, since a later refresh would otherwise read a destroyed widget.
    mRoot.DeleteChild(knob);
    EXPECT_EQ(messages.GetShownView(), nullptr);
}

} // namespace

namespace
{

// Combines features that have to be resolved in the right order: the manager's parent is a page of
// the tabbed group, and the group hides that page because its default index is 1.
TEST_F(SharedComponentsTest, SharedServicesGroupsAndLayersBuildTogether)
{
    const ViewBuildResult built = Build(R"(<rootnode><sharedcomponents><messagemanager parent="p"/><color_selector/>
        </sharedcomponents><components x="0" y="0" w="200" h="150">
        <label title="p" tooltip="Hi" x="0" y="0" w="50" h="50"/><label title="q" x="0" y="60" w="40" h="40"/>
        <label title="f" x="60" y="0" w="9" h="9"/></components><actions>
        <resizable_tabbed_group title="g" base-component="f" base-w="2" resize-flags="3">
          <controller component="p"/><controller component="q"/><default idx="1"/></resizable_tabbed_group>
        <accessibilitylayer title="Main Layer"><smartcomponent title="p"/></accessibilitylayer>
        </actions></rootnode>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(DescribeServices(mBuilder), "text-tips-on-messages param-tips-on-messages messages-under-p colours");
    EXPECT_FALSE(mBuilder.FindComponent("p")->isVisible()) << "page 1 is shown";
    EXPECT_TRUE(mBuilder.FindComponent("q")->isVisible());
    // The base component starts at 9 x 9 and is sized to the shown page "q", which is 40 x 40,
    // with base-w added to the width: 40 + 2 = 42 wide and 40 high. Its position stays the same.
    EXPECT_EQ(mBuilder.FindComponent("f")->getBounds(), juce::Rectangle<int>(60, 0, 42, 40));
    EXPECT_NE(mBuilder.FindAction("Main Layer"), nullptr);
}

} // namespace

namespace
{

TEST_F(SharedComponentsTest, TextTooltipsGoToTheMessageManagersDescriptionLine)
{
    ASSERT_FALSE(Build(View("<messagemanager/>", R"(<smartcomponent title="save" tooltip="Save it" x="0" y="0" w="10" h="10"/>)")).Failed());
    MessageManager& messages = *mBuilder.GetMessageManager();
    std::vector<int> showing;
    RegistryEntry entry;
    // The signal sends 1 when a text is shown and 0 when it is hidden, so the collected list
    // records both the calls and their order.
    ASSERT_TRUE(messages.GetSignal("is-showing-tooltip", entry));
    boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value)->connect([&](int value) { showing.push_back(value); });
    auto& save = *mBuilder.FindComponent("save");
    save.mouseEnter(MouseAt(save));
    EXPECT_EQ(messages.GetDescription(), "Save it");
    EXPECT_FALSE(messages.GetPopup().IsDelayRunning()) << "text popups are off by default";
    save.mouseExit(MouseAt(save));
    EXPECT_EQ(messages.GetDescription(), "");
    EXPECT_EQ(showing, (std::vector<int>{ 1, 0 })) << "shown, then hidden";
}

} // namespace

namespace
{

TEST_F(SharedComponentsTest, TheDescriptionLineFollowsTheDescriptionMode)
{
    struct Case
    {
        const char* mManager;
        const char* mValueText; // the parameter's own value text; empty: "25 %"
        const char* mNotice;    // a description told while the parameter is shown
        const char* mOnEnter;
        const char* mOnMove;
        const char* mAfterNotice;
    };
    // Mode 0 keeps the parameter's name and drops a notice; mode 1 shows name and description and
    // lets a notice replace them. Mode 2 starts with the description and merges all three on the
    // next move. With popup-active="0" no popup can show the value, so mode 0 writes it on the
    // line: "Cutoff: 25 %". The "@" at the end of a value text is removed, and in mode 0 it lets a
    // notice in: "12 dB@" with "Saved" gives "12 dB, Saved".
    const std::vector<Case> cases {
        { R"(show-description="0")", "", "Saved", "Cutoff", "Cutoff", "Cutoff" },
        { R"(show-description="0" popup-active="0")", "", "Saved", "Cutoff: 25 %", "Cutoff: 25 %", "Cutoff: 25 %" },
        { R"(show-description="1")", "", "Saved", "Cutoff: Low-pass corner", "Cutoff: Low-pass corner", "Saved" },
        { R"(show-description="2")", "", "Saved", "Low-pass corner", "Cutoff: 25 % [Low-pass corner]",
          "Cutoff: 25 % [Saved]" },
        { R"(show-description="2" popup-active="0")", "", "", "", "", "Cutoff: 25 %" },
        // A value text ending in "@" takes the description after it.
        { R"(show-description="0")", "12 dB@", "Saved", "Cutoff", "12 dB, Cutoff", "12 dB, Saved" },
        { R"(show-description="0")", "12 dB@", "", "Cutoff", "12 dB, Cutoff", "12 dB  " },
        { R"(show-description="1")", "12 dB@", "Saved", "Cutoff: Low-pass corner", "Cutoff: Low-pass corner", "Saved" },
    };
    for (const Case& test : cases)
    {
        TestParameterModel model;
        model.mParameters[3].mName = "Cutoff";
        model.mParameters[3].mValue = 0.25f;
        model.mParameters[3].mDescription = "Low-pass corner";
        model.mParameters[3].mValueText = test.mValueText;
        SmartComponent root("root");
        root.setSize(400, 300);
        SharedBuilder builder(&root, model);
        const ViewBuildResult built = TryBuildUI(
            builder, Write(View(std::string("<messagemanager ") + test.mManager + "/>",
                                R"(<bound-widget title="knob" param="3" x="10" y="10" w="20" h="20"/>)")));
        ASSERT_FALSE(built.Failed()) << built.mError;
        MessageManager& messages = *builder.GetMessageManager();
        auto& knob = *builder.FindComponent("knob");
        const std::string name = std::string(test.mManager) + " / " + test.mValueText;

        // Enter and move are checked separately because some modes give a different line for each:
        // the first hover may show just the description, and a move then merges the value into it.
        knob.mouseEnter(MouseAt(knob));
        EXPECT_EQ(messages.GetDescription(), test.mOnEnter) << name;
        knob.mouseMove(MouseAt(knob));
        EXPECT_EQ(messages.GetDescription(), test.mOnMove) << name;
        // The notice comes while the knob is still hovered, so the result shows how the mode
        // weighs a description against the shown parameter.
        messages.SetDescription(test.mNotice);
        EXPECT_EQ(messages.GetDescription(), test.mAfterNotice) << name;

        // With no parameter shown every mode shows a description as it is.
        knob.mouseExit(MouseAt(knob));
        EXPECT_EQ(messages.GetDescription(), "") << name;
        messages.SetDescription("Saved");
        EXPECT_EQ(messages.GetDescription(), "Saved") << name;
    }
}

TEST_F(SharedComponentsTest, AComponentShowingOnlyNamesShowsThemInEveryMode)
{
    struct Case
    {
        std::int32_t mMode;
        bool mOnlyNames;
        bool mControlled;
        const char* mText;
    };
    // With mControlled set, mode 0 leaves the value out; in mode 2 the description replaces the
    // whole text instead of being added in brackets. mOnlyNames removes the value but not the
    // bracketed description. Mode 3 adds no description at all.
    const std::vector<Case> cases {
        { 0, false, true, "Cutoff" },
        { 1, false, true, "Cutoff: Low-pass corner" },
        { 1, true, true, "Cutoff" },
        { 2, false, true, "Low-pass corner" },
        { 2, false, false, "Cutoff: 25 % [Low-pass corner]" },
        { 2, true, false, "Cutoff [Low-pass corner]" },
        { 3, false, false, "Cutoff: 25 %" },
    };
    mModel.mParameters[3].mDescription = "Low-pass corner";
    // Built straight on the model, without a builder or a message manager, because DescriptionText
    // is a static function that works from the widget and its arguments.
    BoundWidget knob(&mModel, 3, "knob");
    for (const Case& test : cases)
    {
        knob.mTooltipOnlyParamName = test.mOnlyNames;
        EXPECT_EQ(ParamTooltipManager::DescriptionText(knob, &knob, test.mMode, test.mControlled), test.mText)
            << test.mMode << " " << test.mOnlyNames << " " << test.mControlled;
    }
    // In mode 2 an empty description has nothing to replace the text with, so name and value
    // remain instead of an empty line.
    mModel.mParameters[3].mDescription.clear();
    EXPECT_EQ(ParamTooltipManager::DescriptionText(knob, &knob, 2, true), "Cutoff: 25 %") << "no description: the text stays";
}

TEST_F(SharedComponentsTest, TheMessageManagersSlotsSetItsModeAndShowNotifications)
{
    ASSERT_FALSE(Build(View("<messagemanager/>", R"(<bound-widget title="knob" param="3" x="10" y="10" w="20" h="20"/>)")).Failed());
    MessageManager& messages = *mBuilder.GetMessageManager();
    mModel.mParameters[3].mDescription = "Low-pass corner";
    RegistryEntry slot;
    ASSERT_TRUE(messages.GetSlot("ShowDescription", slot));
    // The entry holds a copy of the callable, and it is called here as a connected signal would
    // call it. The mode changes at once and applies to the next hover.
    boost::any_cast<std::function<void(int)>>(slot.value)(1);
    EXPECT_EQ(messages.mShowDescription, 1);
    auto& knob = *mBuilder.FindComponent("knob");
    knob.mouseEnter(MouseAt(knob));
    EXPECT_EQ(messages.GetDescription(), "Cutoff: Low-pass corner");

    ASSERT_TRUE(messages.GetSlot("show-msg-notif", slot));
    // The notice replaces the hovered knob's text because the mode was set to 1 above; in mode 0
    // the parameter would have kept the line.
    boost::any_cast<std::function<void(const std::string&)>>(slot.value)("Preset saved");
    EXPECT_EQ(messages.GetDescription(), "Preset saved") << "mode 1 shows every description";
    ASSERT_TRUE(messages.GetSlot("show-msg-window", slot));
    boost::any_cast<std::function<void(const std::string&)>>(slot.value)("ignored");
    // The window slot can be found and called, but its text does not reach the description line.
    EXPECT_EQ(messages.GetDescription(), "Preset saved");
}

TEST_F(SharedComponentsTest, TheMessageManagerKnowsWhetherItsViewIsHosted)
{
    for (const bool hosted : { false, true })
    {
        TestParameterModel model;
        SmartComponent root("root");
        SharedBuilder builder(&root, model);
        // Set before the build, because the manager is created during it and is checked right
        // after.
        builder.SetHosted(hosted);
        ASSERT_FALSE(TryBuildUI(builder, Write(View("<messagemanager/>"))).Failed());
        EXPECT_EQ(builder.GetMessageManager()->mHosted, hosted);
    }
}

/** A message manager bound to the engine's two parameters: 20 takes the shown id, 21 gives
    back its display text. */
class EngineMessagesTest : public SharedComponentsTest
{
protected:
    EngineMessagesTest()
    {
        mModel.mParameters[20].mName = "ShownParamId";
        mModel.mParameters[21].mName = "ShownParamText";
    }
    // The order of the two multiple_params elements matters: the first receives the shown id and
    // the second returns the text.
    MessageManagerControlled& BuildEngineView(const std::string& attributes)
    {
        const ViewBuildResult built = Build(View("<messagemanager " + attributes
                                                     + R"(><multiple_params param="20"/><multiple_params param="21"/></messagemanager>)",
                                                 R"(<bound-widget title="knob" param="3" x="10" y="10" w="20" h="20"/>)"));
        // EXPECT is used because ASSERT returns without a value and so works only in void
        // functions. If the build made no such manager, the cast below does not give a usable
        // reference.
        EXPECT_FALSE(built.Failed()) << built.mError;
        return dynamic_cast<MessageManagerControlled&>(*mBuilder.GetMessageManager());
    }
    // Plays the engine's part. The text is stored first, since the change notification is what
    // makes the manager read it.
    void EngineAnswers(const std::string& text)
    {
        mModel.mParameters[21].mValueText = text;
        mModel.HostChange(21, 0.0f);
    }
};

TEST_F(EngineMessagesTest, TheShownParameterIsAskedOfTheEngineAndItsAnswerShown)
{
    // With popups off the value belongs on the description line, so the line shows directly
    // whether the engine has answered.
    MessageManagerControlled& messages = BuildEngineView(R"(popup-active="0")");
    ASSERT_TRUE(messages.AsksTheEngine());
    auto& knob = *mBuilder.FindComponent("knob");

    // An answer can arrive after the pointer has left, and then it must not put a text on an empty
    // line.
    EngineAnswers("ignored");
    EXPECT_EQ(messages.GetDescription(), "") << "an answer with nothing shown";

    knob.mouseEnter(MouseAt(knob));
    // While waiting, the value text holds a marker and the line stays empty, so the widget's own
    // "25 %" does not flash up before the engine's text.
    EXPECT_EQ(messages.GetValueText(), MessageManagerControlled::kWaitingForEngine);
    EXPECT_EQ(messages.GetDescription(), "");
    EXPECT_TRUE(messages.IsRefreshing());
    // Cleared so that the list below holds the events of this one refresh. The refresh is called
    // directly instead of waiting for its timer.
    mModel.mEvents.clear();
    messages.RefreshShownParam();
    EXPECT_EQ(mModel.mEvents, std::vector<std::string>{ "quiet 20 3.000000" }) << "the shown id goes to the engine";

    EngineAnswers("-12.0 dB");
    EXPECT_EQ(messages.GetDescription(), "Cutoff: -12.0 dB");
    // The same parameter again keeps the engine's text.
    knob.mouseMove(MouseAt(knob));
    EXPECT_EQ(messages.GetValueText(), "-12.0 dB");
    EXPECT_EQ(messages.GetDescription(), "Cutoff: -12.0 dB");

    knob.mouseExit(MouseAt(knob));
    EXPECT_EQ(messages.GetDescription(), "");
    EXPECT_FALSE(messages.IsRefreshing());
    mModel.mEvents.clear();
    // The refresh must stay silent after the exit; writing the old id again would keep the engine
    // answering for a parameter that nobody is looking at.
    messages.RefreshShownParam();
    EXPECT_TRUE(mModel.mEvents.empty()) << "nothing is asked once the parameter is gone";
}

TEST_F(EngineMessagesTest, APopupShowsTheEnginesTextOnceItAnswers)
{
    // Written out instead of calling BuildEngineView, because this knob needs its own popup and no
    // delay.
    const ViewBuildResult built = Build(View(
        R"(<messagemanager><multiple_params param="20"/><multiple_params param="21"/></messagemanager>)",
        R"(<bound-widget title="knob" param="3" param-tooltip-popup="true" tooltip-delay-ms="0" x="10" y="10" w="20" h="20"/>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& messages = dynamic_cast<MessageManagerControlled&>(*mBuilder.GetMessageManager());
    auto& knob = *mBuilder.FindComponent("knob");
    knob.mouseEnter(MouseAt(knob));
    ASSERT_TRUE(messages.GetPopup().isVisible());
    EXPECT_EQ(messages.GetPopup().GetShownText(), "25 %") << "the binding's own text until the engine answers";
    EngineAnswers("-12.0 dB");
    // The open popup takes over the answer by itself, with no further mouse event.
    EXPECT_EQ(messages.GetPopup().GetShownText(), "-12.0 dB");
    knob.mouseMove(MouseAt(knob));
    EXPECT_EQ(messages.GetPopup().GetShownText(), "-12.0 dB");
    EXPECT_EQ(messages.GetDescription(), "Cutoff") << "the popup shows the value";
}

// The designers' tooltip mode (its file in the maker's folder) adds the identifier and the
// normalised value to the engine's text as it does to the widget's own.
TEST_F(EngineMessagesTest, TheTooltipModeAddsIdentifierAndValueToTheEnginesText)
{
    // The mode is switched on by the mere presence of this file, so an empty one is enough.
    const std::filesystem::path modeFile = TooltipComponent::TooltipModeFilePath();
    ASSERT_FALSE(modeFile.empty());
    std::filesystem::create_directories(modeFile.parent_path());
    std::ofstream(modeFile).close();
    const ViewBuildResult built = Build(View(
        R"(<messagemanager><multiple_params param="20"/><multiple_params param="21"/></messagemanager>)",
        R"(<bound-widget title="knob" param="3" param-tooltip-popup="true" tooltip-delay-ms="0" x="10" y="10" w="20" h="20"/>)"));
    // Removed right after the build and before the first ASSERT, so a failing check cannot leave
    // the file behind and switch the mode on for other tests. The popup has read the mode during
    // the build and keeps it.
    KeystrandTest::RemoveTestPath(modeFile);
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& messages = dynamic_cast<MessageManagerControlled&>(*mBuilder.GetMessageManager());
    ASSERT_TRUE(messages.GetPopup().IsTooltipMode());
    auto& knob = *mBuilder.FindComponent("knob");
    std::vector<DeclarativeUI::ParamInfoRecord> own;
    dynamic_cast<IViewControlled&>(knob).GetParamInfo(own);
    // Both checks guard the code below: front() on an empty vector is undefined, and an empty
    // value would make the expected tail meaningless.
    ASSERT_FALSE(own.empty());
    ASSERT_FALSE(own.front().mValue.empty());
    // The tail comes from the widget's own record rather than a fixed text. It has the form "
    // [name:value]" and follows either the widget's value or the engine's.
    const std::string tail = " [" + own.front().mName + ":" + own.front().mValue + "]";

    knob.mouseEnter(MouseAt(knob));
    EXPECT_EQ(messages.GetPopup().GetShownText(), "25 %" + tail);
    EngineAnswers("-12.0 dB");
    EXPECT_EQ(messages.GetPopup().GetShownText(), "-12.0 dB" + tail);
}

TEST_F(EngineMessagesTest, WithoutBothEngineParametersTheWidgetsOwnTextIsShown)
{
    struct Case
    {
        const char* mParams;
        bool mAsks;
    };
    // The engine is asked only when both parameters are usable. A missing second one or an id of
    // -1 makes the manager fall back to the widget's own text.
    const std::vector<Case> cases {
        { R"(<multiple_params param="20"/>)", false },
        { R"(<multiple_params param="20"/><multiple_params param="-1"/>)", false },
        { R"(<multiple_params param="20"/><multiple_params param="21"/>)", true },
        // A shown-id parameter the host records would be rewritten every 20 ms.
        { R"(<multiple_params param="22"/><multiple_params param="21"/>)", false },
    };
    for (const Case& test : cases)
    {
        TestParameterModel model;
        model.mParameters[3].mName = "Cutoff";
        model.mParameters[3].mValue = 0.25f;
        // Makes parameter 22 visible to the host, which is what rules it out as the shown-id
        // parameter in the last row.
        model.mParameters[22].mHostVisible = true;
        SmartComponent root("root");
        root.setSize(400, 300);
        SharedBuilder builder(&root, model);
        const ViewBuildResult built = TryBuildUI(
            builder, Write(View(std::string(R"(<messagemanager popup-active="0">)") + test.mParams + "</messagemanager>",
                                R"(<bound-widget title="knob" param="3" x="10" y="10" w="20" h="20"/>)")));
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& messages = dynamic_cast<MessageManagerControlled&>(*builder.GetMessageManager());
        EXPECT_EQ(messages.AsksTheEngine(), test.mAsks) << test.mParams;
        auto& knob = *builder.FindComponent("knob");
        knob.mouseEnter(MouseAt(knob));
        // A manager that asks the engine is still waiting here, so its line is empty; the others
        // can show the widget's value at once.
        EXPECT_EQ(messages.GetDescription(), test.mAsks ? "" : "Cutoff: 25 %") << test.mParams;
        model.mEvents.clear();
        messages.RefreshShownParam();
        // The same condition decides the traffic: without both parameters a refresh must write
        // nothing to the model.
        EXPECT_EQ(model.mEvents, test.mAsks ? std::vector<std::string> { "quiet 20 3.000000" } : std::vector<std::string> {})
            << test.mParams;
    }
}

TEST_F(EngineMessagesTest, ModeTwoWaitsForTheEngineBeforeMergingTheDescription)
{
    mModel.mParameters[3].mDescription = "Low-pass corner";
    MessageManagerControlled& messages = BuildEngineView(R"(show-description="2")");
    auto& knob = *mBuilder.FindComponent("knob");
    knob.mouseEnter(MouseAt(knob));
    EXPECT_EQ(messages.GetDescription(), "Low-pass corner");
    // Without an engine this move would already merge value and description. Here there is no
    // value yet, so the description stays alone.
    knob.mouseMove(MouseAt(knob));
    EXPECT_EQ(messages.GetDescription(), "Low-pass corner") << "still waiting for the engine";
    EngineAnswers("440 Hz");
    // The answer has arrived, but the test moves the pointer once more before it expects the
    // merged line.
    knob.mouseMove(MouseAt(knob));
    EXPECT_EQ(messages.GetDescription(), "Cutoff: 440 Hz [Low-pass corner]");
}

} // namespace

namespace
{

/** Managers of two views in a chain (a secondary view's to the main one's), each under a
    parent of its own, with what their "is-showing-tooltip" signals sent. */
class ManagerChainTest : public testing::Test
{
protected:
    ManagerChainTest()
    {
        // Connects before any test body runs, so the lists hold every signal sent from then on.
        // The index is captured by value because the loop variable is gone when the signal fires.
        for (int i = 0; i < 2; ++i)
        {
            mParents[i].addChildComponent(mManagers[i]);
            RegistryEntry entry;
            EXPECT_TRUE(mManagers[i].GetSignal("is-showing-tooltip", entry));
            boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value)->connect([this, i](int value) {
                mShowing[i].push_back(value);
            });
        }
        // The link goes one way, from the secondary manager to the main one; the main manager has
        // no next.
        mManagers[0].SetNextManager(&mManagers[1]);
    }
    std::string Lines() const { return mManagers[0].GetDescription() + " | " + mManagers[1].GetDescription(); }

    // Components cannot be copied, so the array relies on C++17 constructing each element in
    // place. The parents are declared before the managers and are therefore destroyed after them.
    SmartComponent mParents[2] { SmartComponent("secondary"), SmartComponent("main") };
    MessageManager mManagers[2] { MessageManager("Secondary Messages"), MessageManager("Main Messages") };
    std::vector<int> mShowing[2];
};

TEST_F(ManagerChainTest, DescriptionsGoAlongTheChainAndSayTheyAreShowing)
{
    mManagers[0].SetDescription("Cutoff");
    EXPECT_EQ(Lines(), "Cutoff | Cutoff");
    // A text set on the second manager does not travel back to the first, as the next check shows.
    mManagers[1].SetDescription("Main only");
    EXPECT_EQ(Lines(), "Cutoff | Main only");
    mManagers[0].HideMessages();
    EXPECT_EQ(Lines(), " | ");
    EXPECT_EQ(mShowing[0], (std::vector<int>{ 1, 0 }));
    // The main manager signals 1 twice, once for the forwarded text and once for its own, and 0
    // once when the hide reaches it.
    EXPECT_EQ(mShowing[1], (std::vector<int>{ 1, 1, 0 }));

    // Outside a view a manager shows nothing and forwards nothing.
    mParents[0].removeChildComponent(&mManagers[0]);
    // Removed from its parent, the first manager ignores the text and does not pass it on, so both
    // lines stay empty.
    mManagers[0].SetDescription("Lost");
    EXPECT_EQ(Lines(), " | ");
}

TEST_F(ManagerChainTest, AHeldNotificationSurvivesHoverAndHidingUntilItsTimeEnds)
{
    // The notification is forwarded as text, but the hold belongs to the first manager alone; that
    // is why the second one can still change its line below.
    mManagers[0].ShowNotification("Logs activated on this session.", 2000);
    EXPECT_TRUE(mManagers[0].IsHoldingNotification());
    EXPECT_EQ(Lines(), "Logs activated on this session. | Logs activated on this session.");

    // Neither call has an effect during the hold. Without that, moving over any widget would wipe
    // the notice before it could be read.
    mManagers[0].SetDescription("Cutoff");
    mManagers[0].HideMessages();
    EXPECT_EQ(Lines(), "Logs activated on this session. | Logs activated on this session.")
        << "the hold keeps both lines: hiding stops at the held manager";
    // The next manager holds nothing of its own: its line goes with its own hiding.
    mManagers[1].SetDescription("Volume");
    EXPECT_EQ(Lines(), "Logs activated on this session. | Volume");

    // Ends the hold directly instead of waiting for the 2000 ms to pass.
    mManagers[0].HoldTimerCallback();
    EXPECT_FALSE(mManagers[0].IsHoldingNotification());
    EXPECT_EQ(Lines(), " | ") << "the end of the hold clears the next manager's line too";
    // One 1 for the notification and one 0 at its end: the description and the hide refused during
    // the hold sent no signal.
    EXPECT_EQ(mShowing[0], (std::vector<int>{ 1, 0 }));
    EXPECT_EQ(mShowing[1], (std::vector<int>{ 1, 1, 0 }));

    mManagers[0].SetDescription("Cutoff");
    EXPECT_EQ(Lines(), "Cutoff | Cutoff") << "descriptions show again";
}

TEST_F(ManagerChainTest, ANewNotificationRestartsTheHold)
{
    mManagers[0].ShowNotification("Preset saved", 2000);
    // The newer notice replaces the held one at once; a hold blocks descriptions but not another
    // notification.
    mManagers[0].ShowNotification("Preset renamed", 2000);
    EXPECT_EQ(Lines(), "Preset renamed | Preset renamed");
    // Now both managers hold a notice of their own, so the description set next changes neither
    // line.
    mManagers[1].ShowNotification("Main notice", 2000);
    mManagers[0].SetDescription("Cutoff");
    EXPECT_EQ(Lines(), "Preset renamed | Main notice");
    mManagers[1].HoldTimerCallback();
    EXPECT_FALSE(mManagers[1].IsHoldingNotification());
    EXPECT_TRUE(mManagers[0].IsHoldingNotification()) << "the end of a hold goes down the chain only";
    // Ends the remaining hold as well, so that no hold is still running when the fixture is
    // destroyed.
    mManagers[0].HoldTimerCallback();
}

TEST_F(ManagerChainTest, ALoopOrAGoneManagerInTheChainEndsIt)
{
    // Closes the chain into a ring. Every forwarded call below must end when it comes back to its
    // start, or it would recurse without limit.
    mManagers[1].SetNextManager(&mManagers[0]);
    mManagers[0].SetDescription("Cutoff");
    mManagers[1].HideMessages();
    mManagers[0].ShowNotification("Held", 2000);
    mManagers[0].HoldTimerCallback();
    EXPECT_EQ(Lines(), " | ");
    // Two rounds of showing and hiding give exactly four signals, so no call went round the ring
    // twice.
    EXPECT_EQ(mShowing[0], (std::vector<int>{ 1, 0, 1, 0 }));

    {
        // This manager lives just inside the block. When it is destroyed the link has to become
        // null, since the chain would otherwise call a deleted object. Setting the new link has
        // also opened the ring.
        MessageManager gone("Gone");
        SmartComponent parent("gone-parent");
        parent.addChildComponent(gone);
        mManagers[1].SetNextManager(&gone);
    }
    EXPECT_EQ(mManagers[1].GetNextManager(), nullptr);
    // The second manager still works by itself after its next one has gone.
    mManagers[1].SetDescription("Volume");
    EXPECT_EQ(mManagers[1].GetDescription(), "Volume");
}

TEST(MessageManagerChain, TheNextManagerMergesForwardedDescriptionsByItsOwnMode)
{
    TestParameterModel model;
    model.mParameters[3].mName = "Cutoff";
    model.mParameters[3].mValue = 0.25f;
    BoundWidget knob(&model, 3, "knob");
    SmartComponent parents[2] { SmartComponent("secondary"), SmartComponent("main") };
    MessageManager secondary("Secondary Messages");
    MessageManagerControlled main("Main Messages");
    parents[0].addChildComponent(secondary);
    parents[1].addChildComponent(main);
    secondary.SetNextManager(&main);

    // Called directly, without a mouse event or a tooltip manager, so main's line depends on its
    // own mode alone.
    main.ShowParamMessage(&knob);
    ASSERT_EQ(main.GetDescription(), "Cutoff");
    secondary.SetDescription("Saved");
    EXPECT_EQ(secondary.GetDescription(), "Saved");
    EXPECT_EQ(main.GetDescription(), "Cutoff") << "a shown parameter keeps the main line in mode 0";

    // The mode is changed on the receiving manager only, which proves that the receiver and not
    // the sender decides how a forwarded text is merged.
    main.mShowDescription = 1;
    secondary.SetDescription("Renamed");
    EXPECT_EQ(main.GetDescription(), "Renamed") << "mode 1 shows descriptions";
    main.ShowParamMessage(nullptr);
}


/** A 200 x 100 view with a knob whose tooltip shows at once, and a message manager, under the
    view or outside it. `Init` loads the manager and points its popup at the knob. */
struct PopupBench
{
    // With false the manager is left without a parent, which is the "outside a view" case of the
    // popup tests.
    explicit PopupBench(bool underTheView)
    {
        mRoot.setSize(200, 100);
        mKnob.setBounds(10, 10, 20, 20);
        mKnob.mTooltipDelayMs = 0;
        mRoot.addAndMakeVisible(mKnob);
        if (underTheView)
            mRoot.addChildComponent(mMessages);
        mShared.mRootComponent = &mRoot;
    }

    // Kept apart from the constructor so that a test can set the manager's flags or font size
    // before it is loaded.
    void Init()
    {
        mMessages.InitAfterAllGUILoaded(mShared);
        MessageManager::ShowTooltipFor(mMessages, mKnob);
    }

    // The root comes first and is destroyed last, after the knob and the manager that sit in it.
    SmartComponent mRoot { "root" };
    SmartComponent mKnob { "knob" };
    MessageManager mMessages { "Message Manager" };
    DeclarativeUI::SShared mShared;
};

TEST(MessageManagerPopup, ShowsTheFirstHighlightedEntryOnlyWhenItMay)
{
    using Entries = std::vector<DeclarativeUI::ParamInfoRecord>;
    struct Case
    {
        const char* mName;
        bool mParent;
        bool mPopupActive;
        bool mTextPopupActive;
        bool mAvailable;
        Entries mEntries;
        const char* mShown; // nullptr: no popup
    };
    // A highlighted entry wins over an earlier one, so "0.2" is shown instead of "440 Hz". Either
    // popup flag is enough to allow a popup. An entry without text still opens one, with an empty
    // text; no entries at all opens none.
    const std::vector<Case> cases {
        { "first entry", true, true, false, true, { Entry("Cutoff", "440 Hz"), Entry("Res", "0.2") }, "440 Hz" },
        { "highlighted", true, true, false, true, { Entry("Cutoff", "440 Hz"), Entry("Res", "0.2", 1) }, "0.2" },
        { "name only", true, true, false, true, { Entry("Cutoff", "") }, "" },
        { "text popups", true, false, true, true, { Entry("", "Save it") }, "Save it" },
        { "no entries", true, true, true, true, {}, nullptr },
        { "popups off", true, false, false, true, { Entry("Cutoff", "440 Hz") }, nullptr },
        { "not available", true, true, false, false, { Entry("Cutoff", "440 Hz") }, nullptr },
        { "outside a view", false, true, false, true, { Entry("Cutoff", "440 Hz") }, nullptr },
    };
    for (const Case& test : cases)
    {
        PopupBench bench(test.mParent);
        SmartComponent& knob = bench.mKnob;
        MessageManager& messages = bench.mMessages;
        messages.mPopupActive = test.mPopupActive;
        messages.mTextPopupActive = test.mTextPopupActive;
        messages.mTooltipAvailable = test.mAvailable;
        bench.Init();
        messages.ShowMessages(test.mEntries, nullptr);
        EXPECT_EQ(messages.GetPopup().isVisible(), test.mShown != nullptr) << test.mName;
        if (test.mShown != nullptr)
        {
            EXPECT_EQ(messages.GetPopup().GetShownText(), test.mShown) << test.mName;
            EXPECT_EQ(messages.GetPopup().GetTarget(), &knob) << test.mName;
            // The shown popup only takes the new text, in one line's height, on the same side.
            const int x = messages.GetPopup().getX();
            // ShowTooltipFor is not called again, so the target must stay the knob while the text
            // changes.
            messages.ShowMessages({ Entry("Drive", "3 dB") }, nullptr);
            EXPECT_EQ(messages.GetPopup().GetShownText(), "3 dB") << test.mName;
            EXPECT_EQ(messages.GetPopup().GetTarget(), &knob) << test.mName;
            if (*test.mShown != '\0') // an empty text leaves the popup unplaced
            {
                EXPECT_EQ(messages.GetPopup().getX(), x) << test.mName;
            }
            // One line is one and a half times the font size high, cut to whole pixels: 14 gives
            // 21.
            EXPECT_EQ(messages.GetPopup().getHeight(),
                      static_cast<int>(messages.GetPopup().GetTextPart().GetFontSize() * 1.5f)) << test.mName;
        }
        messages.HideMessages();
    }
}

TEST(MessageManagerPopup, AFontSizePastAnyScreenOrNoNumberGivesTheLineAHeightInTheLayoutRange)
{
    // 3.0e38 times 1.5 is past the largest float and becomes infinity, and turning infinity or NaN
    // into an int is undefined, so the height has to be limited first. The upper end is 1 << 20,
    // NaN gives 0, and 10 gives the usual 15.
    const struct
    {
        float mFontSize;
        int mHeight;
    } cases[] = { { 3.0e38f, 1 << 20 }, { std::numeric_limits<float>::quiet_NaN(), 0 }, { 10.0f, 15 } };
    for (const auto& c : cases)
    {
        // Names the font size in each failure message, since the checks in the loop have no text
        // of their own.
        SCOPED_TRACE(c.mFontSize);
        PopupBench bench(true);
        MessageManager& messages = bench.mMessages;
        messages.mTooltipAvailable = true;
        messages.GetPopup().GetTextPart().SetFontSize(c.mFontSize);
        bench.Init();
        messages.ShowMessages({ Entry("Cutoff", "440 Hz") }, nullptr);
        EXPECT_EQ(messages.GetPopup().getHeight(), c.mHeight);
        messages.HideMessages();
    }
}

TEST(MessageManagerPopup, AContainerShowsTheNameAndValueOfTheEntry)
{
    SmartComponent root("root");
    root.setSize(300, 200);
    SmartComponent knob("knob");
    knob.setBounds(10, 10, 20, 20);
    root.addAndMakeVisible(knob);
    SmartComponent tip("Tip");
    tip.setBounds(0, 0, 90, 24);
    // The parts are found by the container's name plus a suffix, so "Tip" needs children called
    // "Tip_param_name" and "Tip_param_value".
    SmartComponent name("Tip_param_name");
    SmartComponent value("Tip_param_value");
    tip.addAndMakeVisible(name);
    tip.addAndMakeVisible(value);
    root.addChildComponent(tip);
    MessageManager messages("Message Manager");
    root.addChildComponent(messages);
    DeclarativeUI::SShared shared;
    shared.mRootComponent = &root;
    messages.InitAfterAllGUILoaded(shared);
    messages.mTooltipAvailable = true;

    MessageManager::ShowTooltipFor(messages, knob);
    // With a container the popup shows name and value in two separate components, taken from the
    // first entry because none is highlighted.
    messages.ShowMessages({ Entry("Cutoff", "440 Hz"), Entry("Res", "0.2") }, &tip);
    TooltipComponent& popup = messages.GetPopup();
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.GetContainer(), &tip);
    // The container was a child of the root and is moved into the popup when it is shown.
    EXPECT_EQ(tip.getParentComponent(), &popup);
    EXPECT_EQ(name.GetText(), "Cutoff");
    EXPECT_EQ(value.GetText(), "440 Hz");
    // x is the knob's right edge 30 plus a gap of 5, and y is its centre 20 minus half of the
    // container's height, 12. No offset is added here, unlike for a widget built from XML.
    EXPECT_EQ(popup.getBounds(), juce::Rectangle<int>(35, 8, 90, 24)) << "the container's size, beside the knob";
    messages.HideMessages();
}

TEST_F(SharedComponentsTest, TextPopupsOpenAfterTheComponentsDelay)
{
    struct Case
    {
        int mDelayMs;
        bool mAtOnce;
    };
    for (const Case test : { Case { 0, true }, Case { 300, false } })
    {
        TestParameterModel model;
        SmartComponent root("root");
        root.setSize(400, 300);
        SharedBuilder builder(&root, model);
        const ViewBuildResult built = TryBuildUI(builder, Write(View(R"(<messagemanager text-popup-active="1"/>)",
            R"(<smartcomponent title="save" tooltip="Save it" x="100" y="50" w="40" h="10" tooltip-delay-ms=")"
                + std::to_string(test.mDelayMs) + R"("/>)")));
        ASSERT_FALSE(built.Failed()) << built.mError;
        MessageManager& messages = *builder.GetMessageManager();
        auto& save = *builder.FindComponent("save");
        save.mouseEnter(MouseAt(save));
        // The delay applies to the popup alone; the description line shows the text at once in
        // both cases.
        EXPECT_EQ(messages.GetDescription(), "Save it") << test.mDelayMs;
        EXPECT_EQ(messages.GetPopup().IsDelayRunning(), !test.mAtOnce) << test.mDelayMs;
        EXPECT_EQ(messages.GetPopup().isVisible(), test.mAtOnce) << test.mDelayMs;
        // Stopping the delay leaves the callback on the next line as the one thing that can open
        // the popup in the 300 ms case.
        messages.GetPopup().StopDelay();
        builder.GetTextTooltipManager()->timerCallback(); // the 50 ms re-show
        ASSERT_TRUE(messages.GetPopup().isVisible()) << test.mDelayMs;
        EXPECT_EQ(messages.GetPopup().GetShownText(), "Save it") << test.mDelayMs;
        EXPECT_EQ(messages.GetPopup().GetTarget(), &save) << test.mDelayMs;
        save.mouseExit(MouseAt(save));
        EXPECT_FALSE(messages.GetPopup().isVisible()) << test.mDelayMs;
    }
}

TEST_F(EngineMessagesTest, TheEnginesValueLeadsThePopupAndIsNotReplacedByTheWidgets)
{
    MessageManagerControlled& messages = BuildEngineView("");
    auto& knob = *mBuilder.FindComponent("knob");
    knob.mTooltipDelayMs = 0;
    messages.mTooltipAvailable = true;
    const std::vector<DeclarativeUI::ParamInfoRecord> own { Entry("Cutoff", "25 %") };

    MessageManager::ShowTooltipFor(messages, knob);
    // The popup has a target, but no parameter is shown yet, so there is nothing to ask the engine
    // and the given entries are used.
    messages.ShowMessages(own, nullptr);
    EXPECT_EQ(messages.GetPopup().GetShownText(), "25 %") << "nothing shown: the widget's entries";

    // From here on parameter 3 is shown and its text is awaited. Hiding the messages does not end
    // that: the same entries as before now open no popup.
    knob.mouseEnter(MouseAt(knob));
    messages.HideMessages();
    // As a tooltip manager does before it asks (this widget's own popup flag is off).
    messages.mTooltipAvailable = true;
    messages.ShowMessages(own, nullptr);
    EXPECT_FALSE(messages.GetPopup().isVisible()) << "waiting for the engine's text";

    EngineAnswers("-12.0 dB");
    ASSERT_TRUE(messages.GetPopup().isVisible()) << "the engine's answer opens the popup";
    // Sends the widget's "25 %" again, as a repeated mouse event would; it must not push the
    // engine's text out.
    messages.ShowMessages(own, nullptr);
    EXPECT_EQ(messages.GetPopup().GetShownText(), "-12.0 dB") << "the engine's text stands";

    // The "@" asks for the description after the value, which concerns the line; the popup shows
    // the text without it.
    EngineAnswers("12 dB@");
    messages.ShowMessages(own, nullptr);
    ASSERT_TRUE(messages.GetPopup().isVisible());
    EXPECT_EQ(messages.GetPopup().GetShownText(), "12 dB") << "the engine's value comes first";
    messages.ShowMessages({ Entry("Cutoff", "25 %"), Entry("Res", "0.2", 1) }, nullptr);
    EXPECT_EQ(messages.GetPopup().GetShownText(), "0.2") << "a highlighted entry still wins";
    knob.mouseExit(MouseAt(knob));
}

TEST_F(SharedComponentsTest, HoveringAWidgetWhoseTooltipIsOffHidesTheMessages)
{
    ASSERT_FALSE(Build(View("<messagemanager/>", R"(
        <bound-widget title="knob" param="3" param-tooltip-popup="true" tooltip-delay-ms="0" x="10" y="10" w="20" h="20"/>
        <bound-widget title="muted" param="3" x="40" y="10" w="20" h="20"/>)")).Failed());
    MessageManager& messages = *mBuilder.GetMessageManager();
    auto& knob = *mBuilder.FindComponent("knob");
    auto& muted = *mBuilder.FindComponent("muted");
    // Switched off after the build, so the widget is still watched.
    dynamic_cast<IViewControlled&>(muted).mTooltipEnabled = false;

    // The first round comes from a widget with an open popup, the second from a plain notice with
    // no widget shown. Entering the muted widget must clear both, or its neighbour's text would
    // seem to belong to it.
    for (const bool fromAWidget : { true, false })
    {
        if (fromAWidget)
        {
            knob.mouseEnter(MouseAt(knob));
            ASSERT_EQ(messages.GetDescription(), "Cutoff");
            ASSERT_TRUE(messages.GetPopup().isVisible());
        }
        else
            messages.SetDescription("Preset saved");
        muted.mouseEnter(MouseAt(muted));
        EXPECT_EQ(messages.GetDescription(), "") << fromAWidget;
        EXPECT_FALSE(messages.GetPopup().isVisible()) << fromAWidget;
        EXPECT_EQ(messages.GetShownView(), nullptr) << fromAWidget;
        // The muted widget must not become the current one either, even though the pointer is over
        // it.
        EXPECT_EQ(mBuilder.GetParamTooltipManager()->GetCurrentComponent(), nullptr) << fromAWidget;
    }
}

} // namespace

namespace
{
/** Counts the OpenGL notifications that reach it. */
class ContextListener : public SmartComponent
{
public:
    // Sits in the popup as a child, so its counters show whether a notification travelled down
    // through the popup.
    ContextListener() : SmartComponent("listener") {}
    void OnOpenGLContextCreated() override { ++mCreated; }
    void OnOpenGLContextClosing() override { ++mClosing; }
    int mCreated = 0;
    int mClosing = 0;
};
} // namespace

TEST(MessageManagerOpenGL, ThePopupHearsOfTheContextOnlyWhileOutsideTheView)
{
    struct Case
    {
        bool mPopupInView;
        int mHeard; // notifications the popup's subtree gets from the manager
    };
    // A popup inside the view is a child of the root and hears of the context through it, so the
    // manager must not pass the call on; the popup would otherwise be notified twice.
    for (const Case test : { Case { false, 1 }, Case { true, 0 } })
    {
        SmartComponent root("root");
        MessageManager messages("Message Manager");
        root.addChildComponent(messages);
        ContextListener listener;
        messages.GetPopup().addChildComponent(listener);
        if (test.mPopupInView)
            root.addChildComponent(messages.GetPopup());
        messages.OnOpenGLContextCreated();
        // The manager records the notification for itself in both cases, whether or not it passes
        // it on.
        EXPECT_TRUE(messages.IsOpenGLNotified()) << test.mPopupInView;
        EXPECT_EQ(listener.mCreated, test.mHeard) << test.mPopupInView;
        messages.OnOpenGLContextClosing();
        EXPECT_FALSE(messages.IsOpenGLNotified()) << test.mPopupInView;
        EXPECT_EQ(listener.mClosing, test.mHeard) << test.mPopupInView;
        // Takes the popup out of the root before either is destroyed. In the first case it is no
        // child of the root and the call does nothing.
        root.removeChildComponent(&messages.GetPopup());
    }
}

TEST(MessageManagerOpenGL, AManagerPlacedUnderARunningContextCatchesUpOnce)
{
    struct Case
    {
        bool mContext;
        int mHeard;
    };
    // The second case has a render state but no context, so there is nothing to catch up with and
    // the listener hears nothing.
    for (const Case test : { Case { true, 1 }, Case { false, 0 } })
    {
        SmartComponent root("root");
        SmartComponentRenderState state(&root);
        juce::OpenGLContext context;
        if (test.mContext)
            state.SetOpenGLContext(&context);
        root.SetRenderState(&state);
        MessageManager messages("Message Manager");
        ContextListener listener;
        messages.GetPopup().addChildComponent(listener);
        root.addChildComponent(messages);
        messages.AttachRenderState();
        // The repeated call must not notify again: the count stays 1 because the manager already
        // knows of the context.
        messages.AttachRenderState();
        EXPECT_EQ(messages.IsOpenGLNotified(), test.mContext);
        EXPECT_EQ(listener.mCreated, test.mHeard);
        // The links are undone by hand because of the order of destruction: the context dies
        // before the state that points to it, and the state dies before the root that points to
        // it.
        root.removeChildComponent(&messages);
        root.SetRenderState(nullptr);
        state.SetOpenGLContext(nullptr);
    }
}
