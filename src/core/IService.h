#pragma once

namespace Scripts::Infrastructure {

// Marks a type that can be registered in AllServices.
class IService {
public:
    virtual ~IService() = default;
};

}  // namespace Scripts::Infrastructure
