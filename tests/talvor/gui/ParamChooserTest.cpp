// The parameter chooser over the stand-in instrument's parameters: the id it signals as its
// selector changes, and the trees it refuses.

#include "tests/jucecorvelllib/DeclarativeUI/GuiTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/InternalParamIds.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/talvor/controller/ControllerTestSupport.h"
#include "tests/talvor/controller/RunOnMessageThread.h"
#include "tests/talvor/gui/GuiTestResources.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "talvor/src/gui/ParamChooser.h"
#include "talvor/src/gui/TalvorUIBuilder.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/Params/ChangeSource.h"

#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;
using Corvell::JuceCorvellLib::Talvor::ParamChooser;
using Corvell::Talvor::TalvorUIBuilder;
using Corvell::WrapperLib::ParamValue;
namespace ChangeSource = Corvell::WrapperLib::ChangeSource;

// Builds a chooser from GUI files against the running controller. The controller and the builder
// are driven on the message thread, so the tests go through Build and RunOnMessageThread instead
// of touching the builder's view directly. The model-based tests further down need none of this:
// they call ParamChooser::Create on parsed XML and send changes through a TestParameterModel.
class ParamChooserTest : public InitializedControllerTest
{
protected:
    void SetUp() override
    {
        // The resources and the fixture folder are registered before the controller starts. If
        // StartController fails fatally, the macro leaves SetUp at once.
        SetUpGuiResources();
        Corvell::Resources::GetInstance()->AddNewResourcesPath(std::string(KEYSTRAND_TEST_FIXTURES) + "/");
        ASSERT_NO_FATAL_FAILURE(StartController());
        mRoot.setSize(400, 300);
    }
    void TearDown() override
    {
        // The builder is destroyed here, on the message thread. Left to the fixture's destructor,
        // it would go on the test's own thread.
        RunOnMessageThread([this] { mBuilder.reset(); });
    }

    // Returns what BuildView returned. The builder is stored in the member before BuildView runs,
    // so after a failed build the caller can still read its error message.
    bool Build(const char* file)
    {
        return RunOnMessageThread([&] {
            mBuilder = std::make_unique<TalvorUIBuilder>(mController->MakeUIBuilderContext(0), &mRoot, 0);
            return mBuilder->BuildView(std::string(KEYSTRAND_TEST_FIXTURES) + "/" + file);
        });
    }
    uint32_t Id(const char* name) const { return mController->FindSlotParamIdByName(name, 0); }

    // Declared before the builder, which holds a pointer to it: members are destroyed in reverse
    // order, so the root outlives the builder.
    SmartComponent mRoot { "root" };
    std::unique_ptr<TalvorUIBuilder> mBuilder;
};

TEST_F(ParamChooserTest, SignalsTheParameterItsSelectorPoints)
{
    ASSERT_TRUE(Build("top_param_chooser.xml")) << mBuilder->GetLastErrorMessage();
    RunOnMessageThread([this] {
        auto* chooser = dynamic_cast<ParamChooser*>(mBuilder->FindAction("Chooser"));
        // Inside the lambda a failed ASSERT leaves the lambda, not the test body. Anything added
        // after this call would therefore still run.
        ASSERT_NE(chooser, nullptr);
        std::vector<std::pair<int, int>> signalled;
        chooser->mNewParamId.connect([&](int index, int id) { signalled.emplace_back(index, id); });
        struct Case
        {
            float mSelector;
            const char* mChosen;
        };
        // Each value differs from the one before it, so every pass moves the selector: 0.5 to 0.9,
        // then back to 0.0.
        for (const Case c : { Case { 0.5f, "Attack" }, Case { 0.9f, "Release" }, Case { 0.0f, "Volume" } })
        {
            signalled.clear();
            mController->SetParamValue(ChangeSource::kHost, Id("Waveform"), ParamValue(c.mSelector));
            // This has to be fatal, because back() on an empty vector is undefined. Taking the
            // last entry lets a single change signal more than once, as long as it ends on the
            // right parameter.
            ASSERT_FALSE(signalled.empty()) << c.mSelector;
            EXPECT_EQ(signalled.back(), std::make_pair(4, static_cast<int>(Id(c.mChosen)))) << c.mSelector;
        }
    });
}

TEST_F(ParamChooserTest, RefusesAChoiceCountOtherThanTheSelectorsValues)
{
    // The message is read after the failed build and searched for the text, so words around it do
    // not matter.
    EXPECT_FALSE(Build("top_param_chooser_mismatch.xml"));
    EXPECT_NE(mBuilder->GetLastErrorMessage().find(
                  "[ParamChooser] Nb of choices for parameter : Waveform do not match nb of discrete values [Chooser]"),
              std::string::npos)
        << mBuilder->GetLastErrorMessage();
}

// The same two-leaf chooser is built twice, once on a selector with two items and once on id -1.
// The unbound selector has no values to match the two choices, and no name either, which is why
// the expected text has two spaces after the colon.
TEST(ParamChooserOverAModelTest, AnInternalSelectorChoosesAndAnUnboundOneIsRefused)
{
    const std::int32_t selector = InternalParamId(1);
    const std::int32_t first = InternalParamId(2);
    const std::int32_t second = InternalParamId(3);
    TestParameterModel model;
    model.mParameters[selector].mName = "Selector";
    model.mParameters[selector].mItems = {"a", "b"};
    Corvell::JuceCorvellLib::DeclarativeUI::SShared shared;
    shared.mParameterControllerGenerator = &model;
    // Ids are written into the XML as decimal text and turned back by std::stoi, so a name in
    // these trees must be a number; stoi throws on anything else.
    shared.mParameterResolver = [](const std::string&, const std::string& name, bool) { return std::stoi(name); };
    struct Case
    {
        std::int32_t mSelector;
        const char* mError; // empty: built
    };
    const Case cases[] = {
        {selector, ""},
        {-1, "[ParamChooser] Nb of choices for parameter :  do not match nb of discrete values [Chooser]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mSelector);
        // The pieces join to one param_chooser element with two param children. Their order
        // matters: the first child belongs to item "a", the second to item "b".
        const auto document = ParseXml(R"(<param_chooser param=")" + ParamText(c.mSelector)
                                       + R"(" index-to-signal="4">)" + R"(<param name=")" + ParamText(first)
                                       + R"("/><param name=")" + ParamText(second) + R"("/></param_chooser>)");
        if (*c.mError != '\0')
        {
            // The whole text is compared here, not searched for.
            EXPECT_EQ(ThrownText([&] { ParamChooser::Create(*document->mRoot, "Chooser", shared); }), c.mError);
            continue;
        }
        const auto chooser = ParamChooser::Create(*document->mRoot, "Chooser", shared);
        std::vector<std::pair<int, int>> signalled;
        chooser->mNewParamId.connect([&](int index, int id) { signalled.emplace_back(index, id); });
        // 0.9 falls on item "b" and 0.1 on item "a". Comparing the full list also proves that each
        // change signals exactly once.
        model.HostChange(selector, 0.9f);
        model.HostChange(selector, 0.1f);
        EXPECT_EQ(signalled, (std::vector<std::pair<int, int>> {{4, second}, {4, first}}));
    }
}

// A chooser without children is its own leaf: a change of its parameter signals that parameter's
// id. This leaves the index as the one thing that varies between the cases.
TEST(ParamChooserOverAModelTest, TheIndexToSignalIsAnIntegerExpression)
{
    const std::int32_t leaf = InternalParamId(2);
    TestParameterModel model;
    model.mParameters[leaf].mName = "Leaf";
    Corvell::JuceCorvellLib::DeclarativeUI::SShared shared;
    shared.mParameterControllerGenerator = &model;
    shared.mParameterResolver = [](const std::string&, const std::string& name, bool) { return std::stoi(name); };
    shared.mNumericConstants["OSC_SIGNAL"] = 3.0;
    struct Case
    {
        const char* mAttribute; // empty: absent
        int mSignalled;         // -1: refused
    };
    // An absent attribute gives 0. With OSC_SIGNAL at 3.0, "OSC_SIGNAL + 1" gives 4. Text left
    // over after a number is refused, not dropped. -1 can mark refusal because no case expects a
    // negative index.
    const Case cases[] = {
        {"", 0},
        {"7", 7},
        {"OSC_SIGNAL + 1", 4},
        {"4 apples", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mAttribute);
        // For the empty case the attribute is left out altogether, which is not the same input as
        // index-to-signal="".
        const std::string attribute
            = *c.mAttribute == '\0' ? std::string() : R"( index-to-signal=")" + std::string(c.mAttribute) + R"(")";
        const auto document = ParseXml(R"(<param_chooser param=")" + ParamText(leaf) + R"(")" + attribute + "/>");
        if (c.mSignalled < 0)
        {
            EXPECT_FALSE(ThrownText([&] { ParamChooser::Create(*document->mRoot, "Chooser", shared); }).empty());
            continue;
        }
        const auto chooser = ParamChooser::Create(*document->mRoot, "Chooser", shared);
        std::vector<std::pair<int, int>> signalled;
        chooser->mNewParamId.connect([&](int index, int id) { signalled.emplace_back(index, id); });
        model.HostChange(leaf, 0.3f);
        EXPECT_EQ(signalled, (std::vector<std::pair<int, int>> {{c.mSignalled, leaf}}));
    }
}

// A root selector of two values: a leaf, or a second-level selector of three values over three
// leaves. Every selector is listened to, and the walk reads each level's current value.
TEST(ParamChooserOverAModelTest, ATwoLevelTreeFollowsBothSelectorsAndChecksEachLevel)
{
    const std::int32_t root = InternalParamId(1);
    const std::int32_t second = InternalParamId(2);
    const std::int32_t leaves[] = {InternalParamId(3), InternalParamId(4), InternalParamId(5), InternalParamId(6)};
    TestParameterModel model;
    model.mParameters[root].mName = "Root";
    model.mParameters[root].mItems = {"leaf", "choice"};
    model.mParameters[second].mName = "Second";
    model.mParameters[second].mItems = {"a", "b", "c"};
    Corvell::JuceCorvellLib::DeclarativeUI::SShared shared;
    shared.mParameterControllerGenerator = &model;
    shared.mParameterResolver = [](const std::string&, const std::string& name, bool) { return std::stoi(name); };
    const auto leaf = [](std::int32_t id) { return R"(<param name=")" + ParamText(id) + R"("/>)"; };
    // Writes the first leaf and then a choice holding the given number of the remaining leaves.
    // The count must not exceed 3, since leaves[1 + k] reads an array of four.
    const auto tree = [&](int secondLevelLeaves) {
        std::string choice = R"(<choice param=")" + ParamText(second) + R"(">)";
        for (int k = 0; k < secondLevelLeaves; ++k)
            choice += leaf(leaves[1 + k]);
        return R"(<param_chooser param=")" + ParamText(root) + R"(" index-to-signal="1">)" + leaf(leaves[0]) + choice
               + "</choice></param_chooser>";
    };

    // The root level is right here, with two items over a leaf and a choice. Only the inner level
    // is wrong, two leaves for three values, so the error has to name "Second".
    const auto mismatch = ParseXml(tree(2));
    EXPECT_EQ(ThrownText([&] { ParamChooser::Create(*mismatch->mRoot, "Chooser", shared); }),
              "[ParamChooser] Nb of choices for parameter : Second do not match nb of discrete values [Chooser]");

    const auto document = ParseXml(tree(3));
    const auto chooser = ParamChooser::Create(*document->mRoot, "Chooser", shared);
    std::vector<std::pair<int, int>> signalled;
    chooser->mNewParamId.connect([&](int index, int id) { signalled.emplace_back(index, id); });
    struct Step
    {
        const char* mWhat;
        std::int32_t mChanged;
        float mValue;
        std::int32_t mChosen;
    };
    // The order counts, because the model keeps each value for the steps that follow. The sixth
    // step leaves the second selector at 0.1 while the root is on its leaf, and the last step
    // finds it there and lands on leaves[1].
    const Step steps[] = {
        {"the root on its leaf", root, 0.1f, leaves[0]},
        {"the root on the choice: the second level's current value", root, 0.9f, leaves[1]},
        {"the second level moves", second, 0.5f, leaves[2]},
        {"to its last value", second, 0.9f, leaves[3]},
        {"the root back on its leaf", root, 0.2f, leaves[0]},
        {"the second level moving under a root on its leaf", second, 0.1f, leaves[0]},
        {"the root on the choice again: the value the second level has now", root, 0.8f, leaves[1]},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.mWhat);
        signalled.clear();
        model.HostChange(step.mChanged, step.mValue);
        // One signal is expected for every step, even the sixth, where the chosen leaf is the same
        // as before.
        EXPECT_EQ(signalled, (std::vector<std::pair<int, int>> {{1, step.mChosen}}));
    }
}

} // namespace
