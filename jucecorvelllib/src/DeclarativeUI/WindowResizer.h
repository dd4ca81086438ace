#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <juce_events/juce_events.h>

#include <cstdint>

namespace juce
{
class Component;
}

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The steps of a window resizer button: "width-resize" and "height-resize". */
struct ResizerAttributes
{
    std::int32_t mWidthStep = 0;
    std::int32_t mHeightStep = 0;
};

/** Reads the two steps from the node, then its style (integer expressions, default 0). */
ResizerAttributes ReadResizerAttributes(const XmlNode& node, const SShared& shared);

/** What components need of the editor's root view: its width, the height last asked of it
    (before it was fitted to the screen), a resize that keeps its position, and whether the
    builder is switching resolutions. The root view implements it. */
class IResizableRootView
{
public:
    virtual ~IResizableRootView() = default;

    /** True while the builder switches resolutions: sizes then apply at once, unanimated. */
    virtual bool IsChangingResolution() const = 0;
    virtual int GetRootWidth() const = 0;
    virtual int GetRequestedHeight() const = 0;
    virtual void SetSizeKeepPosition(int width, int height) = 0;
};

/** Grows the root view by one step when its button is switched on and shrinks it by the same
    step when it is switched off, to open and close an extra panel at the edge of the editor.
    A resize asked before the root view exists is retried every 50 ms until it does. The
    builder calls ReapplyResize after every resolution change, which sets the root view's size
    afresh. Message thread only, the retry timer included.
*/
class IWindowResizer : public ResizerAttributes, public juce::Timer
{
public:
    ~IWindowResizer() override { stopTimer(); }

    /** One step: by floor(step × scale) pixels, + when growing, − when shrinking. Without a
        root view the resize waits. */
    void Resize(float scale, juce::Component* rootView, bool grow);
    /** When switched on, grows once more. */
    virtual void ReapplyResize();
    void timerCallback() override;

    bool IsPending() const noexcept { return mPending; }

protected:
    /** The button's toggle state. */
    virtual bool IsSwitchedOn() const = 0;
    /** The GUI scale of the button's view. */
    virtual float GetResizeScale() const = 0;
    /** The root view of the button's view, when there is one yet. */
    virtual juce::Component* GetResizeRootView() const = 0;

private:
    bool mPending = false;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
