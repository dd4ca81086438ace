// ".qstr" image strip files through their reader.

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/graphics/ImageStripFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<juce::Image> frames;
    std::string error;
    Corvell::JuceCorvellLib::ImageStripFile::Read(data, size, frames, error);
    return 0;
}
