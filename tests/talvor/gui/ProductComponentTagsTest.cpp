// The product's own tags: every row builds its class (or, until its widget exists, a plain
// panel), rows are chosen by hash without taking a colliding tag, the modulation strip builds
// its children itself, and the strip notifier routes the modulation blocks to its views.

#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "talvor/src/gui/LayerPartPlaceholder.h"
#include "talvor/src/gui/LayerPartsOrganizer.h"
#include "talvor/src/gui/ModKnobBg.h"
#include "talvor/src/gui/ModStripNotifier.h"
#include "talvor/src/gui/ModStripView.h"
#include "talvor/src/gui/ModulationStrip.h"
#include "talvor/src/gui/MultiSampleIconView.h"
#include "talvor/src/gui/MultiSampleKbdRange.h"
#include "talvor/src/gui/TalvorBg.h"
#include "talvor/src/gui/TalvorComponentTags.h"
#include "talvor/src/gui/TalvorEventListener.h"
#include "talvor/src/gui/TalvorKeyboard.h"
#include "talvor/src/gui/TalvorKeyboardPopup.h"
#include "talvor/src/gui/TalvorUIBuilder.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

using namespace KeystrandTest;
namespace T = Corvell::JuceCorvellLib::Talvor;
using Corvell::Talvor::FindTalvorComponentTag;
using Corvell::Talvor::kTalvorComponentTags;
using Corvell::Talvor::TalvorTagHash;
namespace fs = std::filesystem;

// The product's builder with its parameter controllers taken from a TestParameterModel, so a test
// can bind widgets to made-up ids and move them with HostChange. The base gets an empty context.
// The model is held by reference and must outlive the builder. The tag test calls
// CreateProductComponent on it directly, while ProductViewTest runs whole builds through it.
class ProductModelBuilder : public Corvell::Talvor::TalvorUIBuilder
{
public:
    ProductModelBuilder(SmartComponent* root, TestParameterModel& model) : TalvorUIBuilder({}, root, 0), mModel(model) {}
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent* component,
                                                                    IViewControlled* view) override
    {
        return mModel.CreateParameterController(paramId, component, view);
    }
    TestParameterModel& mModel;
};

// Sources: p0 (id 1) has 4 values -> S = 3; destinations: p1 (id 2) has 3 values -> D = 2.
// Amounts on 100..105, switches on 200..205; id = base + k * S + s.
void FillModulation(TestParameterModel& model)
{
    // The first item of each selector is "none", which is why the counts S and D are one less than
    // the number of items.
    model.mParameters[1] = {"Mod Src", 0.0f, 0.0f, {"none", "a", "b", "c"}};
    model.mParameters[2] = {"Mod Dest", 0.9f, 0.0f, {"none", "x", "y"}};
    // Six ids per block is S * D = 3 * 2. Id 103, for example, is 100 + 1 * 3 + 0: destination k =
    // 1 of source s = 0. Id 104 is the same destination of source 1.
    for (int k = 0; k < 6; ++k)
    {
        // Amounts start at 0.5, the value the routing test uses to take a destination out of its
        // row.
        model.mParameters[100 + k] = {"Amount " + std::to_string(k), 0.5f};
        model.mParameters[200 + k] = {"Switch " + std::to_string(k), 0.0f};
    }
    model.mParameters[300] = {"Folded", 0.0f};
}

// Accepts W and classes derived from it, and gives false for null. As a plain function template it
// can be stored by address in the table of expected classes.
template <typename W>
bool Is(const SmartComponent* c)
{
    return dynamic_cast<const W*>(c) != nullptr;
}

TEST(ProductComponentTagsTest, EveryRowBuildsItsClass)
{
    // Comes first so that it is destroyed last, after the components made in the loop.
    juce::ScopedJuceInitialiser_GUI juce;
    TestParameterModel model;
    FillModulation(model);
    // For each tag, the extra XML text it needs and the check of the class it must build. The
    // notifier cannot be built without its four parameters, so its text closes the start tag, adds
    // the children and ends with an end tag that lacks its last bracket.
    const std::map<std::string, std::pair<std::string, std::function<bool(const SmartComponent*)>>> own = {
        {"modknobbg", {"", &Is<T::ModKnobBg>}},
        {"talvor-kbd", {"", &Is<T::TalvorKeyboard>}},
        {"talvor-kbd-popup", {"", &Is<T::TalvorKeyboardPopup>}},
        {"talvor_event_listener", {"", &Is<T::TalvorEventListener>}},
        {"modulation-strip", {"", &Is<T::ModulationStrip>}},
        {"mod-strip-notifier", {R"(><multiple_params param="1"/><multiple_params param="2"/><multiple_params param="100"/><multiple_params param="200"/></mod-strip-notifier)", &Is<T::ModStripNotifier>}},
        {"multisample-icon-view", {"", &Is<T::MultiSampleIconView>}},
        {"multisample-kbd-range", {"", &Is<T::MultiSampleKbdRange>}},
        {"layer-part-placeholder", {"", &Is<T::LayerPartPlaceholder>}},
        {"layer-parts-organizer", {"", &Is<T::LayerPartsOrganizer>}},
        {"mod-strip-view", {R"( source-index="0")", &Is<T::ModStripView>}},
        {"talvor-bg", {"", &Is<T::TalvorBg>}},
    };
    // This tag is added by hand and the others come from the table, so a new row is tested without
    // touching this list. It then fails below until it gets an expected class.
    std::vector<std::string> tags {"talvor-bg"};
    for (const auto& row : kTalvorComponentTags)
        tags.emplace_back(row.mTag);
    for (const std::string& tag : tags)
    {
        SCOPED_TRACE(tag);
        SmartComponent root("root");
        ProductModelBuilder builder(&root, model);
        const auto found = own.find(tag);
        // A tag without an expected class is still built, with no extra text, so the failure comes
        // from the explicit check further down.
        const std::string attributes = found != own.end() ? found->second.first : "";
        // A row's extra text either adds attributes or ends the element with its own children.
        const bool closed = attributes.find("</") != std::string::npos;
        // For most tags this gives one self-closing element. For the notifier the final ">"
        // completes the end tag its text left open.
        const auto document = ParseXml("<" + tag + R"( title="W" x="0" y="0" w="10" h="10")" + attributes
                                       + (closed ? ">" : "/>"));
        // Starts as true, and a component that deals with its node's children itself turns it to
        // false. Starting from false would hide a component that forgot to set it.
        bool buildChildren = true;
        const auto built = builder.CreateProductComponent(*document->mRoot, "", buildChildren);
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->getName(), "W");
        ASSERT_NE(found, own.end()) << "every row's class needs a row above";
        EXPECT_TRUE(found->second.second(built.get()));
        // The strip builds its children itself, and the notifier's children are parameters and
        // choices, not components. For every other tag the builder must go on to the children.
        const bool ownChildren = tag == "modulation-strip" || tag == "mod-strip-notifier";
        EXPECT_EQ(buildChildren, !ownChildren);
    }
}

// A row must match by text as well as by hash. Both sides of the collision come to 3452, from 102
// * 33 + 86 and 101 * 33 + 119, and the equal letters before them leave the hashes equal.
TEST(ProductComponentTagsTest, RowsAreChosenByHashButNeverForACollidingTag)
{
    // "vifV" and "view" hash alike: 'f' * 33 + 'V' == 'e' * 33 + 'w'.
    static_assert(TalvorTagHash("mod-strip-vifV") == TalvorTagHash("mod-strip-view"));
    // These two lines pin the hash: it starts at 5381, and each character multiplies by 33 and
    // adds its code. "a" gives 5381 * 33 + 97 = 177670.
    EXPECT_EQ(TalvorTagHash(""), 5381u);
    EXPECT_EQ(TalvorTagHash("a"), 5381u * 33 + 'a');
    ASSERT_NE(FindTalvorComponentTag("mod-strip-view"), nullptr);
    EXPECT_EQ(FindTalvorComponentTag("mod-strip-view")->mTag, "mod-strip-view");
    EXPECT_EQ(FindTalvorComponentTag("mod-strip-vifV"), nullptr);
    // The lookup is case-sensitive.
    EXPECT_EQ(FindTalvorComponentTag("Mod-strip-view"), nullptr);
}

/** A view built by the product's builder from a components snippet, through its top file. */
class ProductViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The top file is written once and names a view file that does not exist yet; Build writes
        // that one. The folder is registered as a resource path so that the relative name can be
        // found.
        mFolder = KeystrandTest::MakeTempFolder("k_product_tags");
        fs::create_directories(mFolder / "gui_xml");
        std::ofstream(mFolder / "top.xml") << R"(<rootnode><xmlfile filename="gui_xml/k_view.xml"/></rootnode>)";
        Corvell::Resources::GetInstance()->AddNewResourcesPath(mFolder.string() + "/");
        FillModulation(mModel);
        mRoot.setSize(400, 300);
    }
    void TearDown() override
    {
        // The builder goes while the root and the model are still alive, and before its files are
        // removed.
        mBuilder.reset();
        KeystrandTest::RemoveTestPath(mFolder);
    }
    // Replaces the view file and builds it from scratch, so one test can call this many times.
    // Component pointers found in an earlier build must not be used afterwards.
    Corvell::JuceCorvellLib::DeclarativeUI::ViewBuildResult Build(const std::string& components)
    {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before the builder reads it.
        std::ofstream(mFolder / "gui_xml" / "k_view.xml")
            << R"(<rootnode><components x="0" y="0" w="400" h="300">)" + components + "</components></rootnode>";
        // The old builder is dropped and the root emptied before the new builder is made, so
        // titles and children of an earlier case cannot show up in this one.
        mBuilder.reset();
        mRoot.removeAllChildren();
        mBuilder = std::make_unique<ProductModelBuilder>(&mRoot, mModel);
        return Corvell::JuceCorvellLib::DeclarativeUI::TryBuildUI(*mBuilder, (mFolder / "top.xml").string());
    }
    // Null when no component has the title and also when the one that has it is of another class,
    // so a null check covers both.
    template <typename W>
    W* Find(const std::string& title) const
    {
        return dynamic_cast<W*>(mBuilder->FindComponent(title));
    }

    // The order of these members is needed. JUCE is set up before the root component and shut down
    // after it, and the model is declared before the builder that refers to it.
    juce::ScopedJuceInitialiser_GUI mJuce;
    fs::path mFolder;
    TestParameterModel mModel;
    SmartComponent mRoot {"root"};
    std::unique_ptr<ProductModelBuilder> mBuilder;
};

TEST_F(ProductViewTest, TheStripBuildsItsChildrenOnceAndTheNotifiersChildrenAreItsChoices)
{
    const auto built = Build(R"(
        <modulation-strip title="Strip" x="0" y="0" w="200" h="40">
          <smartcomponent title="Strip Child" x="0" y="0" w="FILL" h="10"/>
        </modulation-strip>
        <mod-strip-notifier title="Notifier" x="0" y="50" w="10" h="10"><multiple_params param="1"/><multiple_params param="2"/><multiple_params param="100"/><multiple_params param="200"/>
          <smartcomponent title="Not A Choice" x="0" y="0" w="10" h="10"/>
          <choice><param name="300"/></choice>
        </mod-strip-notifier>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto* strip = Find<T::ModulationStrip>("Strip");
    ASSERT_NE(strip, nullptr);
    // Exactly one child shows that the builder did not build the node again after the strip had
    // done so.
    ASSERT_EQ(strip->getNumChildComponents(), 1);
    EXPECT_EQ(strip->getChildComponent(0), mBuilder->FindComponent("Strip Child"));
    EXPECT_EQ(strip->getChildComponent(0)->getWidth(), 200) << "built once the strip has its size";
    auto* notifier = Find<T::ModStripNotifier>("Notifier");
    ASSERT_NE(notifier, nullptr);
    EXPECT_EQ(notifier->getNumChildComponents(), 0);
    // A plain component under the notifier is passed over: it is neither built nor counted as a
    // choice. Only the choice element ends up in the sub-choices.
    EXPECT_EQ(mBuilder->FindComponent("Not A Choice"), nullptr);
    EXPECT_EQ(notifier->GetChoices().mSubChoices.size(), 1u);
    // Four source values less "none" make 3, and three destination values less "none" make 2.
    EXPECT_EQ(notifier->GetSourceCount(), 3);
    EXPECT_EQ(notifier->GetDestinationCount(), 2);
}

TEST_F(ProductViewTest, TheNotifierRoutesAmountsAndSwitchesToTheViewsOfTheirSource)
{
    const auto built = Build(R"(
        <mod-strip-view title="V0" x="0" y="0" w="10" h="10" source-index="0" rows="2"/>
        <mod-strip-view title="V1" x="0" y="0" w="10" h="10" source-index="1" rows="2" param="300"/>
        <mod-strip-notifier title="N" x="0" y="0" w="1" h="1" views="V0, V1"><multiple_params param="1"/><multiple_params param="2"/><multiple_params param="100"/><multiple_params param="200"/></mod-strip-notifier>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto* v0 = Find<T::ModStripView>("V0");
    auto* v1 = Find<T::ModStripView>("V1");
    ASSERT_TRUE(v0 != nullptr && v1 != nullptr);
    // Both views report into one list, so a signal from the wrong view would show up in the
    // comparison.
    std::vector<std::pair<int, int>> routed;
    v0->mRoutingChanged.connect([&](int s, int last) { routed.emplace_back(s, last); });
    v1->mRoutingChanged.connect([&](int s, int last) { routed.emplace_back(s, last); });

    using Rows = std::vector<std::optional<std::int32_t>>;
    struct Step
    {
        const char* what;
        int id;
        float value;
        Rows v0Rows;
        std::vector<std::pair<int, int>> signals;
    };
    // The steps build on each other. Id 103 is source 0, destination 1, and takes the first row;
    // id 100 is source 0, destination 0, and takes the second. Id 101 belongs to source 1, so V0
    // stays as it was. When destination 1 is removed, destination 0 moves up into the first row
    // and nothing is signalled.
    const Step steps[] = {
        {"s0 k1 assigned", 103, 0.8f, {1, std::nullopt}, {{0, 0}}},
        {"again: already in a row", 103, 0.7f, {1, std::nullopt}, {{0, 0}}},
        {"s0 k0 fills the last row", 100, 0.2f, {1, 0}, {{0, 1}}},
        {"s1 only reaches V1", 101, 0.9f, {1, 0}, {{1, 0}}},
        {"0.5 removes k1 while p1 is not 0", 103, 0.5f, {0, std::nullopt}, {}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        routed.clear();
        mModel.HostChange(step.id, step.value);
        EXPECT_EQ(v0->GetRows(), step.v0Rows);
        EXPECT_EQ(routed, step.signals);
    }
    // The amount is kept for each destination whether or not it has a row: destination 1 has lost
    // its row but still reads the 0.5 it was last given.
    EXPECT_FLOAT_EQ(v0->GetAmount(1), 0.5f);
    EXPECT_FLOAT_EQ(v0->GetAmount(0), 0.2f);
    EXPECT_EQ(v0->GetText(), "1");

    // While p1 reads 0, an amount back at 0.5 keeps its row.
    mModel.HostChange(2, 0.0f);
    mModel.HostChange(100, 0.5f);
    EXPECT_EQ(v0->GetRows(), (Rows {0, std::nullopt}));

    // Switches set the bit of their destination; a folded view keeps its bits but not its rows.
    mModel.HostChange(203, 1.0f);
    EXPECT_TRUE(v0->IsDestinationOn(1));
    mModel.HostChange(203, 0.2f);
    EXPECT_FALSE(v0->IsDestinationOn(1));
    // Parameter 300 is the one V1 names in its param attribute, so this folds V1 and leaves V0
    // alone.
    mModel.HostChange(300, 1.0f);
    routed.clear();
    // 104 is source 1, destination 1. The folded view takes the amount but gives it no row and
    // does not signal, while the row filled earlier by id 101 stays.
    mModel.HostChange(104, 0.9f);
    EXPECT_TRUE(v1->GetRows()[0].has_value());
    EXPECT_FALSE(v1->FindRow(1).has_value());
    EXPECT_TRUE(routed.empty());
    EXPECT_FLOAT_EQ(v1->GetAmount(1), 0.9f);
}

// Two views share source 0. Once one is deleted, the notifier must drop it from its list and go on
// serving the other.
TEST_F(ProductViewTest, AViewGoneBeforeItsNotifierIsNoLongerReached)
{
    const auto built = Build(R"(
        <mod-strip-view title="V0" x="0" y="0" w="10" h="10" source-index="0" rows="2"/>
        <mod-strip-view title="V0b" x="0" y="0" w="10" h="10" source-index="0" rows="2"/>
        <mod-strip-notifier title="N" x="0" y="0" w="1" h="1" views="V0, V0b"><multiple_params param="1"/><multiple_params param="2"/><multiple_params param="100"/><multiple_params param="200"/></mod-strip-notifier>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto* v0 = Find<T::ModStripView>("V0");
    auto* kept = Find<T::ModStripView>("V0b");
    auto* notifier = Find<T::ModStripNotifier>("N");
    ASSERT_TRUE(v0 != nullptr && kept != nullptr && notifier != nullptr);
    // The view is deleted through its parent, and v0 must not be used after this line.
    dynamic_cast<SmartComponent&>(*v0->getParentComponent()).DeleteChild(v0);
    EXPECT_EQ(notifier->GetViewsOfSource(0), (std::vector<T::ModStripView*> {kept}));
    // 103 and 203 both belong to destination 1 of source 0, so the remaining view gets an amount
    // and a switch.
    mModel.HostChange(103, 0.8f);
    mModel.HostChange(203, 1.0f);
    EXPECT_FLOAT_EQ(kept->GetAmount(1), 0.8f);
    EXPECT_TRUE(kept->IsDestinationOn(1));
}

TEST_F(ProductViewTest, TheTwelfthSourcesViewKnowsItsNotifierUntilTheNotifierGoes)
{
    // Set before the build, since the notifier takes its source count from the number of items. 13
    // items give 12 sources, the fewest for which index 11 is valid.
    mModel.mParameters[1].mItems.assign(13, "src"); // S = 12: sources 0 to 11
    const auto built = Build(R"(
        <mod-strip-view title="V11" x="0" y="0" w="10" h="10" source-index="11" rows="2"/>
        <mod-strip-view title="V0" x="0" y="0" w="10" h="10" source-index="0" rows="2"/>
        <mod-strip-notifier title="N" x="0" y="0" w="1" h="1" views="V11,V0"><multiple_params param="1"/><multiple_params param="2"/><multiple_params param="1000"/><multiple_params param="2000"/></mod-strip-notifier>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto* v11 = Find<T::ModStripView>("V11");
    auto* v0 = Find<T::ModStripView>("V0");
    auto* notifier = Find<T::ModStripNotifier>("N");
    ASSERT_TRUE(v11 != nullptr && v0 != nullptr && notifier != nullptr);
    EXPECT_EQ(v11->GetNotifier(), notifier);
    // Of the views listed, only the one for source 11 is given the notifier.
    EXPECT_EQ(v0->GetNotifier(), nullptr);
    dynamic_cast<SmartComponent&>(*notifier->getParentComponent()).DeleteChild(notifier);
    // The view outlives the notifier here, so its pointer has to be cleared when the notifier
    // goes.
    EXPECT_EQ(v11->GetNotifier(), nullptr);
}

// With one row, destination 0 takes it and destination 1 finds none left. The second change
// neither replaces the first nor goes unreported: both are signalled.
TEST_F(ProductViewTest, AFullStripKeepsItsRowsAndStillSignals)
{
    const auto built = Build(R"(
        <mod-strip-view title="V0" x="0" y="0" w="10" h="10" source-index="0" rows="1"/>
        <mod-strip-notifier title="N" x="0" y="0" w="1" h="1" views="V0"><multiple_params param="1"/><multiple_params param="2"/><multiple_params param="100"/><multiple_params param="200"/></mod-strip-notifier>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto* v0 = Find<T::ModStripView>("V0");
    int signals = 0;
    v0->mRoutingChanged.connect([&](int, int) { ++signals; });
    mModel.HostChange(100, 0.9f);
    mModel.HostChange(103, 0.9f);
    EXPECT_EQ(v0->GetRows(), (std::vector<std::optional<std::int32_t>> {0}));
    EXPECT_EQ(signals, 2);
}

TEST_F(ProductViewTest, FaultyNotifiersAndViewsFailTheBuildWithTheirTexts)
{
    struct Case
    {
        const char* components;
        const char* error;
    };
    // A view name fails alike when the component is absent and when it is of another class. Source
    // index 3 is one too many, as three sources allow 0 to 2. The last two cases have no notifier,
    // so the view itself must refuse its attributes.
    const Case cases[] = {
        {R"(<smartcomponent title="V0" x="0" y="0" w="1" h="1"/>
            <mod-strip-notifier title="N" x="0" y="0" w="1" h="1" views="V0"><multiple_params param="1"/><multiple_params param="2"/><multiple_params param="100"/><multiple_params param="200"/></mod-strip-notifier>)",
         "There is no ModStripView named 'V0'"},
        {R"(<mod-strip-notifier title="N" x="0" y="0" w="1" h="1" views="Absent"><multiple_params param="1"/><multiple_params param="2"/><multiple_params param="100"/><multiple_params param="200"/></mod-strip-notifier>)",
         "There is no ModStripView named 'Absent'"},
        {R"(<mod-strip-view title="V3" x="0" y="0" w="1" h="1" source-index="3"/>
            <mod-strip-notifier title="N" x="0" y="0" w="1" h="1" views="V3"><multiple_params param="1"/><multiple_params param="2"/><multiple_params param="100"/><multiple_params param="200"/></mod-strip-notifier>)",
         "The source index of the view is too big 'V3'"},
        {R"(<mod-strip-notifier title="N" x="0" y="0" w="1" h="1"><multiple_params param="1"/><multiple_params param="2"/><multiple_params param="100"/></mod-strip-notifier>)",
         "[ModStripNotifier] 4 parameters needed, 3 given [N]"},
        {R"(<mod-strip-notifier title="N" x="0" y="0" w="1" h="1"><multiple_params param="1"/><multiple_params param="2"/><multiple_params param="100"/><multiple_params param="200"/><choice><other/></choice></mod-strip-notifier>)",
         "[ParamChooser] Unknown choice node [N]"},
        {R"(<mod-strip-view title="V" x="0" y="0" w="1" h="1" source-index="-1"/>)",
         "ModStripView : source-index must not be negative [V]"},
        {R"(<mod-strip-view title="V" x="0" y="0" w="1" h="1" source-index="0" rows="0"/>)",
         "ModStripView : rows must be at least 1 [V]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.error);
        const auto built = Build(c.components);
        // Fatal, so the error text is looked at only for a build that did fail.
        ASSERT_TRUE(built.Failed());
        EXPECT_NE(built.mError.find(c.error), std::string::npos) << built.mError;
    }
}

TEST_F(ProductViewTest, ASourceSelectorWithoutValuesGivesEmptyBlocks)
{
    // No items at all, not even "none". The count must come out as 0, not as -1.
    mModel.mParameters[1].mItems.clear();
    const auto built = Build(R"(<mod-strip-notifier title="N" x="0" y="0" w="1" h="1"><multiple_params param="1"/><multiple_params param="2"/><multiple_params param="100"/><multiple_params param="200"/></mod-strip-notifier>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto* notifier = Find<T::ModStripNotifier>("N");
    EXPECT_EQ(notifier->GetSourceCount(), 0);
    mModel.HostChange(100, 0.9f); // no division by a zero source count
    notifier->UpdateViewFromModel(100);
}

// The block sizes come from the selectors' value counts: blocks that reach past the last
// parameter id stop the build instead of wrapping.
TEST_F(ProductViewTest, ModulationBlocksPastTheParameterIdsFailTheBuild)
{
    // Only the start of the amount block varies; the switches stay at 200.
    const auto notifier = [](int amountBase) {
        return R"(<mod-strip-notifier title="N" x="0" y="0" w="1" h="1"><multiple_params param="1"/><multiple_params param="2"/><multiple_params param=")"
               + std::to_string(amountBase) + R"("/><multiple_params param="200"/></mod-strip-notifier>)";
    };
    struct Case
    {
        const char* mWhat;
        std::size_t mValues;
        int mAmountBase;
    };
    // 50001 values give 50000 sources by 50000 destinations, 2500000000 ids, more than the int
    // limit of 2147483647. In the second case the block has just 3 * 3 = 9 ids, but starting at
    // 2147483645 it would end at 2147483653.
    const Case cases[] = {
        {"a block of more ids than an int holds", 50001, 100},
        {"a block that starts near the last id", 4, 2147483645},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // Restores both selectors, which the previous pass filled with its own number of items.
        FillModulation(mModel);
        mModel.mParameters[1].mItems.assign(c.mValues, "s");
        mModel.mParameters[2].mItems.assign(c.mValues, "d");
        const auto built = Build(notifier(c.mAmountBase));
        ASSERT_TRUE(built.Failed());
        EXPECT_NE(built.mError.find("[ModStripNotifier] " + std::to_string(c.mValues - 1) + " sources by "
                                    + std::to_string(c.mValues - 1) + " destinations reach past the parameter ids [N]"),
                  std::string::npos)
            << built.mError;
    }
}

TEST_F(ProductViewTest, KeyboardWidgetsBindTheirRolesAndReadOffsetsFromTheTable)
{
    // Two offset parameters of the table's 13 items: +12 (item 9) and -24 (item 0).
    for (const std::int32_t id : {400, 401})
    {
        mModel.mParameters[id].mName = "Offset " + std::to_string(id);
        mModel.mParameters[id].mItems.assign(13, "o");
    }
    // 13 items are 12 steps apart from end to end, so item 9 sits at 9 / 12 = 0.75. Item 0 sits at
    // 0.
    mModel.mParameters[400].mValue = 9.0f / 12.0f;
    mModel.mParameters[401].mValue = 0.0f;
    mModel.mParameters[402].mName = "Mode";
    const auto built = Build(R"(
        <multisample-kbd-range title="Range" x="0" y="0" w="10" h="10">
          <multiple_params param="400" title="kbd-offset"/>
        </multisample-kbd-range>
        <talvor-kbd-popup title="Popup" x="0" y="0" w="10" h="10">
          <multiple_params param="401" title="kbd-offset-2"/>
          <multiple_params param="402" title="synth-play-mode"/>
        </talvor-kbd-popup>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    const auto* range = Find<T::MultiSampleKbdRange>("Range");
    ASSERT_NE(range, nullptr);
    // Each role has a fixed place in the list, and a role the XML does not name stays at -1. Here
    // the offset is the second of four.
    EXPECT_EQ(range->mParamIds, (std::vector<std::int32_t> {-1, 400, -1, -1}));
    EXPECT_EQ(range->GetKeyboardOffset(), 12);
    const auto* popup = Find<T::TalvorKeyboardPopup>("Popup");
    ASSERT_NE(popup, nullptr);
    // The popup has eleven places: the second part's offset goes into the seventh and the play
    // mode into the last.
    EXPECT_EQ(popup->mParamIds, (std::vector<std::int32_t> {-1, -1, -1, -1, -1, -1, 401, -1, -1, -1, 402}));
    EXPECT_EQ(popup->GetKeyboardOffset(2), -24);
    // An unbound offset reads as 0, not as item 0 of the table, which would be -24.
    EXPECT_EQ(popup->GetKeyboardOffset(1), 0) << "part 1's offset is unbound";
}

// The title of a multiple_params element decides which place its id takes. The background gets one
// of its five, at index 3, and the others stay at -1.
TEST_F(ProductViewTest, NamedParametersBindByTheirTitles)
{
    const auto built = Build(R"(
        <talvor-bg title="Bg" x="0" y="0" w="10" h="10">
          <multiple_params param="300" title="Engine2Bypass"/>
        </talvor-bg>
        <modknobbg title="Knob Bg" x="0" y="0" w="10" h="10">
          <multiple_params param="2" title="current-mod-dest"/>
          <multiple_params param="1" title="current-mod-src"/>
        </modknobbg>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(Find<T::TalvorBg>("Bg")->mParamIds, (std::vector<std::int32_t> {-1, -1, -1, 300, -1}));
    // The destination has the first place and the source the second, so ids 2 and 1 come out in
    // that order.
    EXPECT_EQ(Find<T::ModKnobBg>("Knob Bg")->mParamIds, (std::vector<std::int32_t> {2, 1}));
    EXPECT_EQ(T::LayerPartsOrganizer::ParamNames().size(), 5u);
}

} // namespace
