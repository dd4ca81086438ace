/*
 * Checks tables that expose a class's fields as named attributes. Each sample class builds one
 * static table, and its rows take the object as an argument when they read or write. Widget adds
 * its own rows and also takes in those of its Part member under a prefix. The tests write through
 * rows by name, follow prefixed and replaced rows, and copy attributes between objects of the same
 * and of different classes.
 */
#include "jucecorvelllib/src/DeclarativeUI/AttributesHolder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

using namespace Corvell::JuceCorvellLib::DeclarativeUI;

// A part with a colour and a width, like a drawable's border.
class Part : public AttributesHolder
{
public:
    const AttributesTable& GetAttributesTable() const override
    {
        // Built once on the first call and shared by all objects of the class, so rows must refer
        // to members and not to one particular object.
        static const AttributesTable table = [] {
            AttributesTable t("part");
            t.AddField<&Part::mColour>("color", juce::Colour(0x00FFFFFF));
            // This row goes through the getter and setter instead of touching the field directly.
            t.AddAccessors("width", 1.0, &Part::GetWidth, &Part::SetWidth);
            return t;
        }();
        return table;
    }
    float GetWidth() const { return mWidth; }
    void SetWidth(float width) { mWidth = width; }

    juce::Colour mColour { 0x00FFFFFF };
    float mWidth = 1.0f;
};

// Has one row of each sort the tests need: prefixed, not copied, plain, constant and replaced.
class Widget : public AttributesHolder
{
public:
    const AttributesTable& GetAttributesTable() const override
    {
        static const AttributesTable table = [] {
            AttributesTable t("widget");
            // The function leads from a widget to the object that owns the field, so
            // "border-color" ends up in mBorder. The Part here is a temporary, but its table is
            // static and outlives it.
            t.AddPrefixed("border-", [](AttributesHolder& h) -> AttributesHolder* { return &dynamic_cast<Widget&>(h).mBorder; },
                          Part().GetAttributesTable());
            t.AddField<&Widget::mTitle>("title", std::string(), kAttributeNotCopied);
            t.AddField<&Widget::mTooltipDelay>("tooltip-delay-ms", 350);
            t.AddField<&Widget::mHidden>("hide", false);
            t.AddConstant("version", 2);
            // Replaces the prefixed row of the same name.
            t.AddField<&Widget::mBorderOverride>("border-width", 3);
            return t;
        }();
        return table;
    }
    // Counts the notifications, so the tests can tell a real write from one that was skipped.
    void OnAttributeFieldChanged() override { ++mRepaints; }

    Part mBorder;
    std::string mTitle;
    int mTooltipDelay = 350;
    bool mHidden = false;
    int mBorderOverride = 3;
    int mRepaints = 0;
};

// Shares "hide" with Widget, has "tooltip-delay-ms" of another type.
class Other : public AttributesHolder
{
public:
    const AttributesTable& GetAttributesTable() const override
    {
        static const AttributesTable table = [] {
            AttributesTable t("other");
            t.AddField<&Other::mHidden>("hide", false);
            t.AddField<&Other::mDelay>("tooltip-delay-ms", 1.0);
            return t;
        }();
        return table;
    }
    // Both start values differ from Widget's, so a copied row is visible in the target.
    bool mHidden = true;
    double mDelay = 99.0;
};

TEST(AttributesTableTest, RowsReadAndWriteByName)
{
    Widget widget;
    const AttributesTable& table = widget.GetAttributesTable();
    EXPECT_EQ(table.GetName(), "widget");
    EXPECT_EQ(widget.GetAttribute("tooltip-delay-ms").type, AttributeType::Int);
    // The value is converted to the field's type before it is stored, so 500.9 becomes 500.
    widget.GetAttribute("tooltip-delay-ms").setter(widget, AttributeValue(500.9));
    EXPECT_EQ(widget.mTooltipDelay, 500);
    EXPECT_EQ(widget.mRepaints, 1);
    // An equal value is not written again and repaints nothing.
    widget.GetAttribute("tooltip-delay-ms").setter(widget, AttributeValue(500));
    EXPECT_EQ(widget.mRepaints, 1);
    // A string is refused before anything is stored, and the field keeps 500.
    EXPECT_THROW(widget.GetAttribute("tooltip-delay-ms").setter(widget, AttributeValue("9")), std::invalid_argument);
    EXPECT_EQ(widget.mTooltipDelay, 500);

    // Caught by hand because the message is checked as well as the type.
    try
    {
        (void) widget.GetAttribute("nothing");
        ADD_FAILURE();
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "attribute nothing not found.");
    }
}

TEST(AttributesTableTest, PrefixedRowsReachTheSubHolderAndOwnRowsReplaceThem)
{
    Widget widget;
    const AttributeEntry& colour = widget.GetAttribute("border-color");
    EXPECT_EQ(colour.type, AttributeType::Colour);
    colour.setter(widget, AttributeValue(juce::Colour(0xFF112233)));
    EXPECT_EQ(widget.mBorder.mColour.getARGB(), 0xFF112233u);
    EXPECT_EQ(colour.getter(widget).ToColour().getARGB(), 0xFF112233u);
    // The widget's own row was added after the prefixed ones and took over the name, so the 7 goes
    // to the override and the border keeps its width of 1.
    widget.GetAttribute("border-width").setter(widget, AttributeValue(7));
    EXPECT_EQ(widget.mBorderOverride, 7);
    EXPECT_EQ(widget.mBorder.mWidth, 1.0f);

    const AttributeEntry& constant = widget.GetAttribute("version");
    EXPECT_EQ(constant.flags, kAttributeReadOnly | kAttributeNotCopied);
    // Writing to a constant is ignored without an exception, and it still reads 2.
    constant.setter(widget, AttributeValue(9));
    EXPECT_EQ(constant.getter(widget).ToInt(), 2);
}

TEST(AttributesTableTest, CopyWritesOnlyDifferingCopiedRows)
{
    Widget source;
    source.mTitle = "src";
    source.mTooltipDelay = 10;
    source.mBorder.mColour = juce::Colour(0xFF0000FF);
    Widget target;
    target.mTitle = "dst";
    // The title row is marked as not copied, so "dst" stays. The tooltip delay and the border
    // colour both change, but the widget counts only one notification.
    target.CopyAttributesFrom(source);
    EXPECT_EQ(target.mTitle, "dst");
    EXPECT_EQ(target.mTooltipDelay, 10);
    EXPECT_EQ(target.mBorder.mColour.getARGB(), 0xFF0000FFu);
    EXPECT_EQ(target.mRepaints, 1);

    // Another class: same name and type only.
    Other other;
    // "hide" is a bool in both classes and is copied. "tooltip-delay-ms" is an int here and a
    // double there, so it is skipped and keeps 10 instead of taking 99.
    target.CopyAttributesFrom(other);
    EXPECT_TRUE(target.mHidden);
    EXPECT_EQ(target.mTooltipDelay, 10);
}

} // namespace
