/*
 * Keeps the dot's position and two parameters in step. The position is held in screen orientation,
 * so Y is flipped on its way to the second parameter and flipped back when read. A drag confines
 * the pointer to a circle, writes both parameters, then reads them back through
 * UpdateViewFromModel, which also asks for the repaint. That read does nothing while the component
 * is not showing, so visibilityChanged catches up later.
 */
#include "jucecorvelllib/src/widgets/pads/VocalFilterComponentXY.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/pads/PadNames.h"
#include "jucecorvelllib/src/widgets/sliders/SliderSupport.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Corvell::JuceCorvellLib
{

std::unique_ptr<VocalFilterComponentXY> VocalFilterComponentXY::Create(const XmlNode& element, const std::string& title,
                                                                       DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    auto filter = std::make_unique<VocalFilterComponentXY>(title, shared.mParameterControllerGenerator, parameters.mIds,
                                                           &shared);
    DeclarativeUI::ApplyParametersAttributes(*filter, *filter, shared.mParamTooltipManager, parameters);
    return filter;
}

VocalFilterComponentXY::VocalFilterComponentXY(const std::string& title,
                                               DeclarativeUI::IParameterControllerGenerator* generator,
                                               const std::vector<std::int32_t>& paramIds, DeclarativeUI::SShared* shared)
    : SmartComponent(title), IViewControlled(generator, paramIds, this), mIds(paramIds), mShared(shared)
{
    // Every drag writes both axes: a second id must exist.
    if (mIds.size() < 2 || !DeclarativeUI::IsBoundParamId(mIds[0]) || !DeclarativeUI::IsBoundParamId(mIds[1]))
        CORVELL_THROW("VocalFilterComponentXY " + title + " needs two parameters, X and Y");
    RegisterSlot<void()>(PadNames::kInitCurrentXYSlot, std::function<void()>([this] { InitCurrentXY(); }));
}

void VocalFilterComponentXY::InitCurrentXY()
{
    // Exactly 0.5 on both axes, the members' initial value, counts as "not placed yet". One axis
    // that differs is enough to leave the dot alone.
    if (mValueX != 0.5f || mValueY != 0.5f)
        return;
    // A preset being loaded brings its own position.
    IPresetManager* presets = GetGenerator() != nullptr ? GetGenerator()->GetPresetManager() : nullptr;
    if (presets != nullptr && presets->IsControllerLoadingPreset())
        return;
    mValueX = 0.6f;
    mValueY = 0.6f;
    SetParamValueById(mIds[0], 0.6f, false);
    // The dot sits 0.6 of the way down, so the upward Y parameter receives 0.4.
    SetParamValueById(mIds[1], 1.0f - 0.6f, false);
    UpdateViewFromModel(-1);
}

void VocalFilterComponentXY::UpdateViewFromModel(std::int32_t)
{
    if (!isShowing())
        return;
    // Both axes are read whichever id was reported, so callers may pass -1.
    mValueX = GetParameterController(mIds[0]).GetValue();
    mValueY = 1.0f - GetParameterController(mIds[1]).GetValue();
    repaint();
}

void VocalFilterComponentXY::ResetAllParamsToDefault(bool notify)
{
    // Own parameters go first, then those of direct children that are bound. Children without a
    // controller are skipped.
    IViewControlled::ResetAllParamsToDefault(notify);
    for (int k = 0; k < getNumChildComponents(); ++k)
        if (auto* bound = dynamic_cast<IViewControlled*>(getChildComponent(k)); bound != nullptr && bound->HasController())
            bound->ResetAllParamsToDefault(notify);
}

void VocalFilterComponentXY::UpdateAfterChildrenLoading()
{
    // The height at load is the base for the painted sizes: later heights are divided by it.
    mReferenceHeight = getHeight();
}

void VocalFilterComponentXY::UpdateChildrenBounds()
{
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    for (int k = 0; k < getNumChildComponents(); ++k)
    {
        auto* child = dynamic_cast<SmartComponent*>(getChildComponent(k));
        if (child == nullptr)
            continue;
        const OwnedChildEntry* entry = FindOwnedChildEntry(child);
        if (entry == nullptr || (entry->mRelW <= 0.0 && entry->mRelH <= 0.0))
            continue;
        // Adding 0.5 before the cast rounds to the nearest pixel: 201 wide at a relative width of
        // 0.5 gives 100.5, then 101. Only the size changes here, not the child's position.
        child->setSize(static_cast<int>(width * entry->mRelW + 0.5f), static_cast<int>(height * entry->mRelH + 0.5f));
    }
    UpdateViewFromModel(-1);
}

void VocalFilterComponentXY::PaintComponent(juce::Graphics& g)
{
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    // Loaded at height 200 and now 300 high, the scale is 1.5 and the dot 36 pixels wide. A zero
    // reference would divide by zero, so it falls back to 1.
    const float scale = mReferenceHeight > 0 ? height / static_cast<float>(mReferenceHeight) : 1.0f;
    const float diameter = 24.0f * scale;
    const juce::Colour colour = GetForeground().GetColour();
    // Scaling by the size less the diameter keeps the whole dot inside for values from 0 to 1.
    const float left = (width - diameter) * mValueX;
    const float top = (height - diameter) * mValueY;
    const juce::Point<float> centre(static_cast<float>(getWidth() / 2), static_cast<float>(getHeight() / 2));
    // The disc's edge runs through the dot's centre, so the disc grows as the dot moves outwards
    // and vanishes at the middle.
    const float radius = centre.getDistanceFrom({left + diameter * 0.5f, top + diameter * 0.5f});
    const juce::Rectangle<float> disc(centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
    g.setColour(colour);
    g.drawEllipse(disc, 2.0f * scale);
    g.setColour(colour.withAlpha(static_cast<std::uint8_t>(51)));
    g.fillEllipse(disc);
    g.setColour(colour.withAlpha(static_cast<std::uint8_t>(204)));
    g.fillEllipse(left, top, diameter, diameter);
}

void VocalFilterComponentXY::mouseDown(const juce::MouseEvent& event)
{
    mDragging = true;
    SmartComponent::mouseDown(event);
}

void VocalFilterComponentXY::mouseUp(const juce::MouseEvent& event)
{
    mDragging = false;
    SmartComponent::mouseUp(event);
}

void VocalFilterComponentXY::mouseDrag(const juce::MouseEvent& event)
{
    // Set by the press and cleared by the release; a press alone does not move the dot.
    if (!mDragging)
        return;
    const double width = getWidth();
    const double height = getHeight();
    if (width <= 0.0 || height <= 0.0)
        return;
    const double cx = width * 0.5;
    const double cy = height * 0.5;
    double px = event.getPosition().x;
    double py = event.getPosition().y;
    const double d2 = (px - cx) * (px - cx) + (py - cy) * (py - cy);
    // The squared radius of the allowed circle. In a 200 by 200 control it is 100 * 100, so the
    // radius is half the side.
    const double limit = cx * cy;
    if (d2 > limit)
    {
        // Pulls the pointer back along its line to the centre. In that control, a pointer at (300,
        // 100) has d2 = 40000, so k = 0.5 and px = 100 + 0.5 * 200 = 200, which makes X 1.0 while
        // Y stays 0.5.
        const double k = 1.0 / std::sqrt(d2 / limit);
        px = cx + k * (px - cx);
        py = cy + k * (py - cy);
    }
    mValueX = static_cast<float>(px / width);
    mValueY = static_cast<float>(py / height);
    SetParamValueById(mIds[0], mValueX, false);
    SetParamValueById(mIds[1], 1.0f - mValueY, false);
    UpdateViewFromModel(-1);
    SmartComponent::mouseDrag(event);
}

void VocalFilterComponentXY::visibilityChanged()
{
    // Being visible is not enough: isShowing also needs the parents to be visible.
    if (isShowing())
        UpdateViewFromModel(-1);
}

} // namespace Corvell::JuceCorvellLib
