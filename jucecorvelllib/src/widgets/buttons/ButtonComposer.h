#pragma once

#include "jucecorvelllib/src/DeclarativeUI/AttributeValue.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonFeature.h"
#include "jucecorvelllib/src/widgets/buttons/IButton.h"

#include <optional>
#include <string>
#include <type_traits>

namespace Corvell::JuceCorvellLib
{

/** One button: an IButton joined with exactly one feature, named by `Tag`.

    The composition answers the operations on which the feature has a say by asking it
    directly, after the button's own handling; a feature without the hook adds nothing:
    - SetAttributes, painting, the pre-paint update and the bounds update: the button's, then
      the feature's;
    - the value a state change writes: the feature's when it gives one, else the button's;
    - the state a parameter value means: the present state when the feature's look never
      follows the parameter, else the button's rule.
    @code
    using IconIButton = ButtonComposer<IconButton, WithIcon>;
    auto button = std::make_unique<IconIButton>("Save");
    @endcode
    Message thread only. */
template <class Tag, class Feature>
class ButtonComposer : public IButton, public Feature
{
    static_assert(std::is_base_of_v<ButtonFeature, Feature>);

public:
    using TagType = Tag;
    using FeatureType = Feature;

    using IButton::IButton;
    ~ButtonComposer() override = default;

    // --- ButtonFeature ---
    IButton& GetButton() override { return *this; }
    const IButton& GetButton() const override { return *this; }
    DeclarativeUI::SmartComponent& GetComponent() override { return *this; }

    // --- IButton ---
    void ReadWidgetAttributes(const XmlNode* node, const XmlNode* style, DeclarativeUI::SShared& shared) override
    {
        IButton::ReadWidgetAttributes(node, style, shared);
        Feature::SetAttributes(node, style, shared);
    }

    void PaintComponent(juce::Graphics& g) override
    {
        IButton::PaintComponent(g);
        if constexpr (requires(Feature& f) { f.Paint(g); })
            Feature::Paint(g);
    }

    void PaintBeforeComponent(juce::Graphics& g) override
    {
        IButton::PaintBeforeComponent(g);
        if constexpr (requires(Feature& f) { f.UpdateBeforePaint(); })
            Feature::UpdateBeforePaint();
    }

    void UpdateChildrenBounds() override
    {
        IButton::UpdateChildrenBounds();
        if constexpr (requires(Feature& f) { f.UpdateArea(); })
            Feature::UpdateArea();
    }

    float GetValueForState(bool state) const override
    {
        if constexpr (requires(Feature& f) { f.GetValueForState(state); })
        {
            auto& feature = const_cast<Feature&>(static_cast<const Feature&>(*this));
            if (const std::optional<float> value = feature.GetValueForState(state))
                return *value;
        }
        return IButton::GetValueForState(state);
    }

    bool GetStateForValue(std::int32_t index) const override
    {
        if constexpr (StateIgnoresValue())
            return GetToggleState();
        else
            return IButton::GetStateForValue(index);
    }

    /** The button's entries, the read-only "type", then the feature's entries. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override
    {
        static const DeclarativeUI::AttributesTable table = [this] {
            DeclarativeUI::AttributesTable built = IButton::GetAttributesTable();
            built.SetName(std::string(IButton::kTableName));
            built.AddConstant("type", DeclarativeUI::AttributeValue::Referring(Tag::kType));
            Feature::DescribeAttributes(built);
            return built;
        }();
        return table;
    }

private:
    static constexpr bool StateIgnoresValue()
    {
        if constexpr (requires { Feature::kStateIgnoresValue; })
            return Feature::kStateIgnoresValue;
        else
            return false;
    }
};

} // namespace Corvell::JuceCorvellLib
