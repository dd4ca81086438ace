/*
 * Checks how a SmartComponent stores images by name, takes its size from them and offers them as
 * attribute rows, and how rows of an AttributesTable read and write the members of a holder. The
 * image tests share a fixture with one real file, which lets them tell a known path from a missing
 * one and from NO_IMAGE. In the row tests a table entry is looked up by name, and its getter and
 * setter then receive the object to work on as an argument. Holder counts repaint requests, and
 * Stranger offers Holder's table under another class.
 */
#include "tests/support/ScopedResourcesFolder.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <typeinfo>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
namespace fs = std::filesystem;

/** A resources folder holding one 60 x 30 image, "images/wide.png". */
class NamedImageServicesTest : public testing::Test
{
protected:
    // The folder must exist before mResources is built from it; the order in which the members are
    // declared ensures this, not the order of this list.
    NamedImageServicesTest() : mRoot(KeystrandTest::MakeTempFolder("named-images")), mResources(mRoot)
    {
        // The output stream does not create missing folders, so "images" has to be there before it
        // opens the file.
        fs::create_directories(mRoot / "images");
        juce::FileOutputStream out(juce::File((mRoot / "images" / "wide.png").string()));
        juce::PNGImageFormat().writeImageToStream(juce::Image(juce::Image::ARGB, 60, 30, true), out);
        out.flush();
        // Makes the next use of the image manager start afresh, without anything an earlier test
        // loaded from another folder.
        CorvellImageManager::DestroyInstance();
    }
    // This body runs before the members are destroyed, so the manager and its images go while JUCE
    // is still up and the test folder still in use.
    ~NamedImageServicesTest() override { CorvellImageManager::DestroyInstance(); }

    juce::ScopedJuceInitialiser_GUI mJuce;
    fs::path mRoot;
    KeystrandTest::ScopedResourcesFolder mResources;
};

TEST_F(NamedImageServicesTest, SetBackgroundImageStoresWhatTheCheckAllows)
{
    struct Case
    {
        const char* path;
        bool check;
        bool answer;
        const char* stored; // null: nothing stored under the name
    };
    // An empty path is refused with or without the check. NO_IMAGE passes the check although no
    // such file exists, and a missing file is refused only when checked; otherwise its path is
    // stored as given.
    const Case cases[] = {
        {"", true, false, nullptr},
        {"", false, false, nullptr},
        {"NO_IMAGE", true, true, "NO_IMAGE"},
        {"images/wide.png", true, true, "images/wide.png"},
        {"images/missing.png", true, false, nullptr},
        {"images/missing.png", false, true, "images/missing.png"},
    };
    for (const Case& c : cases)
    {
        SmartComponent component("panel");
        EXPECT_EQ(component.SetBackgroundImage("image", c.path, c.check), c.answer) << c.path << " " << c.check;
        EXPECT_EQ(component.HasNamedImage("image"), c.stored != nullptr) << c.path << " " << c.check;
        // A null `stored` marks a case without an entry, so there is no path to compare.
        if (c.stored != nullptr)
        {
            EXPECT_EQ(component.GetNamedImagePath("image"), c.stored) << c.path;
        }
    }
}

TEST_F(NamedImageServicesTest, AFailedCheckKeepsTheEarlierImageAndASecondOneReplacesIt)
{
    SmartComponent component("panel");
    ASSERT_TRUE(component.SetBackgroundImage("image", "images/wide.png", true));
    EXPECT_FALSE(component.SetBackgroundImage("image", "images/missing.png", true));
    EXPECT_EQ(component.GetNamedImagePath("image"), "images/wide.png");
    EXPECT_TRUE(component.GetNamedImage("image").isValid());
    ASSERT_TRUE(component.SetBackgroundImage("image", "NO_IMAGE", true));
    // NO_IMAGE takes over the existing entry instead of removing it: the count stays 1, while the
    // image is no longer valid.
    EXPECT_EQ(component.GetNamedImages().size(), 1u) << "one entry per name";
    EXPECT_FALSE(component.GetNamedImage("image").isValid());
}

TEST_F(NamedImageServicesTest, FitSizeToImageFillsOnlyTheMissingSides)
{
    struct Case
    {
        juce::Rectangle<int> before;
        const char* name;
        juce::Rectangle<int> after;
    };
    // A side of 0 counts as missing. For 20 x 0 the width stays 20 and the height becomes the
    // image's 30, not the 10 that keeping its proportions would give. The position stays at (5,
    // 7). "other" has no entry and "none" has one without an image, so neither changes the size.
    const Case cases[] = {
        {{5, 7, 0, 0}, "image", {5, 7, 60, 30}},
        {{5, 7, 20, 0}, "image", {5, 7, 20, 30}},
        {{5, 7, 0, 10}, "image", {5, 7, 60, 10}},
        {{5, 7, 20, 10}, "image", {5, 7, 20, 10}},
        {{5, 7, 0, 0}, "other", {5, 7, 0, 0}},
        {{5, 7, 0, 0}, "none", {5, 7, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SmartComponent component("panel");
        ASSERT_TRUE(component.SetBackgroundImage("image", "images/wide.png", true));
        component.SetNamedImage("none", "NO_IMAGE");
        component.setBounds(c.before);
        component.FitSizeToImage(c.name);
        EXPECT_EQ(component.getBounds(), c.after) << c.before.toString() << " " << c.name;
    }
}

/** A widget whose own fitting is told apart from the base's. */
class FittingWidget : public SmartComponent
{
public:
    FittingWidget() : SmartComponent("fitting") {}
    // Records the name and leaves the bounds alone, so a changed size can only come from the base
    // class.
    void FitSizeToImage(const std::string& name) override { mAsked = name; }
    std::optional<std::string> mAsked;
};

TEST_F(NamedImageServicesTest, TheBackgroundHookKeepsTheBaseFitting)
{
    FittingWidget widget;
    ASSERT_TRUE(widget.SetBackgroundImage("bg-image", "images/wide.png", true));
    // The widget starts without a size, so the base fitting fills both sides with 60 x 30. The
    // empty mAsked then proves that the hook did not go through the override.
    widget.OnBackgroundImage("bg-image");
    EXPECT_EQ(widget.getBounds(), juce::Rectangle<int>(0, 0, 60, 30));
    EXPECT_FALSE(widget.mAsked.has_value()) << "a widget's FitSizeToImage is its creator's step, not the reader's";
}

TEST_F(NamedImageServicesTest, NamedImageRowReadsAndWritesThroughTheCheckedStore)
{
    AttributesTable table("t");
    table.AddNamedImage("switch-img");
    const AttributeEntry& row = table.GetEntry("switch-img");
    EXPECT_EQ(row.type, AttributeType::String);
    EXPECT_EQ(row.flags, 0u);

    SmartComponent component("panel");
    EXPECT_EQ(row.getter(component).ToString(), "") << "no image yet";
    row.setter(component, std::string("images/wide.png"));
    EXPECT_EQ(row.getter(component).ToString(), "images/wide.png");
    // The setter gives the caller no sign of the refusal; a missing file just leaves the earlier
    // path in place. A value of the wrong type, as below, throws instead.
    row.setter(component, std::string("images/missing.png"));
    EXPECT_EQ(row.getter(component).ToString(), "images/wide.png") << "an unknown image changes nothing";
    EXPECT_THROW(row.setter(component, 3), std::exception) << "the row takes text only";
}

/** Counts the repaint requests that field rows make. */
class Holder : public AttributesHolder
{
public:
    const AttributesTable& GetAttributesTable() const override
    {
        // Built on the first call and then shared by all holders. The rows refer to members, not
        // to an object, so one table serves whichever Holder is passed to them, and references to
        // its entries stay valid.
        static const AttributesTable table = [] {
            AttributesTable t("holder");
            t.AddMember<&Holder::mSensitivity>("sensitivity", 0.0);
            t.AddMember<&Holder::mOn>("on", true);
            t.AddMember<&Holder::mTooltip>("tooltip", std::string());
            // The parser turns the XML text into the stored number: "ctrl" becomes 2 and other
            // text 0.
            t.AddMember<&Holder::mKeys>(
                "keys", 0, [](const std::string& text, const std::string&) { return AttributeValue(text == "ctrl" ? 2 : 0); });
            // A field row, unlike the member rows above, calls OnAttributeFieldChanged when its
            // setter changes the value.
            t.AddField<&Holder::mCount>("count", 0);
            return t;
        }();
        return table;
    }
    void OnAttributeFieldChanged() override { ++mRepaints; }

    float mSensitivity = 0.5f;
    bool mOn = true;
    std::string mTooltip;
    int mKeys = 0;
    int mCount = 0;
    int mRepaints = 0;
};

class Stranger : public AttributesHolder
{
public:
    // The temporary Holder is gone after this statement, but the returned table is a static local
    // and remains valid.
    const AttributesTable& GetAttributesTable() const override { return Holder().GetAttributesTable(); }
};

TEST(AttributeMemberRowsTest, MemberRowsStoreDifferingValuesWithoutARepaint)
{
    Holder holder;
    const AttributesTable& table = holder.GetAttributesTable();
    struct Case
    {
        const char* name;
        AttributeType type;
    };
    // The row type follows from the member's type, and a float member is handled as Double.
    for (const Case& c : {Case {"sensitivity", AttributeType::Double}, Case {"on", AttributeType::Bool},
                          Case {"tooltip", AttributeType::String}, Case {"keys", AttributeType::Int}})
        EXPECT_EQ(table.GetEntry(c.name).type, c.type) << c.name;

    table.GetEntry("sensitivity").setter(holder, 0.25);
    table.GetEntry("on").setter(holder, false);
    table.GetEntry("tooltip").setter(holder, std::string("fine"));
    EXPECT_FLOAT_EQ(holder.mSensitivity, 0.25f);
    EXPECT_FALSE(holder.mOn);
    EXPECT_EQ(holder.mTooltip, "fine");
    EXPECT_EQ(table.GetEntry("tooltip").getter(holder).ToString(), "fine");
    // Checked before "count" is written, so the zero covers the three member writes and the 1
    // below belongs to the field row alone.
    EXPECT_EQ(holder.mRepaints, 0);
    table.GetEntry("count").setter(holder, 4);
    EXPECT_EQ(holder.mRepaints, 1) << "field rows still ask for a repaint";

    const AttributeEntry& keys = table.GetEntry("keys");
    ASSERT_TRUE(static_cast<bool>(keys.parser));
    // Parsing and storing are separate steps: the parser only returns the value 2, and the setter
    // puts it into mKeys.
    keys.setter(holder, keys.parser("ctrl", "holder"));
    EXPECT_EQ(holder.mKeys, 2);
    EXPECT_FALSE(static_cast<bool>(table.GetEntry("on").parser));
}

TEST(AttributeMemberRowsTest, AMemberRowOnAnotherClassFailsItsCheckedCast)
{
    Stranger stranger;
    // The lookup succeeds because both classes share the table. The row then casts the object it
    // is given to Holder&, and a failed cast to a reference throws std::bad_cast, so a row never
    // touches the memory of an unrelated class.
    const AttributeEntry& row = stranger.GetAttributesTable().GetEntry("on");
    EXPECT_THROW(row.getter(stranger), std::bad_cast);
    EXPECT_THROW(row.setter(stranger, true), std::bad_cast);
}

} // namespace
