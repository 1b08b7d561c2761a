// AddressSanitizer's defaults for every executable of a sanitized build; ASAN_OPTIONS given at run
// time still overrides each of them.
//
// The quarantine keeps freed blocks poisoned until this much more has been freed (the default is 256
// MiB). A quarter of it still catches a use after free soon after the free, and the programs that
// allocate and free as they run (a level played through, the game under the tests) no longer cycle
// through hundreds of megabytes of fresh pages: a third less time for the automatic player.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=64"; }
