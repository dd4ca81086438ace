#pragma once

#include <filesystem>

namespace KeystrandTest
{

/** The temporary folder that stands for HOME and the XDG folders of this test process. */
const std::filesystem::path& TestHome();

/** A fresh, empty folder under TestHome(), removed again at the end of the process. */
std::filesystem::path MakeTempFolder(const char* hint);

} // namespace KeystrandTest
