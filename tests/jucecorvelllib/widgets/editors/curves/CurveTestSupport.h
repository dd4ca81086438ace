#pragma once

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/jucecorvelllib/widgets/GestureChecks.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KeystrandTest
{

/** A parameter model with data blocks (a notified data write comes back to the view, as the
    product's controller does), a builder state over it, and the XML snippets it parsed. */
class CurveWidgetTest : public testing::Test
{
protected:
    CurveWidgetTest() { mShared.mParameterControllerGenerator = &mModel; }

    const XmlNode& Xml(const std::string& text)
    {
        mDocuments.push_back(ParseXml(text));
        return *mDocuments.back()->mRoot;
    }

    /** A continuous parameter at `value`, or a discrete one with `items`. */
    void AddValue(std::int32_t id, float value, std::vector<std::string> items = {}, float defaultValue = 0.0f)
    {
        TestParameter& parameter = mModel.mParameters[id];
        parameter.mName = "P" + std::to_string(id);
        parameter.mValue = value;
        parameter.mDefault = defaultValue;
        parameter.mItems = std::move(items);
    }
    void SetFloats(std::int32_t id, const std::vector<float>& values)
    {
        std::vector<std::uint8_t> bytes(values.size() * sizeof(float));
        std::memcpy(bytes.data(), values.data(), bytes.size());
        SetBytes(id, bytes);
    }
    void SetBytes(std::int32_t id, const std::vector<std::uint8_t>& bytes)
    {
        mModel.mParameters[id].mName = "P" + std::to_string(id);
        mModel.mExtras[id].mData = bytes;
    }
    std::vector<float> Floats(std::int32_t id)
    {
        const std::vector<std::uint8_t>& bytes = *mModel.mExtras[id].mData;
        std::vector<float> values(bytes.size() / sizeof(float));
        std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
        return values;
    }
    std::vector<std::uint8_t> Bytes(std::int32_t id) { return mModel.mExtras[id].mData.value_or(std::vector<std::uint8_t> {}); }
    float Value(std::int32_t id) { return mModel.mParameters[id].mValue; }
    /** The events sent since the last call. */
    std::vector<std::string> TakeEvents() { return std::exchange(mModel.mEvents, {}); }

    juce::ScopedJuceInitialiser_GUI mJuce;
    FeatureParameterModel mModel;
    Corvell::JuceCorvellLib::DeclarativeUI::SShared mShared;
    std::vector<std::unique_ptr<xml_tools::XmlDocument>> mDocuments;
};

/** The events that open or close a gesture, in order. */
inline std::vector<std::string> GestureEvents(const std::vector<std::string>& events)
{
    std::vector<std::string> gestures;
    for (const std::string& event : events)
        if (event.rfind("begin ", 0) == 0 || event.rfind("end ", 0) == 0)
            gestures.push_back(event);
    return gestures;
}

/** Whether the pixel is not black (the snapshots paint over opaque black). */
inline bool IsLit(const juce::Image& image, int x, int y)
{
    const juce::Colour c = image.getPixelAt(x, y);
    return c.getRed() + c.getGreen() + c.getBlue() > 0;
}

/** The first lit row of column x from the top; -1 when the column is dark. */
inline int FirstLitRow(const juce::Image& image, int x)
{
    for (int y = 0; y < image.getHeight(); ++y)
        if (IsLit(image, x, y))
            return y;
    return -1;
}

/** What the widget's own paint stage draws, over opaque black. */
inline juce::Image PaintStage(SmartComponent& component)
{
    juce::Image image = BlackImage(component.getWidth(), component.getHeight());
    juce::Graphics g(image);
    component.PaintComponent(g);
    return image;
}

} // namespace KeystrandTest
