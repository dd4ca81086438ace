#pragma once

/** The sound-design views call the controller from the toolkit's callbacks (clicks, menus);
    nothing may leave those. What a call throws (no preset browser yet, an unreadable file) is
    logged and becomes the error message. */

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"

#include <exception>

namespace Corvell::JuceCorvellLib::SoundDesignManager
{

/** Runs `call`; false when it threw. */
template <class Call>
bool GuardedCall(SoundDesignerModeController& controller, Call&& call) noexcept
{
    try
    {
        call();
        return true;
    }
    catch (const std::exception& error)
    {
        CORVELL_LOG_ERROR("gui", "Sound design: ", error.what());
        controller.SetMessage(SoundDesignerModeController::Error, error.what());
    }
    catch (...)
    {
        CORVELL_LOG_ERROR("gui", "Sound design: unknown error");
        controller.SetMessage(SoundDesignerModeController::Error, "Unknown error");
    }
    controller.RefreshInfoBar();
    return false;
}

} // namespace Corvell::JuceCorvellLib::SoundDesignManager
