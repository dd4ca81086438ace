#pragma once

#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"
#include "tests/support/ScopedResourcesFolder.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/widgets/sliders/Sliders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace KeystrandTest
{

/** A slider bench over a resources folder of solid PNG images, for building feature sliders
    from XML snippets and driving them with synthetic mouse events. */
class FeatureFixture : public testing::Test
{
protected:
    FeatureFixture() : mFolder(MakeTempFolder("slider-features")), mResources(mFolder)
    {
        Corvell::JuceCorvellLib::CorvellImageManager::DestroyInstance();
    }
    ~FeatureFixture() override { Corvell::JuceCorvellLib::CorvellImageManager::DestroyInstance(); }

    /** A solid `colour` image of `width` x `height` at `name` under the resources folder. */
    void WriteImage(const std::string& name, juce::Colour colour, int width, int height)
    {
        juce::Image image(juce::Image::ARGB, width, height, true);
        juce::Graphics(image).fillAll(colour);
        juce::File file(juce::String((mFolder / name).string()));
        juce::FileOutputStream out(file);
        out.setPosition(0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream(image, out);
        out.flush();
    }

    /** A slider of the library's factory, 40 x 200 at the origin. */
    std::unique_ptr<ISlider> Create(const std::string& xml, const std::string& title = "s")
    {
        return mBench.CreateWith(
            [](const Corvell::JuceCorvellLib::XmlNode& node, const std::string& name,
               Corvell::JuceCorvellLib::MidiConfigManager* midi, Corvell::JuceCorvellLib::DeclarativeUI::SShared& shared) {
                return Corvell::JuceCorvellLib::Sliders::CreateSlider(node, name, midi, shared);
            },
            xml, title);
    }

    /** A mouse event at (x, y) of `slider`; `dragged` tells whether the pointer moved since the press. */
    static juce::MouseEvent At(juce::Component& slider, float x, float y, juce::ModifierKeys mods = {},
                               bool dragged = false)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        return juce::MouseEvent(source, {x, y}, mods, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                                juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &slider,
                                &slider, juce::Time(), {x, y}, juce::Time(), 1, dragged);
    }

    static juce::ModifierKeys LeftButton() { return juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier); }

    /** The colour of the software render of `slider` at (x, y). */
    static juce::Colour PixelAt(juce::Component& slider, int x, int y)
    {
        const juce::Image snapshot = slider.createComponentSnapshot(slider.getLocalBounds(), false, 1.0f);
        return snapshot.getPixelAt(x, y);
    }

    std::filesystem::path mFolder;
    ScopedResourcesFolder mResources;
    SliderBench mBench;
};

} // namespace KeystrandTest
