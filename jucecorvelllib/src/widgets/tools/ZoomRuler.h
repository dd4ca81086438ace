#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <boost/signals2/signal.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A horizontal ruler over 0 … max value that is also the zoom control of the view under it
    ("zoomruler"): the visible window [start, end] lies in [0, 1]; dragging sideways pans it,
    dragging down zooms in and up zooms out around the press point, a double click resets it.
    Every change emits "ZoomChanged"(span, start).
    @code
    <zoomruler title="Ruler" x="0" y="0" w="400" h="24" max-value="10" max-zoom-factor="256"/>
    @endcode
    Message thread only. */
class ZoomRuler : public DeclarativeUI::SmartComponent
{
public:
    using ZoomSignal = boost::signals2::signal<void(double, double)>;
    static constexpr double kDefaultMaxZoomFactor = 512.0;

    /** One graduation mark: x in pixels, tick height, and the label text (empty for none). */
    struct Tick
    {
        int mX = 0;
        int mHeight = 0;
        std::string mLabel;
    };
    /** The minor step, the major step and whether only major steps are labelled. */
    struct Steps
    {
        double mMinor = 1.0;
        double mMajor = 1.0;
        bool mThinned = false;
    };

    static std::unique_ptr<ZoomRuler> Create(const XmlNode& element, const std::string& title,
                                             DeclarativeUI::SShared& shared);

    ZoomRuler(const std::string& name, float maxValue, double maxZoomFactor, bool displayMouse);
    ~ZoomRuler() override;

    /** The steps for labels `labelWidth` wide at `pixelsPerUnit`. */
    static Steps ChooseSteps(double labelWidth, double pixelsPerUnit);
    /** The marks of the window [start, end] of 0 … maxValue over `width` x `height` pixels;
        never more than one mark per pixel column. */
    static std::vector<Tick> PlanTicks(double start, double end, float maxValue, int width, int height,
                                       double labelWidth);

    void ResetZoom();
    /** Stored as given; the marks stay bounded whatever the values. */
    void NewZoom(double span, double start);
    void SetMaxValue(float value);

    /** The press and drag steps at component positions, as the mouse handlers run them. */
    void Press(juce::Point<float> position);
    void DragTo(juce::Point<int> position);

    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void PaintComponent(juce::Graphics& g) override;
    void resized() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

    double GetStart() const noexcept { return mStart; }
    double GetEnd() const noexcept { return mEnd; }
    double GetAnchor() const noexcept { return mAnchor; }
    float GetMaxValue() const noexcept { return mMaxValue; }
    double GetMinimumSpan() const noexcept { return mMinimumSpan; }
    bool GetDisplayMouse() const noexcept { return mDisplayMouse; }

private:
    void EmitZoomChanged();

    double mStart = 0.0;
    double mEnd = 1.0;
    double mAnchor = 0.0;
    juce::Point<int> mLast;
    float mMaxValue;
    double mMinimumSpan;
    bool mDisplayMouse;
    ZoomSignal mZoomChanged;
};

} // namespace Corvell::JuceCorvellLib
