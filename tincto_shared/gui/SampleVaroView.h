#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/Samples/MultiSampleMemory.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "tincto_shared/gui/WaveformOutline.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{
class SShared;
class UIBuilder;
}

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** A clickable thumbnail of one memory slot, drawn with OpenGL: the trimmed part of the sample,
    each channel scaled to its own peak, with a band where the engine reports a grain. A
    toggle button: the on state is drawn as selected.
    @code
    <sampleminiview title="Slot1" memory-index="0" listen-slot="1" x="0" y="0" w="80" h="30">
      <multiple_params param="TrimStart1" title="trim-start"/>
      <multiple_params param="TrimEnd1" title="trim-end"/>
    </sampleminiview>
    @endcode
    Parameters and the memory change on the message thread, and the sample is read there
    only: the outlines are rebuilt from it in a posted update and handed to the render thread
    with the values it draws from, under a lock held only for a copy. */
class SampleVaroView : public Button,
                       public MultiSampleMemory::Listener,
                       public DeclarativeUI::IViewControlledWithParamList,
                       private juce::AsyncUpdater
{
public:
    enum Role : int
    {
        kTrimStart = 0,
        kTrimEnd,
        kGrainsFeedback
    };

    /** The values the thumbnail draws from. */
    struct State
    {
        float mTrimStart = 0.0f;
        float mTrimEnd = 1.0f;
        /** -1: no grain in the watched slot. */
        float mFeedbackPosition = -1.0f;
        bool mToggled = false;
        bool mHovered = false;
    };

    static const std::vector<std::string>& RoleNames();

    /** Reads "param" and "listen-slot"; throws CException for a bad role or a feedback
        parameter that is not a grain-feedback block. */
    static std::unique_ptr<SampleVaroView> Create(const XmlNode& element, const std::string& title,
                                                  DeclarativeUI::SShared& shared, DeclarativeUI::UIBuilder& builder);
    SampleVaroView(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                   const DeclarativeUI::ParamListDeclaration& declaration, MultiSampleMemory* memory, std::int64_t slot);
    ~SampleVaroView() override;

    /** The x of a grain at `position` in a thumbnail whose waveform spans xStart .. width. */
    static float FeedbackX(const State& state, float xStart, float width) noexcept;

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;
    // --- MultiSampleMemory::Listener ---
    void OnSampleChanged(std::int64_t slot) override;
    void OnMemoryDeleted() override {}
    // --- SmartComponent / Button ---
    void UpdateAfterChildrenLoading() override;
    void RenderOpenGL() override;
    void resized() override;
    void SetToggleState(bool on) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;

    State GetState() const;

private:
    using Outlines = std::array<WaveformOutline, 2>;
    struct RenderInputs
    {
        State mState;
        int mWidth = 0;
        int mHeight = 0;
        float mScale = 1.0f;
        float mXStart = 0.0f;
        float mMargin = 0.0f;
        float mWaveHeight = 0.0f;
        juce::Colour mStroke;
        juce::Colour mFill;
        juce::Colour mSecondaryFill;
        /** Built on the message thread; never changed once handed over. */
        std::shared_ptr<const Outlines> mOutlines;
        bool mOutlinesChanged = true;
        bool mFeedbackDirty = true;
    };

    void MarkDirty(bool waveform, bool feedback);
    void StoreLook();
    /** Message thread: rebuilds the outlines when the waveform is dirty. */
    void handleAsyncUpdate() override;
    Outlines BuildOutlines(const RenderInputs& inputs) const;

    mutable std::mutex mInputsLock;
    RenderInputs mInputs;
    // Message thread only.
    bool mWaveformDirty = true;
    // Render thread only.
    std::shared_ptr<const Outlines> mOutlines;
    float mFeedbackX = -1.0f;
};

} // namespace Corvell::JuceCorvellLib::TinctoShared
