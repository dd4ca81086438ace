#pragma once

/** The generation-3 "more" menu: from preset browsing to editing the preset, adding,
    replacing or removing its second part, and the keyboard settings. Its title is the loaded
    preset's name; its entries follow whether that preset has two parts.
    @code
    MX3MoreMenu menu("more", manager); // after the browser root exists
    @endcode
    Message thread only. */

#include "wrapperlib/src/Midi/Controllers/MX3ListView.h"

#include <boost/signals2/connection.hpp>

#include <cstddef>
#include <functional>
#include <string>

namespace Corvell::WrapperLib
{

class MX3MoreMenu : public MX3ListView<std::function<bool()>>
{
public:
    MX3MoreMenu(std::string name, IControllerTreeHost& manager, bool isMulti = false);
    ~MX3MoreMenu() override;

    /** Rebuilds the entries for the current isMulti. */
    void Refresh(bool display) override;
    /** Runs the entry's action; false for a line that does not exist. */
    bool SelectElement(std::size_t index) override;
    /** The title becomes the loaded preset's name in capitals. */
    void UpdateTitle();

    bool IsMulti() const noexcept { return mIsMulti; }

private:
    IControllerTreeHost& mManager;
    bool mIsMulti;
    boost::signals2::scoped_connection mPresetChanged;
};

} // namespace Corvell::WrapperLib
