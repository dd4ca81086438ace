#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Samples/MultiSampleMemory.h"

#include <boost/signals2/signal.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One slot of a MultiSampleMemory drawn with OpenGL as a filled outline per channel (XML tag
    "sampleviewer"); it follows the slot as its sample changes.
    @code
    <sampleviewer title="Sample" memory-index="0" listen-slot="SLOT" curve-color="#80C0FF"
                  x="0" y="0" w="400" h="120"/>
    @endcode
    "listen-slot" "all" follows every slot and shows nothing. The drawables are painted only
    while nothing is shown (the empty look). Signals: "ZoomChanged"(length, start),
    "LengthChanged"(seconds), "SampleLength"(frames), "SampleLengthAndSR"(frames, rate),
    "ClickOnEmptyWaveform"(); slots "NewZoom"(length, start), "ListenSlot"(slot) and
    "SetCurveColor"(colour text). Message thread; the render hook reads the outlines while the
    root view locks the message thread out. */
class SampleViewer : public DeclarativeUI::SmartComponent, public MultiSampleMemory::Listener
{
public:
    using Outline = std::vector<juce::Point<float>>;

    /** Registers with `memory` (may be null: an unbound, empty viewer) for `slot`. */
    SampleViewer(const std::string& name, MultiSampleMemory* memory, std::int64_t slot, juce::Colour curveColour);
    ~SampleViewer() override;

    /** Reads "listen-slot" (required: "all" or an expression) and "curve-color" (white when absent). */
    static std::unique_ptr<SampleViewer> Create(const XmlNode& element, const std::string& title,
                                                MultiSampleMemory* memory, DeclarativeUI::SShared& shared);

    bool CreateSignal(const std::string& name) override;
    bool CreateSlot(const std::string& name) override;
    void OnSampleChanged(std::int64_t slot) override;
    void OnMemoryDeleted() override {}
    void RenderOpenGL() override;
    void PaintComponent(juce::Graphics& g) override;
    void UpdateChildrenBounds() override;
    void UpdateAfterChildrenLoading() override;
    void mouseDown(const juce::MouseEvent& event) override;

    // --- own virtual operations ---
    virtual void BeforeRenderCurves() {}
    virtual void AfterRenderCurves() {}
    /** No horizontal margin, a vertical one of 5 % of the height. */
    virtual void ComputeMargins(float width, float height, float& horizontal, float& vertical) const;

    /** Follows another slot of the memory. */
    void ListenSlot(std::int64_t slot);
    void NewZoom(double length, double start);
    void SetCurveColour(juce::Colour colour);
    /** Rebuilds both outlines from the slot's sample and the zoom. */
    void BuildOutlines();

    const std::array<Outline, 2>& GetOutlines() const noexcept { return mOutlines; }
    juce::Colour GetCurveColour() const noexcept { return mCurveColour; }
    bool IsDirty() const noexcept { return mDirty; }
    double GetZoomStart() const noexcept { return mZoomStart; }
    double GetZoomEnd() const noexcept { return mZoomEnd; }

private:
    void EmitZoomChanged(double length, double start);

    float mHorizontalMargin = 0.0f;
    float mVerticalMargin = 0.0f;
    float mDrawingHeight = 0.0f;
    float mDrawingWidth = 0.0f;
    std::array<Outline, 2> mOutlines;
    juce::Colour mCurveColour;
    bool mDirty = false;
    double mZoomStart = 0.0;
    double mZoomEnd = 1.0;
    bool mSendZoomPending = true;

    std::unique_ptr<boost::signals2::signal<void(double, double)>> mZoomChanged;
    std::unique_ptr<boost::signals2::signal<void(double)>> mLengthChanged;
    std::unique_ptr<boost::signals2::signal<void(int)>> mSampleLength;
    std::unique_ptr<boost::signals2::signal<void(double, double)>> mSampleLengthAndSR;
    std::unique_ptr<boost::signals2::signal<void()>> mClickOnEmptyWaveform;
};

} // namespace Corvell::JuceCorvellLib
