#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/widgets/rolls/PianoRollWithFloatParams.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class ISlider;

/** The velocity lane of a float-parameter sequencer ("velocityroll"): a 128-row roll whose
    notes are shown by child sliders, one per note slot, named <roll>_Slider_S<s>_I<k>; each
    slider edits its slot's velocity parameter itself. Dragging one highlighted slider drags
    every highlighted one by the same amount. GUI thread only. */
class VelocityRollWithFloatParams : public PianoRollWithFloatParams, public DeclarativeUI::ISmartComponentListener
{
public:
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& element, const std::string& title,
                                                                 DeclarativeUI::SShared& shared);

    /** Throws unless the first nine roles are bound. */
    VelocityRollWithFloatParams(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                const DeclarativeUI::ParamListDeclaration& declaration, std::uint32_t steps,
                                std::int32_t slots, bool editSelects);
    ~VelocityRollWithFloatParams() override;

    void WriteModel() override;
    void NotifyEditedNote() override;
    std::int32_t GetMaxParam1Value() const override;
    bool SetParam1OfNote(std::int32_t row, std::int32_t start, float delta) override;
    /** A slot role updates its slider; a step's state its first slider. */
    void ReadSlotRole(std::int32_t role) override;
    void AfterModelRead() override;
    /** Finds the slot sliders; throws "Missing sliders" when one is absent. */
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    /** Highlights that slot's slider besides the others; (-1, -1) removes every highlight. */
    void SetEditedNote(std::int32_t step, std::int32_t slot) override;

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* source, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDown(DeclarativeUI::SmartComponent* source, const juce::MouseEvent& event) override;
    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent* source, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* source, const juce::MouseEvent& event) override;

    /** The slider of slot index s·M + k, null when absent or gone. */
    ISlider* GetSlider(std::size_t index) const;
    const std::vector<std::array<std::int32_t, 2>>& GetHighlighted() const noexcept { return mHighlighted; }

private:
    enum class Forward
    {
        Drag,
        Up
    };

    void UpdateSlider(std::int32_t index);
    void Highlight(std::int32_t step, std::int32_t slot);
    void ClearHighlights();
    /** The slot index of `component` among the sliders, -1 for none. */
    std::int32_t SliderIndexOf(const DeclarativeUI::SmartComponent* component) const;
    /** Each highlighted slider other than `source`, in highlight order. */
    std::vector<ISlider*> Followers(const DeclarativeUI::SmartComponent* source) const;
    void ForwardToFollowers(Forward kind, DeclarativeUI::SmartComponent* source, const juce::MouseEvent& event);

    std::int32_t mSlotCount;
    // Safe pointers: a slider may be removed from the view before the roll.
    std::vector<juce::Component::SafePointer<ISlider>> mSliders;
    std::vector<std::array<std::int32_t, 2>> mHighlighted;
    std::vector<juce::Point<float>> mFollowerStarts;
    bool mDispatching = false;
};

} // namespace Corvell::JuceCorvellLib
