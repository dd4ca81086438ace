/*
 * Maps element tag names to the functions that build the older slider components. A fixed table
 * pairs each name with a creator; most entries share one template that hands a creation request to
 * the widget class's own Create, while the joystick path uses the general element creator. The
 * single slider serves both a knob and a fader name, and so does the double one.
 */
#include "jucecorvelllib/src/widgets/sliders/SliderComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/widgets/sliders/DoubleSlider.h"
#include "jucecorvelllib/src/widgets/sliders/HoverableSlider.h"
#include "jucecorvelllib/src/widgets/sliders/Joystick.h"
#include "jucecorvelllib/src/widgets/sliders/JoystickPath.h"
#include "jucecorvelllib/src/widgets/sliders/JoystickPathNames.h"
#include "jucecorvelllib/src/widgets/sliders/Slider.h"
#include "jucecorvelllib/src/widgets/sliders/TessaroWaveDrawer.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::SmartComponent;

// The learn records show the assignments of the builder's MIDI configuration.
template <typename T>
std::unique_ptr<SmartComponent> CreateSlider(const ComponentCreation& creation)
{
    // A class entered in the table through this template needs a static Create that accepts these
    // four arguments and returns a pointer convertible to the SmartComponent one.
    return T::Create(creation.mElement, creation.mTitle, creation.mBuilder.GetMidiAssignmentManager(),
                     creation.mShared);
}

// The sliders read their nodes themselves; the joystick's children are components.
constexpr std::array kSliderTags {
    ComponentTag { "knob", &CreateSlider<Slider>, false },
    ComponentTag { "fader", &CreateSlider<Slider>, false },
    ComponentTag { "double_knob", &CreateSlider<DoubleSlider>, false },
    ComponentTag { "double_fader", &CreateSlider<DoubleSlider>, false },
    ComponentTag { "hoverable_knob", &CreateSlider<HoverableSlider>, false },
    ComponentTag { "joystick", &CreateSlider<Joystick>, true },
    // The joystick path makes its own points.
    ComponentTag { JoystickPathNames::kTag, &DeclarativeUI::CreateFromElement<JoystickPath>, false },
    // The organ drawbar panel.
    ComponentTag { "tessaro-wavedrawer", &CreateSlider<TessaroWaveDrawer> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> SliderComponentTags()
{
    // The span views an array of static storage, so it stays valid after the call.
    return kSliderTags;
}

} // namespace Corvell::JuceCorvellLib
