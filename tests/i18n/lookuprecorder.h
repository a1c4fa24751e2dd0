// lookupRecorder: stands between the plugins and the C library's catalogue lookup (dcgettext) in
// a test process, so that a test sees every message id a plugin looks up and can make lookups
// yield nothing. The test executable must export dcgettext for the plugins to find it first.
#pragma once

#include <string>
#include <vector>

namespace i18ntest {

class lookupRecorder {
public:
    // The one recorder of the process: lookups are process-wide too.
    static lookupRecorder &instance();

    // Forgets the ids seen so far and lets lookups through to the C library again.
    void reset();
    // The message ids looked up since reset(), each once, in the order first seen.
    const std::vector<std::string> &ids() const { return seen; }
    // With on, every lookup yields a null pointer instead of asking the C library.
    void yieldNothing(bool on) { nothing = on; }

    // Called by the exported dcgettext: records msgid and answers for it.
    char *lookUp(const char *domain, const char *msgid, int category);

private:
    std::vector<std::string> seen;
    bool nothing = false;
};

} // namespace i18ntest
