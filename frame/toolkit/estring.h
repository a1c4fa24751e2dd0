// eString: the host's text type, a byte string. Captions, commands and child output all use it;
// it holds any byte, NUL included, and is not required to be UTF-8.
#pragma once

#include <string>

class eString : public std::string {
public:
    using std::string::string;
    eString() = default;
    eString(const std::string &other) : std::string(other) {}
    eString(std::string &&other) : std::string(std::move(other)) {}
};
