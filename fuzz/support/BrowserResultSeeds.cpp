// The view files' seeds of the preset result list and the drop target.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

void WriteBrowserResultSeeds()
{
}

} // namespace KeystrandSeeds
