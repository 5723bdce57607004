#pragma once
#include <concepts>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Log.h"

namespace host {

// How a guarded call words what its callback threw.
struct GuardWords {
    LogLevel level = LogLevel::Error; // of a failure
    const char* failed = "failed";    // "<what> failed: <reason>"
    // A missing object (a null test the game left out) is routine: when set, it is logged at
    // debug level as "<what> <missing>: <reason>"; otherwise it fails like any other error.
    const char* missing = nullptr;
};

// Logs the exception being handled (call it inside a catch block) with its context.
void ReportThrown(std::string_view what, const GuardWords& words = {});

// Runs one game callback so that an exception it throws is logged and the game goes on.
// `what` names the call: a text, or a callable making it only when something failed (so a
// hot step builds no text). Returns whether the callback ran to its end.
template <class What, class Fn> bool Guarded(const What& what, Fn&& fn, const GuardWords& words = {}) {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (const std::exception&) {
        if constexpr (std::invocable<const What&>)
            ReportThrown(std::string(what()), words);
        else
            ReportThrown(std::string_view(what), words);
        return false;
    }
}

} // namespace host
