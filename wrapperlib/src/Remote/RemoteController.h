#pragma once

/** The remote console of one controller, served under a name of its own. Only its lifetime
    and its name so far: the command set and the pipe server come with the console itself. */

#include <string>
#include <utility>

namespace Corvell::WrapperLib
{

class IBaseController;

class RemoteController
{
public:
    RemoteController(IBaseController& controller, std::string serviceName)
        : mController(controller), mServiceName(std::move(serviceName))
    {
    }
    virtual ~RemoteController() = default;

    RemoteController(const RemoteController&) = delete;
    RemoteController& operator=(const RemoteController&) = delete;

    const std::string& GetServiceName() const noexcept { return mServiceName; }
    IBaseController& GetController() const noexcept { return mController; }

private:
    IBaseController& mController;
    std::string mServiceName;
};

} // namespace Corvell::WrapperLib
