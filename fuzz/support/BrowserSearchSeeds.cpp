// The view files' seeds of the search bars and the suggestions dialog.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

void WriteBrowserSearchSeeds()
{
}

} // namespace KeystrandSeeds
