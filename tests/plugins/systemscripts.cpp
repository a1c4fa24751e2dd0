#include "systemscripts.h"

#include <sstream>

#include "orphanfence.h"
#include "sandboxfiles.h"
#include "waitscale.h"

namespace plugintest {

const char *const linkScriptPath = "/var/script/gprs_script.sh";
const char *const demandMarkerPath = "/var/etc/.demandppp";

namespace {

// The demand window starts its script in the background, and scripts leave daemons: this
// program adopts them, so that what one case left has ended before the next one writes its logs.
const bool orphansAdopted = testsupport::adoptOrphans();

// Where the scripts log, as they see it, below /var.
const std::string linkLog = "log/gprs_script.calls";
const std::string demandLog = "log/gprsdemand_script.calls";

// Where path, as the scripts see it below /var, lies in varDir.
std::string in(const std::string &varDir, const std::string &path)
{
    return varDir + "/" + path;
}

std::vector<std::string> linesOf(const std::string &path)
{
    std::vector<std::string> lines;
    std::istringstream in(testsupport::readFile(path).value_or(""));
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

} // namespace

void writeLinkScript(const std::string &startBody, const std::string &stopBody,
                     const std::string &varDir)
{
    testsupport::writeFile(in(varDir, linkLog), "");
    std::string body = "#!/bin/sh\n";
    body += "echo \"$1\" >> /var/" + linkLog + "\n";
    body += "case \"$1\" in\n";
    body += "start)\n" + startBody + "\n;;\n";
    body += "stop)\n" + stopBody + "\n;;\n";
    body += "esac\n";
    testsupport::writeScript(in(varDir, "script/gprs_script.sh"), body);
}

std::vector<std::string> linkScriptCalls(const std::string &varDir)
{
    return linesOf(in(varDir, linkLog));
}

void writeDemandScript(const std::string &body, const std::string &varDir)
{
    testsupport::writeFile(in(varDir, demandLog), "");
    testsupport::writeScript(in(varDir, "script/gprsdemand_script.sh"),
                             "#!/bin/sh\necho \"$1\" >> /var/" + demandLog + "\n" + body + "\n");
}

std::vector<std::string> demandScriptCalls(const std::string &varDir)
{
    return linesOf(in(varDir, demandLog));
}

std::string Gate::waitText(int boundSeconds) const
{
    const int rounds = static_cast<int>(testsupport::scaledSeconds(boundSeconds) * 20);
    return "i=0; while [ ! -e " + path + " ] && [ $i -lt " + std::to_string(rounds) +
           " ]; do sleep 0.05; i=$((i+1)); done";
}

void Gate::release() const
{
    testsupport::writeFile(path, "");
}

} // namespace plugintest
