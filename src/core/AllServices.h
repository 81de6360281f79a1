#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/IService.h"
#include "platform/core/Object.h"
#include "platform/core/TypeName.h"
#include "platform/scene/Component.h"

namespace Scripts::Infrastructure {

// Raised by AllServices::Single for a type that was never registered.
class KeyNotFoundError : public std::out_of_range {
public:
    explicit KeyNotFoundError(const std::string& what) : std::out_of_range(what) {}
};

class ProcessContext;

// The process-wide service registry, keyed by the type named at registration. It lives in the
// run's ProcessContext; a level restart registers new services over the old ones.
class AllServices {
public:
    // the current context's
    static AllServices& Instance();

    // Stores an owned service under TService, replacing any earlier entry for that type.
    template <class TService>
    AllServices& RegisterSingle(std::shared_ptr<TService> implementation);
    // Stores a scene component under TService. The scene owns it; once it is destroyed the
    // lookup returns null.
    template <class TService>
    AllServices& RegisterSingle(TService* implementation);

    // The object registered under TService (null if null was registered, or a registered scene
    // component is gone). A type never registered raises KeyNotFoundError.
    template <class TService>
    [[nodiscard]] TService* Single() const;
    // The same, or null for a type never registered: for callers that can do without it.
    template <class TService>
    [[nodiscard]] TService* Find() const;

    [[nodiscard]] bool IsRegistered(const std::type_info& type) const;
    [[nodiscard]] std::size_t Count() const { return _services.size(); }
    // The names of the registered types, for the dump.
    [[nodiscard]] std::vector<std::string> RegisteredNames() const;

private:
    friend class ProcessContext;
    AllServices() = default;

    struct Entry {
        std::shared_ptr<void> owned;                   // services the registry keeps alive
        platform::Handle<platform::Object> component;  // scene components
        bool isComponent = false;
        void* pointer = nullptr;
        std::string name;
    };
    [[noreturn]] static void ThrowNotFound(const std::type_info& type);
    // The entry's object, null when it is a scene component that is gone.
    [[nodiscard]] static void* Target(const Entry& entry) {
        return entry.isComponent && !entry.component ? nullptr : entry.pointer;
    }

    std::unordered_map<std::type_index, Entry> _services;
};

template <class TService>
AllServices& AllServices::RegisterSingle(std::shared_ptr<TService> implementation) {
    static_assert(std::is_base_of_v<IService, TService>, "services implement IService");
    Entry entry;
    entry.name = platform::ShortTypeName(typeid(TService));
    entry.pointer = implementation.get();
    entry.owned = std::move(implementation);
    _services[std::type_index(typeid(TService))] = std::move(entry);
    return *this;
}

template <class TService>
AllServices& AllServices::RegisterSingle(TService* implementation) {
    static_assert(std::is_base_of_v<IService, TService>, "services implement IService");
    Entry entry;
    entry.name = platform::ShortTypeName(typeid(TService));
    entry.pointer = implementation;
    if constexpr (std::is_base_of_v<platform::Object, TService>) {
        entry.isComponent = implementation != nullptr;
        entry.component =
            platform::Handle<platform::Object>(static_cast<platform::Object*>(implementation));
    }
    _services[std::type_index(typeid(TService))] = std::move(entry);
    return *this;
}

template <class TService>
TService* AllServices::Single() const {
    const auto it = _services.find(std::type_index(typeid(TService)));
    if (it == _services.end()) {
        ThrowNotFound(typeid(TService));
    }
    return static_cast<TService*>(Target(it->second));
}

template <class TService>
TService* AllServices::Find() const {
    const auto it = _services.find(std::type_index(typeid(TService)));
    return it == _services.end() ? nullptr : static_cast<TService*>(Target(it->second));
}

}  // namespace Scripts::Infrastructure
