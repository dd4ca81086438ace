/*
 * Builds small views from XML text and checks how a param_block_selector rebinds its targets when
 * the selector parameter changes. A change sent through HostChange reaches the selector, which
 * shifts the parameter ids bound to faders, actions or an envelope editor, and the tests read
 * those ids back. The model must be filled and named before the view is built, because the
 * selector looks up its block start names at creation. Recorded signals show the bracket around a
 * switch, and a table of faulty XML pins the messages of builds that must fail.
 */
#include "tests/jucecorvelllib/actions/blocks/BlockActionsTestSupport.h"

#include "jucecorvelllib/src/actions/ParamBlockSelector.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/BasicMultiPointEnvelopEditor.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;

constexpr std::int32_t kSelector = 1;

// Four blocks of 20 parameters from id 100; the templates name block 0 "OSC_1_..." with the
// default start value.
void FillModel(BlockView& view, std::int32_t selectorItems = 4)
{
    // Ids 100 to 179 hold the blocks. Id 5, added next, lies outside them and serves the cases
    // that need a parameter belonging to no block.
    view.mModel.AddValues(100, 80);
    view.mModel.AddValues(5, 1);
    // The blocks start at 100, 120, 140 and 160 and are named OSC_1_FIRST to OSC_4_FIRST. The
    // selector takes the distance between the first two names as its block size, here 120 - 100 =
    // 20.
    for (std::int32_t block = 0; block < 4; ++block)
        view.mModel.mParameters[100 + 20 * block].mName = "OSC_" + std::to_string(block + 1) + "_FIRST";
    view.mModel.AddDiscrete(kSelector, "OSC_SELECT", selectorItems);
}

// The title is also the key the tests later pass to Find and Bound, so it must be unique within a
// view. Nothing is escaped: a quote or an ampersand in the title would break the XML.
std::string Fader(const std::string& title, std::int32_t id, int y = 0)
{
    return "<fader title=\"" + title + "\" param=\"" + std::to_string(id) + "\" style=\"kHorizontalBar\" x=\"0\" y=\""
        + std::to_string(y) + "\" w=\"80\" h=\"10\"/>";
}

// Loose faders, and a panel of faders holding a sub-panel.
const std::string kComponents = Fader("f105", 105) + Fader("f100", 100, 10) + Fader("outside", 5, 20) + Fader("f101", 101, 30)
    + "<smartcomponent title=\"panel\" x=\"100\" y=\"0\" w=\"200\" h=\"200\">" + Fader("p110", 110)
    + "<smartcomponent title=\"sub\" x=\"0\" y=\"50\" w=\"100\" h=\"100\">" + Fader("s107", 107)
    + "</smartcomponent></smartcomponent><smartcomponent title=\"plain\" x=\"0\" y=\"250\" w=\"10\" h=\"10\"/>";

// BLOCK_IDX is replaced by the start value and by the number after it, so the default of 1 yields
// OSC_1_FIRST and OSC_2_FIRST. The children are pasted in as they are and form the list of
// targets.
std::string Selector(const std::string& attributes, const std::string& children)
{
    return "<param_block_selector title=\"sel\" param=\"OSC_SELECT\" block-start-param=\"OSC_BLOCK_IDX_FIRST\" "
        + attributes + ">" + children + "</param_block_selector>";
}

struct Fixture
{
    explicit Fixture(const std::string& attributes = {},
                     const std::string& children = R"(<smartcomponent title="f105"/><smartcomponent title="f100"/>)",
                     const std::string& components = kComponents)
    {
        FillModel(view);
        const ViewBuildResult built = view.Build(components, Selector(attributes, children));
        // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor,
        // so a failed build is thrown instead and fails the test with the builder's message.
        if (built.Failed())
            throw std::runtime_error(built.mError);
        signals = std::make_unique<SignalRecorder>(Action(), std::vector<std::string> { "BlockUpdating", "BlockUpdated" });
    }

    ParamBlockSelector& Action() { return view.Find<ParamBlockSelector>("sel"); }
    std::int32_t Bound(const std::string& title) { return view.Find<IViewControlled>(title).GetParamIdFromIdx(0); }
    // The item is converted for a selector of four items, which matches the default of FillModel.
    // A model filled with another count would need another divisor here.
    void Choose(std::int32_t item) { view.mModel.HostChange(kSelector, BlockModel::ItemValue(item, 4)); }

    // Declared before the recorder, so the recorder is destroyed first, while the action it
    // listens to still exists.
    BlockView view;
    std::unique_ptr<SignalRecorder> signals;
};

TEST(ParamBlockSelectorTest, RebindsTargetsByTheBlockOffsetAndBack)
{
    Fixture f;
    ASSERT_EQ(f.Action().GetTargetCount(), 2u);
    // Block 2 starts 2 * 20 = 40 ids after block 0, so 105 becomes 145 and 100 becomes 140.
    f.Choose(2);
    EXPECT_EQ(f.Bound("f105"), 145);
    EXPECT_EQ(f.Bound("f100"), 140);
    EXPECT_EQ(f.Action().GetCurrentBlock(), 2);
    // The switch is bracketed: BlockUpdating carries 1 when it starts and 0 when it ends, and
    // BlockUpdated follows once, after the bracket is closed.
    EXPECT_EQ(f.signals->Take(), (std::vector<std::string> { "BlockUpdating(1)", "BlockUpdating(0)", "BlockUpdated()" }));

    f.Choose(0);
    EXPECT_EQ(f.Bound("f105"), 105);
    EXPECT_EQ(f.Bound("f100"), 100);
    // A repeated notification of the current block switches nothing.
    f.signals->Take();
    f.Choose(0);
    EXPECT_TRUE(f.signals->Take().empty());
}

TEST(ParamBlockSelectorTest, SelectorValuesThatNameNoBlockAreIgnored)
{
    struct Case
    {
        const char* mAttributes;
        std::int32_t mItem;
        std::int32_t mExpected;
    };
    // With an empty first item the block is the item minus one: item 3 means block 2, 105 + 40 =
    // 145, and item 0 means no block at all. max-block counts blocks, so 3 allows items 0 to 2 and
    // ignores item 3, while 0 sets no limit. A case that expects 105 leaves the fader in block 0.
    const Case cases[] = {
        { "", 3, 165 },
        { "param-first-item-none=\"1\"", 0, 105 },
        { "param-first-item-none=\"true\"", 1, 105 },
        { "param-first-item-none=\"1\"", 3, 145 },
        { "max-block=\"3\"", 3, 105 },
        { "max-block=\"3\"", 2, 145 },
        { "max-block=\"0\"", 3, 165 },
    };
    for (const Case& test : cases)
    {
        Fixture f(test.mAttributes);
        f.Choose(test.mItem);
        EXPECT_EQ(f.Bound("f105"), test.mExpected) << test.mAttributes << " item " << test.mItem;
    }
}

TEST(ParamBlockSelectorTest, StartValueNamesBlockZero)
{
    // With start-value 0 the templates name block 0 "OSC_0_...": here that is block 1's name.
    BlockView view;
    FillModel(view);
    for (std::int32_t block = 0; block < 4; ++block)
        view.mModel.mParameters[100 + 20 * block].mName = "OSC_" + std::to_string(block) + "_FIRST";
    // The attribute takes an expression, and "2 - 2" gives 0. Block 0 is then OSC_0_FIRST at id
    // 100 and block 1 is OSC_1_FIRST at 120, so item 1 moves 105 to 125.
    ASSERT_FALSE(view.Build(kComponents, Selector("start-value=\"2 - 2\"", R"(<smartcomponent title="f105"/>)")).Failed());
    view.mModel.HostChange(kSelector, BlockModel::ItemValue(1, 4));
    EXPECT_EQ(view.Find<IViewControlled>("f105").GetParamIdFromIdx(0), 125);
}

TEST(ParamBlockSelectorTest, IncludeChildrenWalksTheSubtreeButTheExcludedOnes)
{
    // The panel has no parameter of its own. Naming it as a target works only because
    // include-children is set; otherwise a component that is no IViewControlled makes the build
    // fail.
    Fixture all("", R"(<smartcomponent title="panel" include-children="1"/>)");
    all.Choose(1);
    EXPECT_EQ(all.Bound("p110"), 130);
    EXPECT_EQ(all.Bound("s107"), 127);

    // Excluding "sub" leaves out what lies below it too: its fader s107 keeps id 107 while p110, a
    // direct child of the panel, still moves by 20.
    Fixture excluded("", R"(<smartcomponent title="panel" include-children="1" exclude="sub"/>)");
    excluded.Choose(1);
    EXPECT_EQ(excluded.Bound("p110"), 130);
    EXPECT_EQ(excluded.Bound("s107"), 107);
}

TEST(ParamBlockSelectorTest, ParamsOutsideTheBlocksStayWhenIgnored)
{
    // Id 5 lies in no block. Without this attribute such a target makes the build fail with the
    // "Bad parameter in target" message checked further down.
    Fixture f("ignore-params-outside-block-range=\"1\"",
              R"(<smartcomponent title="f105"/><smartcomponent title="outside"/>)");
    f.Choose(3);
    EXPECT_EQ(f.Bound("f105"), 165);
    EXPECT_EQ(f.Bound("outside"), 5);
}

TEST(ParamBlockSelectorTest, ActionTargetsMoveTooButAnUnboundEntryStays)
{
    BlockView view;
    FillModel(view);
    // The entries cover the middle of block 0, an unbound slot and 119, the last id of the block.
    // Moved by 3 * 20 = 60 they reach 165 and 179, the last id of the model, while -1 must not be
    // shifted to 59.
    const ViewBuildResult built = view.Build(
        kComponents, R"(<param_changed_notifier title="n"><multiple_params param="105"/><multiple_params param="-1"/>)"
                     R"(<multiple_params param="119"/></param_changed_notifier>)"
            + Selector("", R"(<action title="n"/>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    view.mModel.HostChange(kSelector, BlockModel::ItemValue(3, 4));
    auto& notifier = view.Find<IViewControlled>("n");
    std::vector<std::int32_t> ids;
    for (const auto& entry : notifier.GetBoundParameters())
        ids.push_back(entry.mParamId);
    EXPECT_EQ(ids, (std::vector<std::int32_t> { 165, -1, 179 }));
}

TEST(ParamBlockSelectorTest, ADeletedTargetIsDropped)
{
    Fixture f("", R"(<smartcomponent title="panel" include-children="1"/>)");
    // The two targets are the faders p110 and s107; the panel and its sub-panel hold no parameter
    // and are not counted.
    ASSERT_EQ(f.Action().GetTargetCount(), 2u);
    auto* sub = f.view.mBuilder.FindComponent("sub");
    // Deletes s107, the only child of the sub-panel. The selector has to forget it at once, since
    // the switch below would otherwise rebind a component that no longer exists.
    sub->DeleteChild(dynamic_cast<SmartComponent*>(sub->getChildComponent(0)));
    EXPECT_EQ(f.Action().GetTargetCount(), 1u);
    f.Choose(1);
    EXPECT_EQ(f.Bound("p110"), 130);
}

TEST(ParamBlockSelectorTest, CreationErrorsNameTheProblem)
{
    const std::string head = "<param_block_selector title=\"sel\" param=\"OSC_SELECT\" ";
    // Some cases in numbers: BLOCK_IDX000000000 becomes 1000000000 and 2000000000, which would
    // make blocks of a billion parameters. P10BLOCK_IDX becomes P101 and P102, blocks of one
    // parameter from id 101, which lies inside the OSC block 100 to 119 and so overlaps it. The
    // last text holds only the tail of its message, where a second block-start-param adds an "or
    // between" line.
    const std::vector<std::pair<std::string, std::string>> texts = {
        { head + "block-start-param=\"OSC_1_FIRST\"/>",
          "sel: block-start-param attribute MUST contain the BLOCK_IDX macro. It's required to compute the block size." },
        { head + "block-start-param=\"BLOCK_IDX_BLOCK_IDX\"/>",
          "sel: block-start-param attribute must contain the BLOCK_IDX macro ONLY ONCE." },
        { head + "/>", "sel: param_block_selector needs at least one block-start-param attribute." },
        { head + "block-start-param=\"REV_BLOCK_IDX\"/>", "sel: bad parameter. 'REV_1' is greater than 'REV_2'" },
        // Compared unsigned: an unresolved first name fails, and so does an unresolved second one.
        { head + "block-start-param=\"NONE_BLOCK_IDX\"/>", "sel: bad parameter. 'NONE_1' is greater than 'NONE_2'" },
        { head + "block-start-param=\"OSC_BLOCK_IDX_FIRST\" start-value=\"4\"/>",
          "sel: bad parameter. 'OSC_4_FIRST' is greater than 'OSC_5_FIRST'" },
        { head + "block-start-param=\"OSC_BLOCK_IDX_FIRST\" start-value=\"9\"/>",
          "sel: start-value must lie in 0 to 8, got 9." },
        { head + "block-start-param=\"OSC_BLOCK_IDX_FIRST\" start-value=\"-1\"/>",
          "sel: start-value must lie in 0 to 8, got -1." },
        { head + "block-start-param=\"BLOCK_IDX000000000\"/>",
          "sel: Block size is way too big, there must be a problem in the parameters you gave." },
        { Selector("", R"(<smartcomponent title="nothing"/>)"), "sel: smartcomponent nothing not found." },
        { Selector("", R"(<smartcomponent/>)"), "sel: Attribute (title) required not defined" },
        { Selector("", R"(<smartcomponent title="plain"/>)"),
          "sel: if include-children is false, smartcomponent \"plain\" must be a IViewControlled." },
        { Selector("", R"(<smartcomponent title="f105" exclude="x"/>)"),
          "sel: exclude is accepted only if include-children is true" },
        { Selector("", R"(<action title="nothing"/>)"), "sel: action nothing not found." },
        { R"(<test-action title="t"/>)" + Selector("", R"(<action title="t"/>)"),
          "sel: action \"t\" is not a IViewControlled." },
        { R"(<param_block_selector title="other" param="OSC_SELECT" block-start-param="OSC_BLOCK_IDX_FIRST"/>)"
              + Selector("", R"(<action title="other" include-children="0"/>)"),
          "sel: include-children is not accepted on actions." },
        { Selector("", R"(<smartcomponent title="outside"/>)"),
          "ParamBlockSelector 'sel': Bad parameter in target \"outside\":\n  Got param P5 (id 5).\n  But expected a "
          "param between OSC_1_FIRST (id 100) and OSC_2_FIRST (id 120).\n  You might want to add \"outside\" to the "
          "exclude list, or check the block-start-param attributes.\n" },
        { head + "block-start-param=\"OSC_BLOCK_IDX_FIRST\" block-start-param=\"P10BLOCK_IDX\">"
              + R"(<smartcomponent title="f105"/><smartcomponent title="f101"/></param_block_selector>)",
          "sel: blocks managed by the same param_block_selector can't overlap !" },
        { head + "block-start-param=\"OSC_BLOCK_IDX_FIRST\" block-start-param=\"P10BLOCK_IDX\">"
              + R"(<smartcomponent title="outside"/></param_block_selector>)",
          "between OSC_1_FIRST (id 100) and OSC_2_FIRST (id 120).\n  or between P101 (id 101) and P102 (id 102).\n" },
    };
    std::vector<BuildErrorCase> cases;
    // The cases keep bare pointers into these strings. The loop must bind by reference and the
    // table must outlive the check, or the pointers would dangle.
    for (const auto& [actions, text] : texts)
        cases.push_back({ actions.c_str(), text.c_str() });
    ExpectBuildErrors<BlockView>(kComponents, cases, "sel", [](BlockView& view) {
        FillModel(view);
        // REV_1 sits at id 60 and REV_2 at id 50, so the second block would start before the
        // first, which is the "greater than" case above.
        view.mModel.AddValues(50, 1, "REV_");
        view.mModel.mParameters[50].mName = "REV_2";
        view.mModel.AddValues(60, 1);
        view.mModel.mParameters[60].mName = "REV_1";
    });
}

} // namespace

namespace
{

using namespace KeystrandTest;

// A four-point envelope editor on the block from id 200: X of point i at 201 + 2i, Y at 202 + 2i,
// tensions from 209, then its count, edited, added and removed points from 220.
std::string EnvelopeParams()
{
    std::string xml;
    // Point 0 takes ids 201 and 202, point 3 takes 207 and 208. Four points have three segments
    // between them, hence only three tensions, 209 to 211.
    for (int i = 0; i < 4; ++i)
        xml += "<multiple_params param=\"" + std::to_string(201 + 2 * i) + "\" title=\"X" + std::to_string(i + 1)
            + "\"/><multiple_params param=\"" + std::to_string(202 + 2 * i) + "\" title=\"Y" + std::to_string(i + 1)
            + "\"/>";
    for (int j = 0; j < 3; ++j)
        xml += "<multiple_params param=\"" + std::to_string(209 + j) + "\" title=\"T" + std::to_string(j + 1) + "\"/>";
    return xml + R"(<multiple_params param="220" title="EnvelopLastActivePointIndex"/>)"
                 R"(<multiple_params param="221" title="Edited Point"/>)"
                 R"(<multiple_params param="222" title="Added Point"/>)"
                 R"(<multiple_params param="223" title="Removed Point"/>)";
}

TEST(ParamBlockSelectorTest, EnvelopeEditorTargetsHearTheSwitchBracket)
{
    BlockView view;
    // Ids 200 to 259 form two blocks of 30, starting at the two names set next.
    view.mModel.AddValues(200, 60);
    view.mModel.mParameters[200].mName = "ENV_1_FIRST";
    view.mModel.mParameters[230].mName = "ENV_2_FIRST";
    // The point count and the edited point are discrete in both blocks, at offsets 20 and 21 from
    // each block start, so the editor finds the same kind of parameter after the switch.
    for (const std::int32_t id : { 220, 221, 250, 251 })
        view.mModel.AddDiscrete(id, "P" + std::to_string(id), 4);
    view.mModel.AddDiscrete(kSelector, "ENV_SELECT", 2);
    const ViewBuildResult built = view.Build(
        R"(<multisegment title="Env" x="0" y="0" w="300" h="164" max-points="4" segment-color="FFFF8800">)"
            + EnvelopeParams() + "</multisegment>",
        R"(<param_block_selector title="sel" param="ENV_SELECT" block-start-param="ENV_BLOCK_IDX_FIRST">)"
        R"(<smartcomponent title="Env"/></param_block_selector>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& selector = view.Find<ParamBlockSelector>("sel");
    auto& editor = view.Find<Corvell::JuceCorvellLib::BasicMultiPointEnvelopEditor>("Env");
    bool connected = false;
    // A key holds the signal name, the receiver and the slot name in fields 1 to 3. The editor is
    // cast to its Slots base so that the pointers compare as the same type.
    for (const auto& [key, connection] : selector.GetConnectionTable())
        connected |= std::get<1>(key) == "BlockUpdating" && std::get<2>(key) == static_cast<Slots*>(&editor)
            && std::get<3>(key) == "UpdatingParamBlock";
    EXPECT_TRUE(connected);

    view.mModel.HostChange(kSelector, BlockModel::ItemValue(1, 2));
    const auto& bound = editor.GetBoundParameters();
    // X of the first point moves by one block, 201 + 30 = 231, and nothing may stay bound to the
    // old id.
    EXPECT_TRUE(std::any_of(bound.begin(), bound.end(), [](const auto& entry) { return entry.mParamId == 231; }));
    EXPECT_TRUE(std::none_of(bound.begin(), bound.end(), [](const auto& entry) { return entry.mParamId == 201; }));
}

} // namespace
