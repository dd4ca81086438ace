/*
 * Opens the file once just to see whether it exists, then leaves loading and parsing to
 * LoadRootNode. A file that cannot be opened leaves mDocument null, while a missing root leaves it
 * allocated, so callers should test mIsValid.
 */
#include "basictools/xml_tools/XMLReader.h"

#include "basictools/log/CLog.h"
#include "basictools/xml_tools/xml_tools.h"

#include <fstream>

namespace Corvell
{

XMLReader::XMLReader(const std::string& path)
{
    if (!std::ifstream(path, std::ios::binary).is_open())
    {
        CORVELL_LOG_ERROR("gui", " File not found : ", path);
        return;
    }
    mDocument = std::make_unique<rapidxml::xml_document<char>>();
    mRoot = xml_tools::LoadRootNode(path, *mDocument, mText);
    if (mRoot != nullptr)
        mIsValid = true;
    else
        CORVELL_LOG_ERROR("gui", " Error on opening XML file : ", path);
}

XMLReader::~XMLReader()
{
    // The document goes before the text it points into.
    mDocument.reset();
}

} // namespace Corvell
