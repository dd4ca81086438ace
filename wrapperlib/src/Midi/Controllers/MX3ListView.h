#pragma once

/** A generation-3 screen that shows a list: it owns the list, moves its selection with the
    browse encoder and runs SelectElement when the encoder is released.
    @code
    class TypesScreen : public MX3ListView<std::monostate>
    {
        void Refresh(bool display) override;            // rebuilds mList
        bool SelectElement(std::size_t index) override; // acts on the chosen line
    };
    @endcode
    Instances: T = std::monostate and T = std::function<bool()>. Message thread only. */

#include "wrapperlib/src/Midi/Controllers/MX3ListScreen.h"
#include "wrapperlib/src/Midi/Controllers/SysexScreen.h"

#include <cstddef>
#include <functional>
#include <string>
#include <variant>

namespace Corvell::WrapperLib
{

template <typename T>
class MX3ListView : public SysexScreen
{
public:
    /** Fails like every screen before the tree has a browser root. */
    MX3ListView(std::string name, std::string title, IControllerTreeHost& manager);
    ~MX3ListView() override;

    /** The title and the visible lines. */
    void DisplayImpl() override;
    /** Takes encoder turns and pushes; any other event is left to the next component. */
    bool HandleEvent(const HWControllerEvent& event) override;
    /** Rebuilds the list; nothing here. */
    void Refresh(bool display) override;
    /** Acts on the line chosen with the encoder; true when it did something. */
    virtual bool SelectElement(std::size_t index);

    MX3Format::ListScreen<T>& GetList() noexcept { return mList; }
    const MX3Format::ListScreen<T>& GetList() const noexcept { return mList; }

protected:
    MX3Format::ListScreen<T> mList;
    boost::signals2::signal<void()> mCloseRequested;
};

extern template class MX3ListView<std::monostate>;
extern template class MX3ListView<std::function<bool()>>;

} // namespace Corvell::WrapperLib
