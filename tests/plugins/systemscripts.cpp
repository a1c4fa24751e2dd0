#include "systemscripts.h"

#include <sstream>

#include "sandboxfiles.h"

namespace plugintest {

const char *const linkScriptPath = "/var/script/gprs_script.sh";
const char *const demandScriptPath = "/var/script/gprsdemand_script.sh";
const char *const demandMarkerPath = "/var/etc/.demandppp";

namespace {

const char *const linkLog = "/var/log/gprs_script.calls";
const char *const demandLog = "/var/log/gprsdemand_script.calls";

std::vector<std::string> linesOf(const char *path)
{
    std::vector<std::string> lines;
    std::istringstream in(testsupport::readFile(path).value_or(""));
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

} // namespace

void writeLinkScript(const std::string &startBody, const std::string &stopBody)
{
    testsupport::writeFile(linkLog, "");
    std::string body = "#!/bin/sh\n";
    body += "echo \"$1\" >> " + std::string(linkLog) + "\n";
    body += "case \"$1\" in\n";
    body += "start)\n" + startBody + "\n;;\n";
    body += "stop)\n" + stopBody + "\n;;\n";
    body += "esac\n";
    testsupport::writeScript(linkScriptPath, body);
}

std::vector<std::string> linkScriptCalls()
{
    return linesOf(linkLog);
}

void writeDemandScript(const std::string &body)
{
    testsupport::writeFile(demandLog, "");
    testsupport::writeScript(demandScriptPath, "#!/bin/sh\necho \"$1\" >> " +
                                                   std::string(demandLog) + "\n" + body + "\n");
}

std::vector<std::string> demandScriptCalls()
{
    return linesOf(demandLog);
}

std::string gate::waitText(int boundSeconds) const
{
    const int rounds = boundSeconds * 20;
    return "i=0; while [ ! -e " + path + " ] && [ $i -lt " + std::to_string(rounds) +
           " ]; do sleep 0.05; i=$((i+1)); done";
}

void gate::release() const
{
    testsupport::writeFile(path, "");
}

} // namespace plugintest
