#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class MidiConfigManager;

/** Puts the main parameter at the front of the lists (an empty title beside it) unless it
    is already there; -1 is put there too, so entry 0 is always the main parameter. */
void PutMainParameterFirst(DeclarativeUI::ParametersAttributes& parameters);

/** Logs a mix-in's failure to finish a pending press; destruction goes on. */
void LogPendingPressFailure(const ISlider& slider, const std::exception& error) noexcept;

/** One slider: a view joined with the feature mix-ins of one feature tag, in the tag's order.

    The composition answers the operations on which several parts have a say by asking its
    view and its mix-ins directly, in a fixed order that the compiler resolves; nothing is
    listed at run time:
    - mouse hooks: the mix-ins in order (when the view lets them), the first that consumes
      ends it, then the view; the wheel the same without the gate;
    - drag sensitivity: the first answer other than ISlider::kOwnSensitivity (or NaN);
    - drag step: the first answer whose value is not ISlider::kNoDragValue (or NaN), else
      the view's;
    - painting: the view (unless mPaintMode is 1), then every mix-in that paints;
    - hit test: true without alpha hit testing, else the view's ANDed with every mix-in's;
    - tooltip anchor: the last mix-in that answers one, else "popup-position";
    - parameter changes and information: the view, then every mix-in that takes part.
    @code
    auto slider = SliderComposer<SoftKnob, Fader, WithFader>::Create(node, title, midi, shared);
    @endcode
    Message thread only. */
template <class View, class Tag, class... Mixins>
class SliderComposer : public View, public Mixins...
{
    static_assert(std::is_base_of_v<ISlider, View>);
    static_assert((std::is_base_of_v<SliderFeature, Mixins> && ...));

public:
    using ViewType = View;
    using TagType = Tag;

    SliderComposer(const std::string& title, const ISliderAttribute& attributes,
                   DeclarativeUI::IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds)
        : View(title, attributes, generator, paramIds), Mixins()...
    {
    }
    /** Mix-ins finish a press whose release will never come (the editor closed or was
        rebuilt in between) while the slider is still whole. */
    ~SliderComposer() override
    {
        const auto finish = [this](auto& mixin) {
            if constexpr (requires { mixin.FinishPendingPress(); })
            {
                try
                {
                    mixin.FinishPendingPress();
                }
                catch (const std::exception& error)
                {
                    LogPendingPressFailure(*this, error);
                }
            }
        };
        (finish(static_cast<Mixins&>(*this)), ...);
    }

    /** Reads, builds, binds and initialises a slider from its node; never null, every failure
        is an exception of the part that raised it. */
    static std::unique_ptr<ISlider> Create(const XmlNode& node, const std::string& title, MidiConfigManager* midiManager,
                                           DeclarativeUI::SShared& shared)
    {
        DeclarativeUI::ParametersAttributes parameters =
            DeclarativeUI::ReadParametersAttributes(node, title, shared, "param");
        PutMainParameterFirst(parameters);
        ISliderAttribute attributes;
        ISlider::InitFromXML(node, shared, attributes);
        auto slider = std::make_unique<SliderComposer>(title, attributes, parameters.mGenerator, parameters.mIds);
        DeclarativeUI::BindParametersAttributes(node, title, shared, parameters, *slider, false);
        DeclarativeUI::MidiAssignable::Init(*slider, midiManager, slider.get());
        DeclarativeUI::ApplyParametersAttributes(*slider, *slider, shared.mParamTooltipManager, parameters);
        slider->View::InitFromXML(node, shared);
        (static_cast<Mixins&>(*slider).InitFromXML(node, title, shared, parameters), ...);
        slider->UpdateAll(parameters.mIds.front());
        return slider;
    }

    // --- SliderFeature ---
    ISlider& GetSlider() override { return *this; }
    const ISlider& GetSlider() const override { return *this; }

    // --- attribute description ---
    /** The view's entries, then the read-only "type", then the mix-ins' entries. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override
    {
        static const DeclarativeUI::AttributesTable table = [this] {
            DeclarativeUI::AttributesTable built = View::GetAttributesTable();
            built.SetName(std::string(View::kViewName));
            built.AddConstant("type", DeclarativeUI::AttributeValue::Referring(Tag::kType));
            (Mixins::DescribeAttributes(built), ...);
            return built;
        }();
        return table;
    }

    // --- input ---
    bool OnMouseEvent(int kind, const juce::MouseEvent& event, int& paramRef) override
    {
        if (!this->LetFeaturesHandleMouse())
            return View::OnMouseEvent(kind, event, paramRef);
        if ((AskMouse<Mixins>(kind, event, paramRef) || ...))
            return true;
        return View::OnMouseEvent(kind, event, paramRef);
    }

    bool OnMouseWheel(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel, int& paramRef) override
    {
        if ((static_cast<Mixins&>(*this).OnMouseWheel(event, wheel, paramRef) || ...))
            return true;
        return View::OnMouseWheel(event, wheel, paramRef);
    }

    float GetDragSensitivity(const juce::MouseEvent& event, int paramId) override
    {
        float answer = ISlider::kOwnSensitivity;
        // NaN is no answer either: it would reach the drag as its sensitivity.
        const auto ask = [&](auto& mixin) {
            answer = mixin.GetDragSensitivity(event, paramId);
            return answer != ISlider::kOwnSensitivity && !std::isnan(answer);
        };
        if ((ask(static_cast<Mixins&>(*this)) || ...))
            return answer;
        return View::GetDragSensitivity(event, paramId);
    }

    DragStepResult ValueAfterDragStep(float startValue, float delta, int paramId) override
    {
        DragStepResult answer;
        const auto ask = [&](auto& mixin) {
            if constexpr (requires { mixin.ValueAfterDragStep(startValue, delta, paramId); })
                answer = mixin.ValueAfterDragStep(startValue, delta, paramId);
            else
                answer = mixin.ValueAfterDragStep(startValue, delta);
            return answer.value != ISlider::kNoDragValue && !std::isnan(answer.value);
        };
        if ((ask(static_cast<Mixins&>(*this)) || ...))
            return answer;
        return View::ValueAfterDragStep(startValue, delta, paramId);
    }

    // --- painting, hit test, tooltip anchor ---
    void PaintComponent(juce::Graphics& g) override
    {
        if (this->mPaintMode != 1)
            View::PaintComponent(g);
        const auto paint = [&](auto& mixin) {
            if constexpr (requires { mixin.Paint(g); })
                mixin.Paint(g);
        };
        (paint(static_cast<Mixins&>(*this)), ...);
    }

    bool hitTest(int x, int y) override
    {
        if (this->mSkipAlphaHitTest)
            return true;
        bool hit = View::hitTest(x, y);
        const auto ask = [&](auto& mixin) {
            if constexpr (requires { mixin.HitTest(x, y); })
                hit = mixin.HitTest(x, y) && hit;
        };
        (ask(static_cast<Mixins&>(*this)), ...);
        return hit;
    }

    /** The last mix-in's anchor that is one, else the stored "popup-position". */
    std::pair<std::int32_t, std::int32_t> GetPopupPosition() const override
    {
        juce::Point<int> kept { SliderFeature::kNoAnchor, SliderFeature::kNoAnchor };
        const auto ask = [&](const SliderFeature& mixin) {
            if (const juce::Point<int> anchor = mixin.GetTooltipAnchor(); !SliderFeature::IsNoAnchor(anchor))
                kept = anchor;
        };
        (ask(static_cast<const Mixins&>(*this)), ...);
        if (SliderFeature::IsNoAnchor(kept))
            return View::GetPopupPosition();
        return { kept.x, kept.y };
    }

    // --- parameter binding ---
    void UpdateViewFromModel(std::int32_t paramId) override { UpdateAll(paramId); }

    void OnValueNotification(std::int32_t paramId, float value) override
    {
        View::OnValueNotification(paramId, value);
        if constexpr ((RepaintsOnGhostValue<Mixins>() || ...))
            this->repaint();
    }

    void GetParamInfo(std::vector<DeclarativeUI::ParamInfoRecord>& list) const override
    {
        View::GetParamInfo(list);
        auto& self = const_cast<SliderComposer&>(*this);
        const auto extend = [&](auto& mixin) {
            if constexpr (requires { mixin.UpdateParamList(list); })
                mixin.UpdateParamList(list);
        };
        (extend(static_cast<Mixins&>(self)), ...);
        if (this->mActiveParamId == -1)
            return;
        for (DeclarativeUI::ParamInfoRecord& record : list)
            if (record.mParamId == this->mActiveParamId)
            {
                record.mFlag = 1;
                break;
            }
    }

private:
    template <class Mixin>
    static constexpr bool RepaintsOnGhostValue()
    {
        if constexpr (requires { Mixin::kRepaintsOnGhostValue; })
            return Mixin::kRepaintsOnGhostValue;
        else
            return false;
    }

    template <class Mixin>
    bool AskMouse(int kind, const juce::MouseEvent& event, int& paramRef)
    {
        Mixin& mixin = *this;
        if constexpr (requires { mixin.OnMouseEvent(kind, event, paramRef); })
            return mixin.OnMouseEvent(kind, event, paramRef);
        else
            return mixin.OnMouseEvent(event, paramRef);
    }

    /** The view's refresh, then every mix-in that follows parameter changes. */
    void UpdateAll(std::int32_t paramId)
    {
        View::UpdateViewFromModel(paramId);
        const auto follow = [&](auto& mixin) {
            if constexpr (requires { mixin.OnParamValueChanged(paramId); })
                mixin.OnParamValueChanged(paramId);
            else if constexpr (requires { mixin.OnParamValueChanged(); })
                mixin.OnParamValueChanged();
            else if constexpr (requires { mixin.UpdateSum(paramId); })
                mixin.UpdateSum(paramId);
        };
        (follow(static_cast<Mixins&>(*this)), ...);
    }
};

} // namespace Corvell::JuceCorvellLib
