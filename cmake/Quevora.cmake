# Shared helpers for the project's targets, and where an installation puts what.

# The installed layout (cmake --install build --prefix X):
#   X/bin/            the five programs
#   X/lib/quevora/    their modules, libquevmedia.so and libquevweb.so (lib64/..., as the system names it)
#   X/share/quevora/  the shipped data: databases, report project, pictures, chimes, demo call logs
# The programs and modules are installed stripped of their debug information.
# scripts/prepare-folder lays out ready program folders from it.
set(QUEVORA_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/quevora)
set(QUEVORA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/quevora)
# The programs look for their modules beside them, then in this folder relative to their own: a
# relative path, so that no build or install path is compiled in (platform/files/ModuleFolders.h).
file(RELATIVE_PATH QUEVORA_MODULES_FROM_PROGRAMS ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/quevora)

# quevora_subfolders()
# Adds every sub-folder of the calling folder that has a CMakeLists.txt. A sub-folder that holds
# C++ sources without one stops the configuration instead of leaving its code out unseen.
function(quevora_subfolders)
    file(GLOB _children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT _children)
    foreach(child ${_children})
        set(_dir ${CMAKE_CURRENT_SOURCE_DIR}/${child})
        if(NOT IS_DIRECTORY ${_dir})
            continue()
        endif()
        if(EXISTS ${_dir}/CMakeLists.txt)
            add_subdirectory(${child})
        else()
            file(GLOB _sources ${_dir}/*.cpp)
            if(_sources)
                message(FATAL_ERROR "${_dir} holds C++ sources but no CMakeLists.txt")
            endif()
        endif()
    endforeach()
endfunction()

# quevora_autogen_follows_sources(<target> <sources>)
# A source file added to a folder of an existing build folder (a new test class including its .moc,
# a new QObject header) is globbed at the next configure, but the target's moc step, which only
# follows the files it scanned before, would not run again and the build would miss the new moc
# output. When the target's list of sources changes, its moc step is made to run again.
function(quevora_autogen_follows_sources target sources)
    set(_list ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
    string(REPLACE ";" "\n" _text "${sources}")
    set(_old "")
    if(EXISTS ${_list})
        file(READ ${_list} _old)
    endif()
    if(NOT _old STREQUAL _text)
        file(WRITE ${_list} "${_text}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    endif()
endfunction()

# quevora_library(NAME <target> [SUBFOLDERS <folders...>] DEPS <libs...>)
# A library made of every .cpp/.h file in the calling folder (not in sub-folders of tests), and in
# the sub-folders named by SUBFOLDERS, which then have no CMakeLists.txt of their own.
# Globbing keeps the folder's CMakeLists.txt stable while its sources grow.
function(quevora_library)
    cmake_parse_arguments(Q "" "NAME" "DEPS;SUBFOLDERS" ${ARGN})
    set(_patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(sub ${Q_SUBFOLDERS})
        list(APPEND _patterns ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.h)
    endforeach()
    file(GLOB _src CONFIGURE_DEPENDS ${_patterns})
    list(FILTER _src EXCLUDE REGEX "/main\\.cpp$")
    add_library(${Q_NAME} STATIC ${_src})
    quevora_autogen_follows_sources(${Q_NAME} "${_src}")
    target_include_directories(${Q_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${Q_NAME} PUBLIC ${Q_DEPS})
    target_compile_options(${Q_NAME} PRIVATE -Wall -Wextra)
endfunction()

# quevora_test(NAME <test> [TIMEOUT <s>] [PROCESSORS <n>] DEPS <libs...>)
# One Qt Test program made of every .cpp in the calling folder, run headlessly by CTest, on the test
# kit of tests/support (its main runs every class the folder registers). TIMEOUT: several times what
# the program takes alone (300 s unless given); PROCESSORS: the cores it keeps busy at once, for a
# program that runs child processes beside itself ("ctest -j N" then runs fewer others beside it).
function(quevora_test)
    cmake_parse_arguments(Q "" "NAME;TIMEOUT;PROCESSORS" "DEPS" ${ARGN})
    file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_executable(${Q_NAME} ${_src})
    quevora_autogen_follows_sources(${Q_NAME} "${_src}")
    target_link_libraries(${Q_NAME} PRIVATE ${Q_DEPS} qv_testsupport Qt6::Test)
    target_include_directories(${Q_NAME} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    set_target_properties(${Q_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    # The sound and video module and the web engine's, which a test program (in build/tests, not
    # beside them) loads from the build's bin folder through QUEVORA_MODULE_DIR.
    add_dependencies(${Q_NAME} quevmedia quevweb)
    add_test(NAME ${Q_NAME} COMMAND ${Q_NAME})
    if(NOT Q_TIMEOUT)
        set(Q_TIMEOUT 300)
    endif()
    math(EXPR Q_TIMEOUT "${Q_TIMEOUT} * ${QUEVORA_SANITIZE_TIMEOUT_FACTOR}")
    if(NOT Q_PROCESSORS)
        set(Q_PROCESSORS 1)
    endif()
    # "ctest -L unit" runs these, the quick run without the end-to-end tests. In the build with the
    # checkers, the checkers' run-time options as well (cmake/Sanitize.cmake).
    set_tests_properties(${Q_NAME} PROPERTIES
        TIMEOUT ${Q_TIMEOUT}
        PROCESSORS ${Q_PROCESSORS}
        LABELS unit
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;QT_LOGGING_RULES=qt.multimedia*=false;QUEVORA_SOURCE_DIR=${PROJECT_SOURCE_DIR};QUEVORA_BUILD_DIR=${CMAKE_BINARY_DIR};QUEVORA_MODULE_DIR=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    if(QUEVORA_SANITIZE_ENVIRONMENT)
        set_property(TEST ${Q_NAME} PROPERTY ENVIRONMENT_MODIFICATION ${QUEVORA_SANITIZE_ENVIRONMENT})
    endif()
endfunction()

# quevora_install()
# The install rules of the layout above; called once every target is defined. A program or a
# module that was not built is left out (a partial build still lays out a folder).
function(quevora_install)
    # What is installed carries no debug information (the build keeps it), and with it no path of
    # the machine it was built on: the programs and modules are stripped as "cmake --install --strip"
    # strips them.
    install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)")
    install(TARGETS Quevshow Quevdesk Quevset3 Quevset2 Quevstat OPTIONAL
            RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(TARGETS quevmedia quevweb OPTIONAL
            LIBRARY DESTINATION ${QUEVORA_INSTALL_MODULEDIR})
    install(DIRECTORY ${CMAKE_BINARY_DIR}/share/ OPTIONAL
            DESTINATION ${QUEVORA_INSTALL_DATADIR})
endfunction()
