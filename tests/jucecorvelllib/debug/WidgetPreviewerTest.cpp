/*
 * Checks the widget previewer in two stages: the XML text it makes from a widget, its styles and
 * variables, and the components it builds from that text. BuildPreviewXml and the text helpers are
 * compared with exact strings, while ShowPreview is judged by the children and the message it
 * leaves in the preview component. PreviewPresets stands in for the application, supplying the
 * running GUI's constants and a new builder for a preview. PreviewFixture joins these with a
 * temporary resources folder that holds an almost empty main GUI file.
 */
#include "tests/support/ScopedResourcesFolder.h"
#include "tests/support/TestEnvironment.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/Preset/BasicPresetManager.h"
#include "jucecorvelllib/src/debug/WidgetPreviewer.h"
#include "jucecorvelllib/src/debug/WidgetTemplateCatalogue.h"
#include "jucecorvelllib/src/debug/WidgetXmlText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace KeystrandTest
{
namespace
{
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::Debug;
using DeclarativeUI::SmartComponent;

// The frame that the previewer puts round a widget, compared character by character: a change to
// the wrapper's text, even in its spaces, has to be made here too.
const std::string kHead = R"(<components title="GUI" x="0" y="0" w="PW" h="PH">)";
const std::string kTail = R"(<smartcomponent title="Toolbar_bottom_BG" x="0" y="0" w="PW" h="PH" hide="1" /> </components>)";

// The running GUI's builder and new preview builders, both over the basic model.
class PreviewPresets : public BasicPresetManager
{
public:
    PreviewPresets() { mRunningRoot.setSize(100, 100); }

    DeclarativeUI::UIBuilder* GetMainUIBuilder() override { return &mRunning; }
    std::unique_ptr<DeclarativeUI::UIBuilder> CreateUIBuilder(std::int32_t, juce::Component* component) override
    {
        // Counted before the refusal below, so a request that yields no builder still counts as
        // one.
        ++mCreated;
        if (!mCanCreate)
            return nullptr;
        // A component that is not a SmartComponent reaches the builder as a null pointer, because
        // the cast does not throw.
        return std::make_unique<DeclarativeUI::BasicUIBuilder>(dynamic_cast<SmartComponent*>(component));
    }

    // Declared before mRunning, which takes its address.
    SmartComponent mRunningRoot { "running" };
    DeclarativeUI::BasicUIBuilder mRunning { &mRunningRoot };
    bool mCanCreate = true;
    int mCreated = 0;
};

struct PreviewFixture
{
    PreviewFixture() : mFolder(MakeTempFolder("preview")), mResources(mFolder)
    {
        mPreview.setSize(200, 100);
        // The main GUI file must exist although it holds no components: without it the previewer
        // reports that no preview is available.
        std::ofstream(mFolder / (mPreviewer.GetModuleName() + "_gui.xml")) << "<rootnode><components/></rootnode>";
    }

    SmartComponent* Built(const std::string& title) { return Find(mPreview, title); }

    // Searches depth first and does not test the parent itself. A child with the right name that
    // is not a SmartComponent ends the search among its siblings with null.
    static SmartComponent* Find(juce::Component& parent, const std::string& title)
    {
        for (juce::Component* child : parent.getChildren())
        {
            if (child->getName().toStdString() == title)
                return dynamic_cast<SmartComponent*>(child);
            if (SmartComponent* found = Find(*child, title))
                return found;
        }
        return nullptr;
    }

    std::filesystem::path mFolder;
    ScopedResourcesFolder mResources;
    PreviewPresets mPresets;
    SmartComponent mPreview { "preview" };
    // Declared last because it takes pointers to the presets and the preview, which must outlive
    // it.
    WidgetPreviewer mPreviewer { &mPresets, &mPreview };
};

TEST(WidgetPreviewerTest, StylesAreInlinedWithTheirParentsAndTheBoundsAttributeIsAdded)
{
    PreviewFixture f;
    // "btn:base" is the style btn with the parent base, so a button of style btn gets w="10" from
    // the first and h="20" from the second.
    const std::vector<std::string> styles { R"(<predefined-style title="btn:base" w="10"/>)",
                                            R"(<predefined-style title="base" h="20"/>)" };
    struct Case
    {
        const char* mWidget;
        std::string mBody;
    };
    // The style reference is replaced where it stands, and the inserted text brings its own
    // leading space, hence the two spaces before w. Only the outer element gets check-bounds, as
    // the group shows, and a text without an element is framed unchanged.
    for (const Case& c : {
             Case { R"(<button title="b" predefined-style="btn"/>)", R"(<button title="b"  w="10" h="20" check-bounds="0"/>)" },
             Case { R"(<knob title="k" x="1" y="2"/>)", R"(<knob title="k" x="1" y="2" check-bounds="0"/>)" },
             Case { R"(<group title="g"><knob title="k"/></group>)", R"(<group title="g" check-bounds="0"><knob title="k"/></group>)" },
             Case { "no element", "no element" },
         })
        EXPECT_EQ(f.mPreviewer.BuildPreviewXml(c.mWidget, styles, {}), kHead + c.mBody + kTail) << c.mWidget;
    // An empty widget text gives an empty result, without the frame.
    EXPECT_EQ(f.mPreviewer.BuildPreviewXml("", styles, {}), "");
    EXPECT_EQ(f.mPreviewer.ExpandPredefinedStyle("btn", { styles[0], styles[1], styles[1] }), R"( w="10" h="20" h="20")")
        << "a style listed twice counts twice";
}

TEST(WidgetPreviewerTest, ACyclicStyleChainAndShortStyleTextsEnd)
{
    PreviewFixture f;
    // Here a leads to b and b back to a. Each style adds its attributes once, w and then h, and
    // the walk ends when it would return to a.
    const std::vector<std::string> loop { R"(<predefined-style title="a:b" w="1"/>)", R"(<predefined-style title="b:a" h="2"/>)" };
    EXPECT_EQ(f.mPreviewer.ExpandPredefinedStyle("a", loop), R"( w="1" h="2")");
    const std::vector<std::string> self { R"(<predefined-style title="s:s" w="1"/>)" };
    EXPECT_EQ(f.mPreviewer.ExpandPredefinedStyle("s", self), R"( w="1")");
    // These texts are empty, unfinished or have nothing but a title, and only the absence of an
    // exception is checked.
    for (const char* shortText : { "", "<p/>", "<predefined-style", R"(<s title="x"/>)" })
        EXPECT_NO_THROW(GetStyleAttributesText(shortText)) << shortText;
    // The title is dropped even with spaces round its equals sign. The spaces before w and after
    // "3" stay, as the result is a cut of the source text.
    EXPECT_EQ(GetStyleAttributesText(R"(<predefined-style title = "x" w="3" />)"), R"( w="3" )");
}

TEST(WidgetPreviewerTest, RunningConstantsAndVariablesAreSubstitutedButNotTheLayoutNames)
{
    PreviewFixture f;
    auto& constants = f.mPresets.mRunning.GetShared().mNumericConstants;
    // These layout names get a value in the running GUI, yet must stay as names in the preview's
    // text, so a 7 in the result would show a wrong substitution.
    for (const char* name : { "PW", "PH", "PXE", "PYE", "FILL" })
        constants[name] = 7.0;
    constants["KNOBW"] = 42.5;
    const std::string widget = R"(<knob title="k" w="KNOBW" h="FILL" x="PXE" y="SIZE"/>)";
    // KNOBW comes from the running constants and SIZE from the variables passed in, while FILL and
    // PXE are left alone.
    EXPECT_EQ(f.mPreviewer.BuildPreviewXml(widget, {}, { { "SIZE", "9" } }),
              kHead + R"(<knob title="k" w="42.5" h="FILL" x="PXE" y="9" check-bounds="0"/>)" + kTail);

    // The preview follows the running GUI's syntax flag: once it is set, "${T}" is replaced from
    // the variables, and a reference without a value is an error.
    f.mPresets.mRunning.GetShared().mReferenceSyntax = true;
    EXPECT_EQ(f.mPreviewer.BuildPreviewXml(R"(<knob title="${T}"/>)", {}, { { "T", "t" } }),
              kHead + R"(<knob title="t" check-bounds="0"/>)" + kTail);
    EXPECT_THROW(f.mPreviewer.BuildPreviewXml(R"(<knob title="${NOPE}"/>)", {}, {}), Corvell::CException);
    EXPECT_NO_THROW(f.mPreviewer.ShowPreview(R"(<knob title="${NOPE}"/>)", {}, {}))
        << "a failed substitution is shown, not raised into the editor";
    // The message must name the reference that failed, so that the user of the editor can find it.
    EXPECT_NE(f.mPreview.GetText().find("NOPE"), std::string::npos) << f.mPreview.GetText();
}

TEST(WidgetPreviewerTest, ConstantsReplaceWholeNamesOnly)
{
    // The names overlap on purpose: M begins MARGIN and BAR_H ends TOOLBAR_H, so replacing by
    // plain text search would spoil the longer ones.
    const Corvell::NumericConstantsHash constants { { "M", 1.0 }, { "MARGIN", 12.0 }, { "BAR_H", 3.0 },
                                                   { "TOOLBAR_H", 40.0 }, { "N2", 5.0 }, { "PW", 7.0 } };
    const std::set<std::string, std::less<>> excluded { "PW" };
    struct Case
    {
        const char* text;
        const char* replaced;
    };
    // A letter, digit or underscore next to a name makes it part of a longer one, so MM, M_, N2M
    // and _M stay. Quotes, operators, brackets and the ends of the text set a name apart. PW has a
    // value but is excluded, and whole numbers are written without decimals, 12.0 as 12.
    const Case cases[] = {
        { R"(x="MARGIN" y="M")", R"(x="12" y="1")" },
        { R"(h="TOOLBAR_H" y="BAR_H")", R"(h="40" y="3")" },
        { R"~(w="M*2+MARGIN" h="(M)")~", R"~(w="1*2+12" h="(1)")~" },
        { R"(w="MM" h="M_" y="N2M" x="_M")", R"(w="MM" h="M_" y="N2M" x="_M")" },
        { R"(w="PW" h="N2")", R"(w="PW" h="5")" },
        { "M", "1" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceConstantsInText(c.text, constants, excluded), c.replaced) << c.text;
}

TEST(WidgetPreviewerTest, TheWidgetIsBuiltCentredInThePreview)
{
    PreviewFixture f;
    f.mPreviewer.ShowPreview(R"(<smartcomponent title="w" x="3" y="4" w="20" h="10"/>)", {}, {});
    SmartComponent* widget = f.Built("w");
    ASSERT_NE(widget, nullptr) << f.mPreview.GetText();
    // The widget's bounds are relative to its own parent, so they are converted to the preview's
    // coordinates before the comparison.
    const juce::Rectangle<int> bounds = f.mPreview.getLocalArea(widget->getParentComponent(), widget->getBounds());
    // The preview is 200 by 100 and the widget 20 by 10, so centring gives (200 - 20) / 2 = 90 and
    // (100 - 10) / 2 = 45. The widget's own x="3" and y="4" have no effect.
    EXPECT_EQ(bounds, juce::Rectangle<int>(90, 45, 20, 10));
    EXPECT_EQ(f.mPreview.GetText(), "");

    // The first attribute is never renamed.
    auto document = f.mPreviewer.ParsePreviewXml(R"(<smartcomponent x="3" title="v" y="4" w="20" h="10"/>)", {}, {});
    ASSERT_NE(document, nullptr);
    CentreWidgetNode(*document->mRoot);
    const auto* node = document->mRoot->first_node();
    EXPECT_NE(node->first_attribute("x"), nullptr);
    EXPECT_EQ(node->first_attribute("center-x"), nullptr);
    ASSERT_NE(node->first_attribute("center-y"), nullptr);
    // Centring renames the position attribute and gives it half the preview's height as an
    // expression, which is why PH has to survive the substitution of constants.
    EXPECT_STREQ(node->first_attribute("center-y")->value(), "PH/2");
}

TEST(WidgetPreviewerTest, EachFailureLeavesItsMessageAndNothingOfTheLastPreview)
{
    struct Case
    {
        const char* mName;
        std::string mWidget;
        bool mCanCreate;
        bool mRemoveGuiFile;
        std::string mText;
        int mCreated;
    };
    const std::string good = R"(<smartcomponent title="w" x="0" y="0" w="20" h="10"/>)";
    for (const Case& c : {
             // The last number tells how far the preview got. An empty text ends before a builder
             // is asked for, while the other three ask for one and fail because it is refused, the
             // main file is gone or the tag is unknown.
             Case { "empty", "", true, false, "No widget to show", 0 },
             Case { "no builder", good, false, false, "Preview not available", 1 },
             Case { "no main GUI file", good, true, true, "Preview not available", 1 },
             Case { "unknown tag", R"(<nosuchwidget title="w"/>)", true, false, "Preview not available", 1 },
         })
    {
        PreviewFixture f;
        // A good preview comes first, so that anything left of it after the failure would be
        // found. The counter is then reset and counts only the failing attempt.
        f.mPreviewer.ShowPreview(good, {}, {});
        ASSERT_NE(f.Built("w"), nullptr) << c.mName;
        f.mPresets.mCanCreate = c.mCanCreate;
        f.mPresets.mCreated = 0;
        if (c.mRemoveGuiFile)
            KeystrandTest::RemoveTestPath(f.mFolder / (f.mPreviewer.GetModuleName() + "_gui.xml"));
        f.mPreviewer.ShowPreview(c.mWidget, {}, {});
        EXPECT_EQ(f.mPreview.GetText(), c.mText) << c.mName;
        EXPECT_EQ(f.mPreview.getNumChildComponents(), 0) << c.mName;
        EXPECT_EQ(f.mPresets.mCreated, c.mCreated) << c.mName;
    }

    PreviewFixture f;
    // The element is never closed, so parsing fails before a builder is requested, and the preview
    // shows the parser's own message instead of the general one.
    f.mPreviewer.ShowPreview(R"(<smartcomponent title="w")", {}, {});
    EXPECT_FALSE(f.mPreview.GetText().empty());
    EXPECT_NE(f.mPreview.GetText(), "Preview not available") << "the reader's error is shown";
    EXPECT_EQ(f.mPresets.mCreated, 0) << "no builder for a text that does not parse";
}

// Takes the templates from the source tree, so a new template is covered without a change here.
// Each one must build with only the styles in its own file and no variables.
TEST(WidgetPreviewerTest, EveryShippedTemplateBuildsWithItsStyles)
{
    const std::filesystem::path shipped = std::filesystem::path(KEYSTRAND_SOURCE_DIR) / "resources/gui_xml/widgetEditorTemplatesGenerated";
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(shipped))
    {
        if (!entry.is_regular_file())
            continue;
        ++count;
        std::string widget;
        std::vector<std::string> styles;
        ReadTemplateFile(entry.path().string(), widget, styles);
        // A new fixture for each file keeps one template's components from being taken for those
        // of the next.
        PreviewFixture f;
        f.mPreviewer.ShowPreview(widget, styles, {});
        EXPECT_EQ(f.mPreview.GetText(), "") << entry.path();
        std::smatch title;
        // The first title in the widget's text is taken as the name to look for among the built
        // components.
        ASSERT_TRUE(std::regex_search(widget, title, std::regex("title=\"([^\"]+)\""))) << entry.path();
        EXPECT_NE(f.Built(title[1]), nullptr) << entry.path();
    }
    // Without this check a folder that holds no templates would pass, as the loop would test
    // nothing.
    EXPECT_GT(count, 0);
}

} // namespace
} // namespace KeystrandTest
