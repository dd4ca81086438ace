#pragma once

#include <cstdint>
#include <string>

namespace Corvell
{

/** Base of loaders whose content file is read once per process.

    Several plug-in instances, each with its own loader, may ask for the same file, even at
    the same time: the first request runs ReadContent, concurrent requests wait for it, and
    later ones get the stored status at once. Different files load in parallel.
    @code
    struct ContentLoader : MultiThreadLoader
    {
        int32_t ReadContent(void* target) override { ... parse mFileName ...; return 1; }
    };
    const int32_t status = loader.LoadOnce(path, &tables);
    @endcode
*/
class MultiThreadLoader
{
public:
    /** Status of a file that has not been read yet. */
    static constexpr int32_t kNotRead = 0;
    /** Status stored when ReadContent threw. */
    static constexpr int32_t kReadFailed = 2;

    virtual ~MultiThreadLoader();

    /** The status of `fileName`: the value the first ReadContent for it returned, or
        kReadFailed when it threw (logged once). Names are compared exactly. Never throws
        out of ReadContent. */
    int32_t LoadOnce(const std::string& fileName, void* context);

protected:
    /** Reads the file named by mFileName into `context` and returns the status to keep; may throw. */
    virtual int32_t ReadContent(void* context) = 0;

    /** The file of the load in progress, set before ReadContent runs. */
    std::string mFileName;
};

} // namespace Corvell
