#pragma once

/** The base of the generation-3 screens that show either a title page or the parameter the
    active hardware control drives, with its value. It keeps, per control, the driven
    parameter (0 none, 1 to 4) and its value text, and is fed through the slots
    "SetActiveControl" (control), "SetControlActiveParam" (control, param) and
    "SetParamValue" (text, control, param numbered from 0).
    @code
    MX3EditPresetScreen screen("edit", manager);
    screen.ReadAttributes(node, shared);
    // <connect signal="..." src="controller" slot="SetControlActiveParam($1, $2)" dest="edit"/>
    @endcode
    Message thread only. */

#include "wrapperlib/src/Midi/Controllers/MX3Screen2L.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::WrapperLib
{

class MX3ParamControlScreen : public MX3Screen2L
{
public:
    /** The param number that means "none of the parameters": never stored. */
    static constexpr int kParamCount = 5;

    /** `controls` hardware controls; `titleIcon` is the title page's left icon. */
    MX3ParamControlScreen(std::string name, IControllerTreeHost& manager, int controls, std::uint16_t titleIcon,
                          bool backEnabled);
    ~MX3ParamControlScreen() override;

    /** Keeps the line colours the screen description gave. */
    void InitAfterAllLoaded(SysexShared& shared) override;
    /** Swallows the encoder while the active control drives nothing; the back button returns
        to preset browsing where that is enabled. */
    bool HandleEvent(const HWControllerEvent& event) override;
    /** Shows the parameter page or the title page of the active control. */
    void Refresh(bool display) override;

    int GetActiveControl() const noexcept { return mActiveControl; }
    int GetControlCount() const noexcept { return static_cast<int>(mParams.size()); }
    /** Stores an existing control. */
    void SetActiveControl(int index);
    /** The param of an existing control, else kParamCount. */
    int GetControlParam(int index) const;
    int GetParamCount() const noexcept { return kParamCount; }
    /** Stores for an existing control a param below kParamCount. */
    void SetControlParam(int index, int param);
    /** The control exists and drives nothing. */
    bool IsControlUnassigned(int index) const;
    /** Empty for a missing control. */
    std::string GetControlValue(int index) const;
    /** Stores the text of an existing control; on the active control line 1 shows it at once. */
    void SetControlValue(int index, const std::string& text);
    /** The name of param (1 to 4) of a control; empty when it has none. */
    virtual std::string GetParamName(int control, int param) const = 0;

    bool IsBackEnabled() const noexcept { return mBackEnabled; }
    void SetBackEnabled(bool enabled) noexcept { mBackEnabled = enabled; }

protected:
    /** The two lines of the title page of a control. */
    virtual std::pair<std::string, std::string> GetTitleLines(int control) const = 0;

    IControllerTreeHost& mManager;

private:
    bool IsControl(int index) const noexcept { return index >= 0 && index < GetControlCount(); }

    std::uint16_t mTitleIcon;
    bool mBackEnabled;
    std::optional<std::uint32_t> mSavedColor1;
    std::optional<std::uint32_t> mSavedColor2;
    int mActiveControl = 0;
    std::vector<int> mParams;
    std::vector<std::string> mValues;
};

} // namespace Corvell::WrapperLib
