/*
 * Turns a std::type_info into readable text, demangled where the GNU C++ ABI is available and as
 * type.name() otherwise.
 */
#include "platform/core/TypeName.h"

#include <cstdlib>
#include <memory>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace platform {

std::string FullTypeName(const std::type_info& type) {
#if defined(__GNUG__)
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled) {
        return demangled.get();
    }
#endif
    return type.name();
}

std::string ShortTypeName(const std::type_info& type) {
    std::string name = FullTypeName(type);
    // Cut the namespaces, but not inside template arguments.
    int depth = 0;
    std::size_t start = 0;
    // "a::B<c::D>" gives "B<c::D>": start becomes 3 at the first "::", and the second lies at
    // depth 1.
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') {
            ++depth;
        } else if (name[i] == '>') {
            --depth;
        } else if (depth == 0 && name[i] == ':' && name[i + 1] == ':') {
            start = i + 2;
        }
    }
    return name.substr(start);
}

}  // namespace platform
