#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{
class FeedbackStream;
}

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The second face of a parameter controller whose parameter may hold a text or data block
    (a sample path, a name): views that follow such a value read it here. A controller
    without this face stands for a value-only parameter.
    @code
    if (auto* data = dynamic_cast<IDataParameterController*>(&view.GetParameterController(id)))
        if (data->IsDataParameter())
            path = data->GetValueData();
    @endcode
    GUI thread only. */
class IDataParameterController
{
public:
    virtual ~IDataParameterController() = default;

    /** Whether the parameter's value is a text or data block. */
    virtual bool IsDataParameter() const = 0;
    /** The block's bytes up to its first NUL (text values are zero-filled to their length);
        empty for a value-only parameter. */
    virtual std::string GetValueData() const = 0;
    /** Every byte of the block, NULs included (binary blocks); by default those of
        GetValueData. */
    virtual std::vector<std::uint8_t> GetValueBytes() const
    {
        const std::string data = GetValueData();
        return {data.begin(), data.end()};
    }
    /** Whether the block holds the path of an audio sample file. */
    virtual bool IsAudioSamplePath() const { return false; }
    /** Whether the block may grow past its declared size (GetMaxTextLength); a fixed block
        refuses any longer value. */
    virtual bool IsVariableSize() const { return false; }
    /** Whether the value belongs in presets (local presets keep only those and paths). */
    virtual bool IsStoredInPresets() const { return true; }
    /** The engine's feedback ring that a stream parameter's value names; null for any other
        value. The ring belongs to the engine side. */
    virtual WrapperLib::FeedbackStream* GetFeedbackStream() const { return nullptr; }
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
