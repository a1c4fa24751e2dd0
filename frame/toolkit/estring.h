#pragma once

#include <string>

// A byte string. It may hold NUL bytes and need not be UTF-8.
class eString : public std::string {
public:
    using std::string::string;
    eString() = default;
    eString(const std::string &other) : std::string(other) {}
    eString(std::string &&other) : std::string(std::move(other)) {}
};
