#pragma once

#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderImageFolder.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/support/ScopedResourcesFolder.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/graphics/ImageStripFile.h"
#include "jucecorvelllib/src/widgets/sliders/SliderPointer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** A test controller with a value mapping, a reset permission and a record of presses. */
class MappedTestController : public TestParameterController
{
public:
    MappedTestController(TestParameterModel& model, std::int32_t paramId, IViewControlled* view,
                         const Corvell::MappingTools::PotardMappingHolder* mapping, bool canReset,
                         std::vector<std::string>& presses)
        : TestParameterController(model, paramId, view), mMapping(mapping), mCanReset(canReset), mPresses(presses)
    {
    }
    const Corvell::MappingTools::PotardMappingHolder& GetMapping() const override
    {
        return mMapping != nullptr ? *mMapping : IParameterController::GetMapping();
    }
    bool CanReset() const override { return mCanReset; }
    void NotifyMouseDown(bool rightButton, bool) override
    {
        mPresses.push_back(std::to_string(GetParamId()) + (rightButton ? " right" : " left"));
    }

private:
    const Corvell::MappingTools::PotardMappingHolder* mMapping;
    bool mCanReset;
    std::vector<std::string>& mPresses;
};

/** The test model with per-parameter mappings and reset permissions. */
class SliderTestModel : public TestParameterModel
{
public:
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent*,
                                                                     IViewControlled* view) override
    {
        const auto mapping = mMappings.find(paramId);
        return std::make_unique<MappedTestController>(*this, paramId, view,
                                                      mapping != mMappings.end() ? &mapping->second : nullptr,
                                                      mNotResettable.count(paramId) == 0, mPresses);
    }

    std::map<std::int32_t, Corvell::MappingTools::PotardMappingHolder> mMappings;
    std::set<std::int32_t> mNotResettable;
    std::vector<std::string> mPresses;
};

/** Records what the sliders ask of the pointer instead of moving it (its own name: the
    slider tests' PointerRecorder shares this test program). */
class OlderSliderPointer : public Corvell::JuceCorvellLib::SliderPointer
{
public:
    OlderSliderPointer() { Install(this); }
    ~OlderSliderPointer() override { Install(nullptr); }
    void SetUnboundedMovement(const juce::MouseEvent&, bool unbounded) override
    {
        mCalls.push_back(unbounded ? "unbounded on" : "unbounded off");
    }
    void SetScreenPosition(const juce::MouseEvent&, juce::Point<float> position) override
    {
        mCalls.push_back("place " + std::to_string(juce::roundToInt(position.x)) + ","
                         + std::to_string(juce::roundToInt(position.y)));
    }
    std::vector<std::string> mCalls;
};

/** A mouse event at (x, y) of `component` with `mods`, pressed at `down`. */
inline juce::MouseEvent Mouse(juce::Component& component, float x, float y,
                              juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                              juce::Point<float> down = {-1.0f, -1.0f}, int clicks = 1)
{
    if (down.x < 0.0f)
        down = {x, y};
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, {x, y}, mods, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                            &component, juce::Time(), down, juce::Time(), clicks, false);
}

/** A solid frame of `size` in `colour`. */
inline juce::Image SolidFrame(juce::Colour colour, int width, int height)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    juce::Graphics(image).fillAll(colour);
    return image;
}

/** The frame colours of the test strips: frame k (from 0) is FrameColour(k). */
inline juce::Colour FrameColour(int index)
{
    return juce::Colour(static_cast<std::uint8_t>(index * 3), static_cast<std::uint8_t>(255 - index * 3),
                        static_cast<std::uint8_t>(index % 2 == 0 ? 40 : 200));
}

/** A resources folder with image strips of solid frames and single images, a test model and a
    builder state, for building the older sliders from XML snippets. */
class OlderSliderFixture : public testing::Test
{
protected:
    OlderSliderFixture() : mRoot(MakeTempFolder("older-sliders")), mResources(mRoot)
    {
        Corvell::JuceCorvellLib::CorvellImageManager::DestroyInstance();
        mShared.mParameterControllerGenerator = &mModel;
    }
    ~OlderSliderFixture() override { Corvell::JuceCorvellLib::CorvellImageManager::DestroyInstance(); }

    /** A strip of `count` solid frames of `width` x `height` at `path` under the resources. */
    void WriteStrip(const std::string& path, int count, int width, int height)
    {
        std::vector<juce::Image> frames;
        for (int k = 0; k < count; ++k)
            frames.push_back(SolidFrame(FrameColour(k), width, height));
        WriteStripFile(mRoot / path, frames);
    }
    /** A single PNG image. */
    void WriteImage(const std::string& path, const juce::Image& image) { WritePngFile(mRoot / path, image); }

    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mRoot;
    ScopedResourcesFolder mResources;
    SliderTestModel mModel;
    Corvell::JuceCorvellLib::DeclarativeUI::SShared mShared;
    OlderSliderPointer mPointer;
    std::vector<std::unique_ptr<xml_tools::XmlDocument>> mDocuments;
};

} // namespace KeystrandTest
