#pragma once

/** The input of the screen attribute fuzz programs: the bytes as one screen description node,
    beside the build's shared constants the attribute readers resolve.
    @code
    KeystrandFuzz::ScreenNode input(data, size);
    if (input.Root() == nullptr)
        return 0;
    button.ReadAttributes(*input.Root(), input.mShared);
    @endcode
*/

#include "fuzz/support/FuzzHost.h"

#include "basictools/xml_tools/XmlDocument.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace KeystrandFuzz
{

class ScreenNode
{
public:
    ScreenNode(const std::uint8_t* data, std::size_t size)
        : mDocument(xml_tools::ParseString(Bytes(data, size), false))
    {
    }

    /** The node, or null when the bytes hold no element. */
    const Corvell::JuceCorvellLib::XmlNode* Root() const { return mDocument->mRoot; }

    /** Sets the constants a button node may name: FIRST, LABEL and the colour accent. */
    void AddButtonConstants(const char* label)
    {
        mShared.mNumericConstants["FIRST"] = 1;
        mShared.mTextConstants["LABEL"] = label;
        mShared.mColourConstants["accent"] = 0xFF2080FFu;
    }

    Corvell::JuceCorvellLib::BasicShared mShared;

private:
    std::unique_ptr<xml_tools::XmlDocument> mDocument;
};

} // namespace KeystrandFuzz
