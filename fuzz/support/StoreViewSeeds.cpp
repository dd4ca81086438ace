// The view files' seeds of the store's page, pack tiles, pack viewer and result list.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

namespace
{

void WriteStorePageSeeds()
{
}

void WriteStoreListSeeds()
{
}

} // namespace

void WriteStoreViewSeeds()
{
    WriteStorePageSeeds();
    WriteStoreListSeeds();
}

} // namespace KeystrandSeeds
