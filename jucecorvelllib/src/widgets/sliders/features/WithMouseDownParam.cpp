/*
 * Mirrors the held state of a slider into a separate parameter, 1 on press and 0 on release. Both
 * go through Write, which records the state in mHeld so that FinishPendingPress can supply a
 * release that never came.
 */
#include "jucecorvelllib/src/widgets/sliders/features/WithMouseDownParam.h"

#include "basictools/stlutils/CException.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/features/WithMouseDownParam";
} // namespace

void WithMouseDownParam::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                     const DeclarativeUI::ParametersAttributes& parameters)
{
    (void) node;
    (void) shared;
    mMouseDownParamIdx = FindTitle(parameters, "mouse-down-param");
    if (mMouseDownParamIdx == -1)
        throw CException("(" + title + ") WithMouseDownParam requires a multiple-param with title "
                                                 "\"mouse-down-param\" ",
                         kSource, __LINE__);
}

bool WithMouseDownParam::OnMouseEvent(int kind, const juce::MouseEvent&, int&)
{
    if (kind == ISlider::kMousePress || kind == ISlider::kMouseRelease)
        Write(kind == ISlider::kMousePress);
    return false;
}

void WithMouseDownParam::FinishPendingPress()
{
    if (mHeld)
        Write(false);
}

void WithMouseDownParam::Write(bool held)
{
    ISlider& slider = GetSlider();
    // With a single bound parameter there is only the main one, and nothing is written.
    if (slider.GetBoundParameters().size() <= 1)
        return;
    // The parameter titled "mouse-down-param", wherever it stands in the list; unbound, it
    // takes nothing: the main parameter is the press's own.
    const std::int32_t target = slider.GetParamIdFromIdx(mMouseDownParamIdx);
    if (target == -1)
        return;
    // Set only after the checks above, so a press that wrote nothing leaves nothing for
    // FinishPendingPress to undo.
    mHeld = held;
    // The zero-delta drag step lets the slider's own drag rules adjust the 1 or 0 before it is
    // written.
    slider.SetParamValue(slider.ValueAfterDragStep(held ? 1.0f : 0.0f, 0.0f, target).value, target, true, false);
}

} // namespace Corvell::JuceCorvellLib
