# Build time of the tests. Most of a test file's compile time goes to parsing GoogleTest and Qt headers,
# so the test programs share two precompiled headers: one with GoogleTest and the standard library,
# one with Qt's widgets on top for the tests that use Qt. A precompiled header is only used by files
# compiled with the same options, so every test file and both headers take tovrin_test_code_options.

# Options of test code: position-independent and threaded alike (whether a test links Qt or not, so
# the headers fit all), and in RelWithDebInfo optimised for debugging with line tables only as debug
# information, which keeps compiling, linking and stack traces of failures quick.
function(tovrin_test_code_options target)
    target_compile_options(${target} PRIVATE -fPIC -pthread "$<$<CONFIG:RelWithDebInfo>:-Og;-g1>")
endfunction()

set(TOVRIN_TEST_PCH_HEADERS
    <gtest/gtest.h> <gmock/gmock.h>
    <algorithm> <chrono> <cstdlib> <cstring> <filesystem> <fstream> <functional> <map> <memory>
    <optional> <sstream> <string> <thread> <vector>)
set(TOVRIN_TEST_QT_PCH_HEADERS
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QCoreApplication> <QDir> <QFile> <QImage>
    <QLabel> <QLineEdit> <QMenu> <QPainter> <QPushButton> <QTemporaryDir> <QTimer> <QWidget>)

# tovrin_test_pch_target(<name> [QT]): an object library that only makes a precompiled header.
function(tovrin_test_pch_target name)
    cmake_parse_arguments(P "QT" "" "" ${ARGN})
    set(source ${CMAKE_BINARY_DIR}/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled header of ${name} is made with this file.\n")
    add_library(${name} OBJECT ${source})
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock)
    tovrin_warnings(${name})
    tovrin_test_code_options(${name})
    target_precompile_headers(${name} PRIVATE ${TOVRIN_TEST_PCH_HEADERS})
    if(P_QT)
        # Qt's core gives the macros: a header made with a macro is refused by files without it, and
        # the tests that use Qt's widgets define more than those that use its core alone.
        target_link_libraries(${name} PRIVATE Qt6::Core)
        target_include_directories(${name} SYSTEM PRIVATE
                                   $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
        target_precompile_headers(${name} PRIVATE ${TOVRIN_TEST_QT_PCH_HEADERS})
    endif()
endfunction()

# Whether <target> takes Qt's usage requirements: it links Qt directly or through the interfaces of
# the libraries it links (a library's private links give none).
function(tovrin_uses_qt target result)
    get_target_property(pending ${target} LINK_LIBRARIES)
    set(seen)
    list(LENGTH pending left)
    while(left GREATER 0)
        list(POP_FRONT pending library)
        if(library MATCHES "^Qt6?::")
            set(${result} TRUE PARENT_SCOPE)
            return()
        endif()
        if(TARGET ${library} AND NOT library IN_LIST seen)
            list(APPEND seen ${library})
            get_target_property(interface ${library} INTERFACE_LINK_LIBRARIES)
            list(FILTER interface EXCLUDE REGEX "^\\$<LINK_ONLY:|-NOTFOUND$")
            list(APPEND pending ${interface})
        endif()
        list(LENGTH pending left)
    endwhile()
    set(${result} FALSE PARENT_SCOPE)
endfunction()

# Gives every test program made so far the precompiled header that fits it; called once all are made.
function(tovrin_test_precompiled_headers)
    tovrin_test_pch_target(tovrin_test_pch)
    tovrin_test_pch_target(tovrin_test_qt_pch QT)
    get_property(tests GLOBAL PROPERTY TOVRIN_TEST_TARGETS)
    foreach(test IN LISTS tests)
        tovrin_uses_qt(${test} uses_qt)
        if(uses_qt)
            target_precompile_headers(${test} REUSE_FROM tovrin_test_qt_pch)
        else()
            target_precompile_headers(${test} REUSE_FROM tovrin_test_pch)
        endif()
    endforeach()
endfunction()
