/*
 * Measures parameter blocks from name templates: each template is expanded for two neighbouring
 * blocks, both names are resolved, and the difference of the two ids is the block size. The block
 * index reaches the expansion as a text constant in the shared state, which a scoped guard adds
 * and removes again. The start value is bounded separately, so that both neighbours can be named
 * by a single digit.
 */
#include "jucecorvelllib/src/actions/ParamBlockFamilies.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <climits>

namespace Corvell::JuceCorvellLib
{

using namespace XMLUtilsInternal;

ScopedBlockIndex::ScopedBlockIndex(BasicShared& shared, const std::string& title, std::string_view tag, char index)
    : mShared(shared)
{
    // Throwing from the constructor means the destructor does not run, so the view's own
    // definition stays in place.
    if (mShared.mTextConstants.find(kBlockIndexMacro) != mShared.mTextConstants.end())
        CORVELL_THROW(title + ": macro BLOCK_IDX is already defined. Can't use " + std::string(tag) + " :(");
    Set(index);
}

ScopedBlockIndex::~ScopedBlockIndex()
{
    const auto found = mShared.mTextConstants.find(kBlockIndexMacro);
    if (found != mShared.mTextConstants.end())
        mShared.mTextConstants.erase(found);
}

void ScopedBlockIndex::Set(char index)
{
    mShared.mTextConstants[std::string(kBlockIndexMacro)] = std::string(1, index);
}

std::int32_t ReadBlockStartValue(const DeclarativeUI::ActionCreation& creation)
{
    const int start =
        GetAttribute<int>("start-value", &creation.mElement, nullptr, 1, creation.mShared.mNumericConstants, INT_MAX);
    // One digit names a block: from 9 on, block 1 would be named by a character after '9'.
    if (start < 0 || start > 8)
        CORVELL_THROW(creation.mTitle + ": start-value must lie in 0 to 8, got " + std::to_string(start) + ".");
    return start;
}

std::vector<ParamBlockFamily> ReadBlockFamilies(const DeclarativeUI::ActionCreation& creation, char first, char second,
                                                std::vector<std::string>* templates)
{
    const std::string& title = creation.mTitle;
    std::vector<ParamBlockFamily> families;
    // Walks the attributes instead of looking one up by name, because block-start-param may be
    // repeated, once for each family.
    for (const XmlAttribute* attribute = creation.mElement.first_attribute(); attribute != nullptr;
         attribute = attribute->next_attribute())
    {
        if (NameOf(attribute) != "block-start-param")
            continue;
        const std::string text(ValueOf(attribute));
        const std::size_t at = text.find(kBlockIndexMacro);
        if (at == std::string::npos)
            CORVELL_THROW(title + ": block-start-param attribute MUST contain the BLOCK_IDX macro. It's required to "
                                  "compute the block size.");
        if (text.find(kBlockIndexMacro, at + 1) != std::string::npos)
            CORVELL_THROW(title + ": block-start-param attribute must contain the BLOCK_IDX macro ONLY ONCE.");

        std::string nameA;
        std::string nameB;
        {
            // The guard must end with this scope: if the constant outlived it, the guard for the
            // next template would throw as already defined.
            ScopedBlockIndex macro(creation.mShared, title, creation.mTag, first);
            nameA = creation.mShared.ReplaceConstants(text);
            macro.Set(second);
            nameB = creation.mShared.ReplaceConstants(text);
        }
        const std::int32_t idA = DeclarativeUI::ResolveParamId(title, creation.mShared, nameA, false);
        const std::int32_t idB = DeclarativeUI::ResolveParamId(title, creation.mShared, nameB, false);
        // Unsigned, so that an unresolved first name (-1) fails; an unresolved second name
        // would give a negative block size.
        if (static_cast<std::uint32_t>(idA) >= static_cast<std::uint32_t>(idB) || idB == -1)
            CORVELL_THROW(title + ": bad parameter. '" + nameA + "' is greater than '" + nameB + "'");
        // With ids 100 and 110 the family starts at 100 and its size is 10. The template text goes
        // in at the same position, so callers can use one index for both vectors.
        families.push_back({ idA, idB - idA });
        if (templates != nullptr)
            templates->push_back(text);
    }
    return families;
}

} // namespace Corvell::JuceCorvellLib
