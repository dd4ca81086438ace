#include "wrapperlib/src/Midi/Controllers/MX3PlaylistView.h"

#include "wrapperlib/src/Midi/Controllers/IControllerTreeHost.h"

#include <utility>

namespace Corvell::WrapperLib
{

MX3PlaylistView::MX3PlaylistView(std::string name, IControllerTreeHost& manager)
    : MX3ListView(std::move(name), "Playlists", manager), mManager(manager)
{
    // Filled before the screen is part of a tree: nothing is sent.
    mList.mActive = false;
    mList.Clear();
    for (std::string& playlist : mManager.GetPlaylistNames())
    {
        if (!mList.AddItem(MX3Format::ListItem<std::monostate>(std::move(playlist))))
            break;
    }
    mList.mActive = true;
}

MX3PlaylistView::~MX3PlaylistView()
{
    EndSlotLifetime();
    DestroyChildren();
}

bool MX3PlaylistView::SelectElement(std::size_t index)
{
    // The encoder's push selects line 0 of an empty list too.
    if (index >= mList.mItems.size())
        return false;
    mManager.SetActivePlaylist(static_cast<std::int32_t>(index));
    return true;
}

} // namespace Corvell::WrapperLib
