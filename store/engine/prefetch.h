#pragma once

// Asks for the memory at `address` to be brought near the processor ahead of
// its use, so that work on other records hides the wait. Only a hint. Always
// inlined: GCC takes a function that does nothing but prefetch for one without
// effects and drops the calls to it.
#if defined(__GNUC__)
[[gnu::always_inline]] inline void prefetch(const void *address)
{
    __builtin_prefetch(address);
}
#else
inline void prefetch(const void *) {}
#endif
