// The chord preset selector as the product's builder makes it from an action node: its roles
// bound by title, its two settings, and the text of every way its node is refused.

#include "basictools/xml_tools/XmlDocument.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/actions/ChordPresetSelector.h"
#include "talvor/src/gui/TalvorUIBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Corvell::JuceCorvellLib::ChordPresetSelector;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;
using Corvell::Talvor::TalvorUIBuilder;

/** The 27 role entries, parameter ids 101 upwards, the ones named in `left` left out and the
    notes given from the highest down. */
std::string Roles(const std::vector<std::string>& left = {})
{
    // Everything below works on positions in this list, so the roles and their order come from the
    // selector itself.
    std::vector<std::string> roles = ChordPresetSelector::RoleNames();
    std::string text;
    // `return` leaves only this lambda, so a left-out role is skipped and the others still follow.
    const auto add = [&](std::size_t k) {
        for (const std::string& name : left)
            if (name == roles[k])
                return;
        // The id comes from the role's position in the list, not from its place in the text:
        // position 2 gets 103 even though it is written last. A left-out role leaves a gap in the
        // ids and shifts none.
        text += "<multiple_params param=\"" + std::to_string(101 + k) + "\" title=\"" + roles[k] + "\"/>";
    };
    add(0);
    add(1);
    // Stopping at 2 keeps the unsigned counter from wrapping. With 27 roles the text runs 101,
    // 102, 127, 126 and so on down to 103.
    for (std::size_t k = roles.size() - 1; k >= 2; --k)
        add(k);
    return text;
}

// Members are built in the order declared and destroyed in reverse, so the model and the root
// component, whose addresses the builder is given, outlive it.
class ChordPresetSelectorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The chord choice of 12 values; the bindings take their controllers from the model.
        mModel.mParameters[101].mItems.assign(12, "chord");
        // Must be set before the first Create, as the nodes bind their parameters while the action
        // is made.
        mBuilder.GetShared().mParameterControllerGenerator = &mModel;
    }

    std::unique_ptr<Corvell::JuceCorvellLib::DeclarativeUI::ISmartComponentListener> Create(const std::string& xml)
    {
        // The parsed document stays in the fixture, so its nodes remain valid for as long as a
        // test holds the action made from them.
        mDocuments.push_back(KeystrandTest::ParseXml(xml));
        return mBuilder.CreateProductAction(*mDocuments.back()->mRoot, "ignored");
    }

    KeystrandTest::TestParameterModel mModel;
    SmartComponent mRoot { "root" };
    TalvorUIBuilder mBuilder { {}, &mRoot, 0 };
    std::vector<std::unique_ptr<xml_tools::XmlDocument>> mDocuments;
};

TEST_F(ChordPresetSelectorTest, TheProductBuilderBindsTheRolesByTitle)
{
    // The limit is written as a sum to show that the attribute is evaluated: "8 - 2" has to arrive
    // as 6.
    const auto action = Create("<chordpresetselector title=\"Chords\" one-octave-only=\"1\" max-voices-limit=\"8 - 2\">"
                               + Roles() + "</chordpresetselector>");
    auto* selector = dynamic_cast<ChordPresetSelector*>(action.get());
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->GetListenerName(), "Chords");
    std::vector<std::int32_t> expected;
    // Ascending ids differ from the node's order, so a selector that bound by position would fail
    // the comparison.
    for (std::int32_t id = 101; id <= 127; ++id)
        expected.push_back(id);
    EXPECT_EQ(selector->mParamIds, expected) << "role order, whatever the order of the node";
    EXPECT_EQ(selector->GetMaxVoices(), 6);
    EXPECT_TRUE(selector->IsOneOctaveOnly());
    EXPECT_EQ(selector->GetActiveNotes(), 1u);
    EXPECT_FLOAT_EQ(selector->GetNoteValues()[0], 1.0f);
    EXPECT_FLOAT_EQ(selector->GetNoteValues()[24], 0.0f);

    // With both settings left out, the limit is the highest value accepted, 25, and notes are not
    // held to one octave.
    const auto defaults = Create("<chordpresetselector title=\"C\">" + Roles() + "</chordpresetselector>");
    auto& plain = dynamic_cast<ChordPresetSelector&>(*defaults);
    EXPECT_EQ(plain.GetMaxVoices(), 25);
    EXPECT_FALSE(plain.IsOneOctaveOnly());
}

TEST_F(ChordPresetSelectorTest, RefusedNodesThrowTheirTexts)
{
    // An empty `text` means that the node must be refused with some message, whose wording is left
    // open.
    struct Row
    {
        std::string xml;
        const char* text;
    };
    // Writes a title each time, which is why the row without one spells out its node by hand.
    const auto node = [](const std::string& attributes, const std::string& roles) {
        return "<chordpresetselector title=\"C\" " + attributes + ">" + roles + "</chordpresetselector>";
    };
    // The limits are tried just outside 1 to 25. The extra ChordNote26 follows a full set of
    // roles, so its refusal is for the unknown title and not for a missing one.
    const Row rows[] = {
        {node(R"(max-voices-limit="26")", Roles()), "attribute max-voices-limit too big: 26 (max 25)"},
        {node(R"(max-voices-limit="-1")", Roles()), "attribute max-voices-limit too small: -1 (min 1)"},
        {node(R"(max-voices-limit="0")", Roles()), "attribute max-voices-limit too small: 0 (min 1)"},
        {node("", Roles({"PresetLoading"})), ": Missing required parameter 1."},
        {node("", Roles({"ChordNote25"})), ": Missing required parameter 26."},
        {node("", Roles() + R"(<multiple_params param="200" title="ChordNote26"/>)"),
         "IViewControlledWithParamList : unsupported parameter ChordNote26"},
        {"<chordpresetselector>" + Roles() + "</chordpresetselector>", ""},
    };
    for (const Row& row : rows)
    {
        const std::string text = KeystrandTest::ThrownText([&] { Create(row.xml); });
        if (*row.text != '\0')
            EXPECT_EQ(text, row.text) << row.xml;
        else
            EXPECT_FALSE(text.empty()) << row.xml;
    }
}

} // namespace
