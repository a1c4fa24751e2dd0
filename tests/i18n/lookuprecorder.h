// LookupRecorder: stands between the plugins and the C library's catalogue lookup (dcgettext) in
// a test process, so that a test sees every message id a plugin looks up and can make lookups
// yield nothing. The test executable must export dcgettext for the plugins to find it first.
#pragma once

#include <string>
#include <vector>

namespace i18ntest {

class LookupRecorder {
public:
    // The one recorder of the process: lookups are process-wide too.
    static LookupRecorder &instance();

    // Forgets the ids seen so far and lets lookups through to the C library again.
    void reset();
    // The message ids looked up since reset(), each once, in the order first seen.
    const std::vector<std::string> &ids() const { return m_seen; }
    // With on, every lookup yields a null pointer instead of asking the C library.
    void yieldNothing(bool on) { m_nothing = on; }

    // Called by the exported dcgettext: records msgid and answers for it.
    char *lookUp(const char *domain, const char *msgid, int category);

private:
    std::vector<std::string> m_seen;
    bool m_nothing = false;
};

} // namespace i18ntest
