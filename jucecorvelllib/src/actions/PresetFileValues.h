#pragma once

#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/** What the actions that keep small preset files of their own share: reading and writing
    parameter values as attribute texts, and opening and creating the documents. */
namespace Corvell::JuceCorvellLib::PresetFileValues
{

/** The longest path text written to a sample-path parameter. */
inline constexpr std::size_t kMaxPathBytes = 256;

/** The data face of a controller whose parameter holds bytes; none for a value parameter. */
const DeclarativeUI::IDataParameterController* DataFace(const DeclarativeUI::IParameterController& controller);

/** The value printed with "%f". */
std::string FormatFloat(double value);

/** The name of a discrete parameter's current value; empty without value names. */
std::string CurrentValueName(const DeclarativeUI::IParameterController& controller);

/** Standard Base64 (RFC 4648 alphabet, padded with "="). */
std::string EncodeBase64(const std::vector<std::uint8_t>& bytes);

/** False when `text` is not Base64; otherwise the bytes, cut or padded with zeros to `size`
    when it is positive. */
bool DecodeBase64(const std::string& text, std::int32_t size, std::vector<std::uint8_t>& bytes);

/** A stored path as a parameter holds it: backslashes turned into slashes, `prefix` put in
    front of a non-empty text, and cut to kMaxPathBytes without splitting a character. */
std::string StoredPathToText(const std::string& prefix, std::string value);

/** The "rootnode" of the file; none when it cannot be read or parsed. */
const xml_tools::Element* LoadRoot(const std::string& path, xml_tools::Document& document, std::string& text);

/** A new document with its declaration and "rootnode"; none when it could not be made. */
xml_tools::Element* CreateRoot(xml_tools::Document& document);

} // namespace Corvell::JuceCorvellLib::PresetFileValues
