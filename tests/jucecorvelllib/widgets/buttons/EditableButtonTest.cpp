#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

class EditableButtonTest : public testing::Test
{
protected:
    EditableButtonTest() { mRoot.setSize(400, 300); }

    ViewBuildResult BuildFixture()
    {
        return TryBuildUI(mBuilder, (std::filesystem::path(KEYSTRAND_TEST_FIXTURES) / "editablebutton.xml").string());
    }

    ViewBuildResult Build(const std::string& content)
    {
        const auto path = mFolder / "view.xml";
        WriteFile(path, "<rootnode>" + content + "</rootnode>");
        return TryBuildUI(mBuilder, path.string());
    }

    EditableButton& Find(const std::string& title)
    {
        auto* found = dynamic_cast<EditableButton*>(mBuilder.FindComponent(title));
        if (found == nullptr)
            throw std::runtime_error("no editable button " + title);
        return *found;
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("editable");
    ViewComp mRoot {"View"};
    BasicUIBuilder mBuilder {&mRoot};
};

struct EditableCase
{
    const char* title;
    bool editable;
    bool respectTextDisplay;
    bool latching;
};

TEST_F(EditableButtonTest, EditableAndRespectTextDisplayComeFromTheNodeElseItsStyle)
{
    const auto built = BuildFixture();
    ASSERT_FALSE(built.Failed()) << built.mError;
    const EditableCase cases[] = {
        { "Plain", false, false, true },
        { "OnNode", true, false, false },
        { "FromStyle", true, true, true },
        { "NodeOverStyle", false, false, true },
        { "RightOnly", true, false, true },
    };
    for (const EditableCase& c : cases)
    {
        SCOPED_TRACE(c.title);
        EditableButton& button = Find(c.title);
        EXPECT_EQ(button.IsEditable(), c.editable);
        ASSERT_NE(button.GetTextBox(), nullptr);
        EXPECT_EQ(button.GetTextBox()->IsEditable(), c.editable) << "the text box follows the flag";
        EXPECT_FALSE(button.GetTextBox()->isVisible()) << "no edit runs after the build";
        EXPECT_EQ(button.RespectsTextDisplay(), c.respectTextDisplay);
        EXPECT_EQ(button.IsLatching(), c.latching);
        EXPECT_EQ(button.GetBorderColour().getAlpha(), 0) << "no border is drawn";
        EXPECT_EQ(button.GetMaxNameLength(), 32);
        EXPECT_EQ(button.GetAllowedCharacters(),
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._- (){}[]&'");
    }
}

TEST_F(EditableButtonTest, FaultyAttributesFailTheBuild)
{
    struct FaultyCase
    {
        const char* attributes;
        const char* message;
    };
    const FaultyCase cases[] = {
        { R"(predefined-style="missing")", "Style missing not existing" },
        { R"(left-click-only="1" right-click-only="1")", "left-click-only and right-click-only" },
        { R"(editable="yes")", "yes" },
    };
    const auto good = Build(R"(<components><editablebutton title="B" x="0" y="0" w="9" h="9"/></components>)");
    ASSERT_FALSE(good.Failed()) << good.mError;
    for (const FaultyCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        const auto built = Build(std::string(R"(<components><editablebutton title="B" x="0" y="0" w="9" h="9" )")
                                 + c.attributes + "/></components>");
        EXPECT_TRUE(built.Failed());
        EXPECT_NE(built.mError.find(c.message), std::string::npos) << built.mError;
    }
}

struct TypedCase
{
    const char* what;
    std::string typed;
    std::string kept;
};

TEST_F(EditableButtonTest, TheTextBoxKeepsToNameCharactersAndTheLength)
{
    const auto built = BuildFixture();
    ASSERT_FALSE(built.Failed()) << built.mError;
    juce::TextEditor& box = Find("OnNode").GetTextBox()->GetEditor();
    const std::string allowed32 = "Abc.def_ghi-jkl (m){n}[o]&'p 0129";
    ASSERT_EQ(allowed32.size(), 33u);
    const TypedCase cases[] = {
        { "33 characters are cut to 32", allowed32, allowed32.substr(0, 32) },
        { "a slash is dropped", "a/b", "ab" },
        { "a backslash, colon and star are dropped", "x\\y:z*", "xyz" },
        { "a non-ASCII letter is dropped", "caf\xC3\xA9", "caf" },
        { "allowed punctuation stays", "(A){B}[C]&'_.-", "(A){B}[C]&'_.-" },
    };
    for (const TypedCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        box.clear();
        box.insertTextAtCaret(juce::String::fromUTF8(c.typed.c_str()));
        EXPECT_EQ(box.getText().toStdString(), c.kept);
    }

    // The restriction holds across inserts: a full box takes nothing more.
    box.clear();
    box.insertTextAtCaret(juce::String(std::string(32, 'a')));
    box.insertTextAtCaret("b");
    EXPECT_EQ(box.getText().toStdString(), std::string(32, 'a'));

    // Laying the button out again keeps the restriction.
    Find("OnNode").setSize(200, 30);
    box.clear();
    box.insertTextAtCaret("a/b");
    EXPECT_EQ(box.getText().toStdString(), "ab");
}

TEST_F(EditableButtonTest, EndingAnEditHidesAndClearsTheTextBox)
{
    EditableButton button("Name", true);
    TextBox& box = *button.GetTextBox();
    box.setVisible(true);
    box.GetEditor().setText("Draft", false);
    button.EndEditing();
    EXPECT_FALSE(box.isVisible());
    EXPECT_TRUE(box.GetEditor().isEmpty());

    box.SetEditable(false);
    EXPECT_FALSE(box.IsEditable());
    EXPECT_FALSE(box.GetEditor().isEnabled()) << "a box that is not editable takes no typing";
    box.SetEditable(true);
    EXPECT_TRUE(box.IsEditable());
    EXPECT_TRUE(box.GetEditor().isEnabled());
}

} // namespace
