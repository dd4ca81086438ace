#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The input jack of a patch bay ("cableinput"): the patch bay finds it by name, and the
    discrete index of its parameter is the output it is connected to.
    @code
    <cableinput title="Bay In 1" param="Route1" none-index="0" bypass-index="1" x="10" y="10" w="12" h="12"/>
    @endcode
    "none-index" is the index the jack's "Remove Connection" writes, "bypass-index" the one of
    its default connection; both -1 when absent, and read from the predefined style too.
    The jack holds no binding: the patch bay writes the parameter. */
class CableInput : public DeclarativeUI::SmartComponent
{
public:
    static std::unique_ptr<CableInput> Create(const XmlNode& element, const std::string& title,
                                              DeclarativeUI::SShared& shared);

    CableInput(const std::string& name, std::int32_t paramId, std::int32_t noneIndex, std::int32_t bypassIndex);

    std::int32_t GetParamId() const noexcept { return mParamId; }
    std::int32_t GetNoneIndex() const noexcept { return mNoneIndex; }
    std::int32_t GetBypassIndex() const noexcept { return mBypassIndex; }

protected:
    struct Settings
    {
        std::int32_t mParamId = -1;
        std::int32_t mNoneIndex = -1;
        std::int32_t mBypassIndex = -1;
    };
    static Settings ReadSettings(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared);

private:
    std::int32_t mParamId;
    std::int32_t mNoneIndex;
    std::int32_t mBypassIndex;
};

} // namespace Corvell::JuceCorvellLib
