/*
 * Routes pointer calls to an installed SliderPointer or, with none set, to one that drives the
 * real mouse through JUCE.
 */
#include "jucecorvelllib/src/widgets/SliderPointer.h"

namespace Corvell::JuceCorvellLib
{

namespace
{

class SystemPointer : public SliderPointer
{
public:
    void SetUnboundedMovement(const juce::MouseInputSource& source, bool unbounded) override
    {
        // The source arrives const; its copy is a handle to the same device. The second argument
        // keeps the cursor visible only when unbounded is false.
        juce::MouseInputSource(source).enableUnboundedMouseMovement(unbounded, !unbounded);
    }
    void SetScreenPosition(const juce::MouseInputSource& source, juce::Point<float> screenPosition) override
    {
        juce::MouseInputSource(source).setScreenPosition(screenPosition);
    }
};

SliderPointer* gPointer = nullptr;

} // namespace

SliderPointer& SliderPointer::Get()
{
    static SystemPointer system;
    return gPointer != nullptr ? *gPointer : system;
}

void SliderPointer::Set(SliderPointer* pointer) noexcept
{
    gPointer = pointer;
}

} // namespace Corvell::JuceCorvellLib
