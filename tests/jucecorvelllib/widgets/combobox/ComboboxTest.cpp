// The combo boxes built from XML snippets over a test parameter model: the display order
// between values and menu items, one gesture per choice, the slots, the creation errors, the
// closed view's painting, and the combo box whose popup is a panel of buttons.

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/widgets/windows/ATopLevelComponent.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/combobox/Combobox.h"
#include "jucecorvelllib/src/widgets/combobox/ComboboxCustom.h"

#include <boost/any.hpp>
#include <boost/signals2.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ATopLevelComponent;
using Corvell::JuceCorvellLib::Button;
using Corvell::JuceCorvellLib::Combobox;
using Corvell::JuceCorvellLib::ComboboxCustom;
using Corvell::JuceCorvellLib::ComboboxView;
using Strings = std::vector<std::string>;

/** One menu item as a user sees it. */
struct Shown
{
    std::string mText;
    // Ids in these menus count from 1, so 0 can stand for no item.
    int mId = 0;
    bool mTicked = false;
    bool mEnabled = true;
};

/** The items of `menu` in order, sub-menu items after their sub-menu's place; headers and
    separators left out. */
std::vector<Shown> Items(const juce::PopupMenu& menu)
{
    std::vector<Shown> items;
    // The second argument makes the iterator descend into sub-menus. The entry that opens a
    // sub-menu is skipped below, so only its items are listed, in the place where the sub-menu
    // sits.
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
    {
        const juce::PopupMenu::Item& item = it.getItem();
        if (item.isSectionHeader || item.isSeparator || item.subMenu != nullptr)
            continue;
        items.push_back({ item.text.toStdString(), item.itemID, item.isTicked, item.isEnabled });
    }
    return items;
}

Strings Texts(const std::vector<Shown>& items)
{
    Strings texts;
    for (const Shown& item : items)
        texts.push_back(item.mText);
    return texts;
}

// Returns the id of the first ticked item, or 0 when nothing is ticked. The tests use that 0 to
// check a shown value that was left out of the menu.
int TickedId(const std::vector<Shown>& items)
{
    for (const Shown& item : items)
        if (item.mTicked)
            return item.mId;
    return 0;
}

/** Parameter 1: Off, Low, High at Off; 2: a two-state one at 0.8; 3: one value only. Menus
    are recorded instead of shown. */
class ComboboxTest : public testing::Test
{
protected:
    // Parameters and generator are set before a test makes a combo box, since creation reads them
    // through mShared. A test that needs another value or other items changes mModel before it
    // calls Make.
    ComboboxTest()
    {
        mShared.mParameterControllerGenerator = &mModel;
        mModel.mParameters[1] = Param({ "Off", "Low", "High" }, 0.0f);
        mModel.mParameters[2] = Param({ "Off", "On" }, 0.8f);
        mModel.mParameters[3] = Param({ "Only" }, 0.0f);
        // The runner is shared by the whole program and captures this fixture. It keeps the item
        // texts of each launched menu, while mDone holds the answer callback of the latest launch
        // only.
        Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner::SetRunner([this](juce::PopupMenu menu, const juce::PopupMenu::Options&,
                                                                    std::function<void(int)> done) {
            mLaunched.push_back(Texts(Items(menu)));
            mDone = std::move(done);
        });
    }
    // Without this reset the runner would keep a pointer to a destroyed fixture, and a menu opened
    // by a later test would write into it.
    ~ComboboxTest() override { Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner::SetRunner(nullptr); }

    // The value is normalised: with n items, index i lies at i / (n - 1), so Low of Off, Low, High
    // is at 0.5.
    static TestParameter Param(std::vector<std::string> items, float value)
    {
        TestParameter parameter;
        parameter.mName = "Mode";
        parameter.mItems = std::move(items);
        parameter.mValue = value;
        return parameter;
    }

    /** The combo box "c" of a "combobox" snippet, 120 x 24, children loaded. */
    std::unique_ptr<Combobox> Make(std::string xml)
    {
        // Puts the bounds right after the tag name, so a snippet must begin with exactly
        // <combobox, whether it closes itself or has children.
        xml.insert(std::string("<combobox").size(), R"( x="0" y="0" w="120" h="24")");
        // The parsed document stays in the fixture, so its nodes outlive the combo box, which is a
        // local of the test body.
        mDocuments.push_back(ParseXml(xml));
        auto combobox = Combobox::Create(*mDocuments.back()->mRoot, "c", nullptr, mShared);
        // As the builder does: the common attributes, the bounds, then the children.
        Combobox::GetSmartComponentAttribute(mDocuments.back()->mRoot, *combobox, mShared);
        // The bounds are set before the children are loaded, so the text and arrow layout starts
        // from the real 120 x 24.
        combobox->setBounds(0, 0, 120, 24);
        combobox->UpdateAfterChildrenLoading();
        // Clears the events of the whole model, including those of a combo box made earlier in the
        // same test. Make a second combo box only after the first one's events have been checked.
        mModel.mEvents.clear();
        return combobox;
    }

    // Declared first so that JUCE is up before the other members are built and goes down after
    // they are destroyed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    TestParameterModel mModel;
    Corvell::JuceCorvellLib::DeclarativeUI::SShared mShared;
    std::vector<std::unique_ptr<xml_tools::XmlDocument>> mDocuments;
    std::vector<Strings> mLaunched;
    std::function<void(int)> mDone;
};

TEST_F(ComboboxTest, TheDisplayOrderMapsMenuItemsToValues)
{
    // One row gives the snippet and the start value, then the expected menu texts, the ticked id,
    // the id to choose and the value that choice writes. Both ids are menu places counted from 1,
    // not value indices.
    struct Case
    {
        const char* xml;
        float value;
        Strings items;
        int ticked;
        int chosen;
        const char* written;
    };
    // In the first row the order 2_0_1 lists High first. Value 0.0 is Off, which stands second, so
    // id 2 is ticked; choosing id 1 means value index 2 and writes 2 / 2 = 1.0. In the second row
    // ids run on into the sub-menu, so its only item has id 3. With Off excluded, id 1 becomes
    // Low, index 1, written as 0.5.
    const Case cases[] = {
        { R"(<combobox param="1" display-order="2_0_1"/>)", 0.0f, { "High", "Off", "Low" }, 2, 1, "1.000000" },
        { R"(<combobox param="1" display-order="0_1"><submenu title="More" display-order="2"/></combobox>)", 0.0f,
          { "Off", "Low", "High" }, 1, 3, "1.000000" },
        // The shown value is left out: nothing is ticked.
        { R"(<combobox param="1" exclude-elements="Off"/>)", 0.0f, { "Low", "High" }, 0, 1, "0.500000" },
        { R"(<combobox param="1" disable-elements="High"/>)", 0.5f, { "Off", "Low", "High" }, 2, 1, "0.000000" },
        { R"(<combobox param="3"/>)", 0.0f, { "Only" }, 1, 1, "" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        // Set before Make so that the combo box starts on this value. The row for parameter 3 does
        // not depend on it.
        mModel.mParameters[1].mValue = c.value;
        auto combobox = Make(c.xml);
        const std::vector<Shown> items = Items(combobox->BuildMenu());
        EXPECT_EQ(Texts(items), c.items);
        EXPECT_EQ(TickedId(items), c.ticked);
        combobox->HandleMenuResult(c.chosen);
        const std::string id = std::string(c.xml).find("param=\"3\"") != std::string::npos ? "3" : "1";
        // An empty written text marks the one-value parameter: the choice still opens and closes a
        // gesture, but no value is performed in between.
        const Strings expected = std::string(c.written).empty()
                                     ? Strings { "begin " + id, "end " + id }
                                     : Strings { "begin " + id, "perform " + id + " " + c.written, "end " + id };
        EXPECT_EQ(mModel.mEvents, expected) << "one gesture per choice";
    }
}

TEST_F(ComboboxTest, DisabledItemsAndRenamedTextsShowInMenuAndView)
{
    // 0.5 is index 1 of three, so the closed view stands on Low, the value whose text is replaced.
    mModel.mParameters[1].mValue = 0.5f;
    auto combobox = Make(R"(<combobox param="1" disable-elements="High" renamed-elements="Low,L"/>)");
    EXPECT_EQ(combobox->GetText(), "L") << "the closed view shows the replacement";
    const std::vector<Shown> items = Items(combobox->BuildMenu());
    EXPECT_EQ(Texts(items), (Strings { "Off", "Low", "High" })) << "the menu keeps the value texts";
    EXPECT_FALSE(items[2].mEnabled);
    EXPECT_TRUE(items[1].mEnabled);

    // The slot takes the text and then the value index. Unlike renamed-elements, it changes the
    // text in the menu as well as in the closed view.
    GetSlotOf<void(const std::string&, int)>(*combobox, "SetItemText")("Bright", 2);
    EXPECT_EQ(Texts(Items(combobox->BuildMenu()))[2], "Bright");
    // Moves to index 2, the value just renamed, to show that the closed view picks up the new text
    // too.
    mModel.HostChange(1, 1.0f);
    EXPECT_EQ(combobox->GetText(), "Bright");
}

TEST_F(ComboboxTest, DisabledMarksGreyTheValuesTheyName)
{
    struct Case
    {
        const char* xml;
        Strings items;
        std::vector<bool> enabled;
    };
    // The mark belongs to the value and not to a menu place. High is value index 2, yet the greyed
    // item is the first one under the order 2_0_1, the third one inside the sub-menu, and the
    // second one when Off is excluded.
    const Case cases[] = {
        { R"(<combobox param="1" display-order="2_0_1" disable-elements="High"/>)", { "High", "Off", "Low" },
          { false, true, true } },
        { R"(<combobox param="1" display-order="0_1" disable-elements="High"><submenu title="More" display-order="2"/></combobox>)",
          { "Off", "Low", "High" }, { true, true, false } },
        { R"(<combobox param="1" exclude-elements="Off" disable-elements="High"/>)", { "Low", "High" }, { true, false } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        mModel.mParameters[1].mValue = 0.5f;
        auto combobox = Make(c.xml);
        const std::vector<Shown> items = Items(combobox->BuildMenu());
        // Must stop the test on a mismatch, since the loop below uses the item index to read
        // c.enabled, which has one entry per expected item.
        ASSERT_EQ(Texts(items), c.items);
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i].mEnabled, c.enabled[i]) << items[i].mText;
    }
}

TEST_F(ComboboxTest, ANewNumberOfValuesListsEachValueOnce)
{
    mModel.mParameters[1].mValue = 0.0f;
    auto combobox = Make(R"(<combobox param="1" display-order="0_1"><submenu title="More" display-order="2"/></combobox>)");
    // The first list grows past the indices named in the XML, so Max has no place of its own
    // there. The second shrinks below them, so index 2 of the sub-menu no longer exists. Both must
    // give a plain list of all values in order.
    for (const Strings& values : { Strings { "Off", "Low", "High", "Max" }, Strings { "Off", "Low" } })
    {
        SCOPED_TRACE(values.size());
        mModel.mParameters[1].mItems = values;
        // The value stays at 0.0; the notification comes after the items are replaced and before
        // the menu is built, so that the combo box can take up the new count.
        mModel.HostChange(1, 0.0f);
        const std::vector<Shown> items = Items(combobox->BuildMenu());
        EXPECT_EQ(Texts(items), values);
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i].mId, static_cast<int>(i) + 1);
        mModel.mEvents.clear();
        // The highest id equals the number of values and stands for the last index, which is
        // written as 1.0 for either list: 3 / 3 with four values, 1 / 1 with two.
        combobox->HandleMenuResult(static_cast<int>(values.size()));
        EXPECT_EQ(mModel.mEvents, (Strings { "begin 1", "perform 1 1.000000", "end 1" })) << "the last value";
    }
}

TEST_F(ComboboxTest, AnUpdateFromTheModelWritesNothingBack)
{
    // Declared before the combo box, so it is destroyed after it: the lambda connected to the
    // signal never outlives the vector it writes to.
    std::vector<int> switched;
    auto combobox = Make(R"(<combobox param="1" display-order="2_0_1"/>)");
    Corvell::JuceCorvellLib::DeclarativeUI::RegistryEntry entry;
    ASSERT_TRUE(combobox->GetSignal("SwitchIdx", entry));
    // The registry entry holds a pointer to the signal inside a boost::any. The cast must name the
    // exact signal type, or any_cast throws.
    auto connection = boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value)->connect([&](int i) { switched.push_back(i); });
    mModel.HostChange(1, 1.0f);
    EXPECT_EQ(combobox->GetText(), "High");
    // Two numberings meet here: GetDisplayValue gives the place in the display order, 0 for High,
    // while SwitchIdx carries the value index, 2.
    EXPECT_EQ(combobox->GetDisplayValue(), 0) << "High is listed first";
    EXPECT_EQ(switched, (std::vector<int> { 2 }));
    // A change that came from the model must not be echoed as a gesture, or host and view would
    // keep answering each other.
    EXPECT_TRUE(mModel.mEvents.empty());
}

TEST_F(ComboboxTest, TheStepSlotsWalkTheDisplayedItemsAndStopWhenNoneIs)
{
    // The parameter starts at Off, which is excluded, so the current value has no place in the
    // displayed list of Low and High.
    auto combobox = Make(R"(<combobox param="1" exclude-elements="Off"/>)");
    auto next = GetSlotOf<void()>(*combobox, "SetNextItem");
    auto previous = GetSlotOf<void()>(*combobox, "SetPreviousItem");
    next();
    EXPECT_EQ(combobox->GetText(), "Low") << "from the excluded Off, the next item is the first listed";
    next();
    // Two steps from Low: the first reaches High, the second passes the end of the two displayed
    // items and comes back to Low. The step back then wraps the other way.
    next();
    EXPECT_EQ(combobox->GetText(), "Low") << "wraps after High";
    previous();
    EXPECT_EQ(combobox->GetText(), "High");

    // Every value excluded: nothing is displayed, and stepping must neither divide by zero nor write.
    auto empty = Make(R"(<combobox param="1" exclude-elements="Off,Low,High"/>)");
    EXPECT_EQ(empty->GetDisplayedCount(), 0);
    GetSlotOf<void()>(*empty, "SetNextItem")();
    GetSlotOf<void()>(*empty, "SetPreviousItem")();
    // The steps of the first combo box did write, but Make cleared those events when it built the
    // empty one, so this looks only at the two steps that had nothing to go to.
    EXPECT_TRUE(mModel.mEvents.empty());
    EXPECT_TRUE(Items(empty->BuildMenu()).empty());
}

TEST_F(ComboboxTest, TheAdditionalParameterIsACheckItemWrittenAlone)
{
    // The titles main-param and additional-param tell the two bindings apart; there is no param
    // attribute on the combobox itself here.
    auto combobox = Make(R"(<combobox><multiple_params param="1" title="main-param"/>)"
                         R"(<multiple_params param="2" title="additional-param"/></combobox>)");
    ASSERT_TRUE(combobox->mHasAdditionalParameter);
    const std::vector<Shown> items = Items(combobox->BuildMenu());
    // Three values of the main parameter, followed by the single check item of the additional one.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(items[3].mTicked) << "the two-state parameter at 0.8";
    combobox->HandleMenuResult(items[3].mId);
    // The item toggles: 0.8 counts as on, so choosing it writes 0.0. The write is recorded as
    // quiet, with no begin or end around it, and parameter 1 is not touched.
    EXPECT_EQ(mModel.mEvents, (Strings { "quiet 2 0.000000" }));
}

TEST_F(ComboboxTest, APressOpensTheMenuOnlyWithShowPopup)
{
    auto shown = Make(R"(<combobox param="1"/>)");
    // The press only launches the menu. Nothing is chosen until the stored callback is called with
    // an item id, as an asynchronous menu would do later.
    shown->mouseDown(MouseAt(*shown));
    ASSERT_EQ(mLaunched.size(), 1u);
    EXPECT_EQ(mLaunched[0], (Strings { "Off", "Low", "High" }));
    // Id 3 is the third listed item, value index 2.
    mDone(3);
    EXPECT_EQ(shown->GetText(), "High") << "the answer of the asynchronous menu";

    auto hidden = Make(R"(<combobox param="1" show-popup="0"/>)");
    hidden->mouseDown(MouseAt(*hidden));
    // Still one launch, the one from the first combo box: with show-popup off a press does
    // nothing.
    EXPECT_EQ(mLaunched.size(), 1u);
    GetSlotOf<void()>(*hidden, "OpenDropDown")();
    EXPECT_EQ(mLaunched.size(), 2u) << "the slot still opens it";

    // An answer that arrives after the combo box went reaches nothing.
    hidden.reset();
    // The second launch replaced the stored callback, so this answer is addressed to the combo box
    // just destroyed. It must find its target gone and write no gesture.
    mDone(1);
    EXPECT_TRUE(mModel.mEvents.empty() || mModel.mEvents.back() != "end 1");
}

TEST_F(ComboboxTest, CreationErrorsNameTheComponentAndTheFault)
{
    struct Case
    {
        const char* xml;
        const char* message;
    };
    // Valid indices for three values are 0 to 2, each used once across the main list and its
    // sub-menus. So 0_1_2_0 fails for its repeat, 5 and -1 for their range, and the sub-menu's 0
    // because the main list already placed it. The remaining rows name a text that is not an item,
    // give a rename without its second half, or combine attributes that exclude each other.
    const Case cases[] = {
        { R"(<combobox param="1" display-order="0_1_2_0"/>)",
          "display-order 0_1_2_0 attribute on component c not well formed (idxVstX_idxVstY_...)" },
        { R"(<combobox param="1" display-order="0_5"/>)",
          "display-order attribute on component c out of order for indexParam 5" },
        { R"(<combobox param="1" display-order="-1"/>)",
          "display-order attribute on component c out of order for indexParam -1" },
        { R"(<combobox param="1" display-order="0" exclude-elements="Off"/>)",
          "c: display-order and exclude-elements are not compatible" },
        { R"(<combobox param="1" exclude-elements="Mid"/>)", "c: exclude-elements: 'Mid' not found in text array." },
        { R"(<combobox param="1" disable-elements="Mid"/>)", "c: disable-elements: 'Mid' not found in text array." },
        { R"(<combobox param="1" renamed-elements="Low"/>)", "c: renamed-elements badly formatted" },
        { R"(<combobox param="1" renamed-elements="Mid,M"/>)", "c: renamed-elements: 'Mid' not found in text array." },
        { R"(<combobox param="1" display-order="0_1_2"><submenu title="More" display-order="0"/></combobox>)",
          "display-order 0 attribute on component c out of order for indexParam 3" },
        // A sub-menu index past the values would write outside the maps.
        { R"(<combobox param="1" display-order="0"><submenu title="More" display-order="5"/></combobox>)",
          "display-order 5 attribute on component c out of order for indexParam 5" },
        { R"(<combobox param="1" display-drop-down="1" responsive-drop-down="1" dropdown-icon-offset-x="2"/>)",
          "ComboboxView::SetUpDropDown: Incompatible attributes ('dropdown-icon-offset-x' and 'responsive-drop-down') "
          "on component c" },
    };
    // Make runs creation, the common attributes and the loading of children, so an error thrown at
    // any of these stages is caught. The whole text is compared, since it must name the component
    // and the attribute.
    for (const Case& c : cases)
        EXPECT_EQ(ThrownText([&] { Make(c.xml); }), std::string(c.message)) << c.xml;
}

TEST_F(ComboboxTest, TheViewCutsTextsByCharactersAndCanShowAFixedText)
{
    // The field shown is what GetText returns for the closed view, and carried is what the
    // TextChanged signal delivers.
    struct Case
    {
        const char* attributes;
        const char* item;
        const char* shown;
        const char* carried;
    };
    // The character limit shortens both texts, whereas default-text and text-displayed change only
    // the view and leave the signal with the item's own text. In the second row the first three
    // characters take five bytes.
    const Case cases[] = {
        { R"(nb-char-max="5")", "Grand Piano", "Grand", "Grand" },
        // Each of these characters takes two or three bytes: a cut by bytes would split them.
        { R"(nb-char-max="3")", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9" },
        { R"(default-text="Mode")", "Low", "Mode", "Low" },
        { R"(text-displayed="0")", "Low", "", "Low" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // The text under test is the middle one of three items, so a host change to 0.5 selects
        // it.
        mModel.mParameters[1].mItems = { "Off", c.item, "High" };
        auto combobox = Make(std::string("<combobox param=\"1\" ") + c.attributes + "/>");
        Strings carried;
        Corvell::JuceCorvellLib::DeclarativeUI::RegistryEntry entry;
        ASSERT_TRUE(combobox->GetSignal("TextChanged", entry));
        // Connected after Make, so a text sent during building is not counted and exactly one is
        // expected for the host change.
        auto connection = boost::any_cast<boost::signals2::signal<void(const std::string&)>*>(entry.value)->connect(
            [&](const std::string& text) { carried.push_back(text); });
        mModel.HostChange(1, 0.5f);
        EXPECT_EQ(combobox->GetText(), c.shown);
        EXPECT_EQ(carried, (Strings { c.carried }));
        // A string cut in the middle of a multi-byte character would not survive the trip through
        // juce::String unchanged.
        EXPECT_TRUE(juce::String::fromUTF8(combobox->GetText().c_str()).toStdString() == combobox->GetText());
    }
}

TEST_F(ComboboxTest, TheArrowTakesRoomFromTheText)
{
    struct Case
    {
        const char* attributes;
        float scale;
        int reserved;
    };
    // Size below 0: the height (24) plus the offset; else scale x (offset + size).
    const Case cases[] = {
        { R"(drop-down-size="-1" dropdown-icon-offset-x="3")", 1.0f, 27 },
        { R"(drop-down-size="16")", 1.0f, 16 },
        { R"(drop-down-size="16" dropdown-icon-offset-x="2")", 1.0f, 18 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto combobox = Make(std::string(R"(<combobox param="1" display-drop-down="1" drop-down-font="DejaVu Sans" )")
                             + c.attributes + "/>");
        combobox->LayoutText();
        EXPECT_EQ(juce::roundToInt(combobox->GetTextPart().GetBounds().getWidth()), 120 - c.reserved);
    }
    // The size alone reserves nothing, so the text keeps the full 120 and the arrow bounds stay
    // empty.
    auto plain = Make(R"(<combobox param="1" drop-down-size="16"/>)");
    EXPECT_EQ(juce::roundToInt(plain->GetTextPart().GetBounds().getWidth()), 120) << "no arrow without display-drop-down";
    EXPECT_TRUE(plain->GetArrowBounds().isEmpty());
}

TEST_F(ComboboxTest, TheArrowsRoomFollowsTheViewsSizeAndScale)
{
    // Built at one size, the view then shown at half the scale and at another width: the text
    // keeps the arrow's room of the new scale, centred text stays centred.
    auto combobox = Make(R"(<combobox param="1" display-drop-down="1" drop-down-font="DejaVu Sans" drop-down-size="32"
                            dropdown-icon-offset-x="12"/>)");
    // At scale 1 the arrow takes 12 + 32 = 44, which leaves 76. This must hold first, as the later
    // widths are judged against it.
    ASSERT_EQ(juce::roundToInt(combobox->GetTextPart().GetBounds().getWidth()), 120 - 44);
    FakeRenderState state;
    state.mScaleFactor = 0.5f;
    combobox->SetRenderState(&state);
    // LayoutText is not called here: the resize itself has to lay the text out again with the new
    // scale. The room shrinks to 0.5 x 44 = 22, leaving 38 of 60.
    combobox->setSize(60, 12);
    EXPECT_EQ(juce::roundToInt(combobox->GetTextPart().GetBounds().getWidth()), 60 - 22);
    // A change of width alone keeps the 22 reserved and gives the rest, 68 of 90, to the text.
    combobox->setSize(90, 12);
    EXPECT_EQ(juce::roundToInt(combobox->GetTextPart().GetBounds().getWidth()), 90 - 22);
    // The state is a local declared after the combo box and is destroyed before it, so the pointer
    // is taken back first.
    combobox->SetRenderState(nullptr);
}

TEST_F(ComboboxTest, OutsizedArrowSizesAndOffsetsKeepTheTextAndArrowInTheLayoutRange)
{
    // 2147483647 is the largest 32-bit int, so adding a size to it in int would overflow, and the
    // huge size does not fit an int at all. Each is tried with the arrow on the left, where it
    // would push the text, and in its default place.
    const char* const cases[] = {
        R"(drop-down-size="100000000000000000000" drop-down-on-left="1")",
        R"(dropdown-icon-offset-x="2147483647" drop-down-on-left="1")",
        R"(drop-down-size="100000000000000000000")",
        R"(dropdown-icon-offset-x="2147483647")",
    };
    for (const char* attributes : cases)
    {
        SCOPED_TRACE(attributes);
        auto combobox = Make(std::string(R"(<combobox param="1" display-drop-down="1" drop-down-font="DejaVu Sans" )")
                             + attributes + "/>");
        combobox->LayoutText();
        const juce::Rectangle<float> text = combobox->GetTextPart().GetBounds();
        // The reserved room is limited to the view's width, so the text ends at 0 wide and not at
        // a negative width.
        EXPECT_EQ(text.getWidth(), 0.0f) << "the arrow takes the whole width";
        EXPECT_GE(text.getX(), 0.0f) << "the text is not moved out to the left";
        const juce::Rectangle<int> arrow = combobox->GetArrowBounds();
        EXPECT_GE(arrow.getWidth(), 0);
        // The left edge is checked only for an arrow on the left; for the other rows the width
        // check above has to do.
        if (combobox->GetDropDown().mOnLeft)
        {
            EXPECT_GE(arrow.getX(), 0);
        }
    }
}

/** Whether some pixel of `area` is close to `colour`. */
bool HasColour(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const juce::Colour p = image.getPixelAt(x, y);
            // Text and glyph edges are blended, so each channel may differ by up to 39: full red
            // still matches at 216. The alpha bound leaves out pixels that are mostly transparent.
            if (std::abs(p.getRed() - colour.getRed()) < 40 && std::abs(p.getGreen() - colour.getGreen()) < 40
                && std::abs(p.getBlue() - colour.getBlue()) < 40 && p.getAlpha() > 200)
                return true;
        }
    return false;
}

TEST_F(ComboboxTest, TheViewPaintsItsTextAndArrow)
{
    // A system font stands in for the icon font: its down-pointing triangle is the arrow.
    auto combobox = Make(R"(<combobox param="1" bg-color="FF000000" text-color="FFFFFFFF" fontsize="16" )"
                         R"(text-justify="l" display-drop-down="1" drop-down-font="DejaVu Sans" )"
                         "custom-dropdown-icon=\"\xE2\x96\xBC\" drop-down-color=\"FFFF0000\"/>");
    // Taken at scale 1 and without clipping, so image pixels and component coordinates are the
    // same and the arrow bounds can be used on the picture directly.
    const juce::Image picture = combobox->createComponentSnapshot(combobox->getLocalBounds(), false, 1.0f);
    const juce::Rectangle<int> arrow = combobox->GetArrowBounds();
    EXPECT_GE(arrow.getX(), 120 - 30);
    EXPECT_TRUE(HasColour(picture, arrow, juce::Colours::red)) << "the arrow in its colour";
    // The area ends at 80, left of the arrow, which begins at 90 or further right.
    EXPECT_FALSE(HasColour(picture, { 0, 0, 80, 24 }, juce::Colours::red)) << "no arrow over the text";
    EXPECT_TRUE(HasColour(picture, { 0, 0, 60, 24 }, juce::Colours::white)) << "the item text";
    EXPECT_FALSE(HasColour(picture, arrow, juce::Colours::white)) << "the text keeps out of the arrow's room";
}

TEST_F(ComboboxTest, TheAttributeTableAndAccessibilityDescribeACombobox)
{
    auto combobox = Make(R"(<combobox param="1" header="0"/>)");
    const auto& table = combobox->GetAttributesTable();
    EXPECT_EQ(table.GetName(), "combobox");
    const auto* header = table.FindEntry("header");
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(header->getter(*combobox).ToBool());
    // The setter is given a plain bool and must reach the member itself, which is read directly on
    // the next line.
    header->setter(*combobox, true);
    EXPECT_TRUE(combobox->mHeader);
    ASSERT_NE(table.FindEntry("item-height"), nullptr);
    ASSERT_NE(table.FindEntry("default-text"), nullptr);
    EXPECT_EQ(combobox->createAccessibilityHandler()->getRole(), juce::AccessibilityRole::comboBox);
}

TEST(ComboboxTagsTest, BothTagsHaveCreatorsThatReadTheirOwnChildren)
{
    for (const char* tag : { "combobox", "combobox-custom" })
    {
        const auto* row = Corvell::JuceCorvellLib::DeclarativeUI::FindComponentTag(tag);
        ASSERT_NE(row, nullptr) << tag;
        // With this flag off, the builder leaves the children to the creator. Otherwise it would
        // try to build each submenu element as a component of its own.
        EXPECT_FALSE(row->mBuildChildren) << tag << ": its submenu children are not components";
    }
}

// ---------------------------------------------------------------------------------------------
// The combo box with a panel of buttons

/** A root holding the panel P, 200 x 200, with buttons P_Item1, P_Item3 and P_Close. */
class ComboboxCustomTest : public ComboboxTest
{
protected:
    // Sets up what a combobox-custom expects to find: a panel registered under its name, owned by
    // and attached to the root, with its buttons already inside and hidden until opened.
    ComboboxCustomTest()
    {
        mRoot.setBounds(0, 0, 400, 300);
        auto popup = std::make_unique<ATopLevelComponent>("P");
        // The raw pointer is taken before ownership moves to mRoot; the buttons below are handled
        // the same way, with the panel as their owner.
        mPopup = popup.get();
        mPopup->setBounds(0, 0, 200, 200);
        // P_Item2 is left out on purpose to make a gap. In mButtons the index is therefore not the
        // value index: 1 is P_Item3, which stands for value 2, and 2 is P_Close.
        for (const char* name : { "P_Item1", "P_Item3", "P_Close" })
        {
            auto button = std::make_unique<Button>(name, false);
            mButtons.push_back(button.get());
            mPopup->AddOwnedChild(std::move(button));
        }
        mRoot.AddOwnedChild(std::move(popup));
        // The custom-comp attribute is resolved through this name.
        mShared.RegisterComponent("P", mPopup);
        mPopup->setVisible(false);
        // Attached to its parent, as the builder does.
        mRoot.addChildComponent(*mPopup);
        mPopup->UpdateAfterChildrenLoading();
    }

    // Works like Make, but the common attributes are not read and the root is passed to Create as
    // well. The panel is shared by all combo boxes of a test, so it has to be closed again before
    // the next one is made.
    std::unique_ptr<ComboboxCustom> MakeCustom(const std::string& attributes)
    {
        mDocuments.push_back(ParseXml("<combobox-custom param=\"1\" custom-comp=\"P\" " + attributes + "/>"));
        auto combobox = ComboboxCustom::Create(*mDocuments.back()->mRoot, "c", &mRoot, nullptr, mShared);
        combobox->setBounds(0, 0, 120, 24);
        combobox->UpdateAfterChildrenLoading();
        mModel.mEvents.clear();
        return combobox;
    }

    Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent mRoot { "root" };
    ATopLevelComponent* mPopup = nullptr;
    std::vector<Button*> mButtons;
};

TEST_F(ComboboxCustomTest, ItemButtonsMapToValuesAndCloseThePanel)
{
    auto combobox = MakeCustom("");
    const auto& items = combobox->GetItemButtons();
    ASSERT_EQ(items.size(), 3u);
    // The number in the button's name sets its slot: P_Item3 goes to index 2 and the missing
    // P_Item2 leaves a null at index 1. Code walking this list has to allow for null.
    EXPECT_EQ(items[0], mButtons[0]);
    EXPECT_EQ(items[1], nullptr) << "no P_Item2";
    EXPECT_EQ(items[2], mButtons[1]);
    EXPECT_EQ(combobox->GetCloseButton(), mButtons[2]);

    combobox->mouseDown(MouseAt(*combobox));
    EXPECT_TRUE(combobox->IsOpen());
    EXPECT_TRUE(mPopup->isVisible());
    EXPECT_TRUE(mButtons[0]->GetToggleState()) << "the current value's button is on";
    EXPECT_TRUE(mLaunched.empty()) << "no menu";

    // The click is handed to the listener method directly. Button index 1 is P_Item3, so value
    // index 2 is written, as 1.0.
    combobox->onSmartComponentClicked(mButtons[1], MouseAt(*mButtons[1]));
    EXPECT_EQ(mModel.mEvents, (Strings { "begin 1", "perform 1 1.000000", "end 1" }));
    EXPECT_FALSE(combobox->IsOpen());
    EXPECT_FALSE(mPopup->isVisible());
    EXPECT_EQ(combobox->GetText(), "High");
}

TEST_F(ComboboxCustomTest, APlaceOutsideTheNumbersKeepsTheOpenPanelInTheLayoutRange)
{
    // Places the placement cannot use stay as the XML gave them, in fractions of the parent.
    struct Case
    {
        const char* attributes;
        juce::Point<int> position;
    };
    const int far = Corvell::JuceCorvellLib::Utils::kMaxLayoutPixels;
    // A fraction of 0/0 is not a number and ends up as 0. One of 1e30 times the parent's size is
    // far beyond an int and stops at the largest layout coordinate.
    const Case cases[] = {
        {R"(rf-x="0/0" rf-y="0/0")", {0, 0}},
        {R"(rf-x="1000000000000000000000000000000" rf-y="1000000000000000000000000000000")", {far, far}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto combobox = MakeCustom(c.attributes);
        // The fixture puts the panel at 0, 0, the very place the first row expects. Moving it away
        // first shows that the update really placed it.
        mPopup->setTopLeftPosition(30, 40);
        GetSlotOf<void()>(*combobox, "OpenCustomCompVoid")();
        ASSERT_TRUE(combobox->IsOpen());
        combobox->UpdateChildrenBounds();
        EXPECT_EQ(mPopup->getPosition(), c.position);
        // The next row opens the same panel again, so it must not be left open.
        GetSlotOf<void()>(*combobox, "CloseCustomComp")();
    }
}

TEST_F(ComboboxCustomTest, ClosingFollowsTheClickOptions)
{
    struct Case
    {
        const char* attributes;
        // Otherwise an index into mButtons: 0 is P_Item1 and 2 is P_Close.
        int clicked; // -1: the panel itself
        bool openAfter;
    };
    // By default a click on the panel itself closes it. Turning close-on-click off keeps it open,
    // but the close button still works. With close-on-double-click, one click on an item is not
    // enough.
    const Case cases[] = {
        { "", -1, false },
        { R"(close-on-click="0")", -1, true },
        { R"(close-on-click="0")", 2, false },
        { R"(close-on-double-click="1")", 0, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.attributes) + " clicked " + std::to_string(c.clicked));
        auto combobox = MakeCustom(c.attributes);
        GetSlotOf<void()>(*combobox, "OpenCustomCompVoid")();
        ASSERT_TRUE(combobox->IsOpen());
        // One branch is cast to the common base because a conditional expression cannot join two
        // unrelated derived pointer types by itself.
        Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent* target =
            c.clicked < 0 ? static_cast<Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent*>(mPopup) : mButtons[static_cast<std::size_t>(c.clicked)];
        combobox->onSmartComponentClicked(target, MouseAt(*target));
        EXPECT_EQ(combobox->IsOpen(), c.openAfter);
        EXPECT_EQ(mPopup->isVisible(), c.openAfter);
        // In the rows where the click already closed the panel, this closes it a second time,
        // which must do no harm.
        GetSlotOf<void()>(*combobox, "CloseCustomComp")();
        EXPECT_FALSE(combobox->IsOpen()) << "the panel hiding itself clears the open state";
    }
}

TEST_F(ComboboxCustomTest, CreationNeedsAKnownPanelBuiltBefore)
{
    struct Case
    {
        const char* xml;
        const char* message;
    };
    // The two errors differ: the first is a missing attribute, the second a name that no
    // registered component has.
    const Case cases[] = {
        { R"(<combobox-custom param="1"/>)", "Attribute (custom-comp) required not defined" },
        { R"(<combobox-custom param="1" custom-comp="Q"/>)", "The custom component Q has not been found." },
    };
    for (const Case& c : cases)
    {
        mDocuments.push_back(ParseXml(c.xml));
        EXPECT_EQ(ThrownText([&] { ComboboxCustom::Create(*mDocuments.back()->mRoot, "c", &mRoot, nullptr, mShared); }),
                  std::string(c.message))
            << c.xml;
    }
    // P is still registered in mShared, but this root holds no children. Being known by name is
    // not enough: the panel must also be found below the root passed in.
    Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent empty("empty");
    mDocuments.push_back(ParseXml(R"(<combobox-custom param="1" custom-comp="P"/>)"));
    EXPECT_NE(ThrownText([&] { ComboboxCustom::Create(*mDocuments.back()->mRoot, "c", &empty, nullptr, mShared); })
                  .find("has not yet loaded its children"),
              std::string::npos);
}

} // namespace
