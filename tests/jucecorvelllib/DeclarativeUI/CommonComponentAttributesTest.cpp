/*
 * Feeds small XML nodes to ReadCommonComponentAttributes and checks the bounds it applies, the
 * values it returns, the component state it changes and the exact error texts. Most tests use a
 * fixture that builds a parent, a sibling and a child, then run one node per row of a case table.
 * The Widget tests enter through SmartComponent::GetSmartComponentAttribute instead, so they also
 * see the order in which the component's own hooks are called. The shared state and the child live
 * for a whole test, so a row starts from whatever the rows before it left behind.
 */
#include "GuiTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/CommonComponentAttributes.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"

#include <gmock/gmock.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using KeystrandTest::ParseXml;
using KeystrandTest::ThrownText;
namespace fs = std::filesystem;

/** A 200 x 100 parent holding one 50 x 20 sibling at (10, 5), and a resources folder with a
    200 x 100 image "images/wide.png". */
class CommonAttributesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters here: the image must be on disk, and the resources path switched,
        // before a test resolves "images/wide.png".
        mRoot = KeystrandTest::MakeTempFolder("geometry");
        juce::Image image(juce::Image::ARGB, 200, 100, true);
        fs::create_directories(mRoot / "images");
        juce::FileOutputStream out(juce::File((mRoot / "images" / "wide.png").string()));
        juce::PNGImageFormat().writeImageToStream(image, out);
        // The stream stays open until SetUp returns, so the flush is what puts the whole PNG on
        // disk by this point.
        out.flush();
        auto* resources = Corvell::Resources::GetInstance();
        // The resources object is a singleton that outlives the fixture, so its folder is
        // remembered before the new path goes in and TearDown can put it back.
        mSaved = resources->GetResourcesFolder();
        resources->AddNewResourcesPath(mRoot.string() + "/");
        // Drops an image manager left by an earlier test, so images are looked up again under the
        // new folder.
        CorvellImageManager::DestroyInstance();

        mParent.setName("parent");
        // The expressions in the tables take these numbers as PW = 200 and PH = 100, so "PW / 4"
        // gives 50 and "PH - 10" gives 90.
        mParent.setBounds(0, 0, 200, 100);
        // The previous sibling is the parent's last added owned child.
        auto sibling = std::make_unique<SmartComponent>("sibling");
        sibling->setBounds(10, 5, 50, 20);
        // The plain pointer is taken before the move below empties the unique_ptr. The parent owns
        // the sibling from then on.
        mSibling = sibling.get();
        // Being a toolkit child and being an owned child are two separate registrations, and the
        // sibling needs both: the second makes it count for offsets.
        mParent.addAndMakeVisible(*sibling);
        mParent.AddOwnedChild(std::move(sibling));
        mChild.setName("child");
        // The child is added to the toolkit parent without being handed over as owned, so it never
        // becomes its own previous sibling.
        mParent.addAndMakeVisible(mChild);
    }
    void TearDown() override
    {
        // Both singletons are reset here, so the next test sees neither images found through this
        // folder nor the folder itself.
        CorvellImageManager::DestroyInstance();
        Corvell::Resources::GetInstance()->SetResourcesFolder(mSaved);
    }

    // Parses one node and applies it to mChild without a style. Repeated calls act on the same
    // child and the same mShared, so anything a node does not set again carries over.
    CommonComponentAttributes Read(const std::string& xml)
    {
        // The document is kept in a member so that its nodes stay alive after the return. The next
        // call frees it, along with pointers into it.
        mDocument = ParseXml(xml);
        return ReadCommonComponentAttributes(mDocument->mRoot, nullptr, mChild, mShared);
    }
    // Gives the text of the exception that Read throws. Whatever was applied to mChild before the
    // throw is not undone.
    std::string Error(const std::string& xml)
    {
        return ThrownText([&] { Read(xml); });
    }

    fs::path mRoot;
    std::string mSaved;
    SShared mShared;
    SmartComponent mParent;
    SmartComponent* mSibling = nullptr;
    // Declared after mParent and so destroyed before it. A JUCE component takes itself out of its
    // parent on destruction, which leaves mParent with no dangling child.
    SmartComponent mChild;
    std::unique_ptr<xml_tools::XmlDocument> mDocument;
};

// One node and the bounds it must give, shared by the geometry table and the saturation table.
struct BoundsCase
{
    const char* xml;
    juce::Rectangle<int> bounds;
};

// Covers how position and size are chosen when several attributes compete, and how expressions
// over the parent and the sibling become whole pixels.
TEST_F(CommonAttributesTest, GeometryRules)
{
    // With the sibling at (10, 5) sized 50 x 20, offset-x="4" gives 10 + 50 + 4 = 64 and
    // offset-y="3" gives 5 + 20 + 3 = 28. With both offsets and an image, the width is still the
    // sibling's 50 and not the image's 200. PXC is 10 + 25 = 35, and PXE - PXB is 60 - 10 = 50.
    // For a centred FILL at 150, the nearer edge is 50 away, so the width is 2 * 50 = 100 and x is
    // 100. The "scale" height for w="50" is 50 * 100 / 200 = 25.
    const BoundsCase cases[] = {
        {R"(<c x="1" y="2" w="30" h="40"/>)", {1, 2, 30, 40}},
        {R"(<c x="PW / 4" y="PH - 10" w="10" h="10"/>)", {50, 90, 10, 10}},
        // Offsets place after the previous sibling and take its size.
        {R"(<c offset-x="4"/>)", {64, 5, 50, 20}},
        {R"(<c offset-y="3"/>)", {10, 28, 50, 20}},
        {R"(<c offset-x="4" offset-y="1" bg-image="images/wide.png" h="10"/>)", {64, 26, 50, 10}},
        {R"(<c x="PXC" y="PYC" w="PXE - PXB" h="PYE"/>)", {35, 15, 50, 25}},
        // "x" wins over offset and centre, and centring is then off.
        {R"(<c x="5" offset-x="4" y="1" w="10" h="10"/>)", {5, 1, 10, 10}},
        {R"(<c x="5" center-x="100" y="1" w="10" h="10"/>)", {5, 1, 10, 10}},
        {R"(<c center-x="100" center-y="50" w="20" h="10"/>)", {90, 45, 20, 10}},
        // FILL is the room left, or the widest centred width.
        {R"(<c x="150" y="0" w="FILL" h="FILL"/>)", {150, 0, 50, 100}},
        {R"(<c center-x="150" y="60" w="FILL" h="FILL"/>)", {100, 60, 100, 40}},
        // The natural size of an image, and "scale" keeping its aspect ratio.
        {R"(<c x="0" y="0" bg-image="images/wide.png"/>)", {0, 0, 200, 100}},
        {R"(<c x="0" y="0" bg-image="images/wide.png" w="50" h="scale"/>)", {0, 0, 50, 25}},
        {R"(<c x="0" y="0" bg-image="images/wide.png" w="scale" h="50"/>)", {0, 0, 100, 50}},
        // Truncation toward zero.
        {R"(<c x="10.9" y="0" w="10.9" h="5.5" check-bounds="0"/>)", {10, 0, 10, 5}},
        {R"(<c x="-0.5" y="0" w="3" h="3" check-bounds="0"/>)", {0, 0, 3, 3}},
        {R"(<c x="-20" y="-5" w="3" h="3" check-bounds="0"/>)", {-20, -5, 3, 3}},
        // A right edge on the parent's edge passes.
        {R"(<c x="150" y="50" w="50" h="50"/>)", {150, 50, 50, 50}},
        // An unknown name reads as 0.
        {R"(<c x="nothing + 3" y="0" w="4" h="4"/>)", {3, 0, 4, 4}},
    };
    for (const BoundsCase& c : cases)
    {
        const CommonComponentAttributes read = Read(c.xml);
        // The same rectangle is checked twice: once as applied to the component and once as
        // reported to the caller, since the two could drift apart.
        EXPECT_EQ(mChild.getBounds(), c.bounds) << c.xml;
        EXPECT_EQ(read.declaredBounds, c.bounds) << c.xml;
    }
}

// Pins the full message of each rejected node. The order of checks shows too: with neither size
// given, the height is the one reported.
TEST_F(CommonAttributesTest, GeometryErrors)
{
    struct Case
    {
        const char* xml;
        const char* message;
    };
    // The bounds rows miss by a single pixel: 151 + 50 = 201 against a width of 200, and 90 + 11 =
    // 101 against a height of 100. Positions are judged before truncation, so -1.5 is printed as
    // it was written. In popup-position a space after the comma is enough to make the second piece
    // no integer.
    const Case cases[] = {
        {R"(<c/>)", "child: Attribute (x) required not defined"},
        {R"(<c x="0"/>)", "child: Attribute (y) required not defined"},
        {R"(<c x="0" y="0" h="5"/>)", "Width is negative or null for component child (w=0.000000)"},
        {R"(<c x="0" y="0"/>)", "Height is negative or null for component child (h=0.000000)"},
        {R"(<c x="0" y="0" w="10" h="scale"/>)", "child: 'scale' is available only when using an image to deduce the size."},
        {R"(<c x="0" y="0" w="scale" h="10"/>)", "child: 'scale' is available only when using an image to deduce the size."},
        {R"(<c x="0" y="0" bg-image="images/wide.png" w="scale" h="scale"/>)", "child: can't use 'scale' for both w and h."},
        {R"(<c x="0" y="0" w="-3" h="4"/>)", "Width is negative or null for component child (w=-3.000000)"},
        {R"(<c x="0" y="0" bg-image="images/none.png"/>)", "Can't find background image images/none.png for component child"},
        {R"(<c x="-1.5" y="0" w="4" h="4"/>)", "Position X is negative for component child (x=-1.500000)"},
        {R"(<c x="0" y="-2" w="4" h="4"/>)", "Position Y is negative for component child (y=-2.000000)"},
        {R"(<c x="151" y="0" w="50" h="4"/>)",
         "Horizontal Bounds Failure: child (x:151.000000,w:50.000000,right:201.000000) Parent : parent (w:200)\n"},
        {R"(<c x="0" y="90" w="5" h="11"/>)",
         "Vertical Bounds Failure: child (y:90.000000,h:11.000000,bot:101.000000) Parent : parent (h:100)\n"},
        {R"(<c x="0" y="0" w="4" h="4" using-scale="1" using-desktop-scale="1"/>)",
         "child: Can't use both 'using-scale' and 'using-desktop-scale'"},
        {R"(<c x="0" y="0" w="4" h="4" align-self="middle"/>)", "middle: 'middle' doesn't exist."},
        {R"(<c x="0" y="0" w="4" h="4" check-bounds="yes"/>)",
         "Invalid argument for attribute check-bounds in node c: required one of 0, false, 1, true instead of : yes"},
        {R"(<c x="0" y="0" w="4" h="4" flex="3000000000"/>)", "attribute flex too big: 3000000000.000000 (max 2147483647)"},
        {R"(<c x="0" y="0" w="4" h="4" excluded-region="1,2,3"/>)",
         "Excluded region must explicit x, y, w & h coordinates for component child"},
        {R"(<c x="0" y="0" w="4" h="4" excluded-region="0,0,1,1" clip-children="1"/>)",
         "child: excluded-region and clip-children are incompatible"},
        {R"(<c x="0" y="0" w="4" h="4" tooltip-container="nobody"/>)", "The tooltip container nobody has not been found."},
        {R"(<c x="0" y="0" w="4" h="4" fit-height-to-text="1" fit-width-to-text="1"/>)",
         "child: fit-height-to-text and fit-width-to-text are incompatible"},
        {R"(<c x="0" y="0" w="4" h="4" popup-position="10,20,30"/>)",
         "Poupup position must be defined as a string \"x,y\" for component child"},
        {R"(<c x="0" y="0" w="4" h="4" popup-position="10, 20"/>)", "x and y position for popup must be integers for component child"},
        {R"(<c x="0" y="0" w="4" h="4" popup-position="1.5,2"/>)", "x and y position for popup must be integers for component child"},
        {R"(<c x="0" y="0" w="4" h="4" bg-noise="1"/>)", "child: Attribute (bg-noise-texture) required not defined"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Error(c.xml), c.message) << c.xml;
}

// There are three separate ways out of the parent check: the node's own attribute, the shared
// flag, and having no parent at all.
TEST_F(CommonAttributesTest, BoundsChecksAreSkippedWhenSwitchedOff)
{
    // The right edge would be 190 + 50 = 240, well past the parent's 200.
    EXPECT_NO_THROW(Read(R"(<c x="190" y="0" w="50" h="4" check-bounds="0"/>)"));
    mShared.mCheckBounds = false;
    EXPECT_NO_THROW(Read(R"(<c x="190" y="0" w="50" h="4"/>)"));
    // Switched on again so that the orphan below passes for lack of a parent and not because of
    // the flag.
    mShared.mCheckBounds = true;
    SmartComponent orphan("orphan");
    mDocument = ParseXml(R"(<c x="-10" y="0" w="500" h="4"/>)");
    EXPECT_NO_THROW(ReadCommonComponentAttributes(mDocument->mRoot, nullptr, orphan, mShared));
    // The negative x is kept as well, so without a parent the position check is skipped along with
    // the edge check.
    EXPECT_EQ(orphan.getBounds(), juce::Rectangle<int>(-10, 0, 500, 4));
}

// Infinities and huge values are clamped, a NaN position reads as 0, and a NaN size is refused as
// if no size had been given.
TEST_F(CommonAttributesTest, ValuesNoIntHoldsSaturateAndANaNSizeIsNoSize)
{
    using Utils::kMaxLayoutPixels;
    using Utils::kMaxLayoutPosition;
    // Unchecked, an expression may give anything; the bounds stay where the toolkit can add them.
    const BoundsCase cases[] = {
        {R"(<c x="1/0" y="0 - 1/0" w="1000000000000" h="3" check-bounds="0"/>)",
         {kMaxLayoutPosition, -kMaxLayoutPosition, kMaxLayoutPixels, 3}},
        {R"(<c x="0/0" y="0/0" w="3" h="3" check-bounds="0"/>)", {0, 0, 3, 3}},
    };
    // "1/0" is an infinity and clamps to the largest position, its negation clamps to the
    // smallest, and a width of 1000000000000 clamps to the largest size.
    for (const BoundsCase& c : cases)
        EXPECT_EQ(Read(c.xml).declaredBounds, c.bounds) << c.xml;
    // A value below the 32-bit range is clamped to -2147483648, whereas one above it, such as
    // 3000000000, raises the "too big" error in the table of errors.
    EXPECT_EQ(Read(R"(<c x="0" y="0" w="4" h="4" flex="-3000000000"/>)").flex.mFlex,
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Read(R"(<c x="0" y="0" w="4" h="4" min-width="0/0"/>)").flex.mMinWidth, 0);

    // check-bounds="0" does not switch off the size check. Only the start of the message is
    // compared, because the printed form of a NaN differs between platforms.
    EXPECT_THAT(Error(R"(<c x="0" y="0" w="4" h="0/0" check-bounds="0"/>)"),
                testing::StartsWith("Height is negative or null for component child (h="));
    EXPECT_THAT(Error(R"(<c x="0" y="0" w="0/0" h="4" check-bounds="0"/>)"),
                testing::StartsWith("Width is negative or null for component child (w="));
}

// The node wins over the style for each attribute separately: h is the node's 9 and not the
// style's 7, while w, which the node lacks, is the style's 33.
TEST_F(CommonAttributesTest, StyleAttributesApplyWhenTheNodeLacksThem)
{
    // The style's document must stay alive through the read, since just its root pointer is passed
    // on.
    auto style = ParseXml(R"(<s w="33" h="7" tooltip="from style"/>)");
    mDocument = ParseXml(R"(<c x="1" y="1" h="9"/>)");
    const CommonComponentAttributes read
        = ReadCommonComponentAttributes(mDocument->mRoot, style->mRoot, mChild, mShared);
    EXPECT_EQ(mChild.getBounds(), juce::Rectangle<int>(1, 1, 33, 9));
    EXPECT_EQ(read.tooltip, "from style");
}

// An empty optional means that the node asks for no mode, which is different from asking for None.
// Note the asymmetry: using-scale="0" leaves the mode empty, while is-resizing="0" and
// using-desktop-scale="0" both give None.
TEST_F(CommonAttributesTest, ChildResizeModes)
{
    struct Case
    {
        const char* extra;
        std::optional<ChildResizeMode> mode;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {R"(is-resizing="1")", ChildResizeMode::Proportional},
        {R"(is-resizing="0")", ChildResizeMode::None},
        {R"(using-scale="1")", ChildResizeMode::ViewScale},
        {R"(using-scale="0")", std::nullopt},
        {R"(using-desktop-scale="1")", ChildResizeMode::DesktopScale},
        {R"(using-desktop-scale="0")", ChildResizeMode::None},
    };
    for (const Case& c : cases)
    {
        // The attribute under test is spliced into a node that is otherwise valid, so the geometry
        // cannot be what makes a row fail.
        const std::string xml = std::string(R"(<c x="0" y="0" w="4" h="4" )") + c.extra + "/>";
        EXPECT_EQ(Read(xml).childResizeMode, c.mode) << c.extra;
    }
}

TEST_F(CommonAttributesTest, DecorationValues)
{
    // Nothing but the geometry is given, so every value checked below is a default.
    const CommonComponentAttributes defaults = Read(R"(<c x="0" y="0" w="100" h="50"/>)");
    EXPECT_EQ(defaults.disabledColour, 0xD4555555u);
    EXPECT_EQ(defaults.openGLOverlayColour, 0x00FFFFFFu);
    EXPECT_EQ(defaults.tooltipDelayMs, 350);
    EXPECT_EQ(defaults.tooltipOffsetX, 1);
    EXPECT_EQ(defaults.popupX, CommonComponentAttributes::kUnsetPopupPosition);
    EXPECT_FLOAT_EQ(defaults.alphaHitThreshold, 64.0f / 255.0f);
    EXPECT_EQ(defaults.flex.mMarginLeft, 0);
    // Margins default to 0, but the maximum width and flex default to -1, so a written 0 can be
    // told apart from a missing attribute.
    EXPECT_EQ(defaults.flex.mMaxWidth, -1);
    EXPECT_EQ(defaults.flex.mFlex, -1);
    EXPECT_TRUE(defaults.flex.mForceScaleResize);

    // A "c" centres the region: (100 - 20) / 2 = 40 and (50 - 10) / 2 = 20. The result is stored
    // as fractions of the component, so 40 / 100 and 20 / 50 both give 0.4, and the size 20 x 10
    // gives 0.2 each way. The empty piece in "10,,20" is dropped, which leaves 10 and 20. THIS_W
    // is the component's own width, so the delay is 100 * 2 = 200.
    const CommonComponentAttributes read = Read(
        R"(<c x="0" y="0" w="100" h="50" excluded-region="c,c,20,10" popup-position="10,,20" bg-image-margin-x="100"
              bg-image-margin-y="4" alpha-hit-test="0" alpha-hit-test-threshold="0.5" disable-color="#FF112233"
              tooltip-delay-ms="THIS_W * 2" align-self="stretch" flex="2" flex-margin-top="3"/>)");
    EXPECT_FLOAT_EQ(read.excludedRegion.getX(), 0.4f);
    EXPECT_FLOAT_EQ(read.excludedRegion.getY(), 0.4f);
    EXPECT_FLOAT_EQ(read.excludedRegion.getWidth(), 0.2f);
    EXPECT_FLOAT_EQ(read.excludedRegion.getHeight(), 0.2f);
    EXPECT_EQ(read.popupX, 10);
    EXPECT_EQ(read.popupY, 20);
    EXPECT_FLOAT_EQ(read.backgroundImageMarginX, 0.0f) << "a margin as wide as the component is ignored";
    EXPECT_FLOAT_EQ(read.backgroundImageMarginY, 4.0f);
    // The attribute and the field have opposite senses: alpha-hit-test="0" sets the skip flag.
    EXPECT_TRUE(read.skipAlphaHitTest);
    EXPECT_FLOAT_EQ(read.alphaHitThreshold, 0.5f);
    EXPECT_EQ(read.disabledColour, 0xFF112233u);
    EXPECT_EQ(read.tooltipDelayMs, 200);
    EXPECT_EQ(read.flex.mAlignSelf, static_cast<std::int32_t>(AlignSelf::Stretch));
    EXPECT_EQ(read.flex.mFlex, 2);
    EXPECT_EQ(read.flex.mMarginTop, 3);

    // A popup coordinate beyond 32 bits is clamped instead of raising the error for non-integers,
    // and the leading plus is accepted.
    EXPECT_EQ(Read(R"(<c x="0" y="0" w="4" h="4" popup-position="-99999999999,+7"/>)").popupX,
              std::numeric_limits<std::int32_t>::min());
}

// These attributes act directly on the component, so the reads run in sequence on one child, and
// the state left by one read is the starting point of the next.
TEST_F(CommonAttributesTest, SwitchesAppliedToTheComponent)
{
    Read(R"(<c x="0" y="0" w="4" h="4" hide="0"/>)");
    EXPECT_TRUE(mChild.isVisible());
    // Any fraction other than zero hides: 0.5 is not truncated to 0 first.
    Read(R"(<c x="0" y="0" w="4" h="4" hide="0.5"/>)");
    EXPECT_FALSE(mChild.isVisible());
    // Shown again by hand, so that the later visibility checks start from a visible child.
    mChild.setVisible(true);

    bool selfBefore = false, childrenBefore = false;
    // The flags are taken before the read, so the test compares with the child's real starting
    // state and not with an assumed toolkit default.
    mChild.getInterceptsMouseClicks(selfBefore, childrenBefore);
    Read(R"(<c x="0" y="0" w="4" h="4" intercept-mouse="1"/>)");
    bool self = false, children = false;
    mChild.getInterceptsMouseClicks(self, children);
    EXPECT_EQ(self, selfBefore) << "a true intercept-mouse changes nothing";
    EXPECT_EQ(children, childrenBefore);
    Read(R"(<c x="0" y="0" w="4" h="4" intercept-mouse="0" allow-click-on-children="1"/>)");
    mChild.getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self);
    EXPECT_TRUE(children);
    Read(R"(<c x="0" y="0" w="4" h="4" intercept-mouse="0"/>)");
    mChild.getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self);
    EXPECT_FALSE(children);

    // The switch goes through the text constants: "locked" is replaced by "1" and then read as
    // true.
    mShared.mTextConstants["locked"] = "1";
    Read(R"(<c x="0" y="0" w="4" h="4" disable="locked"/>)");
    EXPECT_FALSE(mChild.isEnabled());
    // A node without "disable" enables the component again, so the disabled state does not stick
    // from one read to the next.
    Read(R"(<c x="0" y="0" w="4" h="4"/>)");
    EXPECT_TRUE(mChild.isEnabled());

    Read(R"(<c x="0" y="0" w="4" h="4" hide-if-hosted="1"/>)");
    EXPECT_TRUE(mChild.isVisible()) << "not hosted";
    // The flag stays on for the rest of the test, which is harmless because the later nodes have
    // no "if-hosted" attributes.
    mShared.mHosted = true;
    Read(R"(<c x="0" y="0" w="4" h="4" hide-if-hosted="1" disable-if-hosted="1"/>)");
    EXPECT_FALSE(mChild.isVisible());
    EXPECT_FALSE(mChild.isEnabled());

    Read(R"(<c x="10" y="10" w="20" h="20" rotate="90"/>)");
    EXPECT_TRUE(mChild.isTransformed());
    // An angle of 0 removes the earlier transform, so a component that is read again does not keep
    // its old rotation.
    Read(R"(<c x="10" y="10" w="20" h="20" rotate="0"/>)");
    EXPECT_FALSE(mChild.isTransformed());
}

TEST_F(CommonAttributesTest, TooltipContainerIsLookedUpByTitle)
{
    // The key is the registered title, not the component's own name, which is still "sibling".
    mShared.RegisterComponent("tips", mSibling);
    EXPECT_EQ(Read(R"(<c x="0" y="0" w="4" h="4" tooltip-container="tips"/>)").tooltipContainer, mSibling);
}

} // namespace

namespace
{

/** Records what the widget's own reader was handed. */
class Widget : public SmartComponent
{
public:
    Widget() : SmartComponent("widget") {}
    // Copies the bounds and THIS_W at the moment of the call, because the variable is gone from
    // the shared constants once the whole read has ended.
    void ReadWidgetAttributes(const XmlNode* node, const XmlNode* style, SShared& shared) override
    {
        widgetNode = node;
        widgetStyle = style;
        boundsWhenRead = getBounds();
        const auto width = shared.mNumericConstants.find(std::string_view("THIS_W"));
        // -1 stands for "THIS_W was not defined", a number that no accepted width can have.
        widthVariable = width != shared.mNumericConstants.end() ? width->second : -1.0;
    }
    // Logs the attribute text and then lets the base class do its normal work, so the test watches
    // the path without changing it.
    void OnBackgroundImage(const std::string& value) override
    {
        backgroundImages.push_back(value);
        SmartComponent::OnBackgroundImage(value);
    }
    // Counts the calls and still closes, so the visibility checks stay meaningful.
    void CloseComponent() override
    {
        ++closed;
        SmartComponent::CloseComponent();
    }
    // Borrowed pointers into the parsed documents, used just for comparing identity.
    const XmlNode* widgetNode = nullptr;
    const XmlNode* widgetStyle = nullptr;
    juce::Rectangle<int> boundsWhenRead;
    double widthVariable = -1.0;
    std::vector<std::string> backgroundImages;
    int closed = 0;
};

// Follows one node, with its predefined style, into the component's members and checks that the
// widget's own reader runs last with both nodes at hand.
TEST_F(CommonAttributesTest, SmartComponentKeepsWhatItsNodeDeclares)
{
    auto styles = ParseXml(R"(<s tooltip="styled" disable-color="#80FFFFFF"/>)");
    // The map is given the bare root pointer, so the styles document has to outlive the read.
    mShared.mPredefinedStyles["look"] = styles->mRoot;
    Widget widget;
    mParent.addAndMakeVisible(widget);
    mDocument = ParseXml(R"(<w predefined-style="look" x="10" y="30" w="40" h="20" flex="3" using-scale="1"
        excluded-region="0,0,20,10" opengl-overlay-color="#40FF0000" popup-position="4,5" hover-color="#FF00FF00"
        bg-image="images/wide.png" should-save-bounds="0"/>)");
    // Through the component base's entry point, which forwards to the reader.
    SmartComponent::GetSmartComponentAttribute(mDocument->mRoot, widget, mShared);

    EXPECT_EQ(widget.getBounds(), juce::Rectangle<int>(10, 30, 40, 20));
    EXPECT_EQ(widget.mDeclaredW, 40);
    EXPECT_EQ(widget.mFlexItem.mFlex, 3);
    EXPECT_EQ(widget.GetChildResizeMode(), ChildResizeMode::ViewScale);
    EXPECT_FALSE(widget.GetShouldSaveBounds());
    // The region is kept relative to the component: 20 / 40 and 10 / 20 both give 0.5.
    EXPECT_FLOAT_EQ(widget.mExcludedW, 0.5f);
    EXPECT_FLOAT_EQ(widget.mExcludedH, 0.5f);
    EXPECT_EQ(widget.mOpenGLOverlayColour, juce::Colour(0x40FF0000));
    EXPECT_EQ(widget.mDisabledColour, juce::Colour(0x80FFFFFF)) << "from the style";
    EXPECT_EQ(widget.mTooltip, "styled");
    EXPECT_EQ(widget.mPopupPosition, std::make_pair(4, 5));
    // Lime is JUCE's name for pure opaque green, 0xFF00FF00, the same colour as in the node.
    EXPECT_EQ(widget.GetHoverDrawable().GetBackground().GetColour(), juce::Colours::lime);
    EXPECT_FALSE(widget.GetNamedImagePath("bg-image").empty());
    EXPECT_EQ(widget.widgetNode, mDocument->mRoot);
    EXPECT_EQ(widget.widgetStyle, styles->mRoot);
    EXPECT_EQ(widget.boundsWhenRead, juce::Rectangle<int>(10, 30, 40, 20)) << "widgets read after the bounds";
    EXPECT_EQ(widget.widthVariable, 40.0) << "THIS_W lasts until the widget's own attributes";
    EXPECT_EQ(mShared.mNumericConstants.count("THIS_W"), 0u);
}

// The node has a valid image but no x, so the read fails at the geometry. What is already set by
// then shows which steps come earlier.
TEST_F(CommonAttributesTest, BackgroundImageIsStoredBeforeTheGeometryIsRead)
{
    Widget widget;
    mParent.addAndMakeVisible(widget);
    mDocument = ParseXml(R"(<w bg-image="images/wide.png"/>)");
    EXPECT_EQ(ThrownText([&] { SmartComponent::GetSmartComponentAttribute(mDocument->mRoot, widget, mShared); }),
              "widget: Attribute (x) required not defined");
    EXPECT_FALSE(widget.GetNamedImagePath("bg-image").empty()) << "what was applied before the error stays";
    // The node names just bg-image, yet the hover image is filled as well.
    EXPECT_FALSE(widget.GetNamedImagePath("bg-image-hover").empty());
    EXPECT_EQ(widget.backgroundImages, std::vector<std::string> {"images/wide.png"});
}

// Hiding must run CloseComponent, so that a subclass with its own closing work is not bypassed by
// a plain visibility change.
TEST_F(CommonAttributesTest, HideGoesThroughTheComponentsCloseOperation)
{
    Widget widget;
    mParent.addAndMakeVisible(widget);
    mDocument = ParseXml(R"(<w x="0" y="0" w="4" h="4" hide="0"/>)");
    SmartComponent::GetSmartComponentAttribute(mDocument->mRoot, widget, mShared);
    EXPECT_EQ(widget.closed, 0);
    mDocument = ParseXml(R"(<w x="0" y="0" w="4" h="4" hide="0.5"/>)");
    SmartComponent::GetSmartComponentAttribute(mDocument->mRoot, widget, mShared);
    EXPECT_EQ(widget.closed, 1);
    EXPECT_FALSE(widget.isVisible());
}

// Offsets follow the parent's list of owned children, not the toolkit's order of children.
TEST_F(CommonAttributesTest, PreviousSiblingIsTheLastAddedOwnedChild)
{
    // A later toolkit child that the parent does not own is not a sibling of the layout.
    SmartComponent stray("stray");
    stray.setBounds(100, 50, 10, 10);
    mParent.addAndMakeVisible(stray);
    // Taking the child out and adding it again places it after the stray, so the stray is now its
    // direct predecessor in the toolkit. The result is still 10 + 50 + 4 = 64.
    mParent.removeChildComponent(&mChild);
    mParent.addAndMakeVisible(mChild);
    EXPECT_EQ(Read(R"(<c offset-x="4"/>)").declaredBounds, juce::Rectangle<int>(64, 5, 50, 20));

    // A deleted last child leaves the place to the child added before it.
    auto second = std::make_unique<SmartComponent>("second");
    second->setBounds(0, 60, 30, 30);
    // DeleteChild needs this pointer after the unique_ptr has been moved away. It dangles once
    // that call returns.
    SmartComponent* raw = second.get();
    mParent.addAndMakeVisible(*raw);
    mParent.AddOwnedChild(std::move(second));
    // The second child is now the reference: 0 + 30 + 4 = 34, with its y of 60 and its size of 30
    // x 30.
    EXPECT_EQ(Read(R"(<c offset-x="4"/>)").declaredBounds, juce::Rectangle<int>(34, 60, 30, 30));
    mParent.DeleteChild(raw);
    EXPECT_EQ(mParent.GetLastAddedChildName(), "sibling");
    EXPECT_EQ(Read(R"(<c offset-x="4"/>)").declaredBounds, juce::Rectangle<int>(64, 5, 50, 20));
}

// The fit is applied or refused according to the other text attributes of the same node.
TEST_F(CommonAttributesTest, FitToTextChecksTheTextOptions)
{
    // A multi-line text fits the height at once, a single line does not.
    Read(R"(<c x="0" y="0" w="40" h="4" fit-height-to-text="1" text-fontsize="12"/>)");
    EXPECT_EQ(mChild.getHeight(), 4);
    Read(R"(<c x="0" y="0" w="40" h="4" fit-height-to-text="1" text-multiline="1" text-fontsize="12"/>)");
    // The height becomes the font size, 12, in place of the declared 4.
    EXPECT_EQ(mChild.getHeight(), 12);

    struct Case
    {
        const char* xml;
        const char* message;
    };
    const Case cases[] = {
        {R"(<c x="0" y="0" w="4" h="4" fit-height-to-text="1" ellipsize="1"/>)",
         "child: fit-height-to-text=\"1\" is not compatible with ellipsize=\"1\""},
        {R"(<c x="0" y="0" w="4" h="4" fit-width-to-text="1" text-multiline="1"/>)",
         "child: fit-width-to-text and text-multiline are incompatible"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Error(c.xml), c.message) << c.xml;
}

// Unlike a missing bg-image, which is an error, a missing noise texture leaves just its path
// unset. The other noise values are still read.
TEST_F(CommonAttributesTest, MissingNoiseTextureIsIgnored)
{
    const CommonComponentAttributes read
        = Read(R"(<c x="0" y="0" w="4" h="4" bg-noise="1" bg-noise-texture="images/none.png" bg-noise-alpha="0.5"/>)");
    EXPECT_TRUE(read.noise);
    EXPECT_FLOAT_EQ(read.noiseAlpha, 0.5f);
    EXPECT_TRUE(mChild.GetNamedImagePath("bg-noise-texture").empty());
}

// The product is 1e42, which a double holds but a float, ending near 3.4e38, does not.
TEST_F(CommonAttributesTest, TooBigFloatNamesTheFloatMaximum)
{
    const std::string message = Error(R"(<c x="0" y="0" w="4" h="4" rotate="1000000000000000000000 * 1000000000000000000000"/>)");
    // Searching backwards from position 0 can match nowhere else, so this is a test for a prefix.
    // The digits between prefix and suffix are left unchecked.
    EXPECT_EQ(message.rfind("attribute rotate too big: ", 0), 0u) << message;
    EXPECT_TRUE(message.ends_with(" (max 3.4028235e38)")) << message;
}

} // namespace
