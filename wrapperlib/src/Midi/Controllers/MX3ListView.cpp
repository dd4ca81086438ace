/*
 * Connects a list to the controller tree: browse events move the selection, a release passes it to
 * SelectElement, and the list's bytes leave through SendBytes. Refresh and SelectElement are hooks
 * that do nothing here; subclasses override them to fill the list and act on a line.
 */
#include "wrapperlib/src/Midi/Controllers/MX3ListView.h"

#include <utility>

namespace Corvell::WrapperLib
{

template <typename T>
MX3ListView<T>::MX3ListView(std::string name, std::string title, IControllerTreeHost& manager)
    : SysexScreen(std::move(name), manager), mList(std::move(title))
{
    mList.mSender = [this](const MX3Format::Bytes& bytes) { SendBytes(bytes); };
    RegisterSignal<void()>("CloseRequested", &mCloseRequested);
    RegisterSlot<void(const std::string&)>("SetScreenTitle", std::function<void(const std::string&)>([this](const std::string& title) {
        mList.mTitle = title;
        Display(false);
    }));
    RegisterSlot<void()>("UpdateScreenContent", std::function<void()>([this] { Refresh(true); }));
}

template <typename T>
MX3ListView<T>::~MX3ListView()
{
    // The slots capture this and use mList, which is destroyed after this body, so their lifetime
    // ends first.
    EndSlotLifetime();
}

template <typename T>
void MX3ListView<T>::DisplayImpl()
{
    mList.FullRefresh();
}

template <typename T>
bool MX3ListView<T>::HandleEvent(const HWControllerEvent& event)
{
    switch (event.mKind)
    {
    case HWControllerEvent::kBrowsePreset:
        mList.MoveSelectionBy(event.mIndex);
        return true;
    case HWControllerEvent::kValidatePreset:
        // The push is consumed as well, but only the event with flag 0 selects, so one click acts
        // once.
        if (event.mFlag == 0)
            SelectElement(mList.mSelected);
        return true;
    default:
        return false;
    }
}

template <typename T>
void MX3ListView<T>::Refresh(bool)
{
}

template <typename T>
bool MX3ListView<T>::SelectElement(std::size_t)
{
    return false;
}

template class MX3ListView<std::monostate>;
template class MX3ListView<std::function<bool()>>;

} // namespace Corvell::WrapperLib
