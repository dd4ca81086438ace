#pragma once

/** The generation-3 preset browsing screen: the highlighted preset's name (with "*" while the
    loaded preset is shown modified), its type and the icons of its instruments; the browse
    encoder steps through presets and its release loads the highlighted one after the manager's
    delay. A hot-swap screen browses presets for one part of a two-part preset and loads at
    once. Message thread only. */

#include "wrapperlib/src/Midi/Controllers/MX3Screen2L.h"

#include <boost/signals2/connection.hpp>

#include <string>

namespace Corvell::WrapperLib
{

class MX3BrowsePresetsScreen : public MX3Screen2L
{
public:
    MX3BrowsePresetsScreen(std::string name, IControllerTreeHost& manager);
    ~MX3BrowsePresetsScreen() override;

    /** The screen attributes, then "is-hotswap-slot". */
    void ReadAttributes(const JuceCorvellLib::XmlNode& node, const JuceCorvellLib::BasicShared& shared) override;
    /** The timers' refresh fails without a preset browser: logged, since no caller is there
        to take it. */
    void timerCallback(int timerId) override;
    /** Takes encoder turns and pushes. */
    bool HandleEvent(const HWControllerEvent& event) override;
    void Refresh(bool display) override;

    /** Line 1: the highlighted preset's name. */
    void UpdatePresetNameLine();
    /** The name line, the instrument icons and the type line; fails without a preset browser. */
    void UpdatePresetInfo();

    bool IsHotswapSlot() const noexcept { return mIsHotswapSlot; }
    std::uint16_t GetSelectedIcon() const noexcept { return mSelectedIcon; }

private:
    IControllerTreeHost& mManager;
    bool mIsHotswapSlot = false;
    boost::signals2::scoped_connection mPresetChanged;
    boost::signals2::scoped_connection mModifiedChanged;
};

} // namespace Corvell::WrapperLib
