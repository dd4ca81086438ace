#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <boost/signals2/signal.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Sample start, sample end, loop start and loop end of a sample as draggable marker lines,
    drawn with OpenGL over a sample display (XML tag "samplemarker"). Each position is a
    normalized parameter found by its title ("Sample Start", "Sample End", "Loop Start",
    "Loop End"); "Loop Active", "Tune Position" and "Feedback" are shown, never written.
    @code
    <samplemarker title="Markers" min-loop-w="64" loop-fill-color="#20FFFFFF" x="0" y="0" w="400" h="120">
      <multiple_params param="Start" title="Sample Start"/>
      <multiple_params param="End" title="Sample End"/>
      <multiple_params param="LoopStart" title="Loop Start"/>
      <multiple_params param="LoopEnd" title="Loop End"/>
    </samplemarker>
    @endcode
    The markers stay ordered: start before end, the loop inside them and at least the minimum
    loop length long (set by "SampleLength" or "SampleLengthAndSR" from the display). A drag
    pushes the markers in its way, writing their parameters within one gesture per drag.
    Message thread; the render hook reads the positions while the root view locks the message
    thread out. */
class SampleMarker : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    enum MarkerKind : int
    {
        kSampleStart = 0,
        kSampleEnd = 1,
        kLoopStart = 2,
        kLoopEnd = 3,
        kLoopActive = 4,
        kTunePosition = 5,
        kFeedback = 6,
        kRoleCount = 7
    };
    static constexpr int kNoMarker = 4;
    using Triangle = std::array<juce::Point<float>, 3>;

    SampleMarker(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                 const std::vector<std::int32_t>& paramIds, const std::vector<std::string>& titles);
    ~SampleMarker() override;

    /** Throws CException for a node without parameters or with both minimum-loop attributes. */
    static std::unique_ptr<SampleMarker> Create(const XmlNode& element, const std::string& title,
                                                DeclarativeUI::SShared& shared);
    void InitFromXML(const XmlNode& element, DeclarativeUI::SShared& shared);
    using ADrawable::InitFromXML;
    /** The element's parameter ids; a lone "param" is a list of one. Throws CException when
        there are none. */
    static std::vector<std::int32_t> ReadMarkerParamIds(const XmlNode& element, const std::string& title,
                                                        DeclarativeUI::SShared& shared,
                                                        std::vector<std::string>& titles);

    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;
    bool CreateSlot(const std::string& name) override;
    using IViewControlled::CreateSlot;
    bool CreateSignal(const std::string& name) override;
    using IViewControlled::CreateSignal;
    void UpdateViewFromModel(std::int32_t paramId) override;
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void RenderOpenGL() override;
    void UpdateChildrenBounds() override;

    // --- own virtual operations ---
    virtual void ComputeMargins(float width, float height, float& leftMargin) const;
    /** The position a drag asks for, kept within [0, 1]. */
    virtual float ConstrainPosition(float position) const;
    virtual void RebuildHandles();
    virtual void OnZoomChanged(double /*length*/, double /*start*/) {}
    virtual void BeforeRenderMarkers(int /*width*/, int /*height*/) {}
    virtual void AfterRenderMarkers(int /*width*/, int /*height*/) {}

    /** Moves the marker of `paramId` to `value` within the order; writes it back when it had to
        move or when `forced`. Nothing while the constraints are off. */
    void SetMarkerValue(std::int32_t paramId, float value, bool forced);
    /** The marker under a point, kNoMarker when none. */
    int HitTest(juce::Point<float> point) const;
    float PositionToX(float position) const noexcept;
    float XToPosition(float x) const noexcept;

    float GetPosition(int marker) const noexcept { return mPositions[static_cast<std::size_t>(marker)]; }
    const Triangle& GetHandle(int marker) const noexcept { return mHandles[static_cast<std::size_t>(marker)]; }
    int GetHoveredMarker() const noexcept { return mHovered; }
    float GetMinimumLoopLength() const noexcept { return mMinLoopLength; }
    std::int32_t GetMinLoopFrames() const noexcept { return mMinLoopFrames; }
    float GetMinLoopMilliseconds() const noexcept { return mMinLoopMs; }
    float GetMarkerHeightRatio() const noexcept { return mMarkerHeightRatio; }
    bool IsLoopActive() const noexcept { return mLoopActive; }
    bool IsLoopResetPending() const noexcept { return mLoopResetPending; }
    bool AreConstraintsOff() const noexcept { return mConstraintsOff; }
    bool IsFillingOutsideMarkers() const noexcept { return mFillOutside; }
    bool IsHidingLoopWhenInactive() const noexcept { return mHideLoopWhenInactive; }
    bool IsPreservingLoopSize() const noexcept { return mPreserveLoopSize; }
    bool HasBottomLine() const noexcept { return mBottomLine; }
    bool HasFullLoopHandles() const noexcept { return mFullLoopHandles; }
    float GetTunePosition() const noexcept { return mTunePosition; }
    float GetFeedbackPosition() const noexcept { return mFeedbackPosition; }
    /** The list position of the parameter of a role, -1 when none has its title. */
    std::int32_t GetRoleIndex(int role) const noexcept { return mRoles[static_cast<std::size_t>(role)]; }
    juce::Colour GetMarkerColour(int marker) const noexcept { return mMarkerColours[static_cast<std::size_t>(marker)]; }

    juce::Colour GetSampleMarkerColour() const noexcept { return mSampleMarkerColour; }
    void SetSampleMarkerColour(juce::Colour colour);
    juce::Colour GetLoopMarkerColour() const noexcept { return mLoopMarkerColour; }
    void SetLoopMarkerColour(juce::Colour colour);
    juce::Colour GetMarkerHoverColour() const noexcept { return mMarkerHoverColour; }
    void SetMarkerHoverColour(juce::Colour colour);
    juce::Colour GetLoopFillColour() const noexcept { return mLoopFillColour; }
    void SetLoopFillColour(juce::Colour colour);

protected:
    /** Draws the markers; the projection is set. */
    void RenderMarkers(int width, int height);

private:
    void RebuildHandle(int marker);
    void SetHovered(int marker);
    void Push(int marker, float value, bool markPending);
    void WriteMarker(int marker, float value, bool echo);
    float ReadRole(int role) const;
    std::int32_t RoleParamId(int role) const;
    int RoleOfParam(std::int32_t paramId) const;
    void SetMinLoopFromFrames(int frames);
    void SetMinLoopFromFramesAndRate(double frames, double rate);
    void NewZoom(double length, double start);
    void BeginDragGestures();
    void EndDragGestures();

    std::array<float, 4> mPositions {0.0f, 1.0f, 0.0f, 1.0f};
    std::array<juce::Colour, 4> mMarkerColours;
    std::array<Triangle, 4> mHandles {};
    int mHovered = kNoMarker;
    std::array<std::int32_t, kRoleCount> mRoles {-1, -1, -1, -1, -1, -1, -1};
    float mTunePosition = 0.5f;
    float mFeedbackPosition = 0.0f;
    float mLeftMargin = 0.0f;
    float mDrawingWidth = 0.0f;
    float mViewStart = 0.0f;
    float mViewLength = 1.0f;
    float mMinLoopLength = 0.0f;
    std::int32_t mMinLoopFrames = 0;
    float mMinLoopMs = 1.0f;
    float mMarkerHeightRatio = 0.15f;
    float mSavedLoopLength = 0.0f;
    bool mLoopActive = false;
    bool mUpdateLocked = false;
    bool mLoopResetPending = false;
    bool mConstraintsOff = false;
    bool mFillOutside = true;
    bool mHideLoopWhenInactive = false;
    bool mBottomLine = false;
    bool mFullLoopHandles = false;
    bool mPreserveLoopSize = false;
    juce::Colour mSampleMarkerColour {0xFFFFFFFF};
    juce::Colour mLoopMarkerColour {0xFFFFFFFF};
    juce::Colour mMarkerHoverColour {0x00FFFFFF};
    juce::Colour mLoopFillColour {0x00FFFFFF};
    /** The list positions whose gestures a drag holds open. */
    std::vector<std::int32_t> mDragGestures;
    std::unique_ptr<boost::signals2::signal<void(double, double)>> mOptimalZoom;
};

} // namespace Corvell::JuceCorvellLib
