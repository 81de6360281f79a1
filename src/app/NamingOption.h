#pragma once

#include <string>

#include "platform/core/JsonFile.h"

namespace app {

// Runs `read`, prefixing any input error with the option that named the file.
template <class F>
auto NamingOption(const char* option, F&& read) {
    try {
        return read();
    } catch (const platform::InputError& e) {
        throw platform::InputError(std::string(option) + " " + e.what());
    }
}

}  // namespace app
