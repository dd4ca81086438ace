#pragma once

#include <exception>
#include <string>

namespace Corvell
{

/** The system's own failure report: a message followed by "(file:line)" of the throw site.

    Throw sites that want a blank before the location end their message with one:
    @code
    throw Corvell::CException("Unknown curve " + name + " ", __FILE__, __LINE__);
    @endcode
*/
class CException : public std::exception
{
public:
    CException(const std::string& message, const char* sourceFile, int line);
    ~CException() override;

    const char* what() const noexcept override;

private:
    std::string mMessage;
};

} // namespace Corvell

/** Throws a CException located at the call site. */
#define CORVELL_THROW(message) throw ::Corvell::CException((message), __FILE__, __LINE__)
