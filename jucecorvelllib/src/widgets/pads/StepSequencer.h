#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/pads/IStepSlider.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The attributes of "step-sequencer", in the order they are read. */
struct StepSequencerAttributes
{
    /** Throws CException without "max-step". */
    static StepSequencerAttributes Read(const XmlNode& element, DeclarativeUI::SShared& shared);

    std::uint32_t mMaxSteps = 0;
    std::uint32_t mMinSteps = 1;
    juce::Colour mAccentColour {0u};
    juce::Colour mCurrentColour {0u};
    juce::Colour mAxisColour {0u};
    bool mLink = true;
    bool mAccent = true;
    bool mGlowOnAxis = false;
    bool mDrawGradient = true;
    bool mUniformStepsColour = false;
    float mResetValue = 0.5f;
    juce::Colour mGridColour {0u};
    std::uint32_t mHorizontalGrid = 1;
    std::uint32_t mVerticalGrid = 1;
    float mGradientAlpha = 0.3f;
};

/** A row of step sliders (its children) over a pattern: the active length (entry 0), the
    playing position (entry 1), then a link block and an accent block of N entries each when
    they are on, then the optional horizontal and vertical grid choices, each block right after
    the previous one. Edits with single steps (tool 0), straight lines (tool 1) or resets
    (tool 2). GUI thread only. */
class StepSequencer : public DeclarativeUI::SmartComponent,
                      public DeclarativeUI::IViewControlled,
                      public DeclarativeUI::ISmartComponentListener
{
public:
    /** `midi` (may be null) shows the steps' MIDI assignments. */
    static std::unique_ptr<StepSequencer> Create(const XmlNode& element, const std::string& title,
                                                 DeclarativeUI::SShared& shared, MidiConfigManager* midi = nullptr);
    /** Throws CException when the steps or the link and accent blocks do not fit. */
    StepSequencer(const std::string& title, const StepSequencerAttributes& attributes,
                  DeclarativeUI::IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds);
    ~StepSequencer() override;

    void SelectCurrentTool(int tool);
    void EraseAll();
    void Randomize();
    void ShiftLeft();
    void ShiftRight();
    /** The generator "Randomize" draws from; the toolkit's shared one by default. */
    void SetRandomSource(juce::Random& random) noexcept { mRandom = &random; }

    int StepIndexAt(int x) const;
    void RefreshValues();
    void ApplyStepColoursAndLinks();
    /** The alpha factor of vertical grid line `line` of `divisions`. */
    static float GridLineAlphaFactor(std::uint32_t divisions, std::uint32_t line);

    int GetTool() const noexcept { return mTool; }
    int GetCurrentStep() const noexcept { return mCurrentStep; }
    int GetActiveSteps() const noexcept { return mActiveSteps; }
    std::uint32_t GetHorizontalGrid() const noexcept { return mHorizontalGrid; }
    std::uint32_t GetVerticalGrid() const noexcept { return mVerticalGrid; }
    std::int32_t GetFirstLinkIndex() const noexcept { return mFirstLinkIndex; }
    std::int32_t GetFirstAccentIndex() const noexcept { return mFirstAccentIndex; }
    std::int32_t GetHorizontalGridIndex() const noexcept { return mHorizontalGridIndex; }
    std::int32_t GetVerticalGridIndex() const noexcept { return mHorizontalGridIndex + 1; }

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- SmartComponent ---
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void PaintComponent(juce::Graphics& g) override;
    void PaintOverlay(juce::Graphics& g) override;
    /** Disabled during a drag: the steps' release reaches no listener, so the press ends here. */
    void enablementChanged() override;

    // --- ISmartComponentListener ---
    void onSmartComponentMouseDown(DeclarativeUI::SmartComponent* step, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* step, const juce::MouseEvent& event) override;
    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent* step, const juce::MouseEvent& event) override;

private:
    struct Step
    {
        DeclarativeUI::SmartComponent* mComponent = nullptr;
        IStepSlider* mSlider = nullptr;
    };

    float EntryValue(std::int32_t entry) const;
    void SetValueAt(int x, int y);
    void SetStepValue(int index, float value);
    void SetDragEditingOfSteps(bool enabled);
    void CloseTouchedGestures(const DeclarativeUI::SmartComponent* released);
    std::vector<std::uint8_t> ReadGridChoices(std::int32_t entry, std::vector<std::uint8_t> fallback) const;
    juce::Colour GridLineColour(std::uint32_t line) const;
    void Shift(bool left);

    StepSequencerAttributes mAttributes;
    std::vector<std::int32_t> mParamIds;
    int mNbSteps = 0;
    int mMinSteps = 0;
    std::int32_t mFirstLinkIndex = 2;
    std::int32_t mFirstAccentIndex = 2;
    std::int32_t mHorizontalGridIndex = 2;
    std::vector<float> mLinkValues;
    std::vector<float> mAccentValues;
    std::vector<int> mStepWidths;
    std::vector<Step> mSteps;
    int mCurrentStep = 0;
    int mActiveSteps = 0;
    std::uint32_t mHorizontalGrid = 1;
    std::uint32_t mVerticalGrid = 1;
    std::vector<std::uint8_t> mHorizontalGridChoices;
    std::vector<std::uint8_t> mVerticalGridChoices;
    juce::Colour mStepBackgroundColour {0u};
    juce::Colour mStepColour {0u};
    juce::Colour mInactiveColour {0u};
    int mTool = 0;
    int mSavedTool = 0;
    int mPressStep = 0;
    float mPressValue = 0.0f;
    int mEditStep = 0;
    float mEditValue = 0.0f;
    std::vector<int> mTouchedSteps;
    juce::Random* mRandom;
};

} // namespace Corvell::JuceCorvellLib
