#pragma once

#include "jucecorvelllib/src/Samples/MultiSampleMemory.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace Corvell::JuceCorvellLib::Talvor
{

/** The product's multi-sample memory, declared by "talvor_multi_sample_memory" among the
    shared components and read as the library's "multi_sample_memory" is. */
class TalvorMultiSampleMemory : public MultiSampleMemory
{
public:
    /** Throws CException for a faulty element. */
    static std::unique_ptr<TalvorMultiSampleMemory> Create(const XmlNode& element, DeclarativeUI::SShared& shared,
                                                           std::vector<std::filesystem::path> roots)
    {
        return std::make_unique<TalvorMultiSampleMemory>(ReadBinding(element, shared, std::move(roots)));
    }

    explicit TalvorMultiSampleMemory(Binding binding) : MultiSampleMemory(std::move(binding)) {}
};

} // namespace Corvell::JuceCorvellLib::Talvor
