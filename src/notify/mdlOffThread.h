#pragma once
// Network waits (gateway requests, SMTP) run on a worker thread while the calling
// thread keeps its windows painting; user input waits meanwhile, so nothing re-enters
// the screen that is sending.
#include <functional>

namespace mdlOffThread {

// Runs `work` to its end and returns after it. Without an application object (or when
// called off the main thread) it simply runs `work` here.
void Run(const std::function<void()>& work);

// The same for work with a result.
template <typename Work>
auto Call(Work work) -> decltype(work())
{
    decltype(work()) result{};
    Run([&] { result = work(); });
    return result;
}

} // namespace mdlOffThread
