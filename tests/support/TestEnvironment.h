#pragma once

#include <filesystem>

namespace KeystrandTest
{

/** The temporary folder that stands for HOME and the XDG folders of this test process. */
const std::filesystem::path& TestHome();

/** A fresh, empty folder under TestHome(), removed again at the end of the process. */
std::filesystem::path MakeTempFolder(const char* hint);

/** Points HOME and the XDG folders at TestHome(), so no test reads or writes the developer's
    own files. Called once at the start of the process. */
void IsolateUserFolders();

} // namespace KeystrandTest
