// What the programs say when memory runs out: every command of the tool and
// every action of the editor that fails to allocate ends with this message,
// never with an abort.
#pragma once

namespace roamlet {

inline constexpr const char* NotEnoughMemoryText = "There is not enough memory available.";

// From now on an allocation failure that nothing catches (one thrown where
// it cannot pass, such as out of a destructor) ends the program with
// "`program`: " and the message on the standard error and exit status 1.
// Any other uncaught exception still aborts as before.
void EndUncaughtAllocationFailures(const char* program);

}  // namespace roamlet
