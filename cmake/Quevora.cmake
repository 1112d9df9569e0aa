# Shared helpers for the project's targets.

# quevora_library(NAME <target> DEPS <libs...>)
# A library made of every .cpp/.h file in the calling folder (not in sub-folders of tests).
# Globbing keeps the folder's CMakeLists.txt stable while its sources grow.
function(quevora_library)
    cmake_parse_arguments(Q "" "NAME" "DEPS" ${ARGN})
    file(GLOB _src CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER _src EXCLUDE REGEX "/main\\.cpp$")
    add_library(${Q_NAME} STATIC ${_src})
    target_include_directories(${Q_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${Q_NAME} PUBLIC ${Q_DEPS})
    target_compile_options(${Q_NAME} PRIVATE -Wall -Wextra)
endfunction()

# quevora_test(NAME <test> DEPS <libs...>)
# One Qt Test program made of every .cpp in the calling folder, run headlessly by CTest.
function(quevora_test)
    cmake_parse_arguments(Q "" "NAME;TIMEOUT" "DEPS" ${ARGN})
    file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_executable(${Q_NAME} ${_src})
    target_link_libraries(${Q_NAME} PRIVATE ${Q_DEPS} Qt6::Test)
    target_include_directories(${Q_NAME} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    set_target_properties(${Q_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${Q_NAME} COMMAND ${Q_NAME})
    if(NOT Q_TIMEOUT)
        set(Q_TIMEOUT 300)
    endif()
    set_tests_properties(${Q_NAME} PROPERTIES
        TIMEOUT ${Q_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;QT_LOGGING_RULES=qt.multimedia*=false;QUEVORA_SOURCE_DIR=${PROJECT_SOURCE_DIR};QUEVORA_BUILD_DIR=${CMAKE_BINARY_DIR}")
endfunction()
