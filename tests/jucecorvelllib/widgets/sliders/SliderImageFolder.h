#pragma once

#include "tests/support/ScopedResourcesFolder.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/graphics/ImageStripFile.h"

#include <juce_graphics/juce_graphics.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace KeystrandTest
{

/** A resources folder of its own for the image slider views: strips of solid frames and
    single pictures, with a fresh image manager before and after. */
class SliderImageFolder
{
public:
    SliderImageFolder() : mRoot(MakeTempFolder("slider-images")), mResources(mRoot)
    {
        Corvell::JuceCorvellLib::CorvellImageManager::DestroyInstance();
    }
    ~SliderImageFolder() { Corvell::JuceCorvellLib::CorvellImageManager::DestroyInstance(); }

    /** Frame k (from 1) of the test strips: a distinct opaque colour. */
    static juce::Colour StripColour(int frame)
    {
        return juce::Colour(static_cast<std::uint8_t>(frame * 3), static_cast<std::uint8_t>(255 - frame * 3),
                            static_cast<std::uint8_t>(frame % 2 == 0 ? 40 : 200));
    }

    /** A picture of `width` x `height` filled with `colour`. */
    static juce::Image Solid(juce::Colour colour, int width, int height)
    {
        juce::Image image(juce::Image::ARGB, width, height, true);
        juce::Graphics(image).fillAll(colour);
        return image;
    }

    /** A strip of `count` frames, frame k filled with StripColour(k). */
    void WriteStrip(const std::string& path, int count, int width, int height)
    {
        std::vector<juce::Image> frames;
        for (int k = 1; k <= count; ++k)
            frames.push_back(Solid(StripColour(k), width, height));
        WriteFrames(path, frames);
    }

    void WriteFrames(const std::string& path, const std::vector<juce::Image>& frames)
    {
        const juce::MemoryBlock bytes = Corvell::JuceCorvellLib::ImageStripFile::Write(frames);
        std::filesystem::create_directories((mRoot / path).parent_path());
        juce::File(juce::String((mRoot / path).string())).replaceWithData(bytes.getData(), bytes.getSize());
    }

    /** A single PNG picture. */
    void WriteImage(const std::string& path, const juce::Image& image)
    {
        std::filesystem::create_directories((mRoot / path).parent_path());
        juce::File file(juce::String((mRoot / path).string()));
        file.deleteFile();
        juce::FileOutputStream out(file);
        juce::PNGImageFormat().writeImageToStream(image, out);
        out.flush();
    }

    /** The pictures the views' least XML names (see ViewImageAttributes). */
    void WriteViewImages()
    {
        WriteStrip("images/knob_4.qstr", 4, 20, 20);
        WriteImage("images/cap.png", Solid(juce::Colours::green, 10, 10));
    }

    /** The attributes a view needs besides "param" to be built at all. */
    static std::string ViewImageAttributes(std::string_view view)
    {
        if (view == "imageslider")
            return R"( image="images/knob_4.qstr")";
        if (view == "softimageknob")
            return R"( center-image="images/cap.png")";
        return {};
    }

    std::filesystem::path mRoot;
    ScopedResourcesFolder mResources;
};

} // namespace KeystrandTest
