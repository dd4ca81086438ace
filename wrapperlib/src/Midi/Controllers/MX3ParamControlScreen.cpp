/*
 * Switches a two-line screen between a title page and a parameter page, depending on whether the
 * active control drives a parameter. The slots update the per-control state in mParams and
 * mValues; Refresh then turns the active control's entry into line texts, colours and an icon.
 * Subclasses supply the names and title lines. InitAfterAllLoaded has to save the described
 * colours before the first Refresh, which overwrites them.
 */
#include "wrapperlib/src/Midi/Controllers/MX3ParamControlScreen.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Midi/Controllers/MidiControllerBrowser.h"

#include <functional>

namespace Corvell::WrapperLib
{

// Each control starts with param 0 and an empty value, so the title page comes first. The count
// fixes the size of both vectors, and IsControl checks against it.
MX3ParamControlScreen::MX3ParamControlScreen(std::string name, IControllerTreeHost& manager, int controls,
                                             std::uint16_t titleIcon, bool backEnabled)
    : MX3Screen2L(std::move(name), manager), mManager(manager), mTitleIcon(titleIcon), mBackEnabled(backEnabled),
      mParams(static_cast<std::size_t>(controls), 0), mValues(static_cast<std::size_t>(controls))
{
    RegisterSlot<void(int)>("SetActiveControl", std::function<void(int)>([this](int control) {
        if (!IsControl(control))
        {
            CORVELL_LOG_ERROR("controllers", "[SYXML] MX3 Param Control Screen ", mName,
                              " - Trying to update the active control with a non existing value ", control);
            return;
        }
        SetActiveControl(control);
        Refresh(true);
    }));
    RegisterSlot<void(int, int)>("SetControlActiveParam", std::function<void(int, int)>([this](int control, int param) {
        if (!IsControl(control) || param < 0 || param > GetParamCount())
        {
            CORVELL_LOG_ERROR("controllers", "[SYXML] MX3 Param Control Screen ", mName,
                              " - Trying to set an active parameter that does not exists ", param, " for control ",
                              control);
            return;
        }
        SetControlParam(control, param);
        Refresh(true);
    }));
    // A value is kept only while its control drives that parameter: param 2 matches a control
    // whose stored param is 3. For a missing control GetControlParam returns 5, which param 4
    // would match, but SetControlValue then rejects the index.
    RegisterSlot<void(const std::string&, int, int)>(
        "SetParamValue", std::function<void(const std::string&, int, int)>([this](const std::string& value, int control,
                                                                                  int param) {
            // Values number the parameters from 0, the controls from 1.
            if (GetControlParam(control) == param + 1)
                SetControlValue(control, value);
        }));
}

MX3ParamControlScreen::~MX3ParamControlScreen()
{
    EndSlotLifetime();
    DestroyChildren();
}

void MX3ParamControlScreen::InitAfterAllLoaded(SysexShared& shared)
{
    MX3Screen2L::InitAfterAllLoaded(shared);
    // Taken after the base class has finished its own initialisation. An empty optional records
    // that the line had no colour, which differs from a colour of 0.
    const MX3ScreenLine first = GetLine(0);
    const MX3ScreenLine second = GetLine(1);
    mSavedColor1 = first.HasColor ? std::optional<std::uint32_t>(first.Color) : std::nullopt;
    mSavedColor2 = second.HasColor ? std::optional<std::uint32_t>(second.Color) : std::nullopt;
}

bool MX3ParamControlScreen::HandleEvent(const HWControllerEvent& event)
{
    // This test comes first, so on a title page encoder turns and pushes stop here and never reach
    // the base class. The back button is still handled below.
    if (IsControlUnassigned(mActiveControl)
        && (event.mKind == HWControllerEvent::kBrowsePreset || event.mKind == HWControllerEvent::kValidatePreset))
        return true;
    if (event.mKind == HWControllerEvent::kBrowserBack && event.mIndex != 0 && mBackEnabled)
    {
        GetBrowser().EnterBrowsingPresets();
        return true;
    }
    return MX3Screen2L::HandleEvent(event);
}

void MX3ParamControlScreen::Refresh(bool display)
{
    if (!IsControl(mActiveControl))
        return;
    const int param = mParams[static_cast<std::size_t>(mActiveControl)];
    // Each page colours one line and clears the other: the parameter page uses the saved colour of
    // the second line, under the name, and the title page that of the first. Both branches must
    // set everything the other one changes, or parts of the previous page would remain.
    if (param != 0)
    {
        mLeftIcon.reset();
        SetLineColor(0, 0, false);
        SetLineColor(1, mSavedColor2.value_or(0), mSavedColor2.has_value());
        SetLineText(0, mValues[static_cast<std::size_t>(mActiveControl)]);
        SetLineText(1, GetParamName(mActiveControl, param));
        mParameterLayout = true;
    }
    else
    {
        mLeftIcon = mTitleIcon;
        SetLineColor(0, mSavedColor1.value_or(0), mSavedColor1.has_value());
        SetLineColor(1, 0, false);
        const auto [first, second] = GetTitleLines(mActiveControl);
        SetLineText(0, first);
        SetLineText(1, second);
        mParameterLayout = false;
    }
    if (display)
        Display(false);
}

void MX3ParamControlScreen::SetActiveControl(int index)
{
    if (IsControl(index))
        mActiveControl = index;
}

int MX3ParamControlScreen::GetControlParam(int index) const
{
    // The fallback is a number SetControlParam refuses to store, so callers can tell a missing
    // control from one that drives nothing, which gives 0.
    return IsControl(index) ? mParams[static_cast<std::size_t>(index)] : kParamCount;
}

void MX3ParamControlScreen::SetControlParam(int index, int param)
{
    if (IsControl(index) && param >= 0 && param < kParamCount)
        mParams[static_cast<std::size_t>(index)] = param;
}

bool MX3ParamControlScreen::IsControlUnassigned(int index) const
{
    return IsControl(index) && mParams[static_cast<std::size_t>(index)] == 0;
}

std::string MX3ParamControlScreen::GetControlValue(int index) const
{
    return IsControl(index) ? mValues[static_cast<std::size_t>(index)] : std::string();
}

void MX3ParamControlScreen::SetControlValue(int index, const std::string& text)
{
    // Returning on an unchanged text saves a redraw when the same value is sent repeatedly.
    if (!IsControl(index) || mValues[static_cast<std::size_t>(index)] == text)
        return;
    mValues[static_cast<std::size_t>(index)] = text;
    // The text of another control is only stored; Refresh puts it on the screen once that control
    // becomes active.
    if (index == mActiveControl)
        SetLineText(0, text);
    Display(false);
}

} // namespace Corvell::WrapperLib
