/*
 * Composes the full text once, in the constructor, so what() only returns a pointer valid while
 * the exception lives.
 */
#include "basictools/stlutils/CException.h"

namespace Corvell
{

CException::CException(const std::string& message, const char* sourceFile, int line)
    : mMessage(message + "(" + (sourceFile != nullptr ? sourceFile : "") + ":" + std::to_string(line) + ")")
{
}

CException::~CException() = default;

const char* CException::what() const noexcept
{
    return mMessage.c_str();
}

} // namespace Corvell
