#pragma once

#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** A parameter model with mappings, a builder state over it and a pointer recorder, for
    building the screens from XML snippets and dragging on them. */
class ScreenFixture : public testing::Test
{
protected:
    ScreenFixture() { mShared.mParameterControllerGenerator = &mModel; }

    /** `T::Create` over the snippet, sized, loaded and laid out as the builder leaves it. */
    template <typename T>
    std::unique_ptr<T> Make(const std::string& xml, int width = 100, int height = 80)
    {
        mDocuments.push_back(ParseXml(xml));
        auto screen = T::Create(*mDocuments.back()->mRoot, "Screen", mShared);
        screen->setBounds(0, 0, width, height);
        screen->UpdateAfterChildrenLoading();
        screen->UpdateChildrenBounds();
        return screen;
    }

    /** The "perform" lines of the model's events. */
    std::vector<std::string> Performs() const
    {
        std::vector<std::string> lines;
        std::copy_if(mModel.mEvents.begin(), mModel.mEvents.end(), std::back_inserter(lines),
                     [](const std::string& line) { return line.rfind("perform ", 0) == 0; });
        return lines;
    }

    /** A discrete parameter of `count` items at `index`. */
    void SetDiscrete(int id, int index, int count)
    {
        mModel.mParameters[id].mItems.clear();
        for (int k = 0; k < count; ++k)
            mModel.mParameters[id].mItems.push_back(std::to_string(k));
        mModel.mParameters[id].mValue = (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
    }

    /** The response at multiples of the cutoff. */
    static std::vector<float> At(const Corvell::JuceCorvellLib::IFilterScreen& screen,
                                 std::initializer_list<float> ratios)
    {
        std::vector<float> frequencies;
        for (const float ratio : ratios)
            frequencies.push_back(ratio * screen.GetCutoff());
        std::vector<float> dB(frequencies.size(), 0.0f);
        screen.ComputeResponse(frequencies, dB);
        return dB;
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    SliderTestModel mModel;
    Corvell::JuceCorvellLib::DeclarativeUI::SShared mShared;
    OlderSliderPointer mPointer;
    std::vector<std::unique_ptr<xml_tools::XmlDocument>> mDocuments;
};

/** A titled parameter entry of a screen's node. */
inline std::string Role(int id, const std::string& role)
{
    return "<multiple_params param=\"" + std::to_string(id) + "\" title=\"" + role + "\"/>";
}

} // namespace KeystrandTest
