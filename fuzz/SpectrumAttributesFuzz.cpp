// The spectrum display's attributes read from a GUI XML node (its first child standing for a
// predefined style), then the display laid out, fed a sine through its stream, drained and
// painted into a small software image, and its slots called with any index.

#include "fuzz/support/FuzzHost.h"

#include "basictools/xml_tools/XmlDocument.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/displays/Spectrum/Spectrum.h"
#include "wrapperlib/src/CorvellProcessor/FeedbackStream.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <vector>

namespace
{
using namespace Corvell::JuceCorvellLib;

/** An engine ring at 48 kHz holding 4800 samples of a 1 kHz sine. */
class SineStream : public Corvell::WrapperLib::FeedbackStream
{
public:
    // Fills the stream once, at construction, so there is data waiting before a display first
    // drains it.
    SineStream()
    {
        SetSampleRate(48000.0f);
        std::vector<float> sine(4800);
        // The step is 2 * pi * 1000 / 48000 = 0.1308997 radians, which makes 48 samples a cycle.
        // The 4800 samples are thus 100 cycles, or a tenth of a second.
        for (std::size_t i = 0; i < sine.size(); ++i)
            sine[i] = std::sin(static_cast<float>(i) * 0.1308997f);
        Write(sine.data(), static_cast<std::uint32_t>(sine.size()));
    }
};

// Neutral parameter whose one useful answer is its stream. It reports itself as a data parameter
// and returns zeros or empty data for the ordinary value queries, and SetValue drops what it is
// given.
class StreamController : public DeclarativeUI::IParameterController,
                         public DeclarativeUI::IDataParameterController
{
public:
    StreamController(std::int32_t id, DeclarativeUI::IViewControlled* view, SineStream& stream)
        : IParameterController(id, view), mStream(stream)
    {
    }
    float GetValue() const override { return 0.0f; }
    std::int32_t GetNbDiscreteValues() const override { return 0; }
    std::int32_t GetDiscreteIndex() const override { return 0; }
    float GetDefaultValue() const override { return 0.0f; }
    const std::string& GetName() const override { return mName; }
    void SetValue(float, bool) override {}
    bool IsDataParameter() const override { return true; }
    std::string GetValueData() const override { return {}; }
    // The pointer is not an ownership transfer. A const method can hand out a mutable stream
    // because the member is a reference, and constness does not reach through it.
    Corvell::WrapperLib::FeedbackStream* GetFeedbackStream() const override { return &mStream; }

private:
    // Kept as a member because GetName returns a reference, which must stay valid after the call.
    std::string mName = "Stream";
    // Owned by Streams, so a controller must not be used after its generator is gone.
    SineStream& mStream;
};

class Streams : public DeclarativeUI::IParameterControllerGenerator
{
public:
    std::unique_ptr<DeclarativeUI::IParameterController> CreateParameterController(
        std::int32_t id, DeclarativeUI::SmartComponent*, DeclarativeUI::IViewControlled* view) override
    {
        // Each controller created shares the one stream, whatever its id, so parameters 1 and 2
        // both lead to the same sine.
        return std::make_unique<StreamController>(id, view, mStream);
    }
    // Does nothing: a controller keeps the id and view it was created with.
    void RebindParameterController(DeclarativeUI::IParameterController&, std::int32_t,
                                   DeclarativeUI::IViewControlled*) override
    {
    }

    SineStream mStream;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    try
    {
        auto document = xml_tools::ParseString(KeystrandFuzz::Bytes(data, size), false);
        XmlNode* node = document->mRoot;
        if (node == nullptr)
            return 0;
        DeclarativeUI::SShared shared;
        if (XmlNode* style = node->first_node())
            shared.mPredefinedStyles["style"] = style;
        // Declared before the spectrum so that it is destroyed after it: the controllers made for
        // the display refer to the stream held here.
        Streams streams;
        Spectrum spectrum("S", &streams, { 1, 2 }, 4.0f);
        spectrum.InitFromXML(shared, "S", *node, 2);
        spectrum.setBounds(0, 0, 64, 32);
        spectrum.UpdateAfterChildrenLoading();
        // With the timer stopped, the one explicit ProcessStreams call below does the draining at
        // a known point, so a run does not depend on timing.
        spectrum.stopTimer();
        spectrum.ProcessStreams();
        juce::Image image(juce::Image::ARGB, 64, 32, true, juce::SoftwareImageType());
        juce::Graphics g(image);
        // Curves are built only for streams that received data, and before the painting that
        // follows.
        for (std::size_t s = 0; s < spectrum.mStreams.size(); ++s)
            if (spectrum.mStreams[s].mHasData)
                spectrum.BuildCurve(s);
        spectrum.paintEntireComponent(g, false);
        // The display was given two ids, so 0 and 1 are the matching indices, while -1, 2 and 3
        // probe both sides of that range. The flag is true for 0 and 2 and false for the others,
        // since -1 % 2 is -1 in C++.
        for (const int index : { -1, 0, 1, 2, 3 })
        {
            spectrum.DisplayStream(index, index % 2 == 0);
            spectrum.SetStreamColour(index, juce::Colours::red);
        }
        spectrum.FrequencyToX(1000.0f);
    }
    catch (const std::exception&)
    {
    }
    // Input refused with an exception ends here like any other, so only a crash or a sanitizer
    // report counts as a finding.
    return 0;
}
