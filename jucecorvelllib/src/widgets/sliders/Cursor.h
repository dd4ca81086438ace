#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}
class IPointerControl;

/** A bar-shaped handle sliding along a horizontal or vertical track that picks one of the
    discrete values of its parameter; the track from the handle to its end (right, or down)
    is tinted, and a child named like the cursor plus "_CursorSelector" follows the handle.
    @code
    <cursor title="Octave" param="Octave" horizontal="1" margin-left="4" margin-right="4" cursor-thickness="6"
            cursor-color="ffffffff" upper-overlay-color="80000000" x="0" y="0" w="120" h="16">
      <smartcomponent title="Octave_CursorSelector" x="0" y="0" w="20" h="16"/>
    </cursor>
    @endcode
    A vertical cursor shows 1 at the top. Dragging snaps to the values, one gesture per drag;
    the pointer moves unbounded while dragging and lands on the handle at release.
    Message thread only. */
class Cursor : public DeclarativeUI::SmartComponent,
               public DeclarativeUI::IViewControlled,
               public DeclarativeUI::ISmartComponentListener
{
public:
    static constexpr const char* kSelectorSuffix = "_CursorSelector";

    Cursor(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramId);
    ~Cursor() override;

    static std::unique_ptr<Cursor> Create(const XmlNode& element, const std::string& title,
                                          DeclarativeUI::SShared& shared);
    /** Reads the cursor's attributes; throws on margins across the drag direction. */
    void SetAttributes(const XmlNode& element, DeclarativeUI::SShared& shared);

    juce::Rectangle<float> GetHandleRect() const noexcept { return mHandleRect; }
    juce::Rectangle<float> GetOverlayRect() const noexcept { return mOverlayRect; }
    DeclarativeUI::SmartComponent* GetSelector() const noexcept { return mSelector; }
    /** Null restores the toolkit's pointer; the control must outlive its use. */
    void SetPointerControl(IPointerControl* pointer) noexcept { mPointer = pointer; }

    // --- juce::Component ---
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    bool hitTest(int x, int y) override;

    // --- SmartComponent ---
    void UpdateAfterChildrenLoading() override;
    void PaintComponent(juce::Graphics& g) override;
    void UpdateChildrenBounds() override;
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- the selector's mouse ---
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDown(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

private:
    IPointerControl& Pointer() const;
    /** Margins before and after the handle along the track, scaled. */
    float LeadingMargin() const;
    float TrailingMargin() const;
    void UpdateGeometry();
    void UpdateValueFromDrag(juce::Point<float> position);
    void ShowResizeCursor(juce::Component& component);
    void CloseSelectorOutside(juce::Point<float> position);
    void BeginUnbounded(const juce::MouseEvent& event);
    /** Ends unbounded movement and puts the pointer on the handle, `downAcross` across it. */
    void EndUnbounded(const juce::MouseEvent& event, juce::Point<float> downPosition);

    bool mHorizontal = false;
    float mMarginTop = 0.0f;
    float mMarginBottom = 0.0f;
    float mMarginLeft = 0.0f;
    float mMarginRight = 0.0f;
    float mCursorThickness = 5.0f;
    juce::Colour mCursorColor {0xff000000};
    float mCursorCornerSize = 0.0f;
    bool mSelectorHoverOnly = false;
    bool mSelectorClampToEdges = false;
    juce::Colour mUpperOverlayColor {0x00ffffff};

    float mPosition = 0.0f;
    juce::Rectangle<float> mHandleRect;
    juce::Rectangle<float> mOverlayRect;
    DeclarativeUI::SmartComponent* mSelector = nullptr;
    bool mHit = false;
    IPointerControl* mPointer = nullptr;
};

} // namespace Corvell::JuceCorvellLib
