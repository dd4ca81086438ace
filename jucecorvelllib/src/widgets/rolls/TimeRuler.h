#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <boost/signals2/signal.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A horizontal graduated scale from 0 to a maximum value ("timeruler"), at the top of a
    zoomable time display. It lies in a clipping parent; zooming widens it and scrolling moves
    it left, so its x always stays in [unzoomed width - width, 0]. Dragging sideways scrolls,
    dragging down zooms in and up zooms out. Every change emits "ZoomChanged"(visible
    fraction, start fraction); "NewZoom" takes the same pair, so two rulers can follow each
    other:
    @code
    <timeruler title="Ruler" w="400" h="30" max_time="60" ruler_height="30" zoom_reset="1"/>
    @endcode
    GUI thread only. */
class TimeRuler : public DeclarativeUI::SmartComponent
{
public:
    using ZoomSignal = boost::signals2::signal<void(double, double)>;

    static inline const std::vector<float> kDefaultZoomLevels {0.125f, 0.25f, 0.5f, 1.0f,  5.0f,
                                                                10.0f,  20.0f, 100.0f, 500.0f, 1000.0f};

    /** Throws a CException on a missing "max_time" or "ruler_height", when both
        "max-zoom-factor" and "min-time-interval" are given, or on a zoom level out of the
        float range. */
    static std::unique_ptr<TimeRuler> Create(const XmlNode& element, const std::string& title,
                                             DeclarativeUI::SShared& shared);
    /** The interval list of a "specific-zoom-levels" text: empty when the text is not a list
        of positive decimals separated by commas; a level out of the float range throws the
        builder's CException naming the attribute and the level. */
    static std::vector<float> ParseZoomLevels(const std::string& text);

    TimeRuler(const std::string& name, float maxValue, int rulerHeight, float defaultZoom);
    ~TimeRuler() override;

    bool CreateSignal(const std::string& name) override;
    bool CreateSlot(const std::string& name) override;

    void ApplyZoomFactor(float factor);
    /** A zoom <= 0 applies the default zoom. */
    void SetZoom(float zoom);
    void ScrollBy(int dx);
    void NotifyZoomChanged();
    void SetMaxValue(float value);
    void AutoZoom(double fraction);
    void NewZoom(double visibleFraction, double startFraction);

    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void PaintComponent(juce::Graphics& g) override;
    void UpdateChildrenBounds() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

    float GetZoom() const noexcept { return mZoom; }
    int GetMaxZoom() const noexcept { return mMaxZoom; }
    int GetBaseWidth() const noexcept { return mBaseWidth; }
    float GetMaxValue() const noexcept { return mMaxValue; }
    float GetDefaultZoom() const noexcept { return mDefaultZoom; }
    bool GetDisplayMouse() const noexcept { return mDisplayMouse; }
    const std::vector<float>& GetZoomLevels() const noexcept { return mZoomLevels; }
    bool IsMouseDownInRuler() const noexcept { return mMouseDownInRuler; }

    void SetMaxZoom(int maxZoom) noexcept { mMaxZoom = maxZoom; }
    void SetMinTimeInterval(float interval);
    void SetZoomReset(bool reset, bool automatic) noexcept
    {
        mZoomReset = reset;
        mAutoZoomReset = automatic;
    }
    void SetDisplayMouse(bool display) noexcept { mDisplayMouse = display; }
    void SetZoomLevels(std::vector<float> levels) { mZoomLevels = std::move(levels); }

protected:
    /** The band height in pixels. */
    int GetBandHeight() const;
    /** The plain number scale, also painted by derived rulers in their plain mode. */
    void PaintPlainScale(juce::Graphics& g);
    /** The press and drag steps once the positions are known (x as screen x, or x inside the
        display; y as component y with the pointer shown, else screen y). */
    void BeginDrag(int lastX, int lastY);
    void DragTo(int x, int y);

    float mMaxValue;
    float mRulerHeightRatio = 1.0f;
    int mRulerHeight;
    int mBaseWidth = 0;
    float mZoom = 1.0f;
    float mAnchorRatio = 0.0f;
    int mAnchorX = 0;
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    bool mDragging = false;
    int mLastHeight = 0;
    int mLastWidth = 0;
    bool mMouseDownInRuler = false;
    bool mZoomReset = false;
    bool mAutoZoomReset = false;
    float mDefaultZoom;
    int mMaxZoom = 256;
    float mMinTimeInterval = -1.0f;
    bool mDisplayMouse = true;
    std::vector<float> mZoomLevels = kDefaultZoomLevels;
    bool mInZoom = false;
    bool mNotifying = false;

private:
    /** The drag's reference position of a screen point; empty without a display there. */
    std::optional<juce::Point<int>> DragPosition(const juce::MouseEvent& event) const;

    std::unique_ptr<ZoomSignal> mZoomChanged;
    std::unique_ptr<boost::signals2::signal<void()>> mAutoZoomResetSignal;
};

} // namespace Corvell::JuceCorvellLib
