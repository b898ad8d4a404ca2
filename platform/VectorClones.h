#pragma once
// Hot pixel loops written as plain loops for the compiler to vectorise. On x86-64 each such
// function is built twice, for processors with AVX2 and for any other, and the processor that
// runs the program picks one as it loads; elsewhere it is built once.
// Not in a fuzzing engine's build: the loader calls the chooser before the address sanitizer has
// set up its memory, and that build's instrumentation reaches into the chooser.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
#define VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VECTOR_CLONES
#endif
