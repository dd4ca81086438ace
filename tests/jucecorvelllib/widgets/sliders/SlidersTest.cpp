/*
 * These tests build sliders from XML text through the library's factory and check which view,
 * type, attribute table, bound parameters or error text come out. Most of them call Create, which
 * hands Library to the bench, and then look at the returned ISlider through its table, its slots
 * or a dynamic_cast to the view or feature expected in it. The bench's builder keeps shared state
 * between the Create calls of one test, so a predefined style or a recorded tag from one step is
 * visible to the next. The last test goes through the whole view builder instead, to check what
 * happens to elements nested in a slider.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/Preset/BasicParametersDescriptors.h"
#include "jucecorvelllib/src/widgets/sliders/FeatureTags.h"
#include "jucecorvelllib/src/widgets/sliders/Sliders.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithFader.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithModulationDisplay.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithSecondaryParam.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithSwitch.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftBar.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftKnob.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using JCL::DeclarativeUI::AttributeValue;
using JCL::DeclarativeUI::kAttributeNotCopied;
using JCL::DeclarativeUI::kAttributeReadOnly;
using namespace KeystrandTest;

// Has the signature that SliderBench::CreateWith calls, so its address can be passed as the
// creator. The arguments go on unchanged, and the caller owns the slider.
std::unique_ptr<ISlider> Library(const JCL::XmlNode& node, const std::string& title, JCL::MidiConfigManager* midi,
                                 JCL::DeclarativeUI::SShared& shared)
{
    return JCL::Sliders::CreateSlider(node, title, midi, shared);
}

// Goes through the table entry named "type" and runs its getter on the same slider, so it reads
// what a user of the attribute table would read. A slider without a type gives an empty text.
std::string TypeOf(const ISlider& slider)
{
    return slider.GetAttribute("type").getter(slider).ToString();
}

class SlidersTest : public testing::Test
{
protected:
    // A creation that fails throws out of this call, which is what the ThrownText checks rely on.
    std::unique_ptr<ISlider> Create(const std::string& xml) { return mBench.CreateWith(&Library, xml); }

    // Built anew for each test, since gtest makes a new fixture object every time; styles, tags
    // and parameter values do not leak from one test into another.
    SliderBench mBench;
};

TEST_F(SlidersTest, ChoosesTheViewAndTheTagFromTheElement)
{
    struct Row
    {
        const char* xml;
        // Name of the attribute table, which is the view's name even when a type is mixed in.
        const char* table;
        const char* type;
    };
    // Only the generic "slider" element lets the view attribute choose: with view="softbar" it
    // becomes a softbar, while a softknob element with the same attribute stays a softknob. The
    // types "slider" and "" both stand for the plain view, so their type reads back empty.
    const Row rows[] = {
        {R"(<slider param="1"/>)", "slider", ""},
        {R"(<slider view="softbar" param="1"/>)", "softbar", ""},
        {R"(<softknob view="softbar" param="1"/>)", "softknob", ""},
        {R"(<slider view="softknob" type="fader" fader-size="10" param="1"/>)", "softknob", "fader"},
        {R"(<softbar type="slider" param="1"/>)", "softbar", ""},
        {R"(<softbar type="" param="1"/>)", "softbar", ""},
        {R"(<imagetextslider type="magnetic" param="1" image="NO_IMAGE"><zone from="0" to="1" val="0.5"/>
             </imagetextslider>)", "imagetextslider", "magnetic"},
        {R"(<textslider type="mapped_sensitivity" param="1"/>)", "textslider", "mapped_sensitivity"},
    };
    for (const Row& row : rows)
    {
        const auto slider = Create(row.xml);
        EXPECT_EQ(slider->GetAttributesTable().GetName(), row.table) << row.xml;
        EXPECT_EQ(TypeOf(*slider), row.type) << row.xml;
    }
}

// A style can supply the attributes that decide which class is made, so it has to be consulted
// before the class is chosen, not just when the finished slider reads its values.
TEST_F(SlidersTest, TypeAndViewMayComeFromThePredefinedStyle)
{
    // The parsed document goes into the bench first because the style map below refers to a node
    // inside it, and that node must stay alive through both creations.
    mBench.mDocuments.push_back(ParseXml(R"(<predefined-styles><predefined-style title="k" view="softknob"
        type="fader" fader-size="10"/></predefined-styles>)"));
    mBench.mBuilder.GetShared().mPredefinedStyles["k"] = mBench.mDocuments.back()->mRoot->first_node();
    const auto styled = Create(R"(<slider predefined-style="k" param="1"/>)");
    EXPECT_EQ(styled->GetAttributesTable().GetName(), "softknob");
    EXPECT_EQ(TypeOf(*styled), "fader");
    // The element's own attributes win over the style: softbar replaces softknob and ghost
    // replaces fader.
    const auto own = Create(R"(<slider predefined-style="k" view="softbar" type="ghost" param="1"/>)");
    EXPECT_EQ(own->GetAttributesTable().GetName(), "softbar");
    EXPECT_EQ(TypeOf(*own), "ghost");
}

// There are two wordings: an unknown view without a type names the view alone, while an unknown
// pair names both, even if just one of them is wrong. The last row passes the choice of class and
// fails later, for want of a parameter, with the id -1.
TEST_F(SlidersTest, UnknownViewsAndTypesThrowTheFactoryTexts)
{
    struct Row
    {
        const char* xml;
        const char* text;
    };
    // Types are matched exactly. "Fader" fails on its case, "fader " on the trailing blank, and
    // "mappedsensitivity" on the missing underscore that "mapped_sensitivity" has.
    const Row rows[] = {
        {R"(<slider view="knobby" param="1"/>)", "ISlider: view unknown:'knobby'"},
        {R"(<slider view="knobby" type="fader" param="1"/>)", "ISlider: slider unknown. view:'knobby', type='fader'"},
        {R"(<softknob type="Fader" param="1"/>)", "ISlider: slider unknown. view:'softknob', type='Fader'"},
        {R"(<softknob type="fader " param="1"/>)", "ISlider: slider unknown. view:'softknob', type='fader '"},
        {R"(<slider type="mappedsensitivity" param="1"/>)",
         "ISlider: slider unknown. view:'slider', type='mappedsensitivity'"},
        {R"(<slider type="talvrmodulation" param="1"/>)",
         "ISlider: slider unknown. view:'slider', type='talvrmodulation'"},
        {R"(<softbar/>)", "An IViewControlled does not have its IParameterController param_id -1"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ThrownText([&] { Create(row.xml); }), row.text) << row.xml;
}

TEST_F(SlidersTest, RecordsTheUsedComponentsOnlyWhenAsked)
{
    auto& shared = mBench.mBuilder.GetShared();
    // The slider is dropped at once; only the effect on the shared set matters. The flag is still
    // off, so nothing may be recorded.
    Create(R"(<softknob type="fader" fader-size="10" param="1"/>)");
    EXPECT_TRUE(shared.mUsedTags.empty());
    shared.mRecordUsedTags = true;
    Create(R"(<softknob type="fader" fader-size="10" param="1"/>)");
    Create(R"(<softbar type="slider" param="1"/>)");
    Create(R"(<softbar param="1"/>)");
    Create(R"(<softknob type="fader" fader-size="10" param="1"/>)");
    // Tags have the form type_view, or the view alone when no type is given. "slider_softbar"
    // shows that the type is recorded as written, although that slider's type reads back empty.
    // The fader knob is created twice and appears once, because this is a set.
    EXPECT_EQ(shared.mUsedTags, (std::set<std::string> {"ISlider", "fader_softknob", "slider_softbar", "softbar"}));
    // A creation that throws must not leave its tag behind, or the set would list a component that
    // does not exist.
    EXPECT_THROW(Create(R"(<softbar type="nothing" param="1"/>)"), Corvell::CException);
    EXPECT_EQ(shared.mUsedTags.count("nothing_softbar"), 0u);
}

// Features find their extra parameter by title but store its position in the bound list. Putting
// the main parameter in front shifts those positions, so the test checks list and index together.
TEST_F(SlidersTest, MainParameterComesFirstAndTitlesStillResolve)
{
    struct Row
    {
        const char* xml;
        std::vector<std::int32_t> ids;
        // Casts to a reference, so a slider made without the expected feature throws std::bad_cast
        // instead of yielding a wrong index.
        std::function<std::int32_t(ISlider&)> index;
        // A position in ids, not a parameter id. In the second row the ids are 1, 3, 2, so
        // "Switch" with id 2 is also at position 2; in the first row id 2 is at position 1.
        std::int32_t expected;
    };
    // The third row repeats parameter 1 as a child; it is bound once, giving {1, 4}, and its
    // "mod-amount" lands at position 1. The last row has no param attribute, so its only child
    // becomes the main parameter at position 0.
    const Row rows[] = {
        {R"(<slider type="double" param="1"><multiple_params param="2" title="secondary"/></slider>)", {1, 2},
         [](ISlider& s) { return dynamic_cast<JCL::WithSecondaryParam&>(s).mSecondaryParamIdx; }, 1},
        {R"(<softknob type="switch" param="1"><multiple_params param="3" title="x"/>
             <multiple_params param="2" title="Switch"/></softknob>)", {1, 3, 2},
         [](ISlider& s) { return dynamic_cast<JCL::WithSwitch&>(s).mSwitchParamIdx; }, 2},
        {R"(<softbar type="modulation" param="1"><multiple_params param="1" title="main"/>
             <multiple_params param="4" title="mod-amount"/></softbar>)", {1, 4},
         [](ISlider& s) { return dynamic_cast<JCL::WithModulationDisplay&>(s).mModAmountParamIdx; }, 1},
        {R"(<softbar type="modulation"><multiple_params param="5" title="mod-amount"/></softbar>)", {5},
         [](ISlider& s) { return dynamic_cast<JCL::WithModulationDisplay&>(s).mModAmountParamIdx; }, 0},
    };
    for (const Row& row : rows)
    {
        const auto slider = Create(row.xml);
        std::vector<std::int32_t> ids;
        for (const auto& parameter : slider->GetBoundParameters())
            ids.push_back(parameter.mParamId);
        EXPECT_EQ(ids, row.ids) << row.xml;
        EXPECT_EQ(row.index(*slider), row.expected) << row.xml;
        EXPECT_EQ(slider->GetMainParamId(), row.ids.front()) << row.xml;
    }
}

// Every row has a second parameter bound, so it is the title that is missing and not the
// parameter. The texts differ in form from feature to feature and are compared in full, trailing
// blanks included.
TEST_F(SlidersTest, MissingRequiredTitlesThrowTheFeatureTexts)
{
    struct Row
    {
        const char* type;
        const char* text;
    };
    const Row rows[] = {
        {"double", "(s) WithSecondaryParam requires a multiple-param with title \"secondary\" "},
        {"doublemagnetic", "(s) WithSecondaryParam requires a multiple-param with title \"secondary\" "},
        {"modulation", "(s) : WithModulationDisplay requires a multiple-param with title \"mod-amount\" "},
        {"switch", "Can't find switch parameter for component s"},
        {"constrained",
         "(s) WithParamConstrainer requires at least a multiple-param with title \"constrain-upper\" or "
         "\"constrain-lower\""},
        {"highlight", "WithHighlightedRegion: Can't find highlighted-region parameter for component s"},
        {"mouseupnotifier", "(s) WithNotifyOnMouseUp requires a multiple-param with title \"secondary\" "},
        {"parametersum", "(s) WithParamSum misses multiple-param with title \"sum-base\" or \"sum-offset\""},
    };
    for (const Row& row : rows)
    {
        // A lower-case "switch" title is not the "Switch" title.
        const std::string xml = std::string(R"(<softknob param="1" type=")") + row.type
            + R"("><multiple_params param="2" title="switch"/></softknob>)";
        EXPECT_EQ(ThrownText([&] { Create(xml); }), row.text) << row.type;
    }
}

// A composed slider's table holds the view's rows, one "type" row and the rows of its mixin, and
// is shared by all objects of the same composition.
TEST_F(SlidersTest, TheTableIsTheViewsThenTypeThenTheMixins)
{
    const auto fader = Create(R"(<softknob type="fader" fader-size="10" param="1"/>)");
    const auto ghost = Create(R"(<softknob type="ghost" param="1"/>)");
    const auto other = Create(R"(<softknob type="fader" fader-size="10" param="2"/>)");
    const auto& table = fader->GetAttributesTable();
    // Addresses are compared, not contents: two fader knobs with different parameters must return
    // the very same table object.
    EXPECT_EQ(&table, &other->GetAttributesTable()) << "one table per composition class";
    EXPECT_NE(&table, &ghost->GetAttributesTable());
    EXPECT_EQ(table.GetName(), "softknob");

    // Every entry of the view's own table, and "type" besides.
    const JCL::SoftKnob plain("p", JCL::ISliderAttribute {}, &mBench.mModel, {1});
    // The plain view is constructed directly, past the factory, so its table has no "type" row and
    // can serve as the baseline.
    const auto& view = plain.GetAttributesTable();
    for (const auto& [name, entry] : view.GetEntries())
        EXPECT_NE(table.FindEntry(name), nullptr) << name;
    // An empty table filled by the mixin alone, to learn how many rows it adds.
    JCL::DeclarativeUI::AttributesTable faderRows;
    JCL::WithFader::DescribeAttributes(faderRows);
    // The loop above would notice a missing view row but not a surplus one; the exact sum catches
    // both.
    EXPECT_EQ(table.GetEntries().size(), view.GetEntries().size() + 1 + faderRows.GetEntries().size());
    const auto& type = table.GetEntry("type");
    EXPECT_EQ(type.flags, kAttributeReadOnly | kAttributeNotCopied);
    EXPECT_EQ(type.getter(*fader).GetTag(), 5u) << "the tag's own text, not a copy";
    // Equal addresses prove that the getter hands out the static text itself. Comparing the
    // strings would also pass for a copy.
    EXPECT_EQ(&type.getter(*fader).ToString(), &JCL::Fader::kType);

    // "randomfader" holds none of the fader's entries; "ghostfader" is the same size here.
    const auto random = Create(R"(<softknob type="randomfader" fader-size="10" param="1"/>)");
    // The view's rows plus "type": the mixin adds none, although the XML gives a fader-size.
    EXPECT_EQ(random->GetAttributesTable().GetEntries().size(), view.GetEntries().size() + 1);
}

TEST_F(SlidersTest, TypeIsReadOnlyAndNeverCopied)
{
    // Has to exist before the slots are used, since the refusals are checked through the captured
    // lines.
    LogCapture log({"gui error"});
    const auto fader = Create(R"(<softknob type="fader" fader-size="10" param="1" reverse="1"/>)");
    const auto ghost = Create(R"(<softknob type="ghost" param="1"/>)");
    // The log lines name the component, so it gets a name that can be told from the bench's
    // default.
    fader->setName("k");

    // The generic slot is handed out whatever the attribute, because the name arrives only with
    // the call; a read-only attribute is therefore refused at the call. The named slot SetType
    // below is refused already at the lookup and comes back empty.
    auto typed = GetSlotOf<void(const std::string&, const std::string&)>(*fader, "SetAttributeStr");
    ASSERT_TRUE(typed);
    typed("type", "ghost");
    EXPECT_TRUE(log.HasLine("gui", "error", "Slot SetAttributeStr: attribute 'type' is read only in component k"));
    EXPECT_FALSE(GetSlotOf<void(const std::string&)>(*fader, "SetType"));
    EXPECT_TRUE(log.HasLine("gui", "error", "Slot SetType: attribute 'type' is read only in component 'k'"));
    EXPECT_EQ(TypeOf(*fader), "fader");

    // A named slot writes the member of the composed object.
    auto reverse = GetSlotOf<void(int)>(*ghost, "SetReverse");
    ASSERT_TRUE(reverse);
    reverse(1);
    EXPECT_TRUE(ghost->mReverse);
    auto ring = GetSlotOf<void(double)>(*ghost, "SetRingWidth");
    ASSERT_TRUE(ring);
    ring(7.0);
    EXPECT_FLOAT_EQ(dynamic_cast<JCL::SoftKnob&>(*ghost).mRingWidth, 7.0f);

    // The ghost knob's ring width was set to 7 above, so reading 4, the fader knob's untouched
    // value, proves that the copy ran while "type" was left out of it.
    ghost->CopyAttributesFrom(*fader);
    EXPECT_EQ(TypeOf(*ghost), "ghost");
    EXPECT_FLOAT_EQ(dynamic_cast<JCL::SoftKnob&>(*ghost).mRingWidth, 4.0f) << "the other rows are copied";
}

TEST_F(SlidersTest, ReadsTheSliderAttributes)
{
    // Numbers may be written as expressions: "1 / 100" gives 0.01, and "2 - 1" gives 1, which
    // reads as true. Booleans take "1" as well as "true".
    const auto slider = Create(R"(<slider param="1" horizontal="1" reverse="true" sensitivity="1 / 100"
        fine-tune="0" value-wrap="1" use-wheel="0" unbounded-drag="1" drag-release-pos="middle" mapping="Exp"
        mapping-min="20" mapping-max="20000" mapping-precision="1" slider-tooltip="0" show-standard-tooltip="@ Hz"
        custom-reset-value="0.25" automatic-reset-ms="100" hover-animation="2 - 1" discrete-value-offset="1"/>)");
    EXPECT_TRUE(slider->mHorizontal);
    EXPECT_TRUE(slider->mReverse);
    EXPECT_FLOAT_EQ(slider->mSensitivity, 0.01f);
    EXPECT_FALSE(slider->mFineTune);
    EXPECT_TRUE(slider->mValueWrap);
    EXPECT_FALSE(slider->mUseWheel);
    EXPECT_TRUE(slider->mUnboundedDrag);
    EXPECT_EQ(slider->mDragReleasePos, JCL::ISliderAttribute::kReleaseAtMiddle);
    EXPECT_TRUE(slider->mHasMapping);
    EXPECT_FLOAT_EQ(slider->mMapping.GetMax(), 20000.0f);
    EXPECT_EQ(slider->mMapping.GetPrecision(), 1);
    EXPECT_FALSE(slider->mSliderTooltip);
    EXPECT_EQ(slider->mTooltipTemplate, "@ Hz");
    EXPECT_TRUE(slider->mHasCustomResetValue);
    EXPECT_FLOAT_EQ(slider->mCustomResetValue, 0.25f);
    EXPECT_EQ(slider->mAutomaticResetMs, 100);
    EXPECT_TRUE(slider->mHoverAnimation);
    EXPECT_EQ(slider->mDiscreteValueOffset, 1);

    struct Row
    {
        const char* xml;
        const char* text;
    };
    // Giving any one of the mapping attributes here makes the range required: mapping-min alone
    // already asks for mapping-max. An empty expected text means that creation must fail but that
    // its wording is left open.
    const Row rows[] = {
        {R"(<slider param="1" mapping="Exp" mapping-max="2"/>)", "Attribute (mapping-min) required not defined"},
        {R"(<slider param="1" mapping-min="2"/>)", "Attribute (mapping-max) required not defined"},
        {R"(<slider param="1" mapping="Nope" mapping-min="0" mapping-max="1"/>)", "Potard Mapping not found Nope"},
        {R"(<slider param="1" drag-release-pos="top"/>)",
         "Invalid argument for attribute drag-release-pos in node slider: required one of click, middle, value, "
         "clip-to-bounds instead of : top"},
        {R"(<slider param="1" reverse="2"/>)", ""},
    };
    for (const Row& row : rows)
    {
        const std::string text = ThrownText([&] { Create(row.xml); });
        if (*row.text != '\0')
            EXPECT_EQ(text, row.text) << row.xml;
        else
            EXPECT_FALSE(text.empty()) << row.xml;
    }
}

// Elements nested in a slider are not built as components: "inner" is neither a child of the knob
// nor known to the builder.
TEST_F(SlidersTest, TheBuilderMakesSlidersWithoutTheirChildren)
{
    ViewFixture view;
    {
        Corvell::JuceCorvellLib::BasicParameterDescriptor descriptor;
        descriptor.mName = "Knob11";
        BasicParametersDescriptors::GetInstance()->SetDescriptor(11, descriptor);
    }
    const auto built = view.Build(R"(<rootnode><components x="0" y="0" w="400" h="300">
        <softknob title="k" param="11" x="10" y="10" w="40" h="40"><label title="inner" x="0" y="0" w="5" h="5"/>
        </softknob><label title="l" x="60" y="0" w="10" h="10"/></components></rootnode>)");
    ASSERT_TRUE(built.mError.empty()) << built.mError;
    // The cast gives null both for a missing component and for one of another class, so the
    // assertion below covers both before the pointer is used.
    auto* knob = dynamic_cast<JCL::SoftKnob*>(view.mBuilder->FindComponent("k"));
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->getNumChildComponents(), 0);
    EXPECT_EQ(view.mBuilder->FindComponent("inner"), nullptr);
    EXPECT_EQ(knob->GetReferenceHeight(), 40) << "recorded after the children were loaded";
}

} // namespace
