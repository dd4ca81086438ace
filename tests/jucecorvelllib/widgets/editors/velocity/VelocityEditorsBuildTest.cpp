/*
 * Builds small XML views and checks which editor class comes out, how its attributes are read and
 * how a profile is saved from the menu. Build writes the XML to a file and loads it for a builder
 * index and a product; the tests then fetch the components through mBuilder. The save test also
 * replaces two shared settings, the menu runner and the profile folders, and resets them at its
 * end.
 */
#include "tests/jucecorvelllib/dialogs/TextInputPopupXml.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/jucecorvelllib/widgets/editors/velocity/VelocityEditorTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"
#include "jucecorvelllib/src/widgets/editors/velocity/BasicCurveEditor.h"
#include "jucecorvelllib/src/widgets/editors/velocity/BrowsableVelocityEditor.h"
#include "jucecorvelllib/src/widgets/editors/velocity/DeprecatedVelocityCurveEditor.h"
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityCurveEditor.h"
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityProfile.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;
namespace fs = std::filesystem;

const std::string kTextInputPopup = KeystrandTest::kTextInputPopupXml;

/** Views of 400 x 300 built by the real builder for a product (`builderIndex`, `product`),
    over 4 point pairs. */
class VelocityEditorsBuildTest : public testing::Test
{
protected:
    VelocityEditorsBuildTest() : mParams(mModel, 4) {}

    // May be called repeatedly in one test: the old builder and the root's children go first, then
    // the new view takes their place. Don't use components of the earlier view after that.
    ViewBuildResult Build(const std::string& components, std::int32_t builderIndex = 0, const std::string& product = {})
    {
        mBuilder.reset();
        mRoot.removeAllChildren();
        mRoot.setSize(400, 300);
        mBuilder = std::make_unique<ModelBuilder<BasicUIBuilder>>(&mRoot, mModel, builderIndex);
        const auto path = mFolder / "view.xml";
        WriteFile(path, "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">" + components
                            + "</components></rootnode>");
        return TryBuildUI(*mBuilder, path.string(), product);
    }

    // The children are the full list of 137 ids: 128 velocities, the count and 4 pairs.
    // `attributes` goes into the opening tag unchanged, so it has to be well-formed.
    std::string Velocity(const std::string& title, const std::string& attributes = {}) const
    {
        return "<velocitycurveeditor title=\"" + title + "\" x=\"0\" y=\"0\" w=\"200\" h=\"100\" " + attributes + ">"
               + mParams.Xml() + "</velocitycurveeditor>";
    }

    // The browser looks for its parts under its own title plus a suffix: "B" needs "B Editor" and
    // "B List Button", so the three titles have to change together.
    std::string Browser() const
    {
        return "<browsablevelocityeditor title=\"B\" x=\"0\" y=\"0\" w=\"200\" h=\"120\" browser-text-color=\"white\" "
               "browser-hover-color=\"ff303030\">"
               + Velocity("B Editor") + "<button title=\"B List Button\" x=\"0\" y=\"100\" w=\"60\" h=\"20\"/>"
               + "</browsablevelocityeditor>";
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    fs::path mFolder = MakeTempFolder("velocitybuild");
    TestParameterModel mModel;
    VelocityParams mParams;
    ViewComp mRoot {"View"};
    // Declared last so that it is destroyed first, while the root and the model it was given still
    // exist.
    std::unique_ptr<ModelBuilder<BasicUIBuilder>> mBuilder;
};

TEST_F(VelocityEditorsBuildTest, TheTagsBuildTheirEditorsOrSayWhatIsWrong)
{
    struct Case
    {
        std::string mXml;
        std::int32_t mBuilderIndex;
        std::string mProduct;
        std::string mClass; // empty: the build fails with mError
        std::string mError;
    };
    // One id more than the full list leaves 9 curve values, which no longer pair up as x and y.
    const std::string odd = "<velocitycurveeditor title=\"V\" x=\"0\" y=\"0\" w=\"200\" h=\"100\">" + mParams.Xml()
                            + "<multiple_params param=\"1\"/></velocitycurveeditor>";
    // A single id does not even reach the count, hence a different error from the odd list's.
    const std::string shortList = "<velocitycurveeditor title=\"V\" x=\"0\" y=\"0\" w=\"200\" h=\"100\">"
                                  "<multiple_params param=\"1\"/></velocitycurveeditor>";
    // The earlier product's editor needs both builder index 1 and that product's name; the rows
    // with only one of them give the current class.
    const std::vector<Case> cases {
        {"<basiccurveeditor title=\"V\" x=\"0\" y=\"0\" w=\"200\" h=\"100\"/>", 0, "", typeid(BasicCurveEditor).name(), ""},
        {Velocity("V"), 0, "", typeid(VelocityCurveEditor).name(), ""},
        {Velocity("V"), 0, "Brevik", typeid(VelocityCurveEditor).name(), ""},
        {Velocity("V"), 1, "Other", typeid(VelocityCurveEditor).name(), ""},
        {Velocity("V"), 1, "Brevik", typeid(DeprecatedVelocityCurveEditor).name(), ""},
        {odd, 0, "", "", "Velocity curve editor - Wrong number of curve parameters"},
        {odd, 1, "Brevik", "", "Velocity curve editor - Wrong number of curve parameters"},
        {shortList, 0, "", "", "Velocity curve editor - Missing parameters"},
        {Browser(), 1, "Brevik", typeid(BrowsableVelocityEditor).name(), ""},
        // Elsewhere its child is the current editor, which it cannot browse.
        {Browser(), 0, "", "", "needs a velocitycurveeditor \"B Editor\" of the earlier product"},
        {"<browsablevelocityeditor title=\"B\" x=\"0\" y=\"0\" w=\"200\" h=\"120\">" + Velocity("B Editor")
             + "</browsablevelocityeditor>",
         1, "Brevik", "", "needs a button \"B List Button\""},
    };
    for (const Case& c : cases)
    {
        // The XML is cut short because of its long id list; index and product tell rows with equal
        // XML apart.
        SCOPED_TRACE(c.mXml.substr(0, 80) + " " + std::to_string(c.mBuilderIndex) + " " + c.mProduct);
        const ViewBuildResult built = Build(c.mXml, c.mBuilderIndex, c.mProduct);
        if (c.mClass.empty())
        {
            // A row without a class must give an error text, since an empty one would be found in
            // any message.
            EXPECT_NE(built.mError.find(c.mError), std::string::npos) << built.mError;
            continue;
        }
        ASSERT_FALSE(built.Failed()) << built.mError;
        // The closing quote matters: title="B" does not match title="B Editor", so the browser is
        // looked up and not its child.
        const SmartComponent* component = mBuilder->FindComponent(c.mXml.find("title=\"B\"") != std::string::npos ? "B" : "V");
        ASSERT_NE(component, nullptr);
        // Compares the exact class. A cast would not do, because a VelocityCurveEditor also passes
        // as a BasicCurveEditor.
        EXPECT_EQ(typeid(*component).name(), c.mClass);
    }
}

TEST_F(VelocityEditorsBuildTest, TheCurveAttributesAreReadFromTheNodeAlone)
{
    struct Case
    {
        std::string mAttributes;
        bool mSequential, mFirst, mLast;
        int mGap;
    };
    // Numbers are read from the start of the text: "12px" gives 12, "01" gives 1, "wide" gives 0.
    // 4294967297 is 2^32 + 1, which would wrap to 1 in 32 bits and switch the flag on; held at
    // 2147483647 it leaves the flag off.
    const std::vector<Case> cases {
        {"", false, false, false, 0},
        {"seqxaxisconstraint=\"1\" firstxaxisfixed=\"1\" lastxaxisfixed=\"1\" gap-size=\"6\"", true, true, true, 6},
        // Only a text read as the integer 1 switches a flag on.
        {"firstxaxisfixed=\"true\" lastxaxisfixed=\"2\" gap-size=\"12px\"", false, false, false, 12},
        {"gap-size=\"wide\" seqxaxisconstraint=\"01\"", true, false, false, 0},
        // Past the int range a number stops at its limit instead of wrapping round to 1.
        {"seqxaxisconstraint=\"4294967297\" gap-size=\"99999999999\"", false, false, false, 2147483647},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mAttributes);
        for (const char* tag : {"basiccurveeditor", "velocitycurveeditor"})
        {
            const std::string xml = std::string("<") + tag + " title=\"V\" x=\"0\" y=\"0\" w=\"200\" h=\"100\" "
                                    + c.mAttributes + ">" + mParams.Xml() + "</" + tag + ">";
            const ViewBuildResult built = Build(xml);
            ASSERT_FALSE(built.Failed()) << built.mError;
            const auto& editor = FindBuilt<BasicCurveEditor>(*mBuilder, "V");
            EXPECT_EQ(editor.IsSequentialConstraint(), c.mSequential) << tag;
            EXPECT_EQ(editor.IsFirstXFixed(), c.mFirst) << tag;
            EXPECT_EQ(editor.IsLastXFixed(), c.mLast) << tag;
            EXPECT_EQ(editor.GetGapSize(), c.mGap) << tag;
        }
    }
    // The earlier product's editor reads the same.
    ASSERT_FALSE(Build(Velocity("V", cases[2].mAttributes), 1, "Brevik").Failed());
    // These checks belong to the "true", "2", "12px" row, so they depend on its place in the
    // table.
    const auto& earlier = FindBuilt<DeprecatedVelocityCurveEditor>(*mBuilder, "V");
    EXPECT_FALSE(earlier.IsFirstXFixed());
    EXPECT_EQ(earlier.GetGapSize(), 12);
}

TEST_F(VelocityEditorsBuildTest, SaveAsAsksForTheNameInTheViewsTextInputPopup)
{
    const fs::path root = MakeTempFolder("velprofiles");
    // Keeps the save below out of the user's own profiles. Factory is created empty and User not
    // at all, so the file found at the end also shows that saving makes the folder.
    VelocityProfile::SetFoldersOverride(VelocityProfile::Folders {root / "Factory", root / "User"});
    fs::create_directories(root / "Factory");
    std::vector<DeclarativeUI::MenuRunner::Done> answers;
    // Instead of showing a menu, the runner keeps its callback; the test picks an item by calling
    // it with the item's id.
    DeclarativeUI::MenuRunner::SetRunner([&answers](juce::PopupMenu, const juce::PopupMenu::Options&,
                                                    DeclarativeUI::MenuRunner::Done done) { answers.push_back(done); });

    const ViewBuildResult built = Build(kTextInputPopup + Browser(), 1, "Brevik");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& browser = FindBuilt<BrowsableVelocityEditor>(*mBuilder, "B");
    auto& popup = FindBuilt<TextInputPopup>(*mBuilder, "TextInputPopup");
    auto* button = mBuilder->FindComponent("B List Button");
    browser.onSmartComponentClicked(button, MouseAt(*button));
    ASSERT_EQ(answers.size(), 1u);
    answers.back()(1); // no profile yet: 1 is "Save As"
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.mTitle->GetText(), BrowsableVelocityEditor::kSaveTitle);
    EXPECT_EQ(popup.mMessage->GetText(), BrowsableVelocityEditor::kSaveMessage);

    // From the User folder this name would lead to Soft.vel one level up; the last check makes
    // sure nothing was written there.
    popup.GetTextBox()->SetTextBoxText("../Soft");
    EXPECT_FALSE(popup.ValidateTrimmed());
    EXPECT_TRUE(popup.isVisible()) << "a refused name keeps the popup open";
    // The spaces are trimmed before the name is judged; a name that starts with one is not valid.
    popup.GetTextBox()->SetTextBoxText(" Soft ");
    EXPECT_TRUE(popup.ValidateTrimmed());
    EXPECT_TRUE(fs::exists(root / "User" / "Soft.vel"));
    EXPECT_FALSE(fs::exists(root / "Soft.vel"));

    // The runner refers to the local `answers`, so it has to be removed before that vector goes
    // away.
    DeclarativeUI::MenuRunner::SetRunner(nullptr);
    // Otherwise later tests would still be sent to this test's folders.
    VelocityProfile::SetFoldersOverride(std::nullopt);
}

} // namespace
