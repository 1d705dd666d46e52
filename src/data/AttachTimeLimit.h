#pragma once

// How long a connection waits for the embedded engine to attach a local
// database (or create one). Processes of the program that share a local
// database coordinate through the engine's lock table; when one of them dies
// holding a lock that a newcomer needs, and the system still lists it (its
// parent has not collected it yet), the engine waits for it for good. The
// attach runs in a thread of its own and is given up after this time, with
// an error of the code AttachTimedOut. One value per process (the engine is
// one per process); 0 waits without limit. Connections to a server are not
// concerned.
namespace AttachTimeLimit {

// Not a code of the database client: the program's own.
inline constexpr long AttachTimedOut = 900000001;

void setSeconds(int seconds);
int seconds();

} // namespace AttachTimeLimit
