#pragma once

#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"

#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace KeystrandTest
{

/** Builds `components` inside a 400 x 300 "components" node, written as a view file in
    `folder`, with a new `builder` over `model` in `root` (the earlier build and its children
    go first). */
template <typename Base>
Corvell::JuceCorvellLib::DeclarativeUI::ViewBuildResult BuildComponentsView(
    std::unique_ptr<ModelBuilder<Base>>& builder, SmartComponent& root, TestParameterModel& model,
    const std::filesystem::path& folder, const std::string& components)
{
    builder.reset();
    root.removeAllChildren();
    builder = std::make_unique<ModelBuilder<Base>>(&root, model);
    const auto path = folder / "view.xml";
    std::ofstream(path) << (R"(<rootnode><components x="0" y="0" w="400" h="300">)" + components
                            + "</components></rootnode>");
    return Corvell::JuceCorvellLib::DeclarativeUI::TryBuildUI(*builder, path.string());
}

} // namespace KeystrandTest
