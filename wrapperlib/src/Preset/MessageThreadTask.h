#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string_view>

namespace Corvell::WrapperLib
{

/** Runs `task` now when the caller is the message thread (or a host thread holding it), else
    posts it there. A posted task whose `alive` flag went false in the meantime does nothing,
    and nothing a task throws reaches the message loop: it is logged under `what`.
    @code
    RunOnMessageThread(mAlive, "preset load result", [this, code] { ShowResult(code); });
    @endcode
*/
void RunOnMessageThread(std::shared_ptr<const std::atomic<bool>> alive, std::string_view what,
                        std::function<void()> task);

} // namespace Corvell::WrapperLib
