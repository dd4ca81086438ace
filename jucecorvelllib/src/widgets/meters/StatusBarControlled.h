#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/widgets/meters/CircularStatusBar.h"
#include "jucecorvelllib/src/widgets/meters/ProgressBar.h"
#include "jucecorvelllib/src/widgets/meters/StatusBar.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A status bar that follows plug-in parameters: a float progress parameter and, optionally,
    a data parameter whose text is the status text. The display ends "time-to-hide" ms after
    the progress leaves (0, 1).
    @code <progressbar title="Load" param="LoadProgress" param2="LoadStatus" time-to-hide="500" .../> @endcode
    Message thread only. */
template <typename T>
class StatusBarControlled : public T, public DeclarativeUI::IViewControlled
{
public:
    static constexpr int kDefaultTimeToHideMs = 1000;

    /** Throws CException when the first parameter is a data parameter, or a second one is not. */
    StatusBarControlled(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                        const std::vector<std::int32_t>& paramIds, int timeToHideMs);
    ~StatusBarControlled() override;

    void UpdateViewFromModel(std::int32_t paramId) override;

    std::int32_t GetProgressParamId() const noexcept { return mProgressParamId; }
    std::int32_t GetStatusParamId() const noexcept { return mStatusParamId; }
    int GetTimeToHide() const noexcept { return mTimeToHideMs; }

private:
    bool IsDataParam(std::int32_t paramId) const;

    std::int32_t mProgressParamId = -1;
    std::int32_t mStatusParamId = -1;
    int mTimeToHideMs = kDefaultTimeToHideMs;
};

extern template class StatusBarControlled<StatusBar>;
extern template class StatusBarControlled<ProgressBar>;
extern template class StatusBarControlled<CircularStatusBar>;

/** The creator of "statusbar", "progressbar" and "circularstatusbar" (`tag`): the plain bar
    without a parameter, the bound one with; throws on faulty attributes or parameter kinds. */
std::unique_ptr<DeclarativeUI::SmartComponent> CreateStatusBar(const XmlNode& node, std::string_view tag,
                                                               const std::string& name, DeclarativeUI::SShared& shared);

} // namespace Corvell::JuceCorvellLib
