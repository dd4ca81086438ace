#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/ToJuceString.h"

#include "jucecorvelllib/src/DeclarativeUI/CommonComponentAttributes.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

namespace
{

using Getter = AttributeEntry::Getter;
using Setter = AttributeEntry::Setter;

SmartComponent& Self(AttributesHolder& holder)
{
    return dynamic_cast<SmartComponent&>(holder);
}

const SmartComponent& Self(const AttributesHolder& holder)
{
    return dynamic_cast<const SmartComponent&>(holder);
}

void AddRow(AttributesTable& table, std::string_view name, AttributeType type, AttributeValue defaultValue,
            Getter getter, Setter setter, std::uint32_t flags = 0)
{
    AttributeEntry& entry = table.Add(name);
    entry = AttributeEntry {};
    entry.type = type;
    entry.defaultValue = std::move(defaultValue);
    entry.getter = std::move(getter);
    entry.setter = std::move(setter);
    entry.flags = flags;
}

template <auto Member>
void AddFlexRow(AttributesTable& table, std::string_view name, int defaultValue)
{
    AddRow(
        table, name, AttributeType::Int, AttributeValue(defaultValue),
        [](const AttributesHolder& h) { return AttributeValue(static_cast<std::int64_t>(Self(h).mFlexItem.*Member)); },
        [](AttributesHolder& h, const AttributeValue& v) { Self(h).mFlexItem.*Member = v.ToInt(); });
}

} // namespace

void AttributesTable::AddNamedImage(const std::string& name)
{
    AddRow(
        *this, name, AttributeType::String, std::string(),
        [name](const AttributesHolder& h) { return AttributeValue(Self(h).GetNamedImagePath(name)); },
        [name](AttributesHolder& h, const AttributeValue& v) {
            Self(h).SetBackgroundImage(name, std::string(v.ToStringView()), true);
        });
}

const AttributesTable& SmartComponent::GetAttributesTable() const
{
    static const AttributesTable table = [] {
        using C = SmartComponent;
        AttributesTable t = ADrawable().GetAttributesTable();
        t.SetName("smartcomponent");
        const ADrawable stateDrawable;
        t.AddPrefixed("hover-", [](AttributesHolder& h) -> AttributesHolder* { return &Self(h).mHoverDrawable; },
                      stateDrawable.GetAttributesTable());
        t.AddPrefixed("disable-", [](AttributesHolder& h) -> AttributesHolder* { return &Self(h).mDisabledDrawable; },
                      stateDrawable.GetAttributesTable());

        AddRow(
            t, "title", AttributeType::String, std::string(),
            [](const AttributesHolder& h) { return AttributeValue(Self(h).getName().toStdString()); },
            [](AttributesHolder& h, const AttributeValue& v) {
                const std::string name(v.ToStringView());
                Self(h).SetName(name);
                Self(h).setName(Utils::ToJuceString(name));
            },
            kAttributeNotCopied);
        AddRow(
            t, "x", AttributeType::Int, AttributeValue(0),
            [](const AttributesHolder& h) { return AttributeValue(static_cast<std::int64_t>(Self(h).getX())); },
            [](AttributesHolder& h, const AttributeValue& v) { Self(h).setTopLeftPosition(v.ToInt(), Self(h).getY()); });
        AddRow(
            t, "y", AttributeType::Int, AttributeValue(0),
            [](const AttributesHolder& h) { return AttributeValue(static_cast<std::int64_t>(Self(h).getY())); },
            [](AttributesHolder& h, const AttributeValue& v) { Self(h).setTopLeftPosition(Self(h).getX(), v.ToInt()); });
        AddRow(
            t, "w", AttributeType::Int, AttributeValue(0),
            [](const AttributesHolder& h) { return AttributeValue(static_cast<std::int64_t>(Self(h).getWidth())); },
            [](AttributesHolder& h, const AttributeValue& v) { Self(h).SetWidth(v.ToInt()); });
        AddRow(
            t, "h", AttributeType::Int, AttributeValue(0),
            [](const AttributesHolder& h) { return AttributeValue(static_cast<std::int64_t>(Self(h).getHeight())); },
            [](AttributesHolder& h, const AttributeValue& v) { Self(h).SetHeight(v.ToInt()); });
        t.AddNamedImage("bg-image");
        t.AddNamedImage("bg-image-hover");
        t.AddField<&C::mBgImageMarginX>("bg-image-margin-x", 0.0);
        t.AddField<&C::mBgImageMarginY>("bg-image-margin-y", 0.0);
        t.AddField<&C::mBgImageCorners>("bg-image-corners", false);
        AddRow(
            t, "hover-color", AttributeType::Colour, AttributeValue(juce::Colour(0x00FFFFFF)),
            [](const AttributesHolder& h) { return AttributeValue(Self(h).mHoverDrawable.GetBackground().GetColour()); },
            [](AttributesHolder& h, const AttributeValue& v) {
                C& c = Self(h);
                const juce::Colour colour = v.ToColour();
                if (colour == juce::Colour(0x00FFFFFF))
                {
                    c.mHoverDrawable.GetBackground().ClearColour();
                    c.SetRepaintsOnMouseActivity(false);
                }
                else
                {
                    c.mHoverDrawable.GetBackground().SetColour(colour);
                    c.SetRepaintsOnMouseActivity(true);
                }
                c.repaint();
            });
        AddRow(
            t, "disable", AttributeType::Bool, AttributeValue(false),
            [](const AttributesHolder& h) { return AttributeValue(!Self(h).IsEffectivelyEnabled()); },
            [](AttributesHolder& h, const AttributeValue& v) { Self(h).setEnabled(!v.ToBool()); });
        t.AddField<&C::mDisabledColour>("disable-color", AttributeValue(juce::Colour(0xD4555555)));
        AddRow(
            t, "bg-disable-color", AttributeType::Colour, AttributeValue(juce::Colour(0x00FFFFFF)),
            [](const AttributesHolder& h) { return AttributeValue(Self(h).mDisabledDrawable.GetBackground().GetColour()); },
            [](AttributesHolder& h, const AttributeValue& v) {
                Self(h).mDisabledDrawable.GetBackground().SetColour(v.ToColour());
            });
        AddRow(
            t, "text-disable-color", AttributeType::Colour, AttributeValue(juce::Colour(0x00FFFFFF)),
            [](const AttributesHolder& h) { return AttributeValue(Self(h).mDisabledDrawable.GetTextPart().GetColour()); },
            [](AttributesHolder& h, const AttributeValue& v) {
                Self(h).mDisabledDrawable.GetTextPart().SetColour(v.ToColour());
            });
        AddRow(
            t, "border-disable-color", AttributeType::Colour, AttributeValue(juce::Colour(0x00FFFFFF)),
            [](const AttributesHolder& h) { return AttributeValue(Self(h).mDisabledDrawable.GetBorderPart().GetColour()); },
            [](AttributesHolder& h, const AttributeValue& v) {
                Self(h).mDisabledDrawable.GetBorderPart().SetColour(v.ToColour());
            });
        AddRow(
            t, "url", AttributeType::String, std::string(),
            [](const AttributesHolder& h) { return AttributeValue(Self(h).mUrl); },
            [](AttributesHolder& h, const AttributeValue& v) { Self(h).SetUrl(std::string(v.ToStringView())); });
        t.AddField<&C::mTooltip>("tooltip", std::string());
        t.AddField<&C::mTooltipDelayMs>("tooltip-delay-ms", 350);
        t.AddField<&C::mCheckBounds>("check-bounds", true);
        AddRow(
            t, "should-save-bounds", AttributeType::Bool, AttributeValue(true),
            [](const AttributesHolder& h) { return AttributeValue(Self(h).GetShouldSaveBounds()); },
            [](AttributesHolder& h, const AttributeValue& v) { Self(h).SetShouldSaveBounds(v.ToBool()); });
        AddRow(
            t, "alpha-hit-test", AttributeType::Bool, AttributeValue(true),
            [](const AttributesHolder& h) { return AttributeValue(!Self(h).mSkipAlphaHitTest); },
            [](AttributesHolder& h, const AttributeValue& v) { Self(h).mSkipAlphaHitTest = !v.ToBool(); });
        t.AddField<&C::mAlphaHitThreshold>("alpha-hit-test-threshold", 64.0 / 255.0);
        AddRow(
            t, "intercept-mouse", AttributeType::Bool, AttributeValue(true),
            [](const AttributesHolder& h) {
                bool self = false, children = false;
                Self(h).getInterceptsMouseClicks(self, children);
                return AttributeValue(self);
            },
            [](AttributesHolder& h, const AttributeValue& v) {
                bool self = false, children = false;
                Self(h).getInterceptsMouseClicks(self, children);
                Self(h).setInterceptsMouseClicks(v.ToBool(), children);
            });
        AddRow(
            t, "allow-click-on-children", AttributeType::Bool, AttributeValue(false),
            [](const AttributesHolder& h) {
                bool self = false, children = false;
                Self(h).getInterceptsMouseClicks(self, children);
                return AttributeValue(children);
            },
            [](AttributesHolder& h, const AttributeValue& v) {
                bool self = false, children = false;
                Self(h).getInterceptsMouseClicks(self, children);
                Self(h).setInterceptsMouseClicks(self, v.ToBool());
            });
        AddRow(
            t, "hide", AttributeType::Bool, AttributeValue(false),
            [](const AttributesHolder& h) { return AttributeValue(!Self(h).isVisible()); },
            [](AttributesHolder& h, const AttributeValue& v) { Self(h).CloseOrOpen(v.ToBool() ? 1 : 0); });
        AddRow(
            t, "is-resizing", AttributeType::Bool, AttributeValue(true),
            [](const AttributesHolder& h) { return AttributeValue(Self(h).GetChildResizeMode() != ChildResizeMode::None); },
            [](AttributesHolder& h, const AttributeValue& v) {
                Self(h).SetChildResizeMode(v.ToBool() ? ChildResizeMode::Proportional : ChildResizeMode::None);
            });
        AddRow(
            t, "using-scale", AttributeType::Bool, AttributeValue(false),
            [](const AttributesHolder& h) {
                return AttributeValue(Self(h).GetChildResizeMode() == ChildResizeMode::ViewScale);
            },
            [](AttributesHolder& h, const AttributeValue& v) {
                if (v.ToBool())
                    Self(h).SetChildResizeMode(ChildResizeMode::ViewScale);
            });
        AddRow(
            t, "using-desktop-scale", AttributeType::Bool, AttributeValue(false),
            [](const AttributesHolder& h) {
                return AttributeValue(Self(h).GetChildResizeMode() == ChildResizeMode::DesktopScale);
            },
            [](AttributesHolder& h, const AttributeValue& v) {
                if (v.ToBool())
                    Self(h).SetChildResizeMode(ChildResizeMode::DesktopScale);
            });
        AddRow(
            t, "save-buffer-to-image", AttributeType::Bool, AttributeValue(false),
            [](const AttributesHolder& h) { return AttributeValue(Self(h).getCachedComponentImage() != nullptr); },
            [](AttributesHolder& h, const AttributeValue& v) { Self(h).setBufferedToImage(v.ToBool()); });
        AddRow(
            t, "is-opaque", AttributeType::Bool, AttributeValue(false),
            [](const AttributesHolder& h) { return AttributeValue(Self(h).isOpaque()); },
            [](AttributesHolder& h, const AttributeValue& v) { Self(h).setOpaque(v.ToBool()); });
        AddRow(
            t, "fit-height-to-text", AttributeType::Bool, AttributeValue(false),
            [](const AttributesHolder& h) { return AttributeValue(Self(h).mFitHeightToText); },
            [](AttributesHolder& h, const AttributeValue& v) {
                Self(h).mFitHeightToText = v.ToBool();
                if (Self(h).mFitHeightToText)
                    Self(h).mFitWidthToText = false;
            });
        AddRow(
            t, "fit-width-to-text", AttributeType::Bool, AttributeValue(false),
            [](const AttributesHolder& h) { return AttributeValue(Self(h).mFitWidthToText); },
            [](AttributesHolder& h, const AttributeValue& v) {
                Self(h).mFitWidthToText = v.ToBool();
                if (Self(h).mFitWidthToText)
                    Self(h).mFitHeightToText = false;
            });
        AddFlexRow<&FlexItemAttributes::mFlex>(t, "flex", -1);
        AddFlexRow<&FlexItemAttributes::mFlexOrder>(t, "flex-order", 0);
        AddFlexRow<&FlexItemAttributes::mMarginLeft>(t, "flex-margin-left", 0);
        AddFlexRow<&FlexItemAttributes::mMarginRight>(t, "flex-margin-right", 0);
        AddFlexRow<&FlexItemAttributes::mMarginTop>(t, "flex-margin-top", 0);
        AddFlexRow<&FlexItemAttributes::mMarginBottom>(t, "flex-margin-bottom", 0);
        AddFlexRow<&FlexItemAttributes::mMinWidth>(t, "min-width", 0);
        AddFlexRow<&FlexItemAttributes::mMaxWidth>(t, "max-width", -1);
        AddFlexRow<&FlexItemAttributes::mMinHeight>(t, "min-height", 0);
        AddFlexRow<&FlexItemAttributes::mMaxHeight>(t, "max-height", -1);
        AddFlexRow<&FlexItemAttributes::mAlignSelf>(t, "align-self", 0);
        AddRow(
            t, "force-scale-resize", AttributeType::Bool, AttributeValue(true),
            [](const AttributesHolder& h) { return AttributeValue(Self(h).mFlexItem.mForceScaleResize); },
            [](AttributesHolder& h, const AttributeValue& v) { Self(h).mFlexItem.mForceScaleResize = v.ToBool(); });
        AddRow(
            t, "bring-to-front-on-click", AttributeType::Bool, AttributeValue(false),
            [](const AttributesHolder& h) { return AttributeValue(Self(h).isBroughtToFrontOnMouseClick()); },
            [](AttributesHolder& h, const AttributeValue& v) { Self(h).setBroughtToFrontOnMouseClick(v.ToBool()); });
        AddRow(
            t, "juceRepaintOnMouseActivity", AttributeType::Bool, AttributeValue(false),
            [](const AttributesHolder& h) { return AttributeValue(Self(h).IsRepaintingOnMouseActivity()); },
            [](AttributesHolder& h, const AttributeValue& v) { Self(h).SetRepaintsOnMouseActivity(v.ToBool()); });
        return t;
    }();
    return table;
}

void SmartComponent::GetSmartComponentAttribute(const XmlNode* node, SmartComponent& component, SShared& shared)
{
    DeclarativeUI::GetSmartComponentAttribute(node, component, shared);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
