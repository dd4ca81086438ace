// An instrument with four parameters that renders silence: what JUCE's VST3 wrapper costs on
// its own, as the yardstick of the module benchmark.

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{

// Implements the smallest JUCE instrument that is still a complete AudioProcessor: one stereo
// output, four float parameters, and a processBlock that only clears its buffer. The parameters
// are never read and no state is stored, so what a host measures here is almost entirely the
// wrapper around it. createPluginFilter is how that wrapper obtains an instance.
class EmptyInstrument final : public juce::AudioProcessor
{
public:
    EmptyInstrument()
        : AudioProcessor(BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo(), true))
    {
        // The ids run from "p1" to "p4". addParameter takes ownership, so nothing deletes them
        // here.
        for (int i = 1; i <= 4; ++i)
            addParameter(new juce::AudioParameterFloat(juce::ParameterID("p" + juce::String(i), 1),
                                                       "Parameter " + juce::String(i), 0.0f, 1.0f, 0.5f));
    }

    const juce::String getName() const override { return "EmptyInstrument"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override { buffer.clear(); }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}
};

} // namespace

// Outside the unnamed namespace because JUCE's wrapper links to it by name; the caller owns the
// returned processor.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new EmptyInstrument();
}
