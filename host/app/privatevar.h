#pragma once

#include <sys/types.h>

#include <string>

#include "result.h"

namespace boxhost {

// Gives this process and its children a /var of their own, in a new mount namespace. A user who
// is not root also gets a user namespace, and keeps the same uid and gid in it.
// Call the factory before any thread starts: unshare(2) refuses CLONE_NEWUSER after that.
class PrivateVar {
public:
    static Result<PrivateVar> bindMount(const std::string &dir);

    // Sets no_new_privs. In a user namespace it also drops every capability.
    Result<> dropPrivileges() const;

private:
    // The test programs' empty /var mounts through this (tests/support/freshvarrun.cpp).
    friend struct PrivateVarTestSeam;

    static Result<PrivateVar> mount(const char *source, const char *type, unsigned long flags,
                                    const char *data, const std::string &description);

    dev_t m_device = 0;
    ino_t m_inode = 0;
    bool m_inUserNamespace = false;
};

} // namespace boxhost
