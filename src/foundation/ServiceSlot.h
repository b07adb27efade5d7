#pragma once
// Where a lower folder finds a service that a higher one provides: the installed
// provider, or else the service's own plain answers.

namespace modelyard {

// Service is a class with virtual functions whose own bodies are the plain answers.
// One slot per service type for the whole program.
template <class Service>
class ServiceSlot {
public:
    static Service& get() { return installed() ? *installed() : plain(); }
    // None restores the plain service; the provider outlives its installation.
    static void install(Service* provider) { installed() = provider; }

private:
    static Service*& installed()
    {
        static Service* provider = nullptr;
        return provider;
    }
    static Service& plain()
    {
        static Service service;
        return service;
    }
};

}  // namespace modelyard
