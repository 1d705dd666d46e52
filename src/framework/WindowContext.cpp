/*
 * Holds the current WindowContext in a file-level pointer; setting it neither takes ownership nor
 * deletes the one before.
 */
#include "framework/WindowContext.h"

namespace {
WindowContext *currentContext = nullptr;
}

WindowContext *WindowContext::current()
{
    return currentContext;
}

void WindowContext::setCurrent(WindowContext *context)
{
    currentContext = context;
}
