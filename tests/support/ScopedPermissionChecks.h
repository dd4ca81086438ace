#pragma once

// Tests run as root, whom file permissions do not stop: a file without read permission is
// read all the same. This makes the permissions bind the calling thread for the object's
// life, by taking the two capabilities that override them out of its effective set (they
// stay permitted, so the destructor gives them back). Capabilities belong to a thread: make
// one on every thread that must meet the permissions. Without those capabilities (a test run
// by a user) it changes nothing.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace KeystrandTest
{

class ScopedPermissionChecks
{
public:
    ScopedPermissionChecks() { mActive = Override(false); }
    ~ScopedPermissionChecks()
    {
        if (mActive)
            Override(true);
    }
    ScopedPermissionChecks(const ScopedPermissionChecks&) = delete;
    ScopedPermissionChecks& operator=(const ScopedPermissionChecks&) = delete;

    /** Takes the two capabilities out of the calling thread's effective set (false), or gives
        back those it is permitted (true): for a thread no object of this class lives on. */
    static bool Override(bool on)
    {
        __user_cap_header_struct header {};
        header.version = _LINUX_CAPABILITY_VERSION_3;
        __user_cap_data_struct data[2] {};
        if (::syscall(SYS_capget, &header, data) != 0)
        {
            ADD_FAILURE() << "capget failed";
            return false;
        }
        for (const int capability : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH })
        {
            __user_cap_data_struct& word = data[CAP_TO_INDEX(capability)];
            const unsigned mask = CAP_TO_MASK(capability);
            word.effective = on ? (word.effective | (word.permitted & mask)) : (word.effective & ~mask);
        }
        const bool set = ::syscall(SYS_capset, &header, data) == 0;
        EXPECT_TRUE(set) << "capset failed";
        return set;
    }

private:
    bool mActive = false;
};

} // namespace KeystrandTest
