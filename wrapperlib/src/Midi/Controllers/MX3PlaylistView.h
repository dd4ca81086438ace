#pragma once

/** The generation-3 list of the user's playlists, read once when the screen is built.
    Message thread only. */

#include "wrapperlib/src/Midi/Controllers/MX3ListView.h"

#include <cstddef>
#include <string>
#include <variant>

namespace Corvell::WrapperLib
{

class MX3PlaylistView : public MX3ListView<std::monostate>
{
public:
    MX3PlaylistView(std::string name, IControllerTreeHost& manager);
    ~MX3PlaylistView() override;

    /** Hands the line to the manager. */
    bool SelectElement(std::size_t index) override;

private:
    IControllerTreeHost& mManager;
};

} // namespace Corvell::WrapperLib
