#pragma once

#include <atomic>
#include <memory>

// A service the start sequence opens on its worker while the window paints; the UI thread and
// other workers read it. Set once, kept until the application ends. Empty until then.
template <class T> class TServiceSlot {
public:
    std::shared_ptr<T> Get() const { return FService.load(); }
    void Set(std::shared_ptr<T> service) { FService.store(std::move(service)); }

private:
    std::atomic<std::shared_ptr<T>> FService;
};
