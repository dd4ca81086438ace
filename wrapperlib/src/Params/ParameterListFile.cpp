/*
 * Writes the names and display names of an instrument's parameters to an XML file, host-visible
 * ones first and internal ones after. The whole text is built in memory and handed to the file
 * writer in one call, so an exception while building it leaves the file untouched. Failures are
 * logged and reported as false, including exceptions derived from std::exception.
 */
#include "wrapperlib/src/Params/ParameterListFile.h"

#include "basictools/log/CLog.h"
#include "basictools/xml_tools/XmlFileWriter.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"

#include <exception>

namespace Corvell::WrapperLib
{

namespace
{
// Works on one input character at a time, so the ampersands it emits are not escaped again. Bytes
// outside the five special characters, such as those of UTF-8 sequences, pass unchanged.
void AppendEscaped(std::string& out, const std::string& text)
{
    for (const char c : text)
    {
        switch (c)
        {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c; break;
        }
    }
}

void AppendParamLine(std::string& out, const ParameterDescriptor& descriptor)
{
    out += "<param name=\"";
    AppendEscaped(out, descriptor.mName);
    out += "\" display_name=\"";
    AppendEscaped(out, descriptor.mDisplayName);
    out += "\"/>\n";
}
} // namespace

bool WriteParameterListXML(const std::string& filePath, int32_t instrumentKey)
{
    try
    {
        const InstrumentParamDesc* table = InstrumentParamDescArray::GetInstance()->FindOrNull(instrumentKey);
        if (table == nullptr)
        {
            CORVELL_LOG_ERROR("parameters", "No parameter descriptions for instrument ", instrumentKey,
                              ", parameter list not written: ", filePath);
            return false;
        }

        std::string text = "<rootnode>\n<vst>\n";
        for (uint32_t i = 0; i < table->mVstParamDescriptors.size(); ++i)
        {
            const ParameterDescriptor& descriptor = table->GetDescriptor(i);
            // This compares the whole flag word, not one bit: a descriptor that combines the
            // helper flag with another host flag is still listed.
            if (descriptor.mHostFlags != ParamFlags::kHostMidiCCHelper)
                AppendParamLine(text, descriptor);
        }
        text += "</vst>\n<internal>\n";
        // GetDescriptor tells the two lists apart by the id bit; a bare index would address the
        // host parameters again.
        for (uint32_t i = 0; i < table->mInternalParamDescriptors.size(); ++i)
            AppendParamLine(text, table->GetDescriptor(i | kInternalParamIdBit));
        text += "</internal>\n</rootnode>\n\n";

        if (!xml_tools::WriteFileReplacing(filePath, text))
        {
            CORVELL_LOG_ERROR("parameters", "Failed to write the parameter list file ", filePath);
            return false;
        }
        return true;
    }
    catch (const std::exception& e)
    {
        CORVELL_LOG_ERROR("parameters", "Failed to write the parameter list file ", filePath, " : ", e.what());
        return false;
    }
}

} // namespace Corvell::WrapperLib
