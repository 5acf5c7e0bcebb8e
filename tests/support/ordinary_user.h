#pragma once
// Root writes anywhere, so a check of what cannot be written runs in a child process (a death
// test) that first drops to nobody.

#include <grp.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

inline void BecomeAnOrdinaryUser() {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
        std::perror("cannot drop root");
        ::_exit(99);
    }
}

}  // namespace engine
