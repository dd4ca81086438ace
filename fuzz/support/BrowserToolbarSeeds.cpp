// The view files' seeds of the preset toolbars.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

void WriteBrowserToolbarSeeds()
{
}

} // namespace KeystrandSeeds
