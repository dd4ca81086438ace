/*
 * Pairs six tag names with functions that build the matching components. Each function adapts the
 * common ComponentCreation argument to the parameters of one class's Create, and a constant table
 * stores its pointer next to the tag. GraphicsComponentTags exposes that table as a span; no
 * lookup by name is done here.
 */
#include "jucecorvelllib/src/graphics/GraphicsComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/graphics/BlurableComponent.h"
#include "jucecorvelllib/src/graphics/CopyIcon.h"
#include "jucecorvelllib/src/graphics/Led.h"
#include "jucecorvelllib/src/graphics/OpenGLOscilloscope.h"
#include "jucecorvelllib/src/graphics/OpenGLRenderedSmartComponent.h"
#include "jucecorvelllib/src/graphics/OpenGLSlider.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::SmartComponent;

std::unique_ptr<SmartComponent> CreateBlurableComponent(const ComponentCreation& creation)
{
    // Only the title is forwarded, so this Create gets neither the element nor the shared data;
    // the OpenGL smart component is built the same way.
    return BlurableComponent::Create(creation.mTitle);
}

std::unique_ptr<SmartComponent> CreateOpenGLRenderedSmartComponent(const ComponentCreation& creation)
{
    return OpenGLRenderedSmartComponent::Create(creation.mTitle);
}

std::unique_ptr<SmartComponent> CreateOpenGLOscilloscope(const ComponentCreation& creation)
{
    // The address of the element member is taken, so the pointer Create receives is not null.
    return OpenGLOscilloscope::Create(&creation.mElement, creation.mTitle, creation.mShared);
}

std::unique_ptr<SmartComponent> CreateCopyIcon(const ComponentCreation& creation)
{
    return CopyIcon::Create(&creation.mElement, creation.mTitle, creation.mShared);
}

std::unique_ptr<SmartComponent> CreateLed(const ComponentCreation& creation)
{
    return Led::Create(&creation.mElement, creation.mTitle, creation.mShared);
}

// The learn records show the assignments of the builder's MIDI configuration.
std::unique_ptr<SmartComponent> CreateOpenGLSlider(const ComponentCreation& creation)
{
    return OpenGLSlider::Create(&creation.mElement, creation.mTitle, creation.mShared,
                                creation.mBuilder.GetMidiAssignmentManager());
}

// The array size is deduced from the rows, so a new component needs only its function and one row.
// Rows without a third value keep the default that ComponentTag gives it.
constexpr std::array kGraphicsTags {
    ComponentTag { "blurable-component", &CreateBlurableComponent },
    ComponentTag { "opengl-smartcomponent", &CreateOpenGLRenderedSmartComponent },
    ComponentTag { "opengl_oscilloscope", &CreateOpenGLOscilloscope },
    ComponentTag { "copyicon", &CreateCopyIcon },
    ComponentTag { "led", &CreateLed },
    // The knob reads its node itself; its children are not components.
    ComponentTag { "opengl_knob", &CreateOpenGLSlider, false },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> GraphicsComponentTags()
{
    // The span refers to an array with static storage, so it stays valid for the whole run and
    // nothing is copied.
    return kGraphicsTags;
}

} // namespace Corvell::JuceCorvellLib
