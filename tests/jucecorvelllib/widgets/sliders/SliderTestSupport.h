#pragma once

#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/widgets/sliders/ISlider.h"
#include "jucecorvelllib/src/widgets/sliders/SliderPointer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KeystrandTest
{

using Corvell::JuceCorvellLib::ISlider;
using Corvell::JuceCorvellLib::DeclarativeUI::BasicUIBuilder;

/** Records the pointer requests of the sliders instead of moving the pointer (named apart
    from the older sliders' recorder: both live in one test program). */
class PointerRecorder : public Corvell::JuceCorvellLib::SliderPointer
{
public:
    PointerRecorder() { Install(this); }
    ~PointerRecorder() override { Install(nullptr); }

    void SetUnboundedMovement(const juce::MouseEvent&, bool enabled) override
    {
        mCalls.push_back(enabled ? "unbounded on" : "unbounded off");
    }
    void SetScreenPosition(const juce::MouseEvent&, juce::Point<float> position) override
    {
        mCalls.push_back("move " + std::to_string(juce::roundToInt(position.x)) + ","
                         + std::to_string(juce::roundToInt(position.y)));
    }

    std::vector<std::string> mCalls;
};

/** Parameters 1 to 9 of the slider tests: continuous, at 0.5, default 0.2. */
inline void FillSliderParameters(TestParameterModel& model)
{
    for (std::int32_t id = 1; id <= 9; ++id)
    {
        TestParameter& parameter = model.mParameters[id];
        parameter.mName = "P" + std::to_string(id);
        parameter.mValue = 0.5f;
        parameter.mDefault = 0.2f;
    }
}

/** A test model with parameters 1 to 9 (continuous, at 0.5, default 0.2) and the basic
    builder over it; Create builds one slider element through a slider factory. */
class SliderBench
{
public:
    SliderBench() : mBuilder(&mRoot, mModel) { FillSliderParameters(mModel); }

    template <typename Factory>
    std::unique_ptr<ISlider> CreateWith(Factory factory, const std::string& xml, const std::string& title = "s")
    {
        mDocuments.push_back(ParseXml(xml));
        auto slider = factory(*mDocuments.back()->mRoot, title, nullptr, mBuilder.GetShared());
        slider->setBounds(0, 0, 40, 200);
        return slider;
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    TestParameterModel mModel;
    SmartComponent mRoot;
    ModelBuilder<BasicUIBuilder> mBuilder;
    std::vector<std::unique_ptr<xml_tools::XmlDocument>> mDocuments;
};

/** A mouse event on `component` at (x, y) with modifiers. */
inline juce::MouseEvent MouseWith(juce::Component& component, float x, float y, juce::ModifierKeys mods)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, {x, y}, mods, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                            &component, juce::Time(), {x, y}, juce::Time(), 1, false);
}

} // namespace KeystrandTest
