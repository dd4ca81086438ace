#pragma once

#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace KeystrandTest
{

/** GUI XML components built into a 400 x 300 view over the feature model (data blocks, a
    preset being loaded), with the latching "test-button". What the build sent is cleared. */
class FeatureView
{
public:
    FeatureView() { mRoot.setSize(400, 300); }

    ViewBuildResult Build(const std::string& components)
    {
        const auto path = mFolder / "view.xml";
        WriteFile(path, "<rootnode><components>" + components + "</components></rootnode>");
        ViewBuildResult built = TryBuildUI(mBuilder, path.string());
        mModel.mEvents.clear();
        return built;
    }

    template <typename T>
    T& Find(const std::string& title)
    {
        return FindBuilt<T>(mBuilder, title);
    }

    /** The events sent since the last call. */
    std::vector<std::string> TakeEvents() { return std::exchange(mModel.mEvents, {}); }

    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("view");
    FeatureParameterModel mModel;
    Corvell::JuceCorvellLib::DeclarativeUI::ViewComp mRoot {"View"};
    ActionsBuilder mBuilder {&mRoot, mModel};
};

} // namespace KeystrandTest
