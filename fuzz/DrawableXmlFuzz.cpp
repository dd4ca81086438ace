// Drawable attributes of GUI XML nodes through the fill, stroke, line, text, composite, gradient
// and shadow readers, then one paint of each into a small software image.

#include "fuzz/support/FuzzHost.h"

#include "basictools/xml_tools/XmlDocument.h"
#include "jucecorvelllib/src/graphics/ADrawable.h"
#include "jucecorvelllib/src/graphics/FilledDrawable.h"
#include "jucecorvelllib/src/graphics/ShadowEffect.h"
#include "jucecorvelllib/src/graphics/StrokeDrawable.h"
#include "jucecorvelllib/src/graphics/TextDrawable.h"

namespace
{
using namespace Corvell::JuceCorvellLib;

// Parses the input as XML and hands the root, with its first child as the style node, to one
// drawable reader after another under different attribute prefixes, painting each result. The
// readers share one set of named constants. An exception while reading attributes ends only that
// read, whereas one from parsing, painting or the shadow steps ends the whole input.
template <typename D>
void ReadAndPaint(const XmlNode* node, const XmlNode* style, const BasicShared& shared, const char* prefix)
{
    D drawable;
    drawable.SetArea({0, 0, 32, 24});
    // The try covers the read alone, so a drawable left partly set by a throw is still painted
    // below.
    try
    {
        drawable.InitFromXML(node, style, shared, prefix, true);
    }
    catch (const std::exception&)
    {
    }
    juce::Image image(juce::Image::ARGB, 32, 24, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    drawable.Paint(g);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try
    {
        auto document = xml_tools::ParseString(KeystrandFuzz::Bytes(data, size), false);
        XmlNode* node = document->mRoot;
        if (node == nullptr)
            return 0;
        const XmlNode* style = node->first_node();
        BasicShared shared;
        // One named number and one named colour, so the constant tables given to the readers are
        // not empty.
        shared.mNumericConstants["W"] = 32;
        shared.mColourConstants["panel-bg"] = 0xFF202020u;
        ReadAndPaint<FilledDrawable>(node, style, shared, "bg-");
        ReadAndPaint<StrokeDrawable>(node, style, shared, "border-");
        ReadAndPaint<DrawableLine>(node, style, shared, "");
        ReadAndPaint<TextDrawable>(node, style, shared, "");
        ReadAndPaint<ADrawable>(node, style, shared, "");
        // Same type and node as the line above; only the prefix differs.
        ReadAndPaint<ADrawable>(node, style, shared, "hover-");
        ShadowEffect shadow;
        ShadowEffect::ReadDropShadow(shadow, node, style, shared, "");
        // A radius of 500 becomes 64, while 10 stays 10.
        shadow.radius = std::min(shadow.radius, 64.0f); // the blur cost grows with the radius, not the input size
        juce::Image image(juce::Image::ARGB, 32, 24, true, juce::SoftwareImageType());
        juce::Graphics g(image);
        juce::Path path;
        path.addEllipse(4, 4, 20, 12);
        // The path's ellipse has the same bounds as the area given to the next two calls, so the
        // three drawing routes cover the same place.
        shadow.Draw(g, path, 1.0f);
        shadow.DrawForRectangle(g, {4, 4, 20, 12}, 1.0f);
        shadow.DrawForEllipse(g, {4, 4, 20, 12}, 1.0f);
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
