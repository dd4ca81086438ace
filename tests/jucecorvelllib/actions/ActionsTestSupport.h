/*
 * Helps the action tests turn short XML fragments into live components and actions. A view writes
 * both fragments into a view.xml in its temporary folder, has its builder load that file into the
 * root, and then looks the results up by title. Build has to come first, since Find throws for a
 * title it can't resolve to the requested type.
 */
#pragma once

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"

#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <string>

namespace KeystrandTest
{

/** The test builder over a test parameter model, with a latching "test-button". */
class ActionsBuilder : public ModelBuilder<TestBuilder>
{
public:
    using ModelBuilder::ModelBuilder;

    std::unique_ptr<SmartComponent> CreateProductComponent(const XmlNode& element, const std::string& title,
                                                           bool& buildChildren) override
    {
        if (std::string_view(element.name(), element.name_size()) == "test-button")
            return std::make_unique<Button>(title, true);
        return TestBuilder::CreateProductComponent(element, title, buildChildren);
    }
};

/** A view of `components` and `actions` built into a 400 x 300 root, over `Model` through `Builder`. */
template <typename Model, typename Builder>
class BasicActionsView
{
public:
    BasicActionsView() { mRoot.setSize(400, 300); }

    ViewBuildResult Build(const std::string& components, const std::string& actions)
    {
        const auto path = mFolder / "view.xml";
        WriteFile(path, "<rootnode><components>" + components + "</components><actions>" + actions + "</actions></rootnode>");
        return TryBuildUI(mBuilder, path.string());
    }

    template <typename T>
    T& Find(const std::string& title)
    {
        auto* found = dynamic_cast<T*>(mBuilder.FindComponent(title));
        // Components are tried first, so an action is looked up only when no component of type T
        // has this title.
        if (found == nullptr)
            found = dynamic_cast<T*>(mBuilder.FindAction(title));
        if (found == nullptr)
            throw std::runtime_error("not found: " + title);
        return *found;
    }

    std::filesystem::path mFolder = MakeTempFolder("actions");
    Model mModel;
    SmartComponent mRoot { "root" };
    // Declared last because it is constructed from mRoot and mModel; C++ then destroys it before
    // both.
    Builder mBuilder { &mRoot, mModel };
};

using ActionsView = BasicActionsView<TestParameterModel, ActionsBuilder>;

} // namespace KeystrandTest
