/*
 * Turns the exception being handled into one log line, rethrowing it so that its type picks the
 * wording and level.
 */
#include "platform/core/Guard.h"

#include "platform/core/Ref.h"

namespace host {

void ReportThrown(std::string_view what, const GuardWords& words) {
    std::string head(what);
    try {
        // With no exception in flight, a bare throw ends the program through std::terminate.
        throw;
    } catch (const MissingObject& e) {
        if (words.missing)
            Log::Debug(head + " " + words.missing + ": " + e.what());
        else
            Log::Write(words.level, head + " " + words.failed + ": " + e.what());
    } catch (const std::exception& e) {
        Log::Write(words.level, head + " " + words.failed + ": " + e.what());
    } catch (...) {
        Log::Write(words.level, head + " " + words.failed);
    }
}

} // namespace host
