#pragma once

/** A screen of a controller screen tree: a component that knows the tree's browser root, so
    it can follow the browser's signals. Concrete screens implement Refresh.
    @code
    class TitleScreen : public SysexScreen { void Refresh(bool display) override; ... };
    TitleScreen screen("title", host); // after the browser root exists
    @endcode
    Message thread only. */

#include "wrapperlib/src/Midi/Controllers/SysexComponent.h"

#include <string>

namespace Corvell::WrapperLib
{

class IControllerTreeHost;
class MidiControllerBrowser;

class SysexScreen : public SysexComponent
{
public:
    /** Fails with "[SYXML] Controller browser not initialized " before the tree has a root. */
    SysexScreen(std::string name, IControllerTreeHost& manager);
    ~SysexScreen() override;

    /** Brings the screen up to date with the browser; renders when `display` is set. */
    virtual void Refresh(bool display) = 0;

    MidiControllerBrowser& GetBrowser() const noexcept { return *mBrowser; }

protected:
    MidiControllerBrowser* mBrowser;
};

} // namespace Corvell::WrapperLib
