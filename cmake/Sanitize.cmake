# The build with the address and undefined-behaviour checkers (QUEVORA_SANITIZE=ON), which
# scripts/sanitize configures in a folder of its own. The normal build is left as it is.
#
# Every target of the project is compiled and linked with AddressSanitizer and
# UndefinedBehaviorSanitizer; Qt, SQLite and the system libraries are not instrumented (their
# memory is still watched where our code touches it: ASan replaces malloc and friends for the
# whole process).
option(QUEVORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer (scripts/sanitize)" OFF)

# What cmake/Quevora.cmake's quevora_test adds to each test program of this build: the checkers'
# run-time options, and a longer time limit (the factor, which the test kit's waits follow too).
set(QUEVORA_SANITIZE_ENVIRONMENT)
set(QUEVORA_SANITIZE_TIMEOUT_FACTOR 1)

if(QUEVORA_SANITIZE)
    # float-cast-overflow: a real converted to an integer type that cannot hold it; GCC leaves it
    # out of "undefined" (clang puts it in).
    # -fno-sanitize-recover=all: the first finding of either checker ends the program with an
    # error, so that it fails its test instead of scrolling past in the output.
    # -fno-omit-frame-pointer: whole stacks in the reports at little cost.
    set(_checks -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    add_compile_options(${_checks} -fno-omit-frame-pointer)
    add_link_options(${_checks})

    # Run-time options, each with its reason.
    set(_asan
        # Leaks are reported at exit (the default on Linux, said here because LSAN_OPTIONS below
        # goes with it).
        detect_leaks=1
        # The order in which globals of different files are initialised is checked too: a global
        # that reads another file's global before that one is made is a finding.
        check_initialization_order=1
        strict_init_order=1)
    set(_ubsan
        # The stack where a finding was made, not only its line.
        print_stacktrace=1)
    set(_lsan
        # Memory that system libraries keep for the process's life, named one by one with the
        # reason (LSan prints at exit the lines that matched).
        suppressions=${PROJECT_SOURCE_DIR}/tests/sanitize/lsan.supp)
    # Prepended to what the caller's environment already holds, so that options given by hand
    # (ASAN_OPTIONS=fast_unwind_on_malloc=0 ctest ..., for whole stacks) come later and win.
    list(JOIN _asan ":" _asan)
    list(JOIN _ubsan ":" _ubsan)
    list(JOIN _lsan ":" _lsan)
    set(QUEVORA_SANITIZE_ENVIRONMENT
        "ASAN_OPTIONS=string_prepend:${_asan}:"
        "UBSAN_OPTIONS=string_prepend:${_ubsan}:"
        "LSAN_OPTIONS=string_prepend:${_lsan}:")
    # The checked test programs take two to four times as long as the normal build's: every
    # test's time limit is three times its normal one (each is several times what a test takes).
    # The test kit is built with the same factor (tests/support/TimeScale.h): Qt Test's limit of each
    # test function and the tests' own waits on child processes, big files and encoders grow with it.
    set(QUEVORA_SANITIZE_TIMEOUT_FACTOR 3)
endif()
