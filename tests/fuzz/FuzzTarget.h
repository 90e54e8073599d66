#pragma once

#include <cstddef>
#include <cstdint>

// One fuzz target is one function from bytes to nothing that must not crash,
// hang or trip a sanitizer, whatever the bytes. Built with libFuzzer
// (TALLYRA_LIBFUZZER) a target file is a fuzzer of its own; built normally,
// every target registers itself with the replay program, which runs the
// committed corpus through the same function.
using TFuzzEntry = void (*)(const std::uint8_t* data, std::size_t size);

struct TFuzzRegistration {
    TFuzzRegistration(const char* name, TFuzzEntry entry);
};

#ifdef TALLYRA_LIBFUZZER
#define TALLYRA_FUZZ_TARGET(name)                                                                  \
    static void FuzzOne(const std::uint8_t* data, std::size_t size);                               \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {            \
        FuzzOne(data, size);                                                                       \
        return 0;                                                                                  \
    }                                                                                              \
    static void FuzzOne(const std::uint8_t* data, std::size_t size)
#else
#define TALLYRA_FUZZ_TARGET(name)                                                                  \
    static void FuzzOne(const std::uint8_t* data, std::size_t size);                               \
    static const TFuzzRegistration fuzzRegistration(#name, FuzzOne);                               \
    static void FuzzOne(const std::uint8_t* data, std::size_t size)
#endif

// Stops the run the way a crash would, naming the broken promise, so that
// libFuzzer keeps the input and the replay test fails.
[[noreturn]] void FuzzFailure(const char* what);
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            FuzzFailure(#condition);                                                               \
    } while (false)
