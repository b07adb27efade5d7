#pragma once
// Where a lower folder finds a service that a higher one provides: the installed
// provider, or else the service's own plain answers.

namespace modelyard {

// Service is a class with virtual functions whose own bodies are the plain answers.
template <class Service>
class ServiceSlot {
public:
    Service& get() { return installed_ ? *installed_ : plain_; }
    // None restores the plain service; the provider outlives its installation.
    void install(Service* provider) { installed_ = provider; }

private:
    Service plain_;
    Service* installed_ = nullptr;
};

}  // namespace modelyard
