#pragma once

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"

#include <string>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The outcome of one view build, for the editor to show. */
struct ViewBuildResult
{
    /** Empty when the view can be shown; else the text for the error screen. */
    std::string mError;
    /** False when a section reported a failure without stopping the build (the view is
        shown, the log tells what was left out). */
    bool mComplete = false;

    bool Failed() const noexcept { return !mError.empty(); }
};

/** Runs builder.BuildUI and turns every way it can fail into an error text: a file that is
    missing ("[XML] File not existing ..."), does not parse or has no "rootnode", and every
    authoring fault the build throws. The one place where a build failure is caught; nothing
    leaves it. The failure is logged in category "gui".
    @code
    const ViewBuildResult built = TryBuildUI(builder, viewPath);
    if (built.Failed())
        ShowErrorScreen(built.mError);
    @endcode
*/
ViewBuildResult TryBuildUI(UIBuilder& builder, const std::string& viewPath, const std::string& instrumentName = {},
                           bool addResourcePaths = false) noexcept;

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
