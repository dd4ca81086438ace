#pragma once

#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/support/ScopedResourcesFolder.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/graphics/ImageStripFile.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace KeystrandTest
{

/** A strip file of `frames` at `file`, folders created. */
inline void WriteStripFile(const std::filesystem::path& file, const std::vector<juce::Image>& frames)
{
    const juce::MemoryBlock bytes = Corvell::JuceCorvellLib::ImageStripFile::Write(frames);
    std::filesystem::create_directories(file.parent_path());
    juce::File(juce::String(file.string())).replaceWithData(bytes.getData(), bytes.getSize());
}

/** A PNG file of `image` at `file`, folders created. */
inline void WritePngFile(const std::filesystem::path& file, const juce::Image& image)
{
    std::filesystem::create_directories(file.parent_path());
    juce::File out(juce::String(file.string()));
    juce::FileOutputStream stream(out);
    stream.setPosition(0);
    stream.truncate();
    juce::PNGImageFormat().writeImageToStream(image, stream);
    stream.flush();
}

/** The pixel of a knob's ring centred at (cx, cy) with `radius`, at `degrees` clockwise from
    twelve o'clock. */
inline juce::Colour RingPixel(const juce::Image& image, float degrees, float cx = 50.0f, float cy = 50.0f,
                              float radius = 45.0f)
{
    const float angle = degrees * 3.14159265358979f / 180.0f;
    return image.getPixelAt(juce::roundToInt(cx + radius * std::sin(angle)),
                            juce::roundToInt(cy - radius * std::cos(angle)));
}

/** A row of a ring test: at shown value `v` (bipolar or not) the ring pixel at `degrees`
    is lit by the value colour or not. */
struct RingProbe
{
    float v;
    bool bipolar;
    float degrees;
    bool lit;
};

/** A row of a reading-error test: the element's attributes and the exact text thrown. */
struct ErrorTextRow
{
    const char* attributes;
    const char* text;
};

/** Builds `element` with each row's attributes through `make` and expects the row's text. */
template <typename Make>
void ExpectErrorTexts(const std::string& element, std::initializer_list<ErrorTextRow> rows, Make make)
{
    for (const ErrorTextRow& row : rows)
        EXPECT_EQ(ThrownText([&] { make("<" + element + " " + row.attributes + "/>"); }), row.text) << row.attributes;
}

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
        WriteStripFile(mRoot / path, frames);
    }

    /** A single PNG picture. */
    void WriteImage(const std::string& path, const juce::Image& image) { WritePngFile(mRoot / path, image); }

    /** The pictures the views' least XML names (see ViewImageAttributes). */
    void WriteViewImages()
    {
        WriteStrip("images/knob_4.qstr", 4, 20, 20);
        WriteImage("images/cap.png", Solid(juce::Colours::green, 10, 10));
    }

    /** The attributes a view needs besides "param" to be built at all. */
    static std::string ViewImageAttributes(std::string_view view)
    {
        if (view == "imageslider" || view == "imagetextslider")
            return R"( image="images/knob_4.qstr")";
        if (view == "softimageknob")
            return R"( center-image="images/cap.png")";
        return {};
    }

    std::filesystem::path mRoot;
    ScopedResourcesFolder mResources;
};

} // namespace KeystrandTest
