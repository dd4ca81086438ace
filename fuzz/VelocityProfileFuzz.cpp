// A velocity profile file as the profile menu reads it from the user's folder: whatever the
// bytes, the reader answers points or an error, never both; what it accepts is a curve of
// two to the editor's maximum of finite points, and what it prints reads back the same.

#include "jucecorvelllib/src/widgets/editors/velocity/VelocityProfile.h"

#include <cmath>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace Profile = Corvell::JuceCorvellLib::VelocityProfile;
    constexpr std::size_t kMaxPoints = 16;
    const Profile::ReadResult read = Profile::Parse(std::string(reinterpret_cast<const char*>(data), size), kMaxPoints);
    if (!read.Ok())
    {
        if (!read.mPoints.empty())
            std::abort();
        return 0;
    }
    if (read.mPoints.size() < Profile::kMinPoints || read.mPoints.size() > kMaxPoints)
        std::abort();
    for (const auto& point : read.mPoints)
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            std::abort();
    const Profile::ReadResult again = Profile::Parse(Profile::Print(read.mPoints), kMaxPoints);
    if (!again.Ok() || again.mPoints.size() != read.mPoints.size())
        std::abort();
    return 0;
}
