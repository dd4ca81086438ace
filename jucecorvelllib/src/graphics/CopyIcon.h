#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** One icon of a row of copy icons (XML tag "copyicon"): a copy selector picks a source and
    a target among them by their "index". The icon keeps its colours, its tooltips for copying
    and pasting, and its state; slot "UpdateStatus" (int state, int source index).
    @code
    <copyicon index="2" default-color="grey" active-circle-color="#FF3080FF" tooltip-copy="Copy"/>
    @endcode
*/
class CopyIcon : public DeclarativeUI::SmartComponent
{
public:
    enum State : std::int32_t
    {
        Idle = 0,
        PastePossible = 1
    };

    explicit CopyIcon(const std::string& name);
    ~CopyIcon() override;

    /** Reads the copy icon's attributes (colours transparent black when absent, "index" 1). */
    static std::unique_ptr<CopyIcon> Create(const XmlNode* element, const std::string& title, DeclarativeUI::SShared& shared);

    /** Idle shows the copy tooltip; a possible paste shows the paste tooltip, or
        "Cancel Copy/Paste" on the icon that is the copy source. */
    void SetState(std::int32_t state, std::int32_t sourceIndex);
    std::int32_t GetState() const noexcept { return mState; }

    std::int32_t mIndex = 1;
    bool mHover = false;
    bool mShowOnCopy = false;
    bool mScStyle = false;
    juce::Colour mDefaultColour;
    juce::Colour mSelectedColour;
    juce::Colour mActiveColour;
    juce::Colour mDefaultCircleColour;
    juce::Colour mActiveCircleColour;
    /** The active circle colour darkened (red, green and blue divided by 1.3). */
    juce::Colour mActiveCircleDarkColour;
    std::string mTooltipCopy;
    std::string mTooltipPaste;

private:
    std::int32_t mState = Idle;
};

} // namespace Corvell::JuceCorvellLib
