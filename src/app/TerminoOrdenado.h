#pragma once

// A request to end from outside (SIGTERM when the session ends, SIGINT,
// SIGHUP) ends the program. The embedded database engine takes these
// signals for itself when it starts and would leave the program running,
// its connection unable to detach: call this after the first connection.
// Every change is committed when it is saved, so ending at once loses
// nothing saved.
void InstalarTerminoOrdenado();
