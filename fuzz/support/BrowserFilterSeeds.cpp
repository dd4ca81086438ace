// The view files' seeds of the filter lists and the active filters strip.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

void WriteBrowserFilterSeeds()
{
}

} // namespace KeystrandSeeds
