#pragma once

/** The editor view in the AAX bridge: the plain editor view plus the record in which the
    bridge leaves its host interface after `attached`, so that mouse gestures on the editor's
    parameter-bound widgets reach the AAX host (down, up and drag, with the widget's parameter
    id; internal parameters are not the host's and are not reported). */

#include "platform/aax/AAXHostNotifier.h"
#include "wrapperlib/src/VST3/EditorPlugView.h"

#include <cstdint>

namespace Corvell::WrapperLib
{

class AAXJucedBaseView final : public EditorPlugView, public Corvell::AAXHostNotifier, public juce::MouseListener
{
public:
    AAXJucedBaseView(Steinberg::Vst::EditController* controller, juce::Component& content);
    ~AAXJucedBaseView() override;

    /** The host parameter of the bound widget at or above `component`, up to `top`; -1 when
        there is none. */
    static std::int32_t FindBoundParameter(const juce::Component* component, const juce::Component* top);

    // juce::MouseListener, for every component inside the content.
    void mouseDown(const juce::MouseEvent& event) override { Report(event, Corvell::kMouseDown); }
    void mouseUp(const juce::MouseEvent& event) override { Report(event, Corvell::kMouseUp); }
    void mouseDrag(const juce::MouseEvent& event) override { Report(event, Corvell::kMouseDrag); }

private:
    void Report(const juce::MouseEvent& event, std::int32_t kind);
};

} // namespace Corvell::WrapperLib
