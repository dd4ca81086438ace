#pragma once

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/widgets/buttons/IButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// Each test file has its own copy (anonymous namespace): no class name is shared between files.
namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using JCL::IButton;
using JCL::DeclarativeUI::BasicUIBuilder;
using JCL::DeclarativeUI::ViewBuildResult;
using KeystrandTest::ModelBuilder;
using KeystrandTest::TestParameterModel;

/** Parameters of the button tests: 1 continuous; 2 of four values; 3 of five; 4 of one.
    All start at 0. */
class IButtonBench
{
public:
    IButtonBench()
    {
        mRoot.setSize(400, 300);
        mModel.mParameters[1].mName = "Level";
        mModel.mParameters[2] = { .mName = "Four", .mItems = { "a", "b", "c", "d" } };
        mModel.mParameters[3] = { .mName = "Five", .mItems = { "a", "b", "c", "d", "e" } };
        mModel.mParameters[4] = { .mName = "One", .mItems = { "a" } };
    }

    /** Builds the components (and the optional head: constants, styles) into the root. */
    ViewBuildResult Build(const std::string& components, const std::string& head = {})
    {
        const auto path = mFolder / "view.xml";
        KeystrandTest::WriteFile(path, "<rootnode>" + head + R"(<components x="0" y="0" w="400" h="300">)"
                                           + components + "</components></rootnode>");
        return JCL::DeclarativeUI::TryBuildUI(mBuilder, path.string());
    }

    /** Builds one element and answers the button titled "c"; a failed build throws its text. */
    IButton& BuildButton(const std::string& element, const std::string& head = {})
    {
        const ViewBuildResult built = Build(element, head);
        if (built.Failed())
            throw std::runtime_error(built.mError);
        return Find("c");
    }

    IButton& Find(const std::string& title)
    {
        auto* button = dynamic_cast<IButton*>(mBuilder.FindComponent(title));
        if (button == nullptr)
            throw std::runtime_error("no ibutton " + title);
        return *button;
    }

    /** The model's edit log since the last call. */
    std::vector<std::string> TakeEvents()
    {
        auto events = std::move(mModel.mEvents);
        mModel.mEvents.clear();
        return events;
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = KeystrandTest::MakeTempFolder("ibutton");
    TestParameterModel mModel;
    JCL::DeclarativeUI::SmartComponent mRoot { "root" };
    ModelBuilder<BasicUIBuilder> mBuilder { &mRoot, mModel };
};

/** A mouse event at (x, y) of `component`. */
inline juce::MouseEvent MouseAt(juce::Component& component, float x, float y)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, { x, y }, juce::ModifierKeys::leftButtonModifier,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &component, &component, juce::Time(), { x, y },
                            juce::Time(), 1, false);
}

/** A press and a release in the middle of the button. */
inline void Click(IButton& button)
{
    const auto event = MouseAt(button, button.getWidth() / 2.0f, button.getHeight() / 2.0f);
    button.mouseDown(event);
    button.mouseUp(event);
}

/** The pixel at (x, y) of a software render of `component`. */
inline juce::Colour PixelAt(juce::Component& component, int x, int y)
{
    return component.createComponentSnapshot(component.getLocalBounds()).getPixelAt(x, y);
}

} // namespace
