#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/ScreenDrag.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{
class SShared;
struct ParametersAttributes;
}

namespace Corvell::JuceCorvellLib::OrreryCommon
{

/** An animated picture of an insert effect, drawn with OpenGL from the view's render pass.
    A subclass declares its parameter roles, turns parameter changes into its display state,
    builds its curve and draws it; the base owns the frame, the paddings, the fill colour and
    the two-axis drag.

    Threads: parameter changes, resizes and the mouse come on the message thread, frames on
    the render thread. The message thread writes under StateLock(); at the start of a frame the
    render thread copies what it needs under the same lock (TakeRenderState) and then builds
    and draws from its own copies only. */
class IFXScreen : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlledWithParamList
{
public:
    /** The fill colour value that means "use the foreground colour". */
    static constexpr std::uint32_t kAlphaColourNotSet = 0x00FFFFFFu;
    static constexpr float kDragPixelsPerRange = 750.0f;

    /** The screen of the element's tag, or null when the tag is not an effect screen's. */
    static std::unique_ptr<DeclarativeUI::SmartComponent> CreateScreen(const XmlNode& element,
                                                                        const std::string& title,
                                                                        DeclarativeUI::SShared& shared);
    /** The tags CreateScreen answers. */
    static std::vector<std::string> ScreenTags();

    /** A curve and its outlines, in pixels with y upwards. */
    struct CurveGeometry
    {
        std::vector<juce::Point<float>> mPoints;
        /** Triangle-strip vertices (x, y pairs) of the outline. */
        std::vector<float> mStroke;
        /** The points and the closing points, as x, y pairs: the fill's even-odd area. */
        std::vector<float> mFill;
    };

    /** Adds the points as x, y pairs to mFill, then the closing coordinates. */
    static void AppendFill(CurveGeometry& geometry, std::initializer_list<float> closing);

    /** A fill alpha (0 .. 1) as a byte: 0 up to 0, 255 from 1. */
    static std::uint8_t AlphaByte(float amount) noexcept;

    /** Role i takes the i-th bound id; roles past the end of the list stay unbound. */
    static DeclarativeUI::ParamListDeclaration PositionalDeclaration(const std::vector<std::string>& declaredNames,
                                                                     const std::vector<std::int32_t>& boundIds);
    /** The element's "param" list, in the order of the roles. */
    static std::vector<std::int32_t> ReadBoundIds(const XmlNode& element, const std::string& title,
                                                  DeclarativeUI::SShared& shared,
                                                  DeclarativeUI::ParametersAttributes& parameters);
    /** The last steps of a creation: the attributes, the tooltip, the parameters' values. */
    void FinishCreation(const XmlNode& element, DeclarativeUI::SShared& shared,
                        const DeclarativeUI::ParametersAttributes& parameters);

    /** `boundIds` in the order of `declaredNames`; missing or -1 entries leave a role unbound. */
    IFXScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
              const std::vector<std::string>& declaredNames, const std::vector<std::int32_t>& boundIds);
    ~IFXScreen() override;

    /** "padding-x-ratio", "padding-y-ratio" and "alpha-color" of the element or its style. */
    virtual void ReadScreenAttributes(const XmlNode& element, DeclarativeUI::SShared& shared);
    /** The horizontal and vertical margins of a view of that size. */
    virtual juce::Point<float> ComputePadding(float width, float height) const;
    virtual int GetHorizontalDragParamIndex() const { return -1; }
    virtual int GetVerticalDragParamIndex() const { return -1; }

    /** Reads `text` as a hexadecimal ARGB number; anything else is logged and changes nothing.
        Answers whether the colour was taken. */
    bool SetAlphaColor(const std::string& text);
    /** `text` as a hexadecimal ARGB number; anything else is logged under `owner`'s name and
        gives nothing. */
    static std::optional<std::uint32_t> ParseAlphaColour(const std::string& text, const std::string& owner);
    std::uint32_t GetAlphaColour() const;
    float GetPaddingRatioX() const noexcept { return mPaddingRatioX; }
    float GetPaddingRatioY() const noexcept { return mPaddingRatioY; }
    juce::Point<float> GetPadding() const;
    /** True until the render thread has rebuilt the geometry from the latest change. */
    bool IsGeometryDirty() const;

    // --- SmartComponent ---
    void UpdateChildrenBounds() override;
    void UpdateAfterChildrenLoading() override;
    void OnAttributeFieldChanged() override;
    void RenderOpenGL() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

    /** The drag step for a pointer at `position` (component pixels), as mouseDrag runs it. */
    void DragTo(juce::Point<int> position);

protected:
    /** What the render thread draws a frame from, copied under the lock. */
    struct Frame
    {
        float mWidth = 0.0f;
        float mHeight = 0.0f;
        float mPaddingX = 0.0f;
        float mPaddingY = 0.0f;
        float mInnerWidth = 0.0f;
        float mInnerHeight = 0.0f;
        float mScale = 1.0f;
        juce::Colour mBackground;
        juce::Colour mForeground;
        juce::Colour mFill;
    };

    /** Rebuilds mStroke and mFill (and any other cached geometry) from the render copies. */
    virtual void BuildGeometry() = 0;
    /** Draws the filled area, clipped to mFill. */
    virtual void DrawFill() = 0;
    /** Guide lines in the current colour; nothing by default. */
    virtual void DrawBackground() {}
    /** mStroke as one triangle strip in the foreground colour. */
    virtual void DrawStroke();
    virtual void DrawOverlay();
    /** Copies the subclass's display state into its render-thread copy; runs under the lock. */
    virtual void TakeRenderState() {}

    /** Guards what the message thread hands over to the render thread. */
    std::mutex& StateLock() const noexcept { return mStateLock; }
    /** The geometry is rebuilt at the next frame, which is requested. */
    void MarkGeometryDirty();
    /** A new frame without a rebuild. */
    void RequestFrame();
    void SetPaddingRatios(float x, float y) noexcept;
    /** The declared index's normalised value; none when the role is unbound. */
    std::optional<float> ReadValue(int index) const;
    /** The declared index whose role `paramId` is bound to, or -1. */
    int IndexOfParam(std::int32_t paramId) const;
    /** Whether role `role` is bound to `paramId`. */
    bool IsRole(int role, std::int32_t paramId) const noexcept;
    /** For each of `roles` bound to `paramId`: apply(role, value) under the lock. */
    template <typename Apply>
    void ForEachRole(std::int32_t paramId, std::initializer_list<int> roles, Apply&& apply)
    {
        for (const int role : roles)
        {
            if (!IsRole(role, paramId))
                continue;
            const float value = GetParameterControllerAt(role).GetValue();
            const std::lock_guard<std::mutex> lock(mStateLock);
            apply(role, value);
        }
    }
    /** A copy of message-thread state, taken under the lock. */
    template <typename T>
    T ReadLocked(const T& value) const
    {
        const std::lock_guard<std::mutex> lock(mStateLock);
        return value;
    }
    /** A rebuild when the geometry moved, else a plain frame when only colours did. */
    void Refresh(bool rebuild, bool frame);

    /** A band of `thickness` pixels from left to right, its lower edge at y, in the current colour. */
    static void DrawBand(float left, float right, float y, float thickness);
    /** Triangle-strip vertices (x, y pairs) in the current colour. */
    static void DrawStrip(const std::vector<float>& strip);
    /** The frame's width in `fill` at `edgeAlpha` on the drawing area's outer edges, clear
        on its centre line. */
    void DrawMirroredGradient(float edgeAlpha) const;
    /** The frame's width in `fill`, clear at the drawing area's bottom, at `topAlpha` at its top. */
    void DrawRisingGradient(float topAlpha) const;

    // Render thread only.
    const Frame& GetFrame() const noexcept { return mFrame; }
    std::vector<float> mStroke;
    std::vector<float> mFill;

private:
    /** Size, scale and colours as the message thread sees them. */
    void StoreLook();
    std::int32_t DragParamId(int index) const;

    mutable std::mutex mStateLock;
    // Written on the message thread under the lock.
    Frame mPending;
    bool mGeometryDirty = false;
    std::uint32_t mAlphaColour = kAlphaColourNotSet;
    // Render thread only.
    Frame mFrame;
    // Message thread only.
    float mPaddingRatioX = 0.0f;
    float mPaddingRatioY = 0.0f;
    ScreenDrag mDrag {kDragPixelsPerRange};
};

/** A screen whose display state is one value of type S: written on the message thread under
    StateLock(), copied whole for the render thread when the geometry is rebuilt. */
template <typename Base, typename S>
class WithDisplayState : public Base
{
public:
    using State = S;
    using Base::Base;

    State GetState() const { return this->ReadLocked(mState); }

protected:
    void TakeRenderState() override { mRenderState = mState; }

    State mState;
    // Render thread only.
    State mRenderState;
};

} // namespace Corvell::JuceCorvellLib::OrreryCommon
