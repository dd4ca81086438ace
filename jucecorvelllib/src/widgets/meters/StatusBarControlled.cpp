/*
 * Binds the status bar widgets to plug-in parameters and creates them from XML. CreateStatusBar
 * picks the widget by tag, and CreateBar decides between the plain widget and the bound one,
 * depending on whether the element has a param attribute. A bound bar receives changes through
 * UpdateViewFromModel, which copies them into the bar's own value and text and then shows the
 * status or schedules its end.
 */
#include "jucecorvelllib/src/widgets/meters/StatusBarControlled.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/meters/MeterWidgetNames.h"

#include <climits>

namespace Corvell::JuceCorvellLib
{

namespace Names = StatusBarNames;

// The IViewControlled base is constructed before the body runs, which IsDataParam needs to reach
// the parameter controllers.
template <typename T>
StatusBarControlled<T>::StatusBarControlled(const std::string& name,
                                            DeclarativeUI::IParameterControllerGenerator* generator,
                                            const std::vector<std::int32_t>& paramIds, int timeToHideMs)
    : T(name), IViewControlled(generator, paramIds, this), mTimeToHideMs(timeToHideMs)
{
    mProgressParamId = paramIds.empty() ? -1 : paramIds.front();
    if (IsDataParam(mProgressParamId))
        CORVELL_THROW("StatusBar first param should be a float (Progress)");
    // The second id is used only when there are exactly two; otherwise mStatusParamId stays -1 and
    // the text is not driven by a parameter.
    if (paramIds.size() == 2)
    {
        mStatusParamId = paramIds[1];
        if (!IsDataParam(mStatusParamId))
            CORVELL_THROW("StatusBar second param should be data (Status)");
    }
}

template <typename T>
StatusBarControlled<T>::~StatusBarControlled() = default;

template <typename T>
bool StatusBarControlled<T>::IsDataParam(std::int32_t paramId) const
{
    // The cast is made on a pointer, so a controller of another type gives null and counts as not
    // data, where a reference cast would throw.
    const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&GetParameterController(paramId));
    return data != nullptr && data->IsDataParameter();
}

template <typename T>
void StatusBarControlled<T>::UpdateViewFromModel(std::int32_t paramId)
{
    // The new value or text is stored before the visibility test, so a hidden bar still holds
    // current data when a later update finds it visible.
    if (paramId == mProgressParamId)
        this->SetOwnValue(GetParameterController(paramId).GetValue());
    else if (paramId == mStatusParamId)
    {
        const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&GetParameterController(paramId));
        this->mStatusText = data != nullptr ? data->GetValueData() : std::string();
    }
    if (!this->isVisible())
        return;
    const double value = this->GetValue();
    // Both ends are excluded: 0 and 1 count as idle, while 0.5 is progress and is shown as a
    // percentage.
    const bool busy = value > 0.0 && value < 1.0;
    const bool endScheduled = this->isTimerRunning(IStatusBar::kEndTimer);
    if (busy)
        this->SetStatus(this->GetOwnValueSource(), true, this->mStatusText);
    else if (this->mStatusText.empty())
    {
        // Further idle updates leave a running end timer alone, so the bar disappears
        // mTimeToHideMs after the first of them instead of being postponed each time.
        if (!endScheduled)
        {
            this->repaint();
            this->startTimer(IStatusBar::kEndTimer, mTimeToHideMs);
        }
    }
    else
    {
        // An idle bar with a text shows that text instead of a percentage. At a progress of 0 this
        // branch starts no end timer, so the text can stay up; only a value of 1 or more leads to
        // hiding.
        this->SetStatus(this->GetOwnValueSource(), false, this->mStatusText);
        if (value >= 1.0 && !endScheduled)
        {
            this->repaint();
            this->startTimer(IStatusBar::kEndTimer, mTimeToHideMs);
        }
    }
    this->repaint();
}

// The member definitions live in this file and the header declares these instantiations extern, so
// another bar type needs a line both here and there.
template class StatusBarControlled<StatusBar>;
template class StatusBarControlled<ProgressBar>;
template class StatusBarControlled<CircularStatusBar>;

namespace
{
template <typename T>
std::unique_ptr<T> CreateBar(const XmlNode& node, const std::string& name, DeclarativeUI::SShared& shared)
{
    // Without a parameter there is nothing to follow, so the plain widget is returned and
    // time-to-hide is not read.
    if (FindAttributeNode("param", &node, nullptr) == nullptr)
        return std::make_unique<T>(name);
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(node, name, shared, "param");
    std::vector<std::int32_t> ids = parameters.mIds;
    // The constructor takes the first id as progress, so the main parameter has to lead: with mId
    // 7 and ids { 9 } the list becomes { 7, 9 }, while { 7, 9 } is left alone.
    if (ids.empty() || ids.front() != parameters.mId)
        ids.insert(ids.begin(), parameters.mId);
    const int timeToHide = GetAttribute<int>(Names::kTimeToHide, &node, shared.GetPredefinedStyle(&node),
                                             StatusBarControlled<T>::kDefaultTimeToHideMs, shared.mNumericConstants,
                                             INT_MAX);
    auto bar = std::make_unique<StatusBarControlled<T>>(name, parameters.mGenerator, ids, timeToHide);
    DeclarativeUI::BindParametersAttributes(node, name, shared, parameters, *bar, false);
    DeclarativeUI::ApplyParametersAttributes(*bar, *bar, shared.mParamTooltipManager, parameters);
    return bar;
}
} // namespace

std::unique_ptr<DeclarativeUI::SmartComponent> CreateStatusBar(const XmlNode& node, std::string_view tag,
                                                               const std::string& name, DeclarativeUI::SShared& shared)
{
    const auto& constants = shared.mNumericConstants;
    if (tag == Names::kProgressBarTag)
    {
        auto bar = CreateBar<ProgressBar>(node, name, shared);
        // These two flags are read from the element alone, with no style fallback, unlike radius
        // and thickness below.
        bar->SetFullHide(GetBoolAttributeOrDefault(Names::kFullHide, &node, nullptr, false, constants));
        bar->SetConcatenatePercentAndStatus(
            GetBoolAttributeOrDefault(Names::kConcatenatePercentAndStatus, &node, nullptr, false, constants));
        return bar;
    }
    if (tag == Names::kCircularStatusBarTag)
    {
        const XmlNode* style = shared.GetPredefinedStyle(&node);
        // Both sizes are read before the bar exists, so a failure here comes before any parameter
        // is bound.
        const float radius = GetRequiredAttribute<float>(Names::kRadius, &node, style, constants, name, 1.0e6f);
        const float thickness = GetRequiredAttribute<float>(Names::kThickness, &node, style, constants, name, 1.0e6f);
        auto bar = CreateBar<CircularStatusBar>(node, name, shared);
        bar->SetRadius(radius);
        bar->SetThickness(thickness);
        return bar;
    }
    // The fallback for any other tag, not just statusbar.
    return CreateBar<StatusBar>(node, name, shared);
}

} // namespace Corvell::JuceCorvellLib
