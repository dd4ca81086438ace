// The render callback: the host's real-time thread, once per block for a range of instances.
// It takes no lock and allocates nothing; a failing instance is silenced and the others play.

#include "aaxbridge/src/AAXBridge_Parameters.h"
#include "aaxbridge/src/AAXBridge_RenderContext.h"
#include "basictools/log/AudioThreadLog.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <exception>

namespace
{

// Channels with a null buffer are passed over, so a partly connected output still gets silence on
// the rest.
void ClearOutputs(const AAXBridge_RenderContext& context, int32_t channels, int32_t samples) noexcept
{
    if (context.mOutputs == nullptr || samples <= 0)
        return;
    for (int32_t c = 0; c < channels; ++c)
        if (context.mOutputs[c] != nullptr)
            std::fill_n(context.mOutputs[c], samples, 0.0f);
}

void CopyChannel(float* output, const float* input, int32_t samples) noexcept
{
    if (output == nullptr)
        return;
    if (input == nullptr)
        std::fill_n(output, samples, 0.0f);
    else
        std::copy_n(input, samples, output);
}

/** The bypass copy of a module without a bypass parameter of its own. Only the channels the
    host's stem formats give are touched. */
void CopyBypassed(const AAXBridge_RenderContext& context, int32_t configuration, int32_t inputChannels,
                  int32_t outputChannels, int32_t samples) noexcept
{
    // Returns null for a channel the host does not give, and CopyChannel turns that into silence.
    // The range test also keeps mInputs from being read past its end.
    const auto input = [&](int channel) {
        return context.mInputs != nullptr && channel < inputChannels ? context.mInputs[channel] : nullptr;
    };
    CopyChannel(context.mOutputs[0], input(0), samples);
    if (configuration == kMonoToMono || outputChannels < 2)
        return;
    // Mono to stereo puts input 0 on both outputs; otherwise input 1 feeds output 1. With no input
    // channels both outputs are silent.
    CopyChannel(context.mOutputs[1], configuration == kMonoToStereo ? input(0) : input(1), samples);
}

// Whatever goes wrong stays inside this function: it is noexcept, so an escaping exception would
// end the process.
void RenderInstance(AAXBridge_RenderContext& context) noexcept
{
    const int32_t samples = context.mBufferLength != nullptr ? *context.mBufferLength : 0;
    if (context.mOutputs == nullptr || context.mOutputs[0] == nullptr || samples <= 0)
        return;
    AAXBridge_Parameters* parameters = context.mPrivateData != nullptr ? context.mPrivateData->mParameters : nullptr;
    if (parameters == nullptr)
    {
        // The channel count comes from the parameters object, which is missing here, so only
        // output 0, tested above, is cleared.
        ClearOutputs(context, 1, samples);
        return;
    }
    const int32_t outputChannels = parameters->GetOutputChannelCount();
    IFakeHost* fakeHost = parameters->GetFakeHost();
    AAXBridge::RenderGate& gate = parameters->GetRenderGate();
    // The order matters: without a fake host the gate is not entered, so this early return needs
    // no LeaveRender.
    if (fakeHost == nullptr || !gate.EnterRender())
    {
        // Skipped (no module, or its state is being replaced): silence, not stale buffers.
        ClearOutputs(context, outputChannels, samples);
        return;
    }
    try
    {
        const int32_t bypass = context.mBypass != nullptr ? *context.mBypass : 0;
        // A module with its own bypass parameter is processed even while bypassed, since
        // UpdateParameterNormalizedValue has forwarded the value to it. Only a module without one
        // gets the plain copy.
        if (bypass == 0 || fakeHost->GetBypassParamIndex() != -1)
            fakeHost->Process(context);
        else
            CopyBypassed(context, fakeHost->GetChannelConfiguration(), parameters->GetInputChannelCount(),
                         outputChannels, samples);
    }
    catch (const Corvell::CException& e)
    {
        Corvell::AudioThreadLog::Log("process", Corvell::kLogError, "Exception in Process - ", e.what());
        // The module may have written part of the block before it threw, so all of it is
        // overwritten.
        ClearOutputs(context, outputChannels, samples);
    }
    catch (const std::exception& e)
    {
        Corvell::AudioThreadLog::Log("process", Corvell::kLogError, "Exception in Process - ", e.what());
        ClearOutputs(context, outputChannels, samples);
    }
    catch (...)
    {
        Corvell::AudioThreadLog::Log("process", Corvell::kLogError, "Exception in Process - unknown");
        ClearOutputs(context, outputChannels, samples);
    }
    // Pairs with the successful EnterRender. The handlers above let nothing through, so this line
    // is reached after a failure too; a missed call would leave the gate believing that a render
    // is still inside.
    gate.LeaveRender();
}

} // namespace

// The range excludes `last`, so equal pointers render nothing. Null entries are skipped and the
// remaining instances still play.
void AAXBridge_RenderCallback(void* const* first, void* const* last)
{
    if (first == nullptr || last == nullptr)
        return;
    for (void* const* instance = first; instance < last; ++instance)
        if (*instance != nullptr)
            RenderInstance(*static_cast<AAXBridge_RenderContext*>(*instance));
}
