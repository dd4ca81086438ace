#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/MouseEnterGroup.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/graphics/OpenGLRenderedSmartComponent.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The counts a modulation editor is declared with. */
struct ModulationEditorAttributes
{
    /** "nb-src", required. */
    std::uint32_t mNbSrc = 0;
    /** "src-limit": slots per destination in the slot layout, otherwise the sources
        considered; "nb-src" when absent. */
    std::uint32_t mSrcLimit = 0;
    /** "nb-dest", required. */
    std::uint32_t mNbDest = 0;

    /** The largest "src-limit": the editors look up, lay out and signal every slot or source
        below it, and address their knobs and sources with 8 bits. */
    static constexpr std::uint32_t kMaxSrcLimit = 256;

    /** Reads the element, then its predefined style; a missing count, or a "src-limit" that is
        negative or above kMaxSrcLimit, throws. */
    static ModulationEditorAttributes Read(const XmlNode& element, const std::string& name,
                                           const DeclarativeUI::SShared& shared);
};

/** The parameters a modulation editor's element lists ("param" and "multiple_params"), with
    no fixed roles: the editor's parameter list finds its roles by the lists' titles. */
DeclarativeUI::ParamListDeclaration ReadModulationEditorParams(const XmlNode& element, const std::string& name,
                                                               DeclarativeUI::SShared& shared);

/** The pop-up editor shared by many owners (drag sources, drop destinations): it opens 50 ms
    after the pointer enters an owner, stays open while the pointer is over the owner or over
    the editor, and closes 50 ms after both are left.
    @code
    void Owner::mouseEnter(const juce::MouseEvent&) { editor->ShowForOwner(*this); }
    void Owner::mouseExit(const juce::MouseEvent&)  { editor->OwnerLeft(); }
    @endcode
    Concrete editors build their content for the current owner in Refresh. The owner pointer
    is kept after closing until the next owner shows it. GUI thread only; the timers run on it.
*/
class IModulationEditor : public ModulationEditorAttributes,
                          public OpenGLRenderedSmartComponent,
                          public MouseEnterGroup,
                          public juce::MultiTimer
{
public:
    /** What an editor is opened for. */
    class OwnerComp
    {
    public:
        virtual ~OwnerComp() = default;
        virtual bool IsOwnerHovered() const = 0;
        /** The owner's source or destination index. */
        virtual std::int32_t GetOwnerIndex() const = 0;
        /** The owner's bounds in the coordinates of the editor's parent. */
        virtual juce::Rectangle<int> GetOwnerArea() const = 0;
    };

    enum TimerId
    {
        kOpenTimer = 0,
        kCloseTimer = 1
    };
    static constexpr int kHoverDelayMs = 50;

    IModulationEditor(const XmlNode& element, const std::string& name, const DeclarativeUI::SShared& shared);
    ~IModulationEditor() override;

    /** The pointer entered `owner`: remember it and open 50 ms later. */
    void ShowForOwner(OwnerComp& owner);
    /** The pointer left an owner: close 50 ms later unless the pointer is back by then. */
    void OwnerLeft();
    /** Sets the owner without the open delay (a drag entering a destination); the caller
        calls Refresh. */
    void SetOwner(OwnerComp* owner, juce::Rectangle<int> area, std::int32_t index);
    /** An owner going away before the editor calls this, so no timer reaches it. */
    void ForgetOwner(const OwnerComp* owner) noexcept;

    OwnerComp* GetOwner() const noexcept { return mOwner; }
    juce::Rectangle<int> GetOwnerArea() const noexcept { return mOwnerArea; }
    std::int32_t GetOwnerIndex() const noexcept { return mOwnerIndex; }

    /** Whether the pointer is inside the editor's own group. */
    bool IsEditorHovered() const noexcept { return mEditorHovered; }
    bool IsHovered() const override { return IsEditorHovered(); }

    /** Rebuilds the content for the current owner and opens the editor, or closes it when
        there is nothing to show. */
    virtual void Refresh() = 0;

    void MouseEnteredGroup(const juce::MouseEvent& event) override;
    void MouseExitedGroup(const juce::MouseEvent& event) override;
    void timerCallback(int timerId) override;

protected:
    /** The event's position in the coordinates of the editor's parent. */
    juce::Point<int> PositionInParent(const juce::MouseEvent& event) const;

    OwnerComp* mOwner = nullptr;
    juce::Rectangle<int> mOwnerArea;
    std::int32_t mOwnerIndex = 0;
    bool mEditorHovered = false;
};

} // namespace Corvell::JuceCorvellLib
