/*
 * Installs a terminate handler that turns an uncaught std::bad_alloc into a short message on
 * standard error and exit status 1. The message is the program name, ": " and NotEnoughMemoryText,
 * written without allocating. Other uncaught exceptions go on to the handler that was installed
 * before, and then to abort.
 */
#include "app/platform/out_of_memory.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

namespace roamlet {

namespace {

const char* programName = "";
std::terminate_handler previousHandler = nullptr;

void Write(const char* text) {
    // Nothing that allocates: the write goes straight to the descriptor.
    ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

[[noreturn]] void OnTerminate() {
    if (const std::exception_ptr caught = std::current_exception()) {
        try {
            // Rethrowing is the only way to learn the type of the active exception.
            std::rethrow_exception(caught);
        } catch (const std::bad_alloc&) {
            Write(programName);
            Write(": ");
            Write(NotEnoughMemoryText);
            Write("\n");
            ::_exit(1);
        } catch (...) {
        }
    }
    // The previous handler is expected not to return; abort follows if it does.
    if (previousHandler) previousHandler();
    std::abort();
}

}  // namespace

void EndUncaughtAllocationFailures(const char* program) {
    programName = program;
    const std::terminate_handler previous = std::set_terminate(OnTerminate);
    // Calling this twice must not make OnTerminate its own previous handler, which would call
    // itself forever.
    if (previous != OnTerminate) previousHandler = previous;
}

}  // namespace roamlet
