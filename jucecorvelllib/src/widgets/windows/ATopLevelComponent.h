#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/ReferencePosition.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/graphics/OpenGLRenderedSmartComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The base of the editor's popups (XML tag "toplevel"): declared hidden under a parent
    SmartComponent, it covers that parent with a click-catching panel when opened (darkened
    with "darkening-parent"), places itself (centred, or against the reference component of
    its position), stays in front, takes the keyboard focus, and gives the focus back when it
    closes. "close-on-click" closes it on a click on the panel, "close-on-escape" on Escape.

    The position applied at each opening is mReferencePosition; an owner may replace it before
    OpenComponent (a custom combo box puts its own there), and CloseComponent puts the one read
    from the XML back:
    @code
    popup.mReferencePosition = combobox.mReferencePosition;
    popup.OpenComponent();    // panel over the parent, popup placed, in front, focused
    popup.CloseComponent();   // focus back to whoever had it
    @endcode
    Derived popups extend UpdateAfterChildrenLoading, UpdateChildrenBounds, OpenComponent and
    CloseComponent, calling these first. Message thread only.
*/
class ATopLevelComponent : public OpenGLRenderedSmartComponent,
                           public DeclarativeUI::ISmartComponentListener,
                           public DeclarativeUI::ReferencePositionHandler,
                           private juce::FocusChangeListener
{
public:
    /** The bits of the flags byte; 4 is not used. */
    enum TopLevelFlags : std::uint8_t
    {
        kCloseOnClick = 1,
        kCloseOnEscape = 2,
        kDarkeningParent = 8,
        kCenterOnOpening = 16,
    };
    static constexpr std::uint32_t kDefaultDarkeningColour = 0x80000000u;
    /** The panel's fill when it does not darken: it catches clicks and shows nothing. */
    static constexpr std::uint32_t kTransparentPanelColour = 0x00FFFFFFu;

    /** `flags` are the defaults the four flag attributes change. */
    explicit ATopLevelComponent(const std::string& name, std::uint8_t flags = kCenterOnOpening);
    ~ATopLevelComponent() override;

    /** The "toplevel" tag: centre-on-opening by default, then the node's attributes. */
    static std::unique_ptr<ATopLevelComponent> Create(const XmlNode& node, const std::string& name,
                                                      DeclarativeUI::SShared& shared);

    /** Escape without shift, ctrl or alt closes it with close-on-escape; every key counts as used. */
    bool keyPressed(const juce::KeyPress& key) override;
    /** Attaches to the parent, which must be a SmartComponent: listens to it and puts the
        panel under it, hidden, in front of the other children. */
    void UpdateAfterChildrenLoading() override;
    /** Resolves "rf-container-ref" from the view's root and places itself against it. */
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    /** Opened, it opens again (panel, place, "OpenFinished"); closed, it is only re-placed. */
    void UpdateChildrenBounds() override;
    void OpenComponent() override;
    void CloseComponent() override;
    /** Reads the flags, "darkening-color" and the reference position of `node`. */
    virtual void SetTopLevelAttributes(const XmlNode& node, const std::string& name, DeclarativeUI::SShared& shared);

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentResized(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    /** "OpenFinished" (no arguments) is made when a connection asks for it. */
    bool CreateSignal(const std::string& name) override;
    /** The SmartComponent rows, the four flags and "darkening-color". */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    /** Places the component: at its position's fractions of the parent once placed against a
        reference, else centred with center-on-opening; otherwise it stays. */
    void Reposition();

    std::uint8_t GetTopLevelFlags() const noexcept { return mFlags; }
    void SetTopLevelFlags(std::uint8_t flags) noexcept { mFlags = flags; }
    bool HasTopLevelFlag(TopLevelFlags flag) const noexcept { return (mFlags & flag) != 0; }
    std::uint32_t GetDarkeningColour() const noexcept { return mDarkeningColour; }
    void SetDarkeningColour(std::uint32_t argb) noexcept { mDarkeningColour = argb; }

    /** The panel that covers the parent while open, named name + "_TransparentPanel". */
    DeclarativeUI::SmartComponent& GetTransparentPanel() noexcept { return mTransparentPanel; }
    const DeclarativeUI::SmartComponent& GetTransparentPanel() const noexcept { return mTransparentPanel; }
    /** The parent found at children-loaded time; null before, and once the parent is deleted. */
    DeclarativeUI::SmartComponent* GetTopLevelParent() const noexcept { return mParent; }
    /** The position read from the XML, put back into mReferencePosition at every close. */
    const DeclarativeUI::ReferencePosition& GetXmlReferencePosition() const noexcept { return mXmlReferencePosition; }
    /** Whoever had the keyboard focus when it opened; null once given back, or deleted. */
    DeclarativeUI::SmartComponent* GetPreviousFocus() const noexcept { return mPreviousFocus.getComponent(); }

protected:
    /** A popup or window lies over the components of its parent. */
    bool IsShownAboveOthers() const override { return true; }

private:
    void DetachFromParent();
    /** While open, the focus that moves to a component behind the popup comes back to it. */
    void globalFocusChanged(juce::Component* focused) override;
    void StopKeepingFocus();

    std::unique_ptr<boost::signals2::signal<void()>> mOpenFinished;
    DeclarativeUI::SmartComponent mTransparentPanel;
    DeclarativeUI::SmartComponent* mParent = nullptr;
    // A safe pointer: the focused component may be deleted while the popup is open.
    juce::Component::SafePointer<DeclarativeUI::SmartComponent> mPreviousFocus;
    bool mKeepingFocus = false;
    std::uint8_t mFlags = kCenterOnOpening;
    std::uint32_t mDarkeningColour = kDefaultDarkeningColour;
    DeclarativeUI::ReferencePosition mXmlReferencePosition;
};

} // namespace Corvell::JuceCorvellLib
