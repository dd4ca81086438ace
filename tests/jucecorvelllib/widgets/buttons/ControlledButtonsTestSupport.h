#pragma once

// A builder over the test model for the parameter-bound buttons: parameter 3 is continuous,
// 4 has four values, 5 one value, 6 five values and 7 three values.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace KeystrandTest
{

class ControlledButtonsFixture : public testing::Test
{
protected:
    using Strings = std::vector<std::string>;

    ControlledButtonsFixture()
    {
        mRoot.setSize(400, 300);
        mModel.mParameters[3].mName = "Cont";
        const auto items = [](int n) {
            Strings names;
            for (int i = 0; i < n; ++i)
                names.push_back("v" + std::to_string(i));
            return names;
        };
        const std::pair<int, int> discrete[] = {{4, 4}, {5, 1}, {6, 5}, {7, 3}};
        const char* const names[] = {"Mode", "One", "Five", "Three"};
        for (std::size_t k = 0; k < std::size(discrete); ++k)
        {
            TestParameter& parameter = mModel.mParameters[discrete[k].first];
            parameter.mName = names[k];
            parameter.mItems = items(discrete[k].second);
        }
    }

    /** Builds the components inside a root node; the result tells the error. */
    Corvell::JuceCorvellLib::DeclarativeUI::ViewBuildResult Build(const std::string& components)
    {
        const auto path = mFolder / "view.xml";
        WriteFile(path, "<rootnode><components>" + components + "</components></rootnode>");
        return TryBuildUI(mBuilder, path.string());
    }

    /** Builds one `tag` element with the attributes, under a title of its own (every build
        adds to the same view), and clears the event log; throws the build's error. */
    template <typename T>
    T& BuildOne(const std::string& tag, const std::string& attributes)
    {
        const std::string title = "button" + std::to_string(++mBuilt);
        const auto built = Build("<" + tag + " title=\"" + title + "\" x=\"0\" y=\"0\" w=\"40\" h=\"20\" " + attributes + "/>");
        if (built.Failed())
            throw std::runtime_error(built.mError);
        mModel.mEvents.clear();
        return Find<T>(title);
    }

    template <typename T>
    T& Find(const std::string& title)
    {
        return FindBuilt<T>(mBuilder, title);
    }

    /** A left press and release at (2, 2). */
    static void Click(juce::Component& component)
    {
        component.mouseDown(MouseAt(component, 2.0f, 2.0f));
        component.mouseUp(MouseAt(component, 2.0f, 2.0f));
    }

    /** A left press at (2, 2) and its release with Alt held. */
    static void AltClick(juce::Component& component)
    {
        const juce::ModifierKeys alt(juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier);
        component.mouseDown(MouseAt(component, 2.0f, 2.0f));
        const juce::MouseEvent plain = MouseAt(component, 2.0f, 2.0f);
        component.mouseUp(juce::MouseEvent(plain.source, plain.position, alt, plain.pressure, plain.orientation,
                                           plain.rotation, plain.tiltX, plain.tiltY, &component, &component,
                                           plain.eventTime, plain.mouseDownPosition, plain.mouseDownTime, 1, false));
    }

    /** A component listener standing for the component inspector. */
    struct Inspector : Corvell::JuceCorvellLib::DeclarativeUI::ISmartComponentListener
    {
        Inspector() : ISmartComponentListener("inspector") {}
    };

    int mBuilt = 0;
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("controlled-buttons");
    TestParameterModel mModel;
    Corvell::JuceCorvellLib::DeclarativeUI::ViewComp mRoot {"View"};
    ModelBuilder<Corvell::JuceCorvellLib::DeclarativeUI::BasicUIBuilder> mBuilder {&mRoot, mModel};
};

} // namespace KeystrandTest
