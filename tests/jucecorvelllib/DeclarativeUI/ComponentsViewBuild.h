#pragma once

#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace KeystrandTest
{

/** Builds `components` inside a `width` x `height` "components" node, written as a view file
    in `folder`, with a new `builder` over `model` in `root` (the earlier build and its children
    go first). */
template <typename Base>
Corvell::JuceCorvellLib::DeclarativeUI::ViewBuildResult BuildComponentsView(
    std::unique_ptr<ModelBuilder<Base>>& builder, SmartComponent& root, TestParameterModel& model,
    const std::filesystem::path& folder, const std::string& components, int width = 400, int height = 300)
{
    builder.reset();
    root.removeAllChildren();
    builder = std::make_unique<ModelBuilder<Base>>(&root, model);
    const auto path = folder / "view.xml";
    std::ofstream(path) << (R"(<rootnode><components x="0" y="0" w=")" + std::to_string(width) + R"(" h=")"
                            + std::to_string(height) + R"(">)" + components + "</components></rootnode>");
    return Corvell::JuceCorvellLib::DeclarativeUI::TryBuildUI(*builder, path.string());
}

/** A test that builds views of components into one root, over a `Model` through
    `ModelBuilder<Base>`; `folderHint` names its temporary folder. */
template <typename Base = Corvell::JuceCorvellLib::DeclarativeUI::BasicUIBuilder, typename Model = TestParameterModel>
class ComponentsViewTest : public testing::Test
{
protected:
    explicit ComponentsViewTest(const char* folderHint) : mFolder(MakeTempFolder(folderHint)) {}

    Corvell::JuceCorvellLib::DeclarativeUI::ViewBuildResult Build(const std::string& components)
    {
        return BuildComponentsView(mBuilder, mRoot, mModel, mFolder, components);
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder;
    Model mModel;
    Corvell::JuceCorvellLib::DeclarativeUI::ViewComp mRoot {"View"};
    std::unique_ptr<ModelBuilder<Base>> mBuilder;
};

} // namespace KeystrandTest
