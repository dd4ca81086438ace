/*
 * Runs a view build and turns its outcome, exceptions included, into a ViewBuildResult, logging
 * the error text if there is one.
 */
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"

#include "basictools/log/CLog.h"

#include <exception>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

ViewBuildResult TryBuildUI(UIBuilder& builder, const std::string& viewPath, const std::string& instrumentName,
                           bool addResourcePaths) noexcept
{
    ViewBuildResult result;
    try
    {
        result.mComplete = builder.BuildUI(viewPath, instrumentName, "", addResourcePaths, nullptr);
        // An incomplete build without an error text is returned as it is: not complete, mError
        // empty and nothing logged.
        if (!result.mComplete && !builder.GetLastError().empty())
            result.mError = builder.GetLastError();
    }
    catch (const std::exception& error)
    {
        result.mError = error.what();
    }
    catch (...)
    {
        result.mError = "Unknown error while building the view " + viewPath;
    }
    if (result.mError.empty())
        return result;
    // An error text and a complete build exclude each other, whichever path set the text.
    result.mComplete = false;
    // The error screen shows the text; an empty one would look like an empty view.
    CLog::Log("gui", kLogError, "[UIBuilder] Build of ", viewPath, " failed: ", result.mError);
    return result;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
