/*
 * Turns a curve editor's XML node into its four settings, reading each attribute as an integer and
 * taking a flag as on when that integer equals 1.
 */
#include "jucecorvelllib/src/widgets/editors/velocity/CurveEditorAttributes.h"

#include "jucecorvelllib/src/Utils/AtoiSaturated.h"
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityEditorNames.h"

#include "basictools/xml_tools/xml_tools.h"

#include <cstdlib>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace
{
int ReadInteger(const XmlNode& node, const std::string& name)
{
    // A missing attribute gives 0, so an absent flag is off. The text goes on with its length, so
    // it need not end in a null.
    const xml_tools::Attribute* attribute = xml_tools::FindAttribute(&node, name);
    return attribute != nullptr ? AtoiSaturated(std::string_view(attribute->value(), attribute->value_size())) : 0;
}
} // namespace

CurveEditorAttributes CurveEditorAttributes::Read(const XmlNode& node)
{
    namespace Names = VelocityEditorNames;
    CurveEditorAttributes attributes;
    attributes.mSeqXAxisConstraint = ReadInteger(node, Names::kSeqXAxisConstraint) == 1;
    attributes.mFirstXAxisFixed = ReadInteger(node, Names::kFirstXAxisFixed) == 1;
    attributes.mLastXAxisFixed = ReadInteger(node, Names::kLastXAxisFixed) == 1;
    attributes.mGapSize = ReadInteger(node, Names::kGapSize);
    return attributes;
}

} // namespace Corvell::JuceCorvellLib
