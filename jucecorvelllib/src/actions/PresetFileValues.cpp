/*
 * Converts parameter values to and from the texts kept in small preset files, and opens or creates
 * those documents. The functions keep no state between calls, and the two document functions
 * report a standard exception as a null result.
 */
#include "jucecorvelllib/src/actions/PresetFileValues.h"

#include "basictools/stlutils/Utf8Text.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdio>

namespace Corvell::JuceCorvellLib::PresetFileValues
{

const DeclarativeUI::IDataParameterController* DataFace(const DeclarativeUI::IParameterController& controller)
{
    // The cast alone is not enough: a controller may have the data interface while its parameter
    // holds a plain value.
    const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&controller);
    return data != nullptr && data->IsDataParameter() ? data : nullptr;
}

std::string FormatFloat(double value)
{
    char text[64];
    // "%f" writes six decimals, so 0.1234567 becomes "0.123457".
    std::snprintf(text, sizeof(text), "%f", value);
    return text;
}

std::string CurrentValueName(const DeclarativeUI::IParameterController& controller)
{
    const auto& names = controller.GetItemList();
    if (names.empty())
        return {};
    // An index outside the names is pulled to the nearest end: with three names, 7 gives the last
    // and -1 the first.
    const auto last = static_cast<std::int32_t>(names.size()) - 1;
    return names[static_cast<std::size_t>(std::clamp(controller.GetDiscreteIndex(), 0, last))];
}

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes)
{
    return juce::Base64::toBase64(bytes.data(), bytes.size()).toStdString();
}

bool DecodeBase64(const std::string& text, std::int32_t size, std::vector<std::uint8_t>& bytes)
{
    juce::MemoryOutputStream decoded;
    if (!juce::Base64::convertFromBase64(decoded, juce::StringRef(text.c_str())))
        return false;
    const auto* begin = static_cast<const std::uint8_t*>(decoded.getData());
    bytes.assign(begin, begin + decoded.getDataSize());
    // With `size` 8, three decoded bytes gain five zeros and ten lose two; a size of zero or less
    // keeps the decoded length.
    if (size > 0)
        bytes.resize(static_cast<std::size_t>(size), 0);
    return true;
}

std::string StoredPathToText(const std::string& prefix, std::string value)
{
    std::replace(value.begin(), value.end(), '\\', '/');
    // The prefix is added after the slashes are turned, so it is used as given, and before the
    // cut, so it counts towards the limit.
    if (!value.empty())
        value = prefix + value;
    Utf8KeepBytes(value, kMaxPathBytes);
    return value;
}

const xml_tools::Element* LoadRoot(const std::string& path, xml_tools::Document& document, std::string& text)
{
    try
    {
        return xml_tools::LoadRootNode(path, document, text);
    }
    catch (const std::exception&)
    {
        // A file that does not parse is a file that cannot be opened.
        return nullptr;
    }
}

xml_tools::Element* CreateRoot(xml_tools::Document& document)
{
    try
    {
        return xml_tools::CreateDocument(&document);
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
}

} // namespace Corvell::JuceCorvellLib::PresetFileValues
