#pragma once

/** A sample memory of one slot over a data parameter of the basic harness: setting that
    parameter's text to a path loads the file, as a GUI file's memory does.
    @code
    DeclarativeUI::BasicUIBuilder builder(&root);
    auto memory = KeystrandTest::MakeOneSlotSampleMemory(builder, 1, { folder });
    BasicParametersDescriptors::GetInstance()->SetParamData(1, path, true);
    @endcode
*/

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/Preset/BasicParametersDescriptors.h"
#include "jucecorvelllib/src/Samples/MultiSampleMemory.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace KeystrandTest
{

inline std::unique_ptr<Corvell::JuceCorvellLib::MultiSampleMemory>
MakeOneSlotSampleMemory(Corvell::JuceCorvellLib::DeclarativeUI::BasicUIBuilder& builder, std::uint32_t pathParam,
                        std::vector<std::filesystem::path> roots,
                        std::uint64_t maxDurationMs = Corvell::JuceCorvellLib::MultiSampleMemory::kDefaultMaxDurationMs,
                        Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent* rootComponent = nullptr)
{
    using namespace Corvell::JuceCorvellLib;
    BasicParameterDescriptor descriptor;
    descriptor.mName = "Sample";
    descriptor.mIsData = true;
    BasicParametersDescriptors::GetInstance()->SetDescriptor(pathParam, descriptor);

    MultiSampleMemory::Binding binding;
    binding.mGenerator = &builder;
    binding.mParamIds = { static_cast<std::int32_t>(pathParam) };
    binding.mSlotParamIds = binding.mParamIds;
    binding.mMaxDurationMs = maxDurationMs;
    binding.mRootComponent = rootComponent;
    binding.mRoots = std::move(roots);
    return std::make_unique<MultiSampleMemory>(std::move(binding));
}

} // namespace KeystrandTest
