/*
 * Turns the first bound parameter's value into a whole percentage and paints it as text over a
 * flat fill. Create binds the parameter and then runs one update itself, so the meter has its text
 * before the first change arrives. Later updates pass through the same method, which skips the
 * text and the repaint while the percentage stays the same.
 */
#include "jucecorvelllib/src/widgets/meters/CpuMeter.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

namespace Corvell::JuceCorvellLib
{

CpuMeter::CpuMeter(const std::string& name, const DeclarativeUI::ParametersAttributes& parameters)
    : SmartComponent(name), IViewControlled(parameters.mGenerator, parameters.mId, this)
{
}

CpuMeter::~CpuMeter()
{
    EndSlotLifetime();
}

std::unique_ptr<CpuMeter> CpuMeter::Create(const XmlNode& element, const std::string& title,
                                           DeclarativeUI::SShared& shared)
{
    RequireAttribute(FindAttributeNode("param", &element, nullptr), __FILE__, __LINE__, "param", "");
    const auto parameters = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    auto meter = std::make_unique<CpuMeter>(title, parameters);
    DeclarativeUI::BindParametersAttributes(element, title, shared, parameters, *meter, false);
    DeclarativeUI::ApplyParametersAttributes(*meter, *meter, shared.mParamTooltipManager, parameters);
    // The id is ignored by UpdateViewFromModel, so -1 serves as well as a real one.
    meter->UpdateViewFromModel(-1);
    return meter;
}

void CpuMeter::UpdateViewFromModel(std::int32_t)
{
    const BoundParameters& bound = GetBoundParameters();
    if (bound.empty() || bound.front().mController == nullptr)
        return;
    // The cast drops the fraction: 0.756 gives 75, and 100 appears only once the product reaches
    // 100.
    const auto percent = static_cast<std::int32_t>(bound.front().mController->GetValue() * 100.0f);
    if (percent == mLastPercent)
        return;
    // The initial -1 differs from 0, so a first value of 0 still sets "0%".
    mLastPercent = percent;
    SetText(std::to_string(percent) + "%");
    repaint();
}

void CpuMeter::PaintComponent(juce::Graphics& g)
{
    ADrawable& drawable = GetCurrentDrawable();
    g.setColour(drawable.GetBackground().GetColour());
    g.fillRect(getLocalBounds());
    drawable.PaintText(g);
    drawable.PaintBorder(g);
    drawable.PaintForeground(g);
}

} // namespace Corvell::JuceCorvellLib
