/*
 * Listens to the mouse over the whole editor and passes gestures on parameter-bound widgets to the
 * AAX host. An event climbs from the component that was hit to the nearest bound one, whose
 * parameter id is handed over with the kind of gesture. Without a host or a non-negative id the
 * event is dropped.
 */
#include "wrapperlib/src/VST3/AAXJucedBaseView.h"

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "wrapperlib/src/VST3/BaseControllerGuard.h"
#include "wrapperlib/src/VST3/LinuxMessageLoop.h"

namespace Corvell::WrapperLib
{

using JuceCorvellLib::DeclarativeUI::IViewControlled;
using JuceCorvellLib::DeclarativeUI::SmartComponent;

AAXJucedBaseView::AAXJucedBaseView(Steinberg::Vst::EditController* controller, juce::Component& content)
    : EditorPlugView(controller, content)
{
    // Every widget's events, without each widget knowing about the host.
    content.addMouseListener(this, true);
}

AAXJucedBaseView::~AAXJucedBaseView()
{
    GuardHostCallVoid("AAXJucedBaseView::~AAXJucedBaseView", [&] {
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        if (auto* content = GetContent())
            content->removeMouseListener(this);
    });
}

std::int32_t AAXJucedBaseView::FindBoundParameter(const juce::Component* component, const juce::Component* top)
{
    for (; component != nullptr; component = component->getParentComponent())
    {
        const auto* smart = dynamic_cast<const SmartComponent*>(component);
        // The first binding found ends the climb, even when its id is negative or it throws; a
        // bound widget further up is not asked instead.
        if (const auto* binding = smart != nullptr ? dynamic_cast<IViewControlled*>(smart->GetBindingHook()) : nullptr)
        {
            try
            {
                // The parameter the widget shows now.
                const std::int32_t id = binding->GetParameterController(-1).GetParamId();
                return id >= 0 ? id : -1;
            }
            catch (const std::exception&)
            {
                return -1; // a binding with nothing bound yet
            }
        }
        // Tested after the component itself, so a binding on `top` still counts.
        if (component == top)
            break;
    }
    return -1;
}

void AAXJucedBaseView::Report(const juce::MouseEvent& event, std::int32_t kind)
{
    // Stays null until the bridge has left its host interface here, so earlier gestures are
    // ignored.
    if (mAAXHost == nullptr)
        return;
    const std::int32_t id = FindBoundParameter(event.originalComponent, GetContent());
    if (id < 0)
        return;
    GuardHostCallVoid("AAXJucedBaseView::Report", [&] { mAAXHost->HandleParameterMouseEvent(id, kind); });
}

} // namespace Corvell::WrapperLib
